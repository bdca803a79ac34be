// A stock Socket.IO server for the client's tests. It prints its port, and ends at /stop.
const { createServer } = require("node:http");
const { Server } = require("socket.io");

const http = createServer((request, response) => {
  // Late enough that the window which asked has closed before the answer comes.
  if (request.url === "/late-echo") return setTimeout(() => request.pipe(response), 300);
  if (request.url.startsWith("/slow")) return setTimeout(() => response.end(), 500);
  if (request.url === "/stop") return response.end(() => process.exit());
  response.writeHead(404).end();
});

new Server(http, { pingInterval: 100 }).on("connection", (socket) => {
  socket.emit("hello", { text: "سلام" });
  socket.on("echo", (data, acknowledge) => acknowledge(data));
  socket.on("pair", (data, acknowledge) => acknowledge(data, "دوم"));
  socket.on("bare", (data, acknowledge) => acknowledge());
  socket.on("kick", () => socket.disconnect());
  socket.on("cut", () => socket.conn.transport.socket.terminate());
  socket.conn.on("packet", (packet) => packet.type === "pong" && socket.emit("pongHeard"));
});

http.listen(0, "127.0.0.1", () => console.log(http.address().port));
// Should the test die, its peer must not stay behind.
setTimeout(() => process.exit(1), 180_000);
