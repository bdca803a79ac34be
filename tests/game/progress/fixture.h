#pragma once

#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"

namespace pertasa {

/// A user past the onboarding, on the home screen of the real game against the real server.
class PastOnboarding : public testing::Test {
protected:
    /// With these members laid over the defaults of `given`.
    void start(std::string_view wanted = "{}") {
        Json account = Json::object({{"wins", 8}, {"level", 6}, {"gem", 100}, {"coin", 0}});
        const Json extra = Json::tryParse(wanted).value();
        for (const auto& [key, value] : extra.members()) account.set(key, value);
        harness::given(session, account);
    }
    Json lastBody(std::string_view function) { return session.wire().lastBody(function); }
    int callsOf(std::string_view function) { return session.wire().callsOf(function); }

    harness::Session session;
};

}  // namespace pertasa
