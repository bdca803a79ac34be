/*
 * Stands in for a phone's services by writing down what the game asks of them. Links, shares,
 * analytics, reminders and pushes all pass through Phone::record(), which adds each to a file in
 * the home folder and to a bounded list in memory that recorded() searches. Only links may also
 * start a program, and reminders are kept in a map by id as well.
 */
#include "engine/device/phone.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/settings.h"

namespace pertasa {

namespace {

constexpr std::size_t kEntriesInMemory = 2000;
/// At this size the journal becomes the old journal, so the two never take more than about twice this.
constexpr std::uintmax_t kLargestJournal = 256 << 10;

// The size is checked before writing, so a file can pass the limit by one line. The rename
// replaces an earlier old journal; if it fails, the line still goes to the present one.
void appendLine(const Path& file, std::string_view line) {
    std::error_code missing;
    if (const auto size = std::filesystem::file_size(file, missing); !missing && size > kLargestJournal) {
        std::filesystem::rename(file, file.string() + ".old", missing);
    }
    std::ofstream(file, std::ios::app) << line << '\n';
}

// Takes its strings by value because the argument list needs writable characters, and ends that
// list with a null as the call requires.
void launch(std::string program, std::string argument) {
    const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        return logWarning("{} could not be started", program);
    }
    // A child that ends stays a zombie until it is waited for. A thread of its own does that, so
    // the caller does not block.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

Phone::Phone(Setup setup) : setup_(std::move(setup)) {
    // The temporary folder is held in a member, so it lasts as long as the phone uses it as home.
    if (setup_.home.empty()) setup_.home = (temporaryHome_ = std::make_unique<TemporaryFolder>())->path();
}

std::string Phone::appVersion() {
    return "1.0";
}

const std::string& Phone::deviceId() {
    const Path file = setup_.home / "device-id";
    // The sources are tried in order: the id already in memory, the setting, the saved file, then
    // a new one. An id from the settings is not written to the file.
    if (deviceId_.empty()) deviceId_ = settings()["deviceId"].asString();
    if (deviceId_.empty()) deviceId_ = trim(readFile(file).value_or(""));
    if (deviceId_.empty()) {
        std::random_device entropy;
        // Four draws of eight hex digits each make 32 digits, with leading zeros kept.
        deviceId_ = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
        // If this fails, the id still holds for this object, but the next one finds no file and
        // draws another.
        if (!writeFileAtomically(file, deviceId_)) logWarning("{} could not be written", file.string());
    }
    return deviceId_;
}

bool Phone::openLink(std::string_view url) {
    if (url.empty()) return false;
    // Links also come from the server, and the opener would as readily run a local file.
    if (!url.starts_with("http://") && !url.starts_with("https://") && !url.starts_with("mailto:")) {
        logWarning("the link \"{}\" is not one for the web or for mail", url);
        return false;
    }
    // Recorded before the launch and even without an opener, so true means that the link was
    // accepted, not that a program opened it.
    record("link", Json::object({{"url", url}}));
    if (!setup_.linkOpener.empty()) launch(setup_.linkOpener, std::string(url));
    return true;
}

void Phone::share(std::string_view text, std::string_view pngBytes) {
    // One fixed name, so each saved picture replaces the last, and older journal entries then
    // point to the newer picture.
    const Path file = setup_.home / "shared.png";
    const bool saved = !pngBytes.empty() && writeFileAtomically(file, pngBytes);
    if (!pngBytes.empty() && !saved) logWarning("{} could not be written", file.string());
    record("share", Json::object({{"text", text}, {"picture", saved ? file.string() : ""}}));
}

void Phone::record(std::string_view kind, const Json& details) {
    Json entry = Json::object({{"kind", kind}, {"time", wallClock().unixSeconds()}});
    for (const auto& [key, value] : details.members()) entry.set(key, value);
    appendLine(setup_.home / "journal.jsonl", entry.dump());
    // Comes after the line is written, since the entry is moved away here.
    journal_.push_back(std::move(entry));
    // Entries come in one at a time, so dropping one is enough to hold the limit. The file keeps
    // what falls out here.
    if (journal_.size() > kEntriesInMemory) journal_.pop_front();
}

// Copies the matches, oldest first, from memory alone, so it sees no entry that was dropped or
// that an earlier run wrote.
std::vector<Json> Phone::recorded(std::string_view kind) const {
    std::vector<Json> entries;
    std::ranges::copy_if(journal_, std::back_inserter(entries),
                         [&](const Json& e) { return e["kind"].asString() == kind; });
    return entries;
}

namespace analytics {

void setUserId(std::string_view id) {
    phone().record("user", Json::object({{"id", id}}));
}

void start() {
    phone().record("start", Json::object());
}

void setDimension(int number, std::string_view value) {
    phone().record("dimension", Json::object({{"number", number}, {"value", value}}));
}

void allowDimensionValues(int number, const std::vector<std::string>& values) {
    phone().record("dimensionValues", Json::object({{"number", number}, {"values", Json::arrayOf(values)}}));
}

void designEvent(std::string_view name, std::optional<float> value) {
    // An event without a value is recorded with a null one, which tells it from a value of 0.
    phone().record("design", Json::object({{"name", name}, {"value", value ? Json(*value) : Json()}}));
}

void resourceEvent(Flow flow, std::string_view currency, float amount, std::string_view itemType,
                   std::string_view itemId) {
    phone().record(
        "resource",
        Json::object(
            {{"flow", flow}, {"currency", currency}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}}));
}

void businessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                   std::string_view cart) {
    phone().record(
        "business",
        Json::object(
            {{"currency", currency}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}, {"cart", cart}}));
}

void errorEvent(Severity severity, std::string_view message) {
    phone().record("error", Json::object({{"severity", severity}, {"message", message}}));
}

}  // namespace analytics

void Notifications::schedule(int id, std::int64_t delaySeconds, std::string title, std::string text) {
    phone().record("reminder", Json::object({{"id", id}, {"delay", delaySeconds}, {"title", title}, {"text", text}}));
    // The due time is fixed now from the wall clock. Scheduling an id again replaces its earlier
    // reminder, though both stay in the journal.
    reminders_[id] = {wallClock().unixSeconds() + delaySeconds, std::move(title), std::move(text)};
}

std::map<int, Notifications::Reminder> Notifications::pending() const {
    auto waiting = reminders_;
    // Filters a copy, so past reminders stay in the map itself. One due this very second already
    // counts as past.
    std::erase_if(waiting, [](const auto& entry) { return entry.second.dueAt <= wallClock().unixSeconds(); });
    return waiting;
}

void Notifications::push(std::string_view pushId, std::string_view title, std::string_view text) {
    phone().record("push", Json::object({{"to", pushId}, {"title", title}, {"text", text}}));
}

}  // namespace pertasa
