// pertasa-server: the bundled server on its own, so that several players can meet.

#include <csignal>
#include <iostream>
#include <random>

#include <CLI/CLI.hpp>

#include "backend/server.h"

using namespace pertasa;

int main(int argc, char** argv) try {
    backend::Server::Options options{.seed = std::random_device()()};
    std::string address = "127.0.0.1";
    int port = 0;

    CLI::App app("Pertasa's server: accounts, profiles, boards, duels and chat, over plain HTTP and WebSocket.");
    app.add_option("--data", options.dataFolder, "The folder for the database and the server's settings.json")
        ->required();
    app.add_option("--port", port, "The port; 0 takes a free one")->required()->check(CLI::Range(0, 65535));
    app.add_option("--bind", address, "The address to listen on")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that they all leave these signals to this one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const SystemClock clock;
    backend::Server server(clock, options);
    port = server.listen(address, port);
    std::cout << "listening on http://" << address << ':' << port << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
} catch (const std::exception& error) {
    std::cerr << "pertasa-server: " << error.what() << '\n';
    return 1;
}
