// pertasa: the game, in a window.

#include <cstdlib>
#include <iostream>
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "backend/server.h"
#include "engine/audio/audio.h"
#include "engine/core/key_value_store.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/device/window.h"
#include "engine/net/transport.h"
#include "engine/ui/screen.h"

using namespace pertasa;

namespace {

Path defaultHome() {
    // A variable that is set but empty counts as unset. Without HOME the folder is relative to the
    // working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Path(data) / "pertasa";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/pertasa";
}

/// Each server has a store of its own, so that joining one never replaces the login on another.
std::string storeName(std::string_view serverAddress) {
    if (serverAddress.empty()) return "store.json";
    std::string name = "store-";
    for (const unsigned char c : serverAddress) {
        name += std::isalnum(c) || c == '.' ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return name + ".json";
}

int play(const Path& home, const std::string& serverUrl) {
    makePrivateFolder(home);
    // The folder has to exist before it can be locked, and the lock comes before any file in it is
    // read.
    const FolderLock onlyGameHere(home);
    auto chosen = std::make_unique<Settings>();
    chosen->overlay(home / "settings.json");
    // Applied after the file, so the command line wins over settings.json.
    if (!serverUrl.empty()) chosen->useServer(serverUrl);
    // Must be read before the bundled server's address is put in. That address has a new port at
    // each start, and a store named after it would lose the login.
    const std::string remoteServer = (*chosen)["gameServer"].asString();

    Window window(Window::Kind::OnDesktop, "پرتاسا", kDesignSize);
    const SystemClock clock;
    std::random_device entropy;
    std::unique_ptr<backend::Server> bundled;
    if (remoteServer.empty()) {
        bundled =
            std::make_unique<backend::Server>(clock, backend::Server::Options::bundled(home / "server", entropy()));
        // Port 0 takes a free one, and listen returns which it was.
        chosen->useServer(fmt::format("http://127.0.0.1:{}", bundled->listen("127.0.0.1", 0)));
    }

    KeyValueStore store(home / storeName(remoteServer));
    // Declared after the clock, the server and the store, so it is destroyed before them; it holds
    // pointers to the clock and the store.
    World world({&clock, &store, entropy()});
    world.provide<Settings>(std::move(chosen));
    world.provide<Phone>(std::make_unique<Phone>(Phone::Setup{home, "xdg-open"}));
    world.provide<Transport>(makeNetworkTransport());
    audio().setOutput(openSpeakers());
    // Comes last, so that the scene finds the settings, phone, transport and speakers in place.
    world.loadFirstScene("FirstScene");
    return window.run();
}

}  // namespace

int main(int argc, char** argv) try {
    Path home = defaultHome();
    std::string serverUrl;

    CLI::App app("Pertasa, a volleyball club game.");
    app.add_option("--server", serverUrl, "Play on this server (http://host:port) instead of the bundled one")
        ->check([](const std::string& url) { return url.starts_with("http://") ? "" : "must start with http://"; });
    app.add_option("--home", home, "The folder for logins, settings and the bundled server")->capture_default_str();
    app.footer("The mouse is a finger and Escape is the back key. In a match the arrow keys aim and space hits.");
    CLI11_PARSE(app, argc, argv);

    return play(home, serverUrl);
} catch (const std::exception& error) {
    std::cerr << "pertasa: " << error.what() << '\n';
    return 1;
}
