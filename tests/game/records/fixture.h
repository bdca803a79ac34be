#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/session.h"
#include "game/records/ab_tests.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/records/segments.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {

/// The game at its login panel: the tables are loaded, and there is no configuration or profile yet.
class RecordsTest : public testing::Test {
protected:
    RecordsTest() { session.until("Login"); }

    static Json json(std::string_view text) { return Json::tryParse(text).value(); }
    static profile& user() { return Authorization::INS->user; }

    static PlayerPtr card(std::string id, PlayerPost post, CardType type = CardType::Regular, int level = 1) {
        auto made = std::make_shared<player>();
        made->id = std::move(id);
        made->post = post;
        made->Type = type;
        made->level = level;
        made->MySkill = {{PlayerSkillType::SRV_Fire, 3, 1}, {PlayerSkillType::SPK_Fire, 3, 1}};
        made->ReCalc();
        return made;
    }
    /// Cards named "0", "1", ... with these posts.
    static teamdata teamOf(std::initializer_list<PlayerPost> posts) {
        teamdata team;
        for (const PlayerPost post : posts) team.players.push_back(card(std::to_string(team.players.size()), post));
        return team;
    }

    /// The bodies of the calls to one server function so far.
    std::vector<Json> sent(std::string_view function) {
        std::vector<Json> bodies;
        for (const auto& call : session.wire().calls) {
            if (call.function == function) bodies.push_back(call.body);
        }
        return bodies;
    }

    harness::Session session;
};

}  // namespace pertasa
