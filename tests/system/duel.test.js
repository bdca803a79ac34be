#!/usr/bin/env node
// Two whole games meet on the real server, in real time.
const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const { once } = require("node:events");
const fs = require("node:fs");
const path = require("node:path");
const { describe, it } = require("node:test");
const { setTimeout: sleep } = require("node:timers/promises");
const { io } = require("socket.io-client");
const { build, startServer, temporaryFolder } = require("./running_server");

// Every child process and temporary folder is cleared up at the exit.
process.setMaxListeners(32);

// The games' local time is the dead of night, when the computer never stands in for a user who is slow to come, so
// that two games meet each other however far apart a slow machine starts them, at whatever hour this runs.
const nightOffset = ((new Date().getUTCHours() - 5 + 36) % 24) - 12;
const gameEnvironment = { ...process.env, TZ: `<NIGHT>${nightOffset}` };

/** Runs the driver, and gives its answer to each command. With `killAfter` it is killed once it has answered that
 * many commands; `onAnswers` hears the count of answers so far. */
async function drive(options, commands, { killAfter, onAnswers = () => {} } = {}) {
  const child = spawn(path.join(build, "bin/pertasa-drive"), options, {
    env: gameEnvironment,
    stdio: ["pipe", "pipe", "inherit"],
  });
  const kill = () => child.kill("SIGKILL");
  process.on("exit", kill);
  let output = "";
  child.stdout.on("data", (chunk) => {
    output += chunk;
    onAnswers(output.split("\n").length - 1);
    if (output.split("\n").length > killAfter) kill();
  });
  child.stdin.end(commands.join("\n") + "\n");
  const [code, signal] = await once(child, "close");
  process.off("exit", kill);
  if (killAfter) assert.equal(signal, "SIGKILL", output);
  else assert.equal(code, 0, output);
  return output.trim().split("\n").map((line) => JSON.parse(line));
}

const banner = ["until PromoteBanner 30", "wait 2", "tap PromoteBanner/box/close", "wait 2"];
/** From the home screen into the search for an opponent, up to the first serve. */
const searches = {
  race: [...banner, "tap Match", "wait 1", "tap Stage0/column/Play"],
  serves: [...banner, "tap Match1v1", "wait 1", "tap Stage4/column/Play", "until SelectSrvPlayer 40", "tap Server1"],
};
const leave = [
  ...["until MatchSummary 30", "wait 3", "tap Continue"],
  ...["until MatchPrizeWin", "wait 3", "tap Continue"],
  ...["until Crest 20", "wait 1", "tap Match"],
];

/** Brings two new users into one duel of this kind, runs each one's commands, and leads both back to the menu. The
 * second game is killed when it has answered its commands, if `kill` is set; then it is started again. */
async function duel(kind, scripts, { kill = false } = {}) {
  const data = temporaryFolder();
  const now = Math.floor(Date.now() / 1000) - 60;
  const homes = scripts.map(() => temporaryFolder());
  for (const [i, home] of homes.entries()) {
    await drive(["--home", home, "--data", data, "--seed", i + 1, "--at", now], ['given {"wins": 10, "level": 3}']);
  }
  const server = await startServer(data);
  const killed = (i) => kill && i === homes.length - 1;
  try {
    const answers = await Promise.all(
      homes.map((home, i) => {
        const commands = [...searches[kind], ...scripts[i]];
        const options = ["--home", home, "--server", server.url, "--seed", i + 1];
        return killed(i)
          ? drive(options, [...commands, "wait 120"], { killAfter: commands.length })
          : drive(options, [...commands, ...leave]);
      }),
    );
    if (kill) {
      // The killed game starts again, with the day's banner over its home screen, and can look for the next duel.
      const again = ["--home", homes.at(-1), "--server", server.url, "--seed", 9];
      await drive(again, [...banner, `tap ${kind === "race" ? "Match" : "Match1v1"}`]);
    }
    return answers;
  } finally {
    await server.stop();
  }
}

/** A stock client that logs in as the user and keeps every event that it hears. */
async function connect(server, user) {
  const socket = io(server.url, { transports: ["websocket"], forceNew: true, reconnection: false });
  socket.heard = [];
  socket.onAny((event, data) => socket.heard.push([event, data]));
  await once(socket, "connect");
  socket.emit("setUserId", { userid: user.userId, api_token: user.api_token });
  return socket;
}

/** Waits for the next such event, or takes one that has already come. */
async function hear(socket, event, seconds = 30) {
  for (const deadline = Date.now() + seconds * 1000; Date.now() < deadline; await sleep(50)) {
    const index = socket.heard.findIndex(([name]) => name === event);
    if (index >= 0) return socket.heard.splice(0, index + 1).at(-1)[1];
  }
  assert.fail(`no ${event} in ${seconds} s; heard ${JSON.stringify(socket.heard.map(([name]) => name))}`);
}

/** The coins and cups that the server holds. */
async function totals(server, user) {
  const { profile } = await server.call("get_user_profile", { api_token: user.api_token });
  const board = await server.call("leaderboard", {
    api_token: user.api_token,
    type: "one",
    userid: user.userId,
    leaderBoard: "KZL19_TotalLeaderBoard",
  });
  return { coin: profile.coin, cups: board.data[0]?.score ?? 0 };
}

const scoreOf = (answers) => answers.findLast((answer) => /^play( |$)/.test(answer.command));

describe("an online duel", { concurrency: true }, () => {
  it("ends by the server's clock, with the same score on both sides", async () => {
    const [good, idle] = (await duel("race", [["play 1"], ["play 0"]])).map(scoreOf);
    assert.ok(good.home > good.away, JSON.stringify(good));
    assert.deepEqual([idle.away, idle.home], [good.home, good.away]);
  });

  it("is lost by the user who gives up", async () => {
    // The key is heard on every fifth frame only.
    const giveUp = ["play-to M-SRV", ...Array(5).fill("back"), "wait 0.5", "tap btnReverce_Yes"];
    const [quitter, other] = (await duel("race", [[...giveUp, "play 0"], ["play 0"]])).map(scoreOf);
    assert.equal(quitter.home, 0);
    assert.ok(other.home > 0, JSON.stringify(other));
    assert.deepEqual([quitter.away, other.away], [other.home, 0]);
  });

  it("at serves ends with the same score on both sides", async () => {
    const [good, idle] = (await duel("serves", [["play 1"], ["play 0"]])).map(scoreOf);
    assert.ok(good.home > 0, JSON.stringify(good));
    assert.deepEqual([idle.away, idle.home], [good.home, good.away]);
  });

  for (const kind of ["race", "serves"]) {
    it(`of the ${kind === "race" ? "score race" : "serve duel"} outlives a game that is killed`, async () => {
      const [survivor] = (await duel(kind, [["play 1"], ["play-to M-SRV"]], { kill: true })).map(scoreOf);
      assert.ok(survivor.home > survivor.away, JSON.stringify(survivor));
    });
  }

  it("outlives a user who leaves, pays once, and keeps the result for one who is away", async () => {
    const data = temporaryFolder();
    const now = Math.floor(Date.now() / 1000) - 60;
    const homes = [temporaryFolder(), temporaryFolder()];
    const accounts = [];
    for (const [i, home] of homes.entries()) {
      const given = `given {"wins": 10, "level": ${i === 0 ? 3 : 1}}`;
      await drive(["--home", home, "--data", data, "--seed", i + 1, "--at", now], [given]);
      accounts.push(JSON.parse(JSON.parse(fs.readFileSync(path.join(home, "store.json"))).CurrentUser));
    }
    const server = await startServer(data);
    try {
      // The other side is a stock client, which hears every event.
      const [player, rival] = accounts;
      const before = await Promise.all([player, rival].map((user) => totals(server, user)));
      let socket = await connect(server, rival);

      // The game plays for a while, is killed, and comes back to its menu while the duel runs on. The stock client
      // searches once the game has asked to play, so that its search cannot run out while a slow machine starts
      // the game.
      let askedToPlay;
      const playAsked = new Promise((resolve) => (askedToPlay = resolve));
      const game = drive(
        ["--home", homes[0], "--server", server.url, "--seed", 1],
        [...searches.race, "until Bace 30", "wait 3", "restart", "until Crest 30", "wait 3"],
        { onAnswers: (count) => count >= searches.race.length && askedToPlay() },
      );
      await Promise.race([playAsked, game]);
      socket.emit("matchRequest", { matchMakingName: "test", mmr: 1, type: 0 });
      const match = await hear(socket, "MatchFound");
      socket.emit("JoinMatchRequest", match);
      await hear(socket, "MatchStart");
      socket.emit("imReady", match);
      await hear(socket, "matchReady");
      const ready = Date.now();
      socket.emit("sendEvent", { ...match, evname: "setscore", parameter: { myscore: 40, point: 40 } });
      await hear(socket, "userDisconnect");
      await hear(socket, "userConnectMacth");
      await game;

      // This side leaves too, comes back into the running duel, and is away when it ends.
      socket.disconnect();
      socket = await connect(server, rival);
      assert.equal((await hear(socket, "matchResume")).matchId, match.matchId);
      socket.disconnect();
      await sleep(ready + 105_000 - Date.now());
      socket = await connect(server, rival);
      const { result } = await hear(socket, "MatchResult", 5);
      const scores = Object.fromEntries(result.map((entry) => [entry.userId, entry.score]));
      assert.equal(scores[rival.userId], 40);
      assert.ok(scores[player.userId] < 40, JSON.stringify(scores));
      socket.disconnect();

      const after = await Promise.all([player, rival].map((user) => totals(server, user)));
      const prizes = JSON.parse(fs.readFileSync(path.join(__dirname, "../../data/config/matchsetup.json")));
      assert.deepEqual(after, [
        { coin: before[0].coin, cups: Math.max(0, before[0].cups - 9) },
        { coin: before[1].coin + prizes.BaceLayer_Prize_Coin[0], cups: before[1].cups + 14 },
      ]);
    } finally {
      await server.stop();
    }
  });
});
