#pragma once

#include "engine/net/transport.h"

namespace pertasa {

/// A real WebSocket connection on a thread of its own. An address that is not "ws://" gives a closed link.
std::unique_ptr<Link> openWebSocket(const std::string& url);

}  // namespace pertasa
