#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/byte_stream.h"

namespace orsel {

// Connects to the first of the host's addresses that answers within the time-out; a time-out of 0 leaves the limit to
// the system. `port` is a number or a service name. Raises EStreamError with the host, the port and the reason.
std::unique_ptr<ByteStream> ConnectTcp(const std::string& host, const std::string& port,
                                       std::chrono::milliseconds timeout);

// The operating system's share of that: the time-out is positive, and a failure gives only the reason.
std::unique_ptr<ByteStream> SystemConnectTcp(const std::string& host, const std::string& port,
                                             std::chrono::milliseconds timeout);

}  // namespace orsel
