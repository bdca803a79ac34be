#pragma once

#include "game/frame/connector.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"
#include "tests/engine/fixture.h"

namespace pertasa {

/// The parts of a match with the few managers that they ask, and no match around them.
class MatchParts : public EngineTest {
protected:
    MatchParts() {
        make<RemoteConfig>();
        make<Authorization>();
        make<Connector>();
    }

    template <class T>
    T& make() {
        return world.root().addChild("part").add<T>();
    }
    void configure(std::string_view json) { config().Configs = remoteConfig(Json::parse(json)); }
    void setWins(int wins) { Authorization::INS->user.userMetaData.WinMatchCount = wins; }
};

}  // namespace pertasa
