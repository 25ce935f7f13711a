/*
 * Computes digests and RSA signatures over bytes, lines or files, and writes, finds, removes and
 * checks the EAD record at the end of fiscal files. The different forms of input become a
 * SignedData, which Digest hashes; Sign then signs that hash. The VerificarEAD forms all end in
 * VerifyRecord, which separates the record from the data before hashing. Signing a file works on a
 * read view of it until the record is complete, and then changes the file.
 */
#include "security/filesign/ead.h"

#include <fmt/format.h>
#include <openssl/crypto.h>

#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"
#include "security/digest_names.h"
#include "security/filesign/ead_record.h"

namespace orsel {
namespace {

using enum TVuroEADDgst;

// Two hexadecimal digits make a byte, so 256 digits are 128 bytes, the signature of a 1024-bit
// key.
constexpr size_t kEadSignatureSize = kEadDigits / 2;
constexpr char kWrongRecordSize[] = "EAD deve conter 256 caracteres";
constexpr char kNotVerified[] =
    "Não foi possível verificar a assinatura do arquivo:\r\n\r\n"
    "Verifique se a chave informada é mesmo a chave correta antes de continuar.\r\n\r\n"
    "Verifique também se o arquivo foi assinado com a DLL de algum fabricante de impressoras fiscais, os fabricantes "
    "de impressoras fiscais criptografam o MD5 do arquivo antes de efetuar a criptografia para a assinatura EAD o que "
    "torna possível a verificação da assinatura somente utilizando o aplicativo eECFc, somente este aplicativo possui "
    "as rotinas de descriptografia para cada fabricante.";

// The two enumerations list the same members.
const char* AlgorithmOf(TVuroEADDgst digest) { return NamesOf(static_cast<TSSLDgst>(digest)).algorithm; }

// outBinary returns the raw bytes in the string, so the result can contain zero bytes and must not
// be handled as a C string.
std::string Formatted(Bytes data, TVuroEADDgstOutput output) {
  switch (output) {
    case TVuroEADDgstOutput::outHexa: return BytesToHexText(data);
    case TVuroEADDgstOutput::outBase64: return EncodeBase64(data);
    default: return data;
  }
}

// The last line gets its CR LF too, so lines hash like an ANSI file with the same lines when that
// file ends in a line break.
Bytes BytesOf(TVuroEAD::Lines lines) { return ToAnsi(JoinLines(lines)); }

// Hands the path back so that a caller can wrap its argument in place. The result is a view of the
// caller's text, not a copy.
std::string_view Existing(std::string_view path) {
  if (Trim(path).empty()) throw EVuroEADException("Nome do arquivo não informado!");
  if (!FileExists(path)) throw EVuroEADException(fmt::format("Arquivo: {} não encontrado!", path));
  return path;
}

// Presents the data and a suffix as one sequence, so that a line break not yet written to the file
// can be hashed with it. The suffix is held as a view and must outlive the result.
SignedData Followed(SignedData data, BytesView suffix) {
  const int64_t size = data.size + std::ssize(suffix);
  return {size, [data = std::move(data), suffix](int64_t offset, size_t count) {
            // With 10 bytes of data and a suffix of 2, a read of 4 at offset 8 takes 2 bytes from
            // the data and 2 from the suffix; a read at offset 11 skips the data and 1 byte of the
            // suffix. An offset beyond the joined end makes substr throw.
            const auto own =
                static_cast<size_t>(std::clamp<int64_t>(data.size - offset, 0, static_cast<int64_t>(count)));
            const auto skipped = static_cast<size_t>(std::max<int64_t>(offset - data.size, 0));
            return (own > 0 ? data.read(offset, own) : Bytes()).append(suffix.substr(skipped, count - own));
          }};
}

// resize_file would also lengthen a file, filling it with zeros, so the size must not exceed the
// present one. Both callers pass an offset from FindEadRecord or the file's own size.
void Truncate(std::string_view path, int64_t size) {
  std::error_code error;
  std::filesystem::resize_file(ToFsPath(path), static_cast<uintmax_t>(size), error);
  if (error) throw EFileError(fmt::format("Erro ao gravar o arquivo: {}", path));
}

PemKeyPair PairOf(const RsaKey& key) { return {key.PublicPem(), key.PrivatePem()}; }

}  // namespace

std::string TVuroEAD::OpenSSL_Version() {
  // OpenSSL's version text begins with its name, followed by the number: the second word is
  // returned, or the whole text if it has no blank.
  const std::vector<std::string_view> words = Split(OpenSSL_version(OPENSSL_VERSION), ' ');
  return std::string(words.at(words.size() > 1 ? 1 : 0));
}

PemKeyPair TVuroEAD::GerarChaves() { return PairOf(RsaKey::Generate(kEadSignatureSize * 8)); }

PemKeyPair TVuroEAD::LerChavesPFX(BytesView dadosPFX, std::string_view senha) {
  return PairOf(RsaKey::FromPfx(dadosPFX, senha));
}

PemKeyPair TVuroEAD::LerChavesArquivoPFX(std::string_view arquivoPFX, std::string_view senha) {
  return LerChavesPFX(ReadFileBytes(Existing(arquivoPFX)), senha);
}

// ConverteXMLeECFcParaOpenSSL reads the same two number elements back, so their names must match
// those in RsaKey::FromXml.
std::string TVuroEAD::GerarXMLeECFc(std::string_view nomeSwHouse) const {
  const RsaNumbers numbers = CalcularModuloeExpoente();
  return fmt::format(
      "<?xml version=\"1.0\"?>\r\n"
      "\r\n"
      "<empresa_desenvolvedora>\r\n"
      "  <nome>{}</nome>\r\n"
      "  <chave>\r\n"
      "    <modulo>{}</modulo>\r\n"
      "    <expoente_publico>{}</expoente_publico>\r\n"
      "  </chave>\r\n"
      "</empresa_desenvolvedora>\r\n",
      EscapeXmlContent(nomeSwHouse), numbers.Modulo, numbers.Expoente);
}

bool TVuroEAD::GerarXMLeECFc(std::string_view nomeSwHouse, std::string_view diretorio) const {
  // A slash in the company's name would be taken for a folder: "A/B" is saved as "A_B.xml", while
  // the text inside keeps the name as given.
  const std::string fileName = ReplaceAll(ReplaceAll(nomeSwHouse, "/", "_"), "\\", "_") + ".xml";
  WriteBytesToFile(WithTrailingBackslash(diretorio) + fileName, ToAnsi(GerarXMLeECFc(nomeSwHouse)),
                   {.createFolders = true});
  return true;
}

std::string TVuroEAD::ConverteXMLeECFcParaOpenSSL(std::string_view arquivoXML) {
  return RsaKey::FromXml(ReadTextFile(Existing(arquivoXML))).PublicPem();
}

std::string TVuroEAD::CalcularHash(BytesView data, TVuroEADDgst digest, Output output) const {
  return Formatted(Digest(SignedData::InMemory(data), digest), output);
}

std::string TVuroEAD::CalcularHash(Lines lines, TVuroEADDgst digest, Output output) const {
  return CalcularHash(BytesOf(lines), digest, output);
}

std::string TVuroEAD::CalcularHashArquivo(std::string_view path, TVuroEADDgst digest, Output output) const {
  const SignedData file = SignedData::InFile(Existing(path));
  return Formatted(Digest(file, digest), output);
}

std::string TVuroEAD::MD5FromString(std::string_view text) const { return CalcularHash(ToAnsi(text), dgstMD5); }
std::string TVuroEAD::MD5FromFile(std::string_view path) const { return CalcularHashArquivo(path, dgstMD5); }

std::string TVuroEAD::CalcularAssinatura(BytesView data, TVuroEADDgst digest, Output output) const {
  return Formatted(Sign(SignedData::InMemory(data), digest, PrivateKey()), output);
}

std::string TVuroEAD::CalcularAssinatura(Lines lines, TVuroEADDgst digest, Output output) const {
  return CalcularAssinatura(BytesOf(lines), digest, output);
}

std::string TVuroEAD::CalcularAssinaturaArquivo(std::string_view path, TVuroEADDgst digest, Output output) const {
  const SignedData file = SignedData::InFile(Existing(path));
  return Formatted(Sign(file, digest, PrivateKey()), output);
}

bool TVuroEAD::VerificarAssinatura(BytesView data, BytesView assinatura, TVuroEADDgst digest) const {
  // Asked for before hashing, so a missing or unreadable key raises without a pass through the
  // data.
  const RsaKey key = PublicKey();
  return key.Verify(AlgorithmOf(digest), Digest(SignedData::InMemory(data), digest), assinatura);
}

bool TVuroEAD::VerificarAssinatura(Lines lines, BytesView assinatura, TVuroEADDgst digest) const {
  return VerificarAssinatura(BytesOf(lines), assinatura, digest);
}

std::string TVuroEAD::AssinarArquivoComEAD(std::string_view path, bool removeEADSeExistir) const {
  SignedData file = SignedData::InFile(path);
  const RsaKey key = PrivateKey();
  // A 2048-bit key would give 512 digits, which VerifyRecord refuses, so the size is checked
  // before anything is signed or written.
  if (key.SignatureSize() != kEadSignatureSize) throw EVuroEADException(kWrongRecordSize);

  // Without a record the offset is the file's size, and nothing is cut. When removal is not asked
  // for, an existing record stays and is signed as part of the content.
  const int64_t kept = removeEADSeExistir ? FindEadRecord(file).offset : file.size;
  // The record must start on its own line, and the added break is part of what is signed, because
  // a check hashes everything before "EAD". A file holding just "A" is signed as 3 bytes, "A" CR
  // LF; one ending in a line feed gets nothing added. An empty file gets a break as well.
  const std::string lineBreak = kept > 0 && file.read(kept - 1, 1) == "\n" ? "" : kCrLf;
  // Narrows the view so that the old record is not hashed; the file itself is still whole.
  file.size = kept;
  const Bytes signature = Sign(Followed(std::move(file), lineBreak), dgstMD5, key);

  std::string record = std::string(kEadPrefix) + BytesToHexText(signature);
  // The old record has to go before the append, which writes at the end of the file.
  if (removeEADSeExistir) Truncate(path, kept);
  AppendFileContent(path, lineBreak + record);
  return record;
}

std::string TVuroEAD::LeEAD(BytesView data) { return FindEadRecord(SignedData::InMemory(data)).text; }

std::string TVuroEAD::LeEADArquivo(std::string_view path) {
  return FindEadRecord(SignedData::InFile(Existing(path))).text;
}

std::string TVuroEAD::RemoveEAD(Bytes& data) {
  const EadRecord record = FindEadRecord(SignedData::InMemory(data));
  // The text is a separate string and survives the resize. Without a record the offset equals the
  // size, and the data stays as it is.
  data.resize(static_cast<size_t>(record.offset));
  return record.text;
}

std::string TVuroEAD::RemoveEADArquivo(std::string_view path) {
  const EadRecord record = FindEadRecord(SignedData::InFile(Existing(path)));
  // A file without a record is not opened for writing.
  if (!record.text.empty()) Truncate(path, record.offset);
  return record.text;
}

bool TVuroEAD::VerificarEAD(BytesView data, std::string_view ead) const {
  return VerifyRecord(SignedData::InMemory(data), ead);
}

bool TVuroEAD::VerificarEAD(std::vector<std::string>& lines) const {
  if (lines.empty()) throw EVuroEADException("Conteudo Informado é vazio");
  // The line is gone from the caller's list even if the check then raises. If it is blank,
  // VerifyRecord searches the end of the remaining lines for the record instead.
  const std::string record = std::move(lines.back());
  lines.pop_back();
  return VerificarEAD(BytesOf(lines), record);
}

bool TVuroEAD::VerificarEADArquivo(std::string_view path) const {
  return VerifyRecord(SignedData::InFile(Existing(path)), {});
}

RsaKey TVuroEAD::PrivateKey() const {
  std::string text;
  if (OnGetChavePrivada) OnGetChavePrivada(text);
  // If the default is empty too, the PEM reader finds no key and the call raises.
  return RsaKey::FromPrivateText(text.empty() ? ChavePrivadaPadrao : text);
}

RsaKey TVuroEAD::PublicKey() const {
  std::string text;
  if (OnGetChavePublica) OnGetChavePublica(text);
  if (text.empty()) throw EVuroEADException(R"(Chave RSA Publica não especificada no evento: "OnGetChavePublica")");
  return RsaKey::FromPublicText(text);
}

Bytes TVuroEAD::Digest(const SignedData& data, TVuroEADDgst digest) const {
  // An empty result means that the digest could not be computed by that name: MD2, for instance,
  // ends in the message with "md2".
  if (auto hash = TryDigest(AlgorithmOf(digest), data, FBufferSize, OnProgress)) return std::move(*hash);
  throw EVuroEADException("Erro ao carregar Digest: " + LowerCase(AlgorithmOf(digest)));
}

Bytes TVuroEAD::Sign(const SignedData& data, TVuroEADDgst digest, const RsaKey& key) const {
  return key.Sign(AlgorithmOf(digest), Digest(data, digest));
}

// With `ead` given, the data is hashed whole, so it must not contain the record itself. Without
// it, the record is searched for at the end and cut off first.
bool TVuroEAD::VerifyRecord(SignedData data, std::string_view ead) const {
  std::string digits(Trim(ead));
  if (digits.empty()) {
    const EadRecord record = FindEadRecord(data);
    // The signature covers what precedes the record, including the line break before it.
    data.size = record.offset;
    digits = Trim(record.text);
  }
  // "EAD" is hexadecimal too: exactly 256 characters are the bare digits, however they begin.
  if (digits.size() != kEadDigits && StartsWithNoCase(digits, kEadPrefix)) digits.erase(0, kEadPrefix.size());
  if (digits.empty()) throw EVuroEADException("Registro EAD não informado ou não existe no final do Arquivo");
  if (digits.size() / 2 != kEadSignatureSize) throw EVuroEADException(kWrongRecordSize);

  const Bytes signature = HexTextToBytes(digits);
  const RsaKey key = PublicKey();
  const Bytes md5 = Digest(data, dgstMD5);
  if (key.Verify(AlgorithmOf(dgstMD5), md5, signature)) return true;

  // Existing files also carry the digest in blocks without the PKCS#1 structure.
  if (key.SignatureSize() != kEadSignatureSize) throw EVuroEADException("Erro ao descriptografar EAD");
  // A failed recovery counts as an empty block, which cannot contain the 16 bytes of the MD5, and
  // so ends in the same exception as a mismatch.
  if (!Contains(key.RecoverRaw(signature).value_or(""), md5)) throw EVuroEADException(kNotVerified);
  return true;
}

}  // namespace orsel
