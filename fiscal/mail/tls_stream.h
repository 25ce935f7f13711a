#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/byte_stream.h"

namespace orsel {

// Runs a client handshake over an open connection, and returns the secured connection in its place. The server's
// certificate must chain to a trusted root (see UseTrustedRoots) and name `host`. Raises EStreamError.
std::unique_ptr<ByteStream> StartTls(std::unique_ptr<ByteStream> connection, const std::string& host,
                                     std::chrono::milliseconds timeout);

}  // namespace orsel
