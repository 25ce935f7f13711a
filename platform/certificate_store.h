// Certificates and the machine's stores of them. A private key is never handed out, only asked to sign, because it may
// live in a token or be marked as not exportable.
//
// Outside Windows a store is a folder of PKCS#12 files (*.pfx, *.p12), $ORSEL_NFE_CERT_DIR/<store name>/. Without that
// variable the root is $XDG_DATA_HOME/orsel-nfe/certificates, or /etc/orsel-nfe/certificates for the machine's stores.
// Nothing here writes to a store.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/service.h"

namespace orsel {

enum class KeyLocation { none, software, hardware };

class ESigningError : public std::runtime_error {
 public:
  enum class Step { openingKey, creatingHash, signing };

  ESigningError(const std::string& message, Step step, uint32_t status)
      : std::runtime_error(message), step(step), status(status) {}

  Step step;
  uint32_t status;  // the key provider's, as Windows numbers it
};

// Safe to share between threads.
class Certificate {
 public:
  virtual ~Certificate() = default;

  virtual const Bytes& Der() const = 0;
  virtual KeyLocation Key() const = 0;
  // RSASSA-PKCS1-v1_5 over a finished digest, by OpenSSL's name for the algorithm ("SHA256"). The result is as long as
  // the modulus, most significant byte first. Raises ESigningError.
  virtual Bytes SignDigest(const char* algorithm, BytesView digest) const = 0;
  // The smart card's status, 0 for success. An empty PIN locks the key again.
  virtual uint32_t PresentPin(BytesView pin) const = 0;
  // With its key and chain; nothing when the key may not leave its container.
  virtual std::optional<Bytes> ExportPfx(BytesView password) const = 0;
};
using CertificatePtr = std::shared_ptr<const Certificate>;

struct PfxImport {
  enum class Outcome { imported, notPfx, wrongPassword, unreadable, noPrivateKey };

  Outcome outcome;
  CertificatePtr certificate;  // the one with the private key, when imported
};

struct StoreAddress {
  bool machine = false;  // otherwise the current user's
  std::string name;
};

struct StoreContent {
  std::vector<CertificatePtr> certificates;
  // Entries that the password does not open.
  std::vector<std::string> locked;
};

class CertificateStore {
 public:
  static CertificateStore& System();
  virtual ~CertificateStore() = default;

  // In store order. A store that does not exist is empty; one that cannot be read gives nothing.
  virtual std::optional<StoreContent> Open(const StoreAddress& address, BytesView password) = 0;
  // Into memory only.
  virtual PfxImport ImportPfx(BytesView data, BytesView password) = 0;
  // Lets the user choose; null when cancelled, as it always is where the system has no such dialog.
  virtual CertificatePtr Select(const StoreAddress& address, std::string_view title, std::string_view prompt) = 0;
};

}  // namespace orsel
