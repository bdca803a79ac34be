#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"

namespace pertasa::backend {

/// What an attacker might put where a number, a text or a list is expected.
inline std::vector<Json> hostileValues() {
    const Json entry =
        Json::parse(R"({"id":"FRA4","count":-5,"type":[],"Type":{},"MySkill":[{"Type":1,"Count":"-1"}]})");
    return {Json(),
            -1,
            0,
            1,
            2147483647,
            1e300,
            "-9999999999",
            "",
            "FRA4",
            "'); DROP TABLE accounts; --",
            "../../outbox",
            std::string(5000, 'x'),
            true,
            Json::array({entry, 7, Json()}),
            entry,
            Json::parse(std::string(60, '[') + std::string(60, ']'))};
}

}  // namespace pertasa::backend
