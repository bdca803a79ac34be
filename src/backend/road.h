#pragma once

// The one road of every server function: parse, check the token, load the account, run the function, store, reply.
//
// A function is a few lines of rules in a file of backend/functions/, and registers itself:
//
//     Json convertPoints(Call& call) {
//         spend(call.profile(), "tpoint", call.amount("points"), "need");
//         return Json::object({{"gem", add(call.profile(), "gem", 5)}});
//     }
//     const Function functions[] = {{"Convert", convertPoints}};
//
// It changes the account in place. Throwing a Refusal undoes everything it did.

#include <string>
#include <vector>

#include "backend/core.h"

namespace pertasa::backend {

/// An answer that changes nothing.
struct Refusal {
    Response response;

    /// A bare word, such as gemneed, with status 200.
    static Refusal word(std::string word) { return {{200, std::move(word)}}; }
    /// {"status": reason} with a status other than 200.
    static Refusal status(int code, std::string_view reason) {
        return {{code, Json::object({{"status", reason}}).dump()}};
    }
    static Refusal badRequest(std::string_view reason) { return status(400, reason); }
};

/// A whole number from 0 to 2^31 - 1, or 0 if absent. Anything else is refused.
int amountOf(const Json& value);
/// A text of at most this many bytes, or "" if absent. Anything else is refused.
std::string textOf(const Json& value, std::size_t longest = 128);
/// An array of a plausible length, or null if absent. Anything else is refused.
const Json& listOf(const Json& value);

/// One request on its way through a function.
struct Call {
    Core& core;
    const Json& body;
    Passwords& passwords;
    /// The token's own account, which is stored afterwards. Empty for an open function, unless it sets one.
    Account account;
    /// The sender's address, or nothing inside the process.
    std::string_view address;

    Json& profile() { return account.profile; }
    const Json& config() const { return core.content.config; }
    const Json& settings() const { return core.content.settings; }
    int amount(std::string_view key) const { return amountOf(body[key]); }
    std::string text(std::string_view key) const { return textOf(body[key]); }
};

enum class Access {
    /// Needs the token of an account that is not banned.
    Player,
    /// Needs a token, but serves a banned account too.
    AnyAccount,
    Open
};

/// Registers a function under /kzl19/v1/, or at its own path if the name starts with "/". Null answers {}.
struct Function {
    using Run = Json (*)(Call&);

    Function(std::string_view name, Run run, Access access = Access::Player);

    /// The path and access of every function.
    static std::vector<std::pair<std::string, Access>> all();
};

/// Lets one group of functions take part in another's, without either naming the other. `Tag` says where.
template <class Tag, class Context = Call, class Subject = Json>
struct Hook {
    using Run = void (*)(Context&, Subject&);

    explicit Hook(Run run) { all().push_back(run); }
    static void runAll(Context& context, Subject& subject) {
        for (const Run run : all()) run(context, subject);
    }

private:
    static std::vector<Run>& all() {
        static std::vector<Run> hooks;
        return hooks;
    }
};

/// Gets the profile of an account that is being made.
using OnNewProfile = Hook<struct NewProfileTag>;
/// Gets the remote configuration on its way to the game.
using OnConfigLoad = Hook<struct ConfigLoadTag>;
/// Runs at every profile load, before the profile is copied into the reply: the place to fill in or roll over a field.
using OnProfileLoad = Hook<struct ProfileLoadTag>;
/// Gets the reply to the report of a friendly match, after the match has been booked.
using OnFriendlyMatch = Hook<struct FriendlyMatchTag>;
/// Runs once for each day or week in which anyone scored, before the first request that follows its end.
using OnPeriodEnd = Hook<struct PeriodEndTag, Core, const Boards::Outcome>;

}  // namespace pertasa::backend
