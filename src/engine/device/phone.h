#pragma once

// The phone's services, as desktop stand-ins. What a phone would send somewhere (analytics, reminders, pushes, links,
// shares) is written to a journal of bounded size, which tests can read. A port to a phone replaces these bodies.

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/files.h"
#include "engine/scene/world.h"

namespace pertasa {

/// The device that the game runs on.
class Phone : public Service {
public:
    struct Setup {
        /// The folder for the game's own files. Without one the phone uses a temporary folder.
        Path home;
        /// The program that opens a link; with none, links are only written down.
        std::string linkOpener;
    };

    Phone() : Phone(Setup{}) {}
    explicit Phone(Setup setup);

    /// A plain decimal, such as "1.0".
    static std::string appVersion();
    static std::string model() { return "Linux desktop"; }
    /// Random, made once for each home folder; it survives a logout.
    const std::string& deviceId();
    const Path& dataFolder() const { return setup_.home; }

    /// Only web and mail links are opened, and never through a shell. An empty link does nothing. Whether the link was
    /// handed on.
    bool openLink(std::string_view url);
    /// Saves the picture, if there is one, as "shared.png" in the data folder.
    void share(std::string_view text, std::string_view pngBytes = {});

    /// Adds {"kind", "time", ...details} to the journal.
    void record(std::string_view kind, const Json& details);
    /// This run's newest entries of one kind, oldest first.
    std::vector<Json> recorded(std::string_view kind) const;

private:
    std::unique_ptr<TemporaryFolder> temporaryHome_;
    Setup setup_;
    std::string deviceId_;
    std::deque<Json> journal_;
};

inline Phone& phone() {
    return service<Phone>();
}

/// Each call is a journal entry of the kind in brackets.
namespace analytics {

PERTASA_ENUM(Flow, Source, Sink);
PERTASA_ENUM(Severity, Debug, Info, Warning, Error, Critical);

/// ["user"] {"id"}
void setUserId(std::string_view id);
/// ["start"] {}: from here on the service sends what it is given.
void start();
/// ["dimension"] {"number", "value"}
void setDimension(int number, std::string_view value);
/// ["dimensionValues"] {"number", "values"}
void allowDimensionValues(int number, const std::vector<std::string>& values);
/// ["design"] {"name", "value"}
void designEvent(std::string_view name, std::optional<float> value = {});
/// ["resource"] {"flow", "currency", "amount", "itemType", "itemId"}
void resourceEvent(Flow flow, std::string_view currency, float amount, std::string_view itemType,
                   std::string_view itemId);
/// ["business"] {"currency", "amount", "itemType", "itemId", "cart"}
void businessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                   std::string_view cart);
/// ["error"] {"severity", "message"}
void errorEvent(Severity severity, std::string_view message);

}  // namespace analytics

/// Local reminders ["reminder"] and pushes to other users ["push"].
class Notifications : public Service {
public:
    struct Reminder {
        std::int64_t dueAt = 0;
        std::string title, text;
    };

    /// Replaces a pending reminder of the same id.
    void schedule(int id, std::int64_t delaySeconds, std::string title, std::string text);
    void cancel(int id) { reminders_.erase(id); }
    /// Those whose time has not come, by id.
    std::map<int, Reminder> pending() const;
    void push(std::string_view pushId, std::string_view title, std::string_view text);

private:
    std::map<int, Reminder> reminders_;
};

/// Rewarded videos ["advert"]. The stand-in is a five-second placard that can be closed early.
class Adverts : public Service {
public:
    enum class Outcome { Rewarded, ClosedEarly, Failed };

    /// The video arrives some frames later, and `onArrival` runs as it begins to play; a failed request never
    /// arrives. `onEnd` runs once, in a later frame, with the placard gone. Asking while one shows fails.
    void show(std::string_view zone, std::function<void(Outcome)> onEnd, std::function<void()> onArrival = {});
    /// For tests: while set, every request fails.
    bool failing = false;

private:
    Ref<Node> placard_;
};

}  // namespace pertasa
