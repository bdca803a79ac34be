// A stock Socket.IO server for the client's tests. It prints its port, and ends at /stop.
const { createServer } = require("node:http");
const { Server } = require("socket.io");

// A held echo answers only once /release has been asked for, in whichever order the two arrive.
let release;
const released = new Promise((resolve) => (release = resolve));

const http = createServer((request, response) => {
  if (request.url === "/held-echo") return released.then(() => request.pipe(response));
  if (request.url === "/release") return release(), response.end();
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
