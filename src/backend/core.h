#pragma once

#include "backend/accounts.h"
#include "backend/boards.h"
#include "backend/calendar.h"
#include "backend/content.h"
#include "backend/realtime/hub.h"
#include "backend/secrets.h"
#include "backend/server.h"
#include "engine/core/random.h"

namespace pertasa::backend {

/// The server's whole state. One thread uses it at a time.
class Core {
public:
    Core(const Clock& clock, Server::Options chosen);

    Moment now() const { return Moment::of(clock); }
    /// Adds one to a stored counter and gives its new value.
    int count(std::string_view name);
    /// 24 hexadecimal digits that nothing has yet. Ids are public, so they need not be secret.
    std::string newId();
    /// Ends the account's logins, on its socket too, except the one with this token.
    void revokeTokens(const std::string& accountId, std::string_view except = {});
    /// Runs `work` as one transaction and then sends the socket frames that it made. False, with nothing stored or
    /// sent, when the storage fails.
    bool transact(const std::function<void()>& work);

    const Clock& clock;
    const Server::Options options;

private:
    FolderLock lock_;

public:
    Content content;
    Database database;
    Accounts accounts{database};
    Boards boards{*this};
    Throttle throttle{clock};
    Random random;
    Hub hub{*this};
};

/// One HTTP request.
struct Request {
    std::string path;
    std::string body;
    Passwords passwords;
    /// Where it came from: the peer's address, or nothing inside the process.
    std::string address;
    /// Set by `prepare`: the body that the function may read, or the refusal that answers it.
    std::optional<Json> declared;
    std::optional<Response> refused;
};

/// Parses the request and holds it to its function's declaration. It needs no account, so it runs before the write
/// transaction that `serve` is called in; `serve` runs it where it has not run.
void prepare(Request& request);

/// Takes a request down the road. Nothing means that its password work is pending, and that it must come again.
std::optional<Response> serve(Core& core, Request& request);
Response storageFailure();
/// What a peer sent, if it is JSON of a size and shape that is cheap to handle.
std::optional<Json> parseUntrusted(std::string_view text);

}  // namespace pertasa::backend
