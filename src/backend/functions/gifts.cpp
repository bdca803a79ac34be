// Gift codes, invitations and the conversion of old points.

#include <algorithm>

#include "backend/bounds.h"
#include "backend/profile.h"

namespace pertasa::backend {

namespace {

constexpr int kInvitedCoins = 100, kInviterCoins = 300;
constexpr int kPointsPerGem = 15, kFewestGemsForPoints = 5;

Json redeemCode(Call& call) {
    const Json code = call.text("GiftId");
    const Json& gift = call.settings()["giftCodes"][code.asString()];
    if (!gift.exists()) throw Refusal::word("NotValid");
    // The code is kept as a Json value because the search compares it whole with the entries of
    // the list. A second use of the same code ends here, before anything is added.
    if (std::ranges::count(call.profile()["GiftCode"], code) > 0) throw Refusal::word("Exist");

    call.profile().edit("GiftCode").push(code);
    Json added = Json::object();
    for (const char* currency : {"coin", "gem"}) {
        // A currency that the gift lacks or sets to zero or less is left out of both the profile
        // and the reply.
        if (gift[currency].asInt() <= 0) continue;
        add(call.profile(), currency, gift[currency].asInt());
        added.set(currency, gift[currency]);
    }
    return added;
}

/// Guest accounts cost nothing, so an inviter is paid only so many times on one day.
void countInvitation(const Call& call, Account& inviter) {
    const int today = call.core.now().day();
    Json& paid = inviter.secrets.edit("invitationsPaid");
    // Only one day's tally is kept. With a limit of 3, counts 0, 1 and 2 pass and the fourth
    // invitation of the day throws.
    if (paid["day"].asInt() != today) paid = Json::object({{"day", today}, {"count", 0}});
    if (paid["count"].asInt() >= call.settings()["invitationsPerDay"].asInt())
        throw Refusal::status(429, "the inviter has been paid enough today");
    add(paid, "count", 1);
}

Json nameInviter(Call& call) {
    Accounts& accounts = call.core.accounts;
    auto inviter = accounts.byUsername(call.text("targetUserId"));
    if (!inviter) inviter = accounts.byShareId(call.text("targetUserId"));
    if (!inviter) throw Refusal::word("usernotFound");
    // An account that was registered outright has no device.
    const std::string device = call.account.secrets["device"].asString();
    // Without the test for an empty device, two accounts that both have none would count as one
    // device.
    if (inviter->id == call.account.id || (!device.empty() && inviter->secrets["device"].asString() == device)) {
        throw Refusal::word("OneDevice");
    }

    Json reply = Json::object({{"onesignal_userid", ""}});
    if (!call.account.secrets.has("invitedBy")) {
        // This comes first because it may throw: at the limit, neither "invitedBy" nor any coins
        // have been set yet.
        countInvitation(call, *inviter);
        call.account.secrets.set("invitedBy", inviter->id);
        add(call.profile(), "coin", kInvitedCoins);
        add(inviter->profile, "coin", kInviterCoins);
        add(inviter->profile, "invitefriendLevel", 1);
        // This one save keeps the inviter's coins and level together with the tally that
        // countInvitation raised.
        accounts.save(*inviter);
        reply.set("onesignal_userid", inviter->profile["onesignal_userid"].asString());
    }
    return reply.set("coin", call.profile()["coin"]);
}

Json convertPoints(Call& call) {
    if (const int points = call.profile()["tpoint"].asInt(); points > 0) {
        // 150 points give 10 gems; 40 would give 2, so the minimum of 5 applies. The remainder of
        // the division is lost, as all points are cleared next.
        add(call.profile(), "gem", std::max(kFewestGemsForPoints, points / kPointsPerGem));
        call.profile().set("tpoint", 0);
    }
    return Json::object({{"gem", call.profile()["gem"]}});
}

const Function functions[] = {
    {"applayGiftCode", redeemCode, {field::text("GiftId")}},
    {"invitefriend", nameInviter, {field::text("targetUserId")}},
    {"ConverTpToGem", convertPoints, Fields{}},
};

}  // namespace

}  // namespace pertasa::backend
