/*
 * Decodes X.509 certificates with OpenSSL, prints their fields in either notation and checks
 * signatures with their public key. Objects come from FromDer, which takes the decoded certificate
 * from a table shared by all threads or decodes it and adds it. Several PublicCertificate objects
 * can therefore hold the same X509, which must not be modified. Each also keeps its own copy of
 * the DER bytes, from which Describe takes the thumbprint and the Base64 text.
 */
#include "security/public_certificate.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <array>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>

#include "foundation/binary.h"
#include "foundation/digest.h"
#include "foundation/text.h"
#include "platform/clock.h"
#include "platform/openssl.h"
#include "platform/rsa_signature.h"

namespace orsel {
namespace {

// DOC-ICP-04. A person's data is the birth date in eight digits, then the CPF.
constexpr std::string_view kCompanyNumberOid = "2.16.76.1.3.3";
constexpr std::string_view kPersonalDataOid = "2.16.76.1.3.1";

constexpr size_t kRememberedCertificates = 64;

// The view points into the ASN.1 value and is valid only as long as that value; null gives an
// empty view.
BytesView Content(const ASN1_STRING* value) {
  if (!value) return {};
  return {reinterpret_cast<const char*>(ASN1_STRING_get0_data(value)), static_cast<size_t>(ASN1_STRING_length(value))};
}

std::string DottedOid(const ASN1_OBJECT* object) {
  std::array<char, 128> text{};
  // The last argument asks for the dotted number even when OpenSSL knows a name, so the result can
  // be compared with the OID constants.
  OBJ_obj2txt(text.data(), static_cast<int>(text.size()), object, 1);
  return text.data();
}

// OPENSSL_free is a macro, and Handle needs a function.
void FreeOpenSslText(unsigned char* text) { OPENSSL_free(text); }

// When the conversion fails, the size is negative and the result is empty, the same as for an
// empty value.
std::string ValueText(const ASN1_STRING* value) {
  unsigned char* raw = nullptr;
  const int size = ASN1_STRING_to_UTF8(&raw, value);
  const Handle<unsigned char, FreeOpenSslText> text(raw);
  return size > 0 ? std::string(reinterpret_cast<const char*>(text.get()), static_cast<size_t>(size)) : std::string();
}

// A state is "S" in one notation and "ST" in the other; an attribute unknown to OpenSSL is
// "OID.1.2.3" or plain "1.2.3".
std::string AttributeName(const ASN1_OBJECT* attribute, CertificateNotation notation) {
  const int nid = OBJ_obj2nid(attribute);
  if (notation == CertificateNotation::systemStore) {
    if (nid == NID_stateOrProvinceName) return "S";
    if (nid == NID_pkcs9_emailAddress) return "E";
    if (nid == NID_undef) return "OID." + DottedOid(attribute);
  }
  return nid == NID_undef ? DottedOid(attribute) : OBJ_nid2sn(nid);
}

std::string NameText(const X509_NAME* name, CertificateNotation notation) {
  std::string text;
  for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
    const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
    std::string value = ValueText(X509_NAME_ENTRY_get_data(entry));
    // Inner quotes are doubled before the outer ones are added: A "B" becomes "A ""B""". Doing it
    // the other way round would double the outer ones too.
    if (notation == CertificateNotation::systemStore && value.find_first_of(",+=\"\n<>#;") != value.npos) {
      value = '"' + ReplaceAll(value, "\"", "\"\"") + '"';
    }
    if (i > 0) text += ", ";
    text += AttributeName(X509_NAME_ENTRY_get_object(entry), notation) + '=' + value;
  }
  return text;
}

DateTime ExpiryTime(const X509& certificate, CertificateNotation notation) {
  const ASN1_TIME* notAfter = X509_get0_notAfter(&certificate);
  std::tm time{};
  if (!notAfter || ASN1_TIME_to_tm(notAfter, &time) != 1) return {};
  int year = time.tm_year + 1900;
  // A UTCTime has a two-digit year, which this notation puts in the clock's current century: in
  // 2026, 27 gives 2026 / 100 * 100 + 27 = 2027. A GeneralizedTime keeps its four digits.
  if (notation == CertificateNotation::openSsl && ASN1_STRING_type(notAfter) == V_ASN1_UTCTIME) {
    year = DateTime::Now().Parts().year / 100 * 100 + year % 100;
  }
  const auto utc =
      DateTime::TryFromParts({year, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec});
  if (!utc) return {};
  return notation == CertificateNotation::systemStore ? *utc + Current<Clock>().UtcOffset() : *utc;
}

// The authorities differ in which string type they use.
std::string StringValue(const ASN1_TYPE& value) {
  // BMP and universal strings use two and four bytes a character and must be converted. The others
  // are taken byte for byte; an octet string is not text to OpenSSL, so ValueText would return
  // nothing for it.
  switch (value.type) {
    case V_ASN1_BMPSTRING:
    case V_ASN1_UNIVERSALSTRING: return ValueText(value.value.asn1_string);
    case V_ASN1_OCTET_STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_T61STRING:
    case V_ASN1_NUMERICSTRING:
    case V_ASN1_GENERALSTRING:
    case V_ASN1_VISIBLESTRING: return std::string(Content(value.value.asn1_string));
    default: return {};
  }
}

// Without alternative names the pointer is null and the count is -1, so the loop does not run. The
// first entry with the OID decides, even if its value is empty.
std::string OtherName(const GENERAL_NAMES* names, std::string_view oid) {
  for (int i = 0; i < sk_GENERAL_NAME_num(names); ++i) {
    ASN1_OBJECT* kind = nullptr;
    ASN1_TYPE* value = nullptr;
    if (GENERAL_NAME_get0_otherName(sk_GENERAL_NAME_value(names, i), &kind, &value) == 1 && DottedOid(kind) == oid) {
      return std::string(Trim(StringValue(*value)));
    }
  }
  return {};
}

std::shared_ptr<X509> Decode(BytesView der) {
  // On failure d2i_X509 frees the object it was given.
  X509* certificate = X509_new_ex(CryptoContext(), nullptr);
  const unsigned char* cursor = UnsignedData(der);
  if (!certificate || !d2i_X509(&certificate, &cursor, static_cast<long>(der.size()))) {
    // After a failed d2i_X509 the pointer is null and this does nothing.
    X509_free(certificate);
    // The error queue belongs to the thread, and an entry left in it could be taken for the error
    // of a later call.
    ERR_clear_error();
    return nullptr;
  }
  return X509Ptr(certificate);
}

}  // namespace

PublicCertificate::PublicCertificate(std::shared_ptr<x509_st> certificate, BytesView der)
    : FCertificate(std::move(certificate)), FDer(der) {}

std::optional<PublicCertificate> PublicCertificate::FromDer(BytesView der) {
  // Decoding takes OpenSSL about as long as signing does, and the same few certificates come again and again.
  static std::mutex mutex;
  CryptoContext();  // first, so that OpenSSL outlives the table
  // The key is the whole DER encoding, and std::less<> lets find take the view without copying it.
  static std::map<Bytes, std::shared_ptr<X509>, std::less<>> decoded;
  // Held while decoding too, so threads that bring the same new certificate decode it once.
  const std::lock_guard lock(mutex);
  auto known = decoded.find(der);
  if (known == decoded.end()) {
    std::shared_ptr<X509> certificate = Decode(der);
    if (!certificate) return std::nullopt;
    // The 65th certificate empties the table and becomes its only entry. Certificates in use
    // survive, because each PublicCertificate shares ownership.
    if (decoded.size() >= kRememberedCertificates) decoded.clear();
    known = decoded.emplace(der, std::move(certificate)).first;
  }
  return PublicCertificate(known->second, der);
}

TDadosCertificado PublicCertificate::Describe(CertificateNotation notation) const {
  TDadosCertificado data;
  data.NumeroSerie = SerialNumber(notation);
  data.ThumbPrint = BytesToHexText(Sha1(FDer));
  data.SetSubjectName(NameText(X509_get_subject_name(FCertificate.get()), notation));
  // Must follow SetSubjectName, as the alternative names count only when CNPJ is still empty. The
  // number put here can be a CPF.
  if (data.CNPJ.empty()) data.CNPJ = HolderNumber();
  data.DataVenc = ExpiryTime(*FCertificate, notation);
  data.SetIssuerName(NameText(X509_get_issuer_name(FCertificate.get()), notation));
  data.DERBase64 = EncodeBase64(FDer);
  return data;
}

std::string PublicCertificate::SerialNumber(CertificateNotation notation) const {
  const ASN1_INTEGER* serial = X509_get0_serialNumber(FCertificate.get());
  // OpenSSL holds the magnitude without padding, whereas DER adds a zero byte when the top bit is
  // set: serial 128 is "80" here and "0080" below.
  if (notation == CertificateNotation::openSsl) return BytesToHexText(Content(serial));

  unsigned char* raw = nullptr;
  const int size = i2d_ASN1_INTEGER(serial, &raw);
  const Handle<unsigned char, FreeOpenSslText> encoded(raw);
  const unsigned char* content = encoded.get();
  long length = 0;
  int tag = 0;
  int tagClass = 0;
  // ASN1_get_object moves the cursor past tag and length to the content, while the handle keeps
  // the start for freeing. A result other than 0 means an error or a constructed value.
  if (size <= 0 || ASN1_get_object(&content, &length, &tag, &tagClass, size) != 0) return {};
  return BytesToHexText({reinterpret_cast<const char*>(content), static_cast<size_t>(length)});
}

std::string PublicCertificate::HolderNumber() const {
  const Handle<GENERAL_NAMES, GENERAL_NAMES_free> names(
      static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(FCertificate.get(), NID_subject_alt_name, nullptr, nullptr)));
  const std::string company = OtherName(names.get(), kCompanyNumberOid);
  // In "01011980" followed by "11122233344", the CPF starts at the ninth character and has eleven.
  return std::string(company.empty() ? MidChars(OtherName(names.get(), kPersonalDataOid), 9, 11)
                                     : LeftChars(company, 14));
}

bool PublicCertificate::VerifyDigest(const char* algorithm, BytesView digest, BytesView signature) const {
  // The key still belongs to the certificate and is not freed here. Without a usable key the
  // answer is false, as for a signature that does not match.
  EVP_PKEY* key = X509_get0_pubkey(FCertificate.get());
  ERR_clear_error();  // of a key that cannot be decoded
  return key && RsaVerifies(*key, algorithm, digest, signature);
}

}  // namespace orsel
