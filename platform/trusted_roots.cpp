#include "platform/trusted_roots.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/file_system.h"
#include "platform/openssl.h"

namespace orsel {
namespace {

// Reading the system's roots takes longer than a whole request, so they are kept until the file's content changes.
// Not function statics: these must outlast the threads that are joined at exit.
std::mutex rootsMutex;
X509StorePtr roots;
Bytes rootsPem;

// False when the text holds no certificate.
bool AddPemCertificates(X509_STORE& store, BytesView pem) {
  const BioPtr reader = MemoryReader(pem);
  const auto noPassword = [](char*, int, int, void*) { return -1; };
  bool added = false;
  while (const X509Ptr certificate{PEM_read_bio_X509(reader.get(), nullptr, noPassword, nullptr)}) {
    added |= X509_STORE_add_cert(&store, certificate.get()) == 1;
  }
  ERR_clear_error();  // the end of the text is reported as an error
  return added;
}

}  // namespace

void UseTrustedRoots(SSL_CTX& context) {
  const std::string path = EnvironmentValue("ORSEL_NFE_CA_FILE");
  const Bytes pem = path.empty() ? Bytes() : ReadFileBytes(path);

  const std::lock_guard lock(rootsMutex);
  if (!roots || pem != rootsPem || (pem.empty() && !path.empty())) {
    X509StorePtr store(X509_STORE_new());
    if (!store) throw std::bad_alloc();
    if (!path.empty() && !AddPemCertificates(*store, pem)) {
      throw std::runtime_error("ORSEL_NFE_CA_FILE não contém certificados: " + path);
    }
    AddSystemRoots(*store);
    roots = std::move(store);
    rootsPem = pem;
  }
  SSL_CTX_set1_verify_cert_store(&context, roots.get());
  SSL_CTX_set_verify(&context, SSL_VERIFY_PEER, nullptr);
}

}  // namespace orsel
