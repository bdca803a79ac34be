#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/backend/fixture.h"

namespace pertasa::backend {

/// A call of a table's row: a function and its body.
struct Step {
    std::string_view function;
    std::string body;
};

/// A request that a new guest makes after the members and calls that lead up to it.
struct RequestRow {
    std::string_view what;
    /// Members laid over the profile, and the calls that come first.
    std::string_view given;
    std::vector<Step> before;
    Step asked;
    /// Of the asked request; a refused one changes nothing.
    int status;
};

/// Tables of requests, each row asked by a new guest.
class RequestTable : public ServerTest {
protected:
    struct Asked {
        Account before;
        Response response;
    };

    /// A new guest of this level in place of `user`.
    void startGuest(std::string_view device, int level) {
        user = newGuest(device);
        server->withAccount(user.id, [&](Account& account) { account.record.set("level", level); });
    }
    /// One of the calls that lead up to a request.
    virtual void run(const Step& step) { ok(step.function, step.body); }
    /// Lays the row's members over the profile, makes its calls first, and asks its request.
    Asked ask(const RequestRow& row) {
        give(row.given.empty() ? "{}" : row.given);
        for (const Step& step : row.before) run(step);
        Asked asked{stored(user), call(row.asked.function, row.asked.body)};
        EXPECT_EQ(asked.response.status, row.status) << asked.response.body;
        return asked;
    }
    void expectUnchanged(const Account& before) { EXPECT_EQ(stored(user), before) << "a refusal changed the account"; }
};

}  // namespace pertasa::backend
