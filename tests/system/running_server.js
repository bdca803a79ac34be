// Starts pertasa-server for a test, on a free loopback port.
const { spawn } = require("node:child_process");
const { once } = require("node:events");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const build = process.argv[2];

function temporaryFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "pertasa-test-"));
  process.on("exit", () => fs.rmSync(folder, { recursive: true, force: true }));
  return folder;
}

async function startServer(data = temporaryFolder()) {
  const child = spawn(path.join(build, "bin/pertasa-server"), ["--data", data, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const exited = once(child, "exit");
  const kill = () => child.kill("SIGKILL");
  process.on("exit", kill);
  exited.then(() => process.off("exit", kill));
  const [line] = await Promise.race([once(child.stdout, "data"), exited]);
  const url = String(line).match(/http:\S+/)[0];

  const post = (name, body) => fetch(`${url}/kzl19/v1/${name}`, { method: "POST", body: JSON.stringify(body) });
  const call = async (name, body) => (await post(name, body)).json();
  return {
    url,
    post,
    call,
    guest: async (deviceSn) => (await call("LoginAsGuest", { deviceSn })).data,
    /** Resolves to the exit code. */
    stop: async (signal = "SIGTERM") => (child.kill(signal), (await exited)[0]),
  };
}

module.exports = { build, startServer, temporaryFolder };
