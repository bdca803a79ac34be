#!/usr/bin/env node
// The real program in a real window, under Xvfb, with mouse and key events from outside.
const assert = require("node:assert/strict");
const { execFileSync, spawn, spawnSync } = require("node:child_process");
const { once } = require("node:events");
const fs = require("node:fs");
const path = require("node:path");
const readline = require("node:readline");
const { before, test } = require("node:test");
const { setTimeout: sleep } = require("node:timers/promises");
const { build, startServer, temporaryFolder } = require("./running_server");

const program = path.join(build, "bin/pertasa");
const env = { ...process.env, LC_ALL: "C.UTF-8", SDL_AUDIODRIVER: "none", WAYLAND_DISPLAY: "none" };
const xdotool = (...words) => execFileSync("xdotool", words.map(String), { env, encoding: "utf8" });

function owned(child) {
  process.on("exit", () => child.kill());
  return child;
}

before(async () => {
  // Without -noreset the display is away for a moment each time its last client leaves.
  const options = ["-displayfd", "1", "-noreset", "-screen", "0", "1280x720x24"];
  const screen = owned(spawn("Xvfb", options, { stdio: ["ignore", "pipe", "ignore"] }));
  // Xvfb writes the number and the line's end apart, and gives up if the pipe closes in between.
  const [display] = await once(readline.createInterface(screen.stdout), "line");
  env.DISPLAY = ":" + display;
  screen.stdout.destroy();
  screen.unref();
});

/** Where a widget is on the screen after the driver has run a script. */
function placeOf(name, script) {
  const lines = execFileSync(path.join(build, "bin/pertasa-drive"), { input: script + "\nwait 1\ntree", encoding: "utf8" });
  const { widgets } = JSON.parse(lines.trim().split("\n").at(-1));
  const [left, bottom, right, top] = widgets.findLast((widget) => widget.path.endsWith(name)).rect;
  return [Math.round(640 + (left + right) / 2), Math.round(360 - (bottom + top) / 2)];
}

function startGame(home, ...options) {
  fs.writeFileSync(path.join(home, "settings.json"), '{"DebugMode": true}');
  const child = owned(spawn(program, ["--home", home, ...options], { env, stdio: ["ignore", "ignore", "pipe"] }));
  const exited = once(child, "exit");
  let log = "";
  child.stderr.setEncoding("utf8").on("data", (text) => (log += text));
  return {
    /** Repeats the input until the log shows its effect, since a slow machine may not be ready for it yet. */
    async until(pattern, input = () => {}) {
      for (let tries = 0; tries < 60 && !pattern.test(log); ++tries) await input(), await sleep(1000);
      assert.match(log, pattern);
    },
    async quit() {
      child.kill("SIGTERM");
      assert.equal((await exited)[0], 0, log);
      assert.doesNotMatch(log, /^error:/m);
      return log;
    },
  };
}

async function click([x, y]) {
  xdotool("mousemove", x, y, "mousedown", 1, "sleep", 0.1, "mouseup", 1);
  await sleep(700);
}

test("a window opens, takes Persian typing and closes; a second game is refused", async () => {
  const opened = "until guest\ntap recover";
  const [guest, recover] = ["/guest", "/recover"].map((name) => placeOf(name, "until guest"));
  const [field, close] = ["/Email_txt", "/close"].map((name) => placeOf(name, opened));
  const ok = placeOf("/Okbtn", opened + "\ntap send");
  const home = temporaryFolder();
  const game = startGame(home);

  // Only an address that reads as one is sent, and without its Persian letters this one does not.
  await game.until(/refused 404 \/kzl19\/v1\/ForgotPassword/, async () => {
    for (const place of [ok, recover, field]) await click(place);
    xdotool("key", "--repeat", 16, "BackSpace");
    xdotool("type", "--delay", 150, "آرش@mail.ir\n");
  });
  // The guest button lies under the window's veil, so it answers only once the window has closed.
  await game.until(/Address:get_user_profile/, async () => {
    for (const place of [ok, close, guest]) await click(place);
  });

  const second = spawnSync(program, ["--home", home], { env, encoding: "utf8" });
  assert.equal(second.status, 1);
  assert.match(second.stderr, /in use/);

  const log = await game.quit();
  const stored = fs.readFileSync(path.join(home, "store.json"), "utf8");
  assert.match(log, /runs silently/);
  assert.ok(!log.includes(JSON.parse(JSON.parse(stored).CurrentUser).api_token), "the token was logged");

  const server = await startServer();
  const visitor = startGame(home, "--server", server.url);
  await visitor.until(/Address:get_user_profile/, () => click(guest));
  await visitor.quit();
  await server.stop();
  assert.equal(fs.readFileSync(path.join(home, "store.json"), "utf8"), stored, "another server replaced the local login");
});

test("what stops the start is said in one line", () => {
  const withSettings = (text) => {
    const home = temporaryFolder();
    fs.writeFileSync(path.join(home, "settings.json"), text);
    return home;
  };
  const cases = [
    [withSettings("{}"), { DISPLAY: "" }, /no display/],
    [withSettings("{}"), { __EGL_VENDOR_LIBRARY_FILENAMES: "none" }, /OpenGL/],
    [withSettings('{\n"TestMode": maybe}'), {}, /settings\.json.*line 2/],
  ];
  for (const [home, changes, message] of cases) {
    const { status, stderr } = spawnSync(program, ["--home", home], { env: { ...env, ...changes }, encoding: "utf8", timeout: 60000 });
    assert.equal(status, 1);
    assert.match(stderr.trim().split("\n").at(-1), message);
  }
});

// A game that a failed test left running would keep this process alive.
test.after(() => setTimeout(() => process.exit(1), 5000).unref());
