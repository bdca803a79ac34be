#!/usr/bin/env node
// The real server process against stock clients, rude peers and SIGKILL.
const assert = require("node:assert/strict");
const net = require("node:net");
const { test } = require("node:test");
const { setTimeout: sleep } = require("node:timers/promises");
const { io } = require("socket.io-client");
const { startServer, temporaryFolder } = require("./running_server");

const next = (socket, event) => new Promise((resolve) => socket.once(event, resolve));

async function connect(server, userid, api_token) {
  const socket = io(server.url, { transports: ["websocket"], forceNew: true, reconnection: false });
  await next(socket, "connect");
  socket.emit("setUserId", { userid, api_token });
  return socket;
}

test("two stock clients play a duel, and a third with a wrong token is shut out", async () => {
  const server = await startServer();
  const users = [await server.guest("a"), await server.guest("b")];
  const [a, b] = await Promise.all(users.map((user) => connect(server, user.userId, user.api_token)));
  const intruder = await connect(server, users[0].userId, "wrong");
  const overheard = [];
  intruder.onAny((event) => overheard.push(event));
  const both = (send, data, answer) => Promise.all([a, b].map((socket) => (socket.emit(send, data), next(socket, answer))));

  intruder.emit("matchRequest", { type: 0 });
  const [match] = await both("matchRequest", { matchMakingName: "test", mmr: 1, type: 0 }, "MatchFound");
  const starts = await both("JoinMatchRequest", match, "MatchStart");
  assert.deepEqual(starts.map((start) => start.oppuser.userId), [users[1].userId, users[0].userId]);
  await both("imReady", match, "matchReady");

  await assert.rejects(intruder.timeout(300).emitWithAck("LossRequest", match));
  const relayed = next(b, "Matchevent");
  assert.equal(await a.emitWithAck("sendEvent", { ...match, evname: "setscore", parameter: { myscore: 4 } }), "ok");
  assert.equal((await relayed).parameter.myscore, 4);

  b.emit("LossRequest", match);
  const [{ result }] = await Promise.all([next(b, "MatchResult"), next(a, "userLossRequest")]);
  assert.equal(result.find((entry) => entry.userId === users[0].userId).score, 4);
  assert.deepEqual(overheard, []);
  assert.equal(await server.stop(), 0);
});

test("rude connections are refused or closed while others are served", async () => {
  const server = await startServer();
  const open = (bytes) => {
    const socket = net.connect(new URL(server.url).port, "127.0.0.1").on("error", () => {});
    socket.write(bytes);
    return socket;
  };
  const stalled = open("POST /kzl19/v1/Login HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
  const huge = open("POST /kzl19/v1/Login HTTP/1.1\r\nContent-Length: 300000\r\n\r\n");
  assert.match(String(await next(huge, "data")), /^HTTP\/1.1 413/);
  await next(open("\x00\x01 rubbish\r\n\r\n").resume(), "close");
  const framings = [
    ["POST /kzl19/v1/Login HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 400],
    ["POST /kzl19/v1/Login HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400],
    [`POST /kzl19/v1/${"a".repeat(100 << 10)} HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}`, 414],
    [`POST /kzl19/v1/Login HTTP/1.1\r\nX-Pad: ${"a".repeat(200 << 10)}\r\nContent-Length: 2\r\n\r\n{}`, 431],
  ];
  for (const [request, status] of framings) {
    const answered = open(request);
    assert.match(String(await next(answered, "data")), new RegExp(`^HTTP/1.1 ${status} `));
    await next(answered.resume(), "close");
  }

  const upgraded = open(
    "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
      "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n",
  );
  assert.match(String(await next(upgraded, "data")), /^HTTP\/1.1 101/);
  upgraded.write(Buffer.alloc(40, 0xff));
  await next(upgraded.resume(), "close");

  const { api_token } = await server.guest("a");
  assert.equal((await server.post("CompleteRegistration", { api_token, username: "arash", password: "abc" })).status, 200);
  assert.equal((await server.post("Login", { username: "arash", password: "abd" })).status, 401);
  assert.equal((await server.post("Login", { username: "arash", password: "abc" })).status, 200);
  assert.equal(stalled.closed, false);
  await next(stalled.resume(), "close");
  assert.equal(await server.stop(), 0);
});

test("killed in the middle of writes, it keeps every acknowledged one and no half of one", async () => {
  const data = temporaryFolder();
  let server = await startServer(data);
  const users = await Promise.all([...Array(8).keys()].map((i) => server.guest(`device ${i}`)));
  const startCoin = (await server.call("get_user_profile", users[0])).profile.coin;
  const acknowledged = users.map(() => 0);

  for (let round = 0; round < 25; ++round) {
    const win = async (user, i) => {
      await server.call("endmatch", { api_token: user.api_token, point: 1, winCoin: 3 });
      ++acknowledged[i];
    };
    await Promise.all(users.map(win));
    const writers = users.map(async (user, i) => {
      for (let writes = 0; writes < 10000; ++writes) await win(user, i);
    });
    const ended = Promise.allSettled(writers);
    await sleep(round * 2);
    await server.stop("SIGKILL");
    await ended;

    server = await startServer(data);
    for (const [i, user] of users.entries()) {
      const { profile } = await server.call("get_user_profile", user);
      const board = await server.call("leaderboard", { type: "one", userid: user.userId, leaderBoard: "KZL19_TotalLeaderBoard" });
      const wins = profile.MetaData.WinMatchCount;
      assert.ok(wins === acknowledged[i] || wins === acknowledged[i] + 1, `${wins} stored, ${acknowledged[i]} acknowledged`);
      assert.deepEqual([profile.coin, board.data[0].score], [startCoin + 3 * wins, 14 * wins]);
      acknowledged[i] = wins;
    }
  }
  assert.equal(await server.stop(), 0);
});

// A server that a failed test left running would keep this process alive.
test.after(() => setTimeout(() => process.exit(1), 5000).unref());
