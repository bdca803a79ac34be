/*
 * Seeds one random generator with the club's number and makes its draws in a fixed order, first
 * the look and then a card for each post. Another draw, a reordering or a longer table therefore
 * changes the clubs that stored numbers bring back.
 */
#include "backend/clubs.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "backend/profile.h"

namespace pertasa::backend {

namespace {

/// The posts of the slots s, rh, ch, lh, oh, l and auotl.
constexpr std::array kPosts{"S", "OH", "MB", "WH", "OH", "L", "MB"};
constexpr std::array kMascots{"عقاب‌های", "شیرهای", "یوزهای", "ستارگان", "طوفان", "شاهین", "موج", "آذرخش",
                              "دلاوران",           "سیمرغ"};
constexpr std::array kPlaces{"البرز", "زاگرس", "خزر", "کویر", "دماوند", "سهند", "کارون", "الوند", "ارس", "دنا"};
constexpr int kLevelOfProfessionals = 3, kLevelOfSuperStars = 8;
constexpr int kUserLevelsPerCardLevel = 2, kTopCardLevel = 12;

// The upper end of the range is exclusive, and at() throws std::out_of_range on an empty list.
template <class List>
auto drawFrom(const List& list, Random& random) {
    return list.at(static_cast<std::size_t>(random.range(0, static_cast<int>(list.size()))));
}

/// The "id" of one of the rows that are `wanted`.
template <class Wanted>
std::string drawId(const Json& table, Random& random, Wanted wanted) {
    std::vector<const Json*> rows;
    for (const Json& row : table) {
        if (wanted(row)) rows.push_back(&row);
    }
    return (*drawFrom(rows, random))["id"].asString();
}

// Level 5 meets regulars and professionals but no superstars. A type with any other name counts as
// a superstar.
bool isMetAtLevel(const Json& card, int level) {
    const std::string type = card["type"].asString();
    return type == "Regular" || level >= (type == "Professional" ? kLevelOfProfessionals : kLevelOfSuperStars);
}

Json drawLook(const Content& content, Random& random) {
    const auto drawItem = [&](std::string_view sku, const std::string& except = {}) {
        return drawId(content.items, random,
                      [&](const Json& row) { return row["sku"].asString() == sku && row["id"].asString() != except; });
    };
    // Drawn in its own statement, because C++ leaves the order of a call's arguments open and both
    // draws move the same generator.
    const char* mascot = drawFrom(kMascots, random);
    const std::string name = fmt::format("{} {}", mascot, drawFrom(kPlaces, random));
    const std::string homeKit = drawItem("KitClub");
    return Json::object({{"teamname", name},
                         {"logoid", drawItem("Logo")},
                         {"homeshirt", homeKit},
                         {"awayshirt", drawItem("KitClub", homeKit)},
                         {"ballid", "1"}});
}

}  // namespace

Json generatedClub(const Content& content, std::uint64_t number, int level) {
    Random random(number);
    Json club = Json::object({{"MyTeam", drawLook(content, random)}});
    for (const std::string_view post : kPosts) {
        // OH and MB each come twice in the posts, so a card that the club already has is passed
        // over.
        const std::string id = drawId(content.cards, random, [&](const Json& card) {
            return card["post"].asString() == post && isMetAtLevel(card, level) &&
                   !findCard(club, card["id"].asString());
        });
        // Level 10 gives card level 5 or 6; level 1 gives 0 or 1, raised to 1, and level 30 gives
        // 15 or 16, cut to 12.
        const int cardLevel = std::clamp(level / kUserLevelsPerCardLevel + random.range(0, 2), 1, kTopCardLevel);
        club.edit("players").push(newCard(content, id).set("level", cardLevel));
    }
    return club;
}

}  // namespace pertasa::backend
