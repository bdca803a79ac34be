// pertasa-drive: plays the real game from a script, with no window.

#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/harness/commands.h"
#include "engine/core/strings.h"

using namespace pertasa;

namespace {

// Turns the command line into session options, then builds one session and runs the script's
// commands on it. Parsing must come first, because the session is constructed from the finished
// options. parseSize makes a bad size a parsing error: "1280" has one part, and "0x720" or "axb"
// gives a side below 1. A failed script and an exception both end with exit code 1.
glm::ivec2 parseSize(const std::string& text) {
    const auto sides = split(text, 'x');
    const glm::ivec2 size(parseInt(sides.front()).value_or(0), parseInt(sides.back()).value_or(0));
    if (sides.size() != 2 || size.x < 1 || size.y < 1) throw CLI::ValidationError("--size", "must be like 1280x720");
    return size;
}

}  // namespace

int main(int argc, char** argv) try {
    harness::Session::Options options;
    std::string script;

    CLI::App app("Plays Pertasa with no window, on virtual time, and prints a JSON line for each command.");
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--home", options.home, "The game's folder (default: a temporary one)");
    app.add_option("--data", options.data, "The server's folder (default: inside the home folder)");
    app.add_option("--shots", options.shots, "Where pictures are written");
    app.add_option_function<std::string>(
        "--size", [&](const std::string& text) { options.size = parseSize(text); }, "Window size, as WxH");
    app.add_option("--at", options.at, "The clock at the start, in Unix seconds");
    app.add_option("--server", options.serverUrl, "Play against this server, on real time");
    app.add_option("script", script, "File of commands (default: standard input)")->check(CLI::ExistingFile);
    app.footer(harness::commandHelp());
    // Returns from main after a help request or a parsing error, so no session is started for
    // either.
    CLI11_PARSE(app, argc, argv);

    harness::Session session(options);
    std::ifstream file(script);
    // With no script named, the file stream above is not open, and standard input is read in its
    // place.
    return harness::runScript(session, script.empty() ? std::cin : file, std::cout) ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << "pertasa-drive: " << error.what() << '\n';
    return 1;
}
