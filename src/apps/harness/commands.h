#pragma once

#include <iosfwd>
#include <string>

#include "apps/harness/session.h"

namespace pertasa::harness {

/// The rest of a command's line. Each reader throws Failure when what it wants is not there.
class Arguments {
public:
    explicit Arguments(std::string_view text) : rest_(text) {}

    bool empty() const;
    /// A word, or a text in double quotes with its quotes, as Session takes targets. A path with blanks in it goes
    /// in single quotes.
    std::string target();
    /// A word, or a quoted text without its quotes.
    std::string text();
    float number();
    float number(float fallback) { return empty() ? fallback : number(); }
    int integer();
    Vec2 point();
    /// Everything that is left.
    std::string rest();

private:
    std::string_view rest_;
};

/// Registers a command of the driver. Define one at namespace scope. What `run` returns is added to its output line.
struct Command {
    using Run = Json (*)(Session&, Arguments&);

    Command(std::string_view usage, std::string_view purpose, Run run);
};

/// Registers figures that the `stats` command adds to its own.
struct Statistics {
    explicit Statistics(void (*add)(Json& stats));
};

/// Runs one line and gives its result; null for a blank line or a comment. Throws Failure.
Json runCommand(Session& session, std::string_view line);
/// Runs a script, printing a JSON line for each command, until one fails. Returns whether all held.
bool runScript(Session& session, std::istream& script, std::ostream& output);
std::string commandHelp();

}  // namespace pertasa::harness
