/*
 * Turns the lines of a script into calls of registered commands and reports each as JSON. Command
 * and Statistics objects fill two tables as they are constructed. runCommand looks up the first
 * word, hands the rest of the line to the command through Arguments, whose readers each cut their
 * piece off the front, and then refuses whatever is left over. runScript prints one line for each
 * command and stops at the first that throws.
 */
#include "apps/harness/commands.h"

#include <iostream>
#include <map>

#include "engine/core/strings.h"

namespace pertasa::harness {

namespace {

struct Entry {
    std::string usage, purpose;
    Command::Run run = nullptr;
};

std::map<std::string, Entry, std::less<>>& commands() {
    // Made at the first call, because Command objects in other files may be constructed before
    // anything in this one.
    static std::map<std::string, Entry, std::less<>> byName;
    return byName;
}

std::vector<void (*)(Json&)>& statistics() {
    static std::vector<void (*)(Json&)> sources;
    return sources;
}

const Command stats("stats", "time, drawing and memory so far", [](Session& session, Arguments&) {
    const DrawStats drawn = session.draw();
    Json figures = Json::object(
        {{"seconds", static_cast<float>(world().time())},
         {"frames", world().frameCount()},
         {"frame_ms", static_cast<float>(session.logicSeconds() * 1000 / static_cast<double>(world().frameCount()))},
         {"draw_calls", drawn.drawCalls},
         {"triangles", drawn.triangles},
         {"rss_mb", roundToInt(residentMegabytes())}});
    for (const auto add : statistics()) add(figures);
    return figures;
});

}  // namespace

bool Arguments::empty() const {
    // A # where an argument would begin ends the line, so a command may be followed by a remark;
    // inside a word, as in a#b, it is kept.
    return trim(rest_).empty() || trim(rest_).starts_with('#');
}

std::string Arguments::target() {
    if (empty()) throw Failure("an argument is missing");
    rest_ = trim(rest_);
    const char first = rest_.front();
    const bool quoted = first == '"' || first == '\'';
    const auto end = quoted ? rest_.find(first, 1) : rest_.find(' ');
    if (quoted && end == std::string_view::npos) throw Failure("a quote is not closed");
    const std::string word(rest_.substr(0, quoted ? end + 1 : end));
    rest_.remove_prefix(word.size());
    // The view was shortened by the word with its quotes, before they come off here: 'My List/Row'
    // 3 gives My List/Row and leaves the 3. Outside single quotes a written \n becomes a line
    // break.
    return first == '\'' ? word.substr(1, word.size() - 2) : replaceAll(word, "\\n", "\n");
}

std::string Arguments::text() {
    const std::string word = target();
    return word.starts_with('"') ? word.substr(1, word.size() - 2) : word;
}

float Arguments::number() {
    const std::string word = target();
    const auto value = parseFloat(word);
    if (!value) throw Failure(fmt::format("{} is not a number", word));
    return *value;
}

int Arguments::integer() {
    const std::string word = target();
    const auto value = parseInt(word);
    if (!value) throw Failure(fmt::format("{} is not a whole number", word));
    return *value;
}

Vec2 Arguments::point() {
    const float x = number();
    return {x, number()};
}

std::string Arguments::rest() {
    return std::string(trim(std::exchange(rest_, {})));
}

Command::Command(std::string_view usage, std::string_view purpose, Run run) {
    commands()[splitWords(usage).front()] = {std::string(usage), std::string(purpose), run};
}

Statistics::Statistics(void (*add)(Json&)) {
    statistics().push_back(add);
}

Json runCommand(Session& session, std::string_view line) {
    Arguments arguments(line);
    if (arguments.empty()) return {};
    const std::string name = arguments.text();
    const auto found = commands().find(name);
    if (found == commands().end()) throw Failure(fmt::format("there is no command \"{}\"", name));

    const Json result = found->second.run(session, arguments);
    // Checked only after the run, as the command alone knows how much it reads; it has already
    // acted when this fails.
    if (!arguments.empty()) throw Failure(fmt::format("usage: {}", found->second.usage));
    session.checkLog();
    return result.isObject() ? result : Json::object();
}

bool runScript(Session& session, std::istream& script, std::ostream& output) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        // Blank lines and comments are counted too, so the number is that of the line in the
        // script.
        Json report = Json::object({{"line", ++number}, {"command", trim(line)}, {"ok", true}});
        try {
            const Json result = runCommand(session, line);
            if (!result.exists()) continue;
            for (const auto& [key, value] : result.members()) report.set(key, value);
        } catch (const std::exception& error) {
            report.set("ok", false).set("error", error.what());
        }
        // endl flushes, so each report is passed on before the next command starts.
        output << report.dump() << std::endl;
        if (!report["ok"].asBool()) return false;
    }
    return true;
}

std::string commandHelp() {
    std::string help = "Commands (a TARGET is the end of a node's path, or a visible text in double quotes):\n";
    for (const auto& [name, entry] : commands()) help += fmt::format("  {:<26}{}\n", entry.usage, entry.purpose);
    return help;
}

}  // namespace pertasa::harness
