/*
 * Holds one OpenSSL RSA key, converts it from and to PEM, XML, OpenSSH and PFX forms, and signs
 * and verifies digests with it. The ways of making a key end in the constructor, which takes
 * ownership of the EVP_PKEY and raises for a null pointer or another kind of key; the helpers can
 * therefore report failure by returning null. The XML and OpenSSH forms both pass through
 * FromNumbers, which builds a public key from hexadecimal text.
 */
#include "security/filesign/rsa_key.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "foundation/binary.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/pfx_certificate.h"
#include "platform/rsa_signature.h"
#include "security/filesign/ead_exception.h"
#include "security/openssl_handles.h"

namespace orsel {
namespace {

constexpr char kUnreadableKey[] = "Erro ao ler a Chave";
constexpr char kBadOpenSshKey[] = "Conteudo de chave Publica de OpenSSH inválido";
constexpr std::string_view kOpenSshKind = "ssh-rsa";

// OpenSSL's error queue belongs to the thread and outlives the call; entries left in it could be
// mistaken for the failure of a later operation.
[[noreturn]] void Fail(const char* message) {
  ERR_clear_error();
  throw EVuroEADException(message);
}

// OpenSSL would otherwise ask for one on the terminal.
int NoPassword(char*, int, int, void*) { return -1; }

// The public and private PEM readers have the same signature, so the caller chooses by passing the
// function.
EVP_PKEY* ReadPem(std::string_view text, decltype(PEM_read_bio_PUBKEY_ex)* read) {
  const BioPtr reader = MemoryReader(Trim(text));
  return reader ? read(reader.get(), nullptr, NoPassword, nullptr, CryptoContext(), nullptr) : nullptr;
}

BignumPtr ParseNumber(std::string_view hex, const char* failure) {
  BIGNUM* number = nullptr;
  // BN_hex2bn stops at the first character that is not a digit and would accept "12G4" as 12
  // hexadecimal, so the whole text is checked first.
  if (!AllHexDigits(hex) || BN_hex2bn(&number, std::string(hex).c_str()) == 0) Fail(failure);
  return BignumPtr(number);
}

Bytes NumberBytes(const EVP_PKEY& key, const char* name) {
  BIGNUM* found = nullptr;
  if (EVP_PKEY_get_bn_param(&key, name, &found) != 1) Fail("Erro ao ler chave Publica RSA");
  // OpenSSL allocated this number because the pointer passed in was null, so it must be freed
  // here.
  const BignumPtr number(found);
  Bytes bytes(static_cast<size_t>(BN_num_bytes(found)), '\0');
  BN_bn2bin(found, MutableUnsignedData(bytes));
  return bytes;
}

// RFC 4251, 5: a field is a four-byte length and that many bytes.
Bytes SshField(BytesView content) { return IntToBigEndianBytes(std::ssize(content), 4).append(content); }

// Returns the content of the first field and moves the blob past it: for "ssh-rsa" that is 4 + 7 =
// 11 bytes. The result points into the caller's buffer.
BytesView TakeSshField(BytesView& blob) {
  if (blob.size() < 4) Fail(kBadOpenSshKey);
  const auto size = static_cast<uint32_t>(BigEndianBytesToInt(blob.substr(0, 4)));
  // Subtracting from the blob's size, which is at least 4 here, cannot wrap; adding 4 to a length
  // read from the input could.
  if (size > blob.size() - 4) Fail(kBadOpenSshKey);
  const BytesView content = blob.substr(4, size);
  blob.remove_prefix(4 + content.size());
  return content;
}

}  // namespace

RsaKey::RsaKey(EVP_PKEY* key, const char* failure) : FKey(key) {
  // FKey already owns the key, so one of another algorithm is freed when this raises.
  if (!FKey || !EVP_PKEY_is_a(key, "RSA")) Fail(failure);
}

RsaKey RsaKey::Generate(int bits) {
  return {EVP_PKEY_Q_keygen(CryptoContext(), nullptr, "RSA", static_cast<size_t>(bits)),
          "Erro ao gerar par de Chaves RSA"};
}

RsaKey RsaKey::FromPrivateText(std::string_view text) {
  return Contains(text, "<modulo>") ? FromXml(text) : RsaKey(ReadPem(text, PEM_read_bio_PrivateKey_ex), kUnreadableKey);
}

RsaKey RsaKey::FromPublicText(std::string_view text) {
  return Contains(text, "<modulo>") ? FromXml(text) : RsaKey(ReadPem(text, PEM_read_bio_PUBKEY_ex), kUnreadableKey);
}

RsaKey RsaKey::FromXml(std::string_view xml) {
  // This form carries the modulus and public exponent, so the resulting key has no private part.
  return FromNumbers(Trim(ReadElementText(xml, "modulo")), Trim(ReadElementText(xml, "expoente_publico")));
}

RsaKey RsaKey::FromOpenSsh(std::string_view line) {
  const std::vector<std::string_view> words = Split(line, ' ');
  const Bytes decoded = words.size() < 2 ? Bytes() : DecodeBase64(words[1]);
  BytesView blob = decoded;
  // A line of fewer than two words leaves the blob empty, and taking the first field raises.
  if (TakeSshField(blob) != kOpenSshKind) Fail(kBadOpenSshKey);
  // The exponent precedes the modulus in the blob, so it is taken in a statement of its own; the
  // order in which function arguments are evaluated is not fixed.
  const std::string exponent = BytesToHexText(TakeSshField(blob));
  return FromNumbers(BytesToHexText(TakeSshField(blob)), exponent);
}

RsaKey RsaKey::FromPfx(BytesView pfx, std::string_view password) {
  const PfxImport opened = PfxCertificate::Open(pfx, password);
  if (opened.outcome == PfxImport::Outcome::notPfx) Fail("Erro ao ler PFX");
  const auto* holder = dynamic_cast<const PfxCertificate*>(opened.certificate.get());
  // The opened certificate owns its key and ends with this function, so the result needs its own
  // duplicate. Without a PfxCertificate the null pointer makes the constructor raise.
  return {holder ? EVP_PKEY_dup(&holder->PrivateKey()) : nullptr, "Erro ao interpretar PFX"};
}

RsaKey RsaKey::FromNumbers(std::string_view modulus, std::string_view exponent) {
  if (modulus.empty()) Fail("Erro: Modulo não informada");
  if (exponent.empty()) Fail("Erro: Expoente não informado");
  const BignumPtr e = ParseNumber(exponent, "Erro: Expoente inválido");
  const BignumPtr n = ParseNumber(modulus, "Erro: Modulo inválido");

  const Handle<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
  // The builder keeps pointers to n and e until the parameters are made, so both numbers must live
  // past OSSL_PARAM_BLD_to_param.
  const bool built = builder && OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) == 1 &&
                     OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) == 1;
  const Handle<OSSL_PARAM, OSSL_PARAM_free> numbers(built ? OSSL_PARAM_BLD_to_param(builder.get()) : nullptr);
  const EvpPkeyCtxPtr context(EVP_PKEY_CTX_new_from_name(CryptoContext(), "RSA", nullptr));
  EVP_PKEY* key = nullptr;
  const bool made = numbers && context && EVP_PKEY_fromdata_init(context.get()) == 1 &&
                    EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, numbers.get()) == 1;
  return {made ? key : nullptr, "Erro ao atribuir Chave lida"};
}

std::string RsaKey::PrivatePem() const {
  const BioPtr writer = MemoryWriter();
  // The traditional form is the PKCS#1 "RSA PRIVATE KEY" block; with no cipher given it is written
  // unencrypted. A key without a private part cannot be written this way.
  if (!writer ||
      PEM_write_bio_PrivateKey_traditional(writer.get(), FKey.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    Fail("Erro ao gravar a Chave");
  }
  return WrittenBytes(*writer);
}

// Unlike PrivatePem, a failure gives an empty text and does not raise.
std::string RsaKey::PublicPem() const {
  const BioPtr writer = MemoryWriter();
  if (writer && PEM_write_bio_PUBKEY(writer.get(), FKey.get()) == 1) return WrittenBytes(*writer);
  ERR_clear_error();
  return {};
}

std::string RsaKey::OpenSshLine() const {
  // The fields must stand in the order in which FromOpenSsh takes them: kind, exponent, modulus.
  // For a 1024-bit key the modulus field holds 129 bytes, the zero and 128 of the number.
  const Bytes blob = SshField(kOpenSshKind) + SshField(NumberBytes(*FKey, OSSL_PKEY_PARAM_RSA_E)) +
                     SshField('\0' + NumberBytes(*FKey, OSSL_PKEY_PARAM_RSA_N));  // the zero keeps it positive
  return std::string(kOpenSshKind) + " " + EncodeBase64(blob);
}

RsaNumbers RsaKey::Numbers() const {
  // Whole bytes can begin with a zero digit: 65537 is the bytes 01 00 01 and comes out as 10001.
  const auto hex = [this](const char* name) { return DropLeadingZeros(BytesToHexText(NumberBytes(*FKey, name))); };
  return {hex(OSSL_PKEY_PARAM_RSA_N), hex(OSSL_PKEY_PARAM_RSA_E)};
}

size_t RsaKey::SignatureSize() const { return static_cast<size_t>(EVP_PKEY_get_size(FKey.get())); }

// Expects the finished hash, not the data, and the algorithm must be the one that produced it.
Bytes RsaKey::Sign(const char* algorithm, BytesView digest) const {
  if (auto signature = TryRsaSign(*FKey, algorithm, digest)) return std::move(*signature);
  Fail("Erro ao assinar com a Chave informada");
}

bool RsaKey::Verify(const char* algorithm, BytesView digest, BytesView signature) const {
  return RsaVerifies(*FKey, algorithm, digest, signature);
}

// Applies the public key to the signature and returns the whole block, padding included, without
// checking its layout; the caller has to look for the digest in it.
std::optional<Bytes> RsaKey::RecoverRaw(BytesView signature) const {
  const EvpPkeyCtxPtr context(EVP_PKEY_CTX_new_from_pkey(CryptoContext(), FKey.get(), nullptr));
  // On the way in this is the room in the block, on the way out the number of bytes written.
  size_t size = SignatureSize();
  Bytes block(size, '\0');
  if (context && EVP_PKEY_verify_recover_init(context.get()) == 1 &&
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_NO_PADDING) == 1 &&
      EVP_PKEY_verify_recover(context.get(), MutableUnsignedData(block), &size, UnsignedData(signature),
                              signature.size()) == 1) {
    return block;
  }
  ERR_clear_error();
  return std::nullopt;
}

}  // namespace orsel
