#!/usr/bin/env node
// Two whole games meet on the real server, in real time.
const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const { once } = require("node:events");
const path = require("node:path");
const { describe, it } = require("node:test");
const { build, startServer, temporaryFolder } = require("./running_server");

// Every child process and temporary folder is cleared up at the exit.
process.setMaxListeners(32);

/** Runs the driver, and gives its answer to each command. */
async function drive(options, commands) {
  const child = spawn(path.join(build, "bin/pertasa-drive"), options, { stdio: ["pipe", "pipe", "inherit"] });
  const kill = () => child.kill("SIGKILL");
  process.on("exit", kill);
  let output = "";
  child.stdout.on("data", (chunk) => (output += chunk));
  child.stdin.end(commands.join("\n") + "\n");
  const [code] = await once(child, "close");
  process.off("exit", kill);
  assert.equal(code, 0, output);
  return output.trim().split("\n").map((line) => JSON.parse(line));
}

/** Brings two new users into one duel, runs each one's commands, and leads both back to the menu. */
async function duel(...scripts) {
  const data = temporaryFolder();
  const now = Math.floor(Date.now() / 1000) - 60;
  const homes = scripts.map(() => temporaryFolder());
  for (const [i, home] of homes.entries()) {
    await drive(["--home", home, "--data", data, "--seed", i + 1, "--at", now], ['given {"wins": 10, "level": 3}']);
  }
  const server = await startServer(data);
  const search = [
    ...["until PromoteBanner 30", "wait 2", "tap PromoteBanner/box/close"],
    ...["wait 2", "tap Match", "wait 1", "tap Stage0/column/Play"],
  ];
  const leave = [
    ...["until MatchSummary 30", "wait 3", "tap Continue"],
    ...["until MatchPrizeWin", "wait 3", "tap Continue"],
    ...["until Crest 20", "wait 1", "tap Match"],
  ];
  try {
    return await Promise.all(
      homes.map((home, i) =>
        drive(["--home", home, "--server", server.url, "--seed", i + 1], [...search, ...scripts[i], ...leave]),
      ),
    );
  } finally {
    await server.stop();
  }
}

const scoreOf = (answers) => answers.findLast((answer) => /^play( |$)/.test(answer.command));

describe("an online duel", { concurrency: true }, () => {
  it("ends by the server's clock, with the same score on both sides", async () => {
    const [good, idle] = (await duel(["play 1"], ["play 0"])).map(scoreOf);
    assert.ok(good.home > good.away, JSON.stringify(good));
    assert.deepEqual([idle.away, idle.home], [good.home, good.away]);
  });

  it("is lost by the user who gives up", async () => {
    // The key is heard on every fifth frame only.
    const giveUp = ["play-to M-SRV", ...Array(5).fill("back"), "wait 0.5", "tap btnReverce_Yes"];
    const [quitter, other] = (await duel([...giveUp, "play 0"], ["play 0"])).map(scoreOf);
    assert.equal(quitter.home, 0);
    assert.ok(other.home > 0, JSON.stringify(other));
    assert.deepEqual([quitter.away, other.away], [other.home, 0]);
  });
});
