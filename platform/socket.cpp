#include "platform/socket.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>

namespace orsel {
namespace {

// The resolver would keep the low 16 bits of such a number and so reach another port.
bool ExceedsPortRange(const std::string& port) {
  uint16_t number = 0;
  return std::from_chars(port.data(), port.data() + port.size(), number).ec == std::errc::result_out_of_range;
}

}  // namespace

std::unique_ptr<ByteStream> ConnectTcp(const std::string& host, const std::string& port,
                                       std::chrono::milliseconds timeout) {
  try {
    if (ExceedsPortRange(port)) throw EStreamError("porta inválida");
    return SystemConnectTcp(host, port, timeout.count() > 0 ? timeout : std::chrono::hours(1));
  } catch (const EStreamError& error) {
    throw EStreamError(fmt::format("Não foi possível conectar a {}:{}: {}", host, port, error.what()));
  }
}

}  // namespace orsel
