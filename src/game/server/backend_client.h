#pragma once

#include <string>
#include <string_view>

#include "engine/net/http.h"
#include "engine/scene/component.h"

namespace pertasa {

/// The one client of the game server.
class UlmoraBackEnd : public Component {
public:
    PERTASA_NESTED_ENUM(Market, Bazaar, Myket, Zarinpal);

    /// An account: the one in use, or another user's.
    struct UlmoraUser {
        bool islogin = false;
        std::string token;
        bool Guest = false;
        std::string UserId;
        std::string Username;
        int level = 0;
        /// The version of the app under which the account was made.
        float creationVersion = 0;
    };

    static inline Ref<UlmoraBackEnd> Ins;

    /// Whether tutorial and rating state is stored.
    bool IsSavePrefs = true;
    Market mymarket = Market::Bazaar;
    bool DebugMode = false;
    bool TestMode = false;
    UlmoraUser CurrentUser;
    std::string ServerAddress;

    /// Calls a server function with the account's token added to `input`. `result` runs once, in a later frame, and
    /// `owner`, which may be null, stays in memory until then.
    void RunPublicFunctinBackground(std::string_view methodname, Json input, const Component* owner,
                                    Http::Callback result);

private:
    void onCreate() override;
};

}  // namespace pertasa
