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
//
// A function that pays, sells or grants anything declares the fields that it reads, each with the shape that the game
// gives it (docs/protocol.md lists them):
//
//     const Function functions[] = {{"Convert", convertPoints, {field::amount("points")}}};
//
// The road holds a request to that declaration before the function runs and before the write transaction opens, and
// the function sees only the declared fields: one that nobody declared cannot pay. What depends on the account (a
// price, a step, a roll's table) the function holds itself.

#include <climits>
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

/// One field that a function reads, and the shape in which the game sends it. Outside it, the request is refused whole.
struct Field {
    enum class Shape {
        /// A whole number from `least` to `most`, or 0 if absent.
        Number,
        /// A text of at most 128 bytes; one of `words` where they are given.
        Text,
        /// A flag, which reads true or false whatever its kind.
        Flag,
        /// [{"id", "count"}]: duplicates by card.
        Duplicates,
        /// [{"id", "type", "count"}]: technique uses by card.
        Uses,
        /// [{"sku", "id"}]: kits, logos and balls.
        Items,
        /// A card in the form in which the game sends it; only its "id" and "level" are read.
        Card,
        /// A list of such cards.
        Cards,
        /// [{"id", "MySkill": [{"Type", "Count"}]}]: the technique uses that a match has left to its cards.
        Played,
        /// [{"setNUM", "homeScore", "awayScore"}]: a match's sets.
        Sets,
        /// An object of texts and numbers, which are read by `words` as its keys.
        Record,
    };
    std::string_view name;
    Shape shape;
    std::int64_t least = 0, most = INT_MAX;
    std::vector<std::string_view> words = {};
};

/// The builders of a declaration.
namespace field {
Field amount(std::string_view name, int most = INT_MAX);
/// A whole number that may be negative.
Field number(std::string_view name, int least, int most);
/// A field of a shape that takes no bounds.
template <Field::Shape shape>
Field shaped(std::string_view name) {
    return {name, shape};
}
inline constexpr auto text = shaped<Field::Shape::Text>;
inline constexpr auto flag = shaped<Field::Shape::Flag>;
inline constexpr auto duplicates = shaped<Field::Shape::Duplicates>;
inline constexpr auto uses = shaped<Field::Shape::Uses>;
inline constexpr auto items = shaped<Field::Shape::Items>;
inline constexpr auto card = shaped<Field::Shape::Card>;
inline constexpr auto cards = shaped<Field::Shape::Cards>;
inline constexpr auto played = shaped<Field::Shape::Played>;
inline constexpr auto sets = shaped<Field::Shape::Sets>;
/// One of these words, or absent.
Field word(std::string_view name, std::vector<std::string_view> words);
/// An object whose members of these names are texts or whole numbers.
Field record(std::string_view name, std::vector<std::string_view> members);
}  // namespace field

using Fields = std::vector<Field>;

/// The part of a body that the declaration names, each field checked to its shape; refuses the request otherwise.
Json declaredBody(const Fields& fields, const Json& body);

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
    /// A function that reads only these fields of its body.
    Function(std::string_view name, Run run, Fields reads, Access access = Access::Player);

    /// The path and access of every function.
    static std::vector<std::pair<std::string, Access>> all();
    /// The fields that the function at this path declares; nothing where it declares none.
    static const Fields* declaration(std::string_view path);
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
