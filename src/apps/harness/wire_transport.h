#pragma once

#include "apps/harness/session.h"
#include "engine/net/transport.h"

namespace pertasa::harness {

/// A transport that obeys the wire's faults and writes down its calls. It reaches `server` directly, and answers in
/// the next frame; with no server it uses the real network. Both must outlive it.
std::unique_ptr<Transport> makeWireTransport(Wire& wire, backend::Server* server);

}  // namespace pertasa::harness
