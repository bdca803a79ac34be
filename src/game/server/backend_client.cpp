#include "game/server/backend_client.h"

#include "engine/device/settings.h"
#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(UlmoraBackEnd);

void UlmoraBackEnd::onCreate() {
    Ins = this;
    ServerAddress = settings()["gameServer"].asString();
    mymarket = settings()["market"].asEnum(Market::Bazaar);
    DebugMode = settings()["DebugMode"].asBool();
    TestMode = settings()["TestMode"].asBool();
    // TODO: read the stored login.
}

void UlmoraBackEnd::RunPublicFunctinBackground(std::string_view methodname, Json input, const Component* owner,
                                               Http::Callback result) {
    input.set("api_token", CurrentUser.token);
    service<Http>().post(ServerAddress + "/" + std::string(methodname), input, owner, std::move(result));
}

}  // namespace pertasa
