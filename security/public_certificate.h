// What can be read from, and checked with, an X.509 certificate alone.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/bytes.h"
#include "security/certificate_data.h"

struct x509_st;

namespace orsel {

// The two families of providers print the same certificate differently.
enum class CertificateNotation {
  // The serial as encoded, a leading "00" included; "S=" and "E="; quotes around awkward values; local time.
  systemStore,
  // The serial as a number; "ST=" and "emailAddress="; no quotes; UTC.
  openSsl,
};

class PublicCertificate {
 public:
  // Nothing when the bytes are not a certificate.
  static std::optional<PublicCertificate> FromDer(BytesView der);

  // Everything but Tipo, which depends on the private key.
  TDadosCertificado Describe(CertificateNotation notation) const;
  std::string SerialNumber(CertificateNotation notation) const;
  // The CNPJ in the ICP-Brasil alternative names, else the holder's CPF; empty when neither is there.
  std::string HolderNumber() const;

  // RSASSA-PKCS1-v1_5 over a finished digest, by OpenSSL's name for the algorithm.
  bool VerifyDigest(const char* algorithm, BytesView digest, BytesView signature) const;

 private:
  PublicCertificate(std::shared_ptr<x509_st> certificate, BytesView der);

  std::shared_ptr<x509_st> FCertificate;
  Bytes FDer;
};

}  // namespace orsel
