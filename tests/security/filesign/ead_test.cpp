/*
 * Compares TVuroEAD with the openssl program for digests, signatures, key formats and the EAD
 * record, a signed line at the end of a file. Each test gets a fresh key pair, which the handlers
 * give to the object under test and which is also written to a file for openssl. Tests sign with
 * one side and verify or compare with the other, and then damage the input to pin down the error.
 * RSA signatures with PKCS #1 v1.5 padding are deterministic, which is what allows exact
 * comparison.
 */
#include "security/filesign/ead.h"

#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "tests/security/dispatcher_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/test_pki.h"

namespace orsel {
namespace {

using enum TVuroEADDgst;
using enum TVuroEADDgstOutput;
using test::OpenSsl;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// Matches only the start of the message, so details that follow it may vary.
auto Raises(const std::string& beginning) {
  return testing::ThrowsMessage<EVuroEADException>(testing::StartsWith(beginning));
}

class Ead : public testing::Test {
 protected:
  Ead() {
    // The handlers read "keys" at the time of the call, so a test can replace or clear a key
    // halfway through.
    ead.OnGetChavePrivada = [this](std::string& key) { key = keys.ChavePrivada; };
    ead.OnGetChavePublica = [this](std::string& key) { key = keys.ChavePublica; };
  }

  // The prefix and the MD5 signature in hexadecimal. The 1024-bit key gives 128 bytes, so a record
  // has 3 + 256 characters.
  std::string RecordByOpenssl(BytesView data) const {
    return "EAD" + BytesToHexText(OpenSsl({"dgst", "-md5", "-sign", keyFile}, data));
  }

  test::TempFolder folder;
  // The order of these fields matters, since the key file needs both the folder and the generated
  // pair.
  PemKeyPair keys = TVuroEAD::GerarChaves();
  const std::string keyFile = folder.Write("key.pem", keys.ChavePrivada);
  TVuroEAD ead;
};

TEST_F(Ead, DigestsAndSignaturesAgreeWithOpenssl) {
  // The same content as "lines" below, in the form in which it must be hashed: Windows-1252 bytes
  // with CR LF after every line.
  const Bytes data = "A\xE7\xE3o\r\n" + Bytes(40000, 'x') + kCrLf;
  const std::vector<std::string> lines{"Ação", Bytes(40000, 'x')};
  const std::string file = folder.Write("data.txt", data);
  const std::pair<TVuroEADDgst, const char*> digests[] = {{dgstMD4, "-md4"},       {dgstMD5, "-md5"},
                                                          {dgstRMD160, "-rmd160"}, {dgstSHA1, "-sha1"},
                                                          {dgstSHA256, "-sha256"}, {dgstSHA512, "-sha512"}};
  for (const auto& [digest, option] : digests) {
    SCOPED_TRACE(option);
    // MD4 comes from the legacy provider. Naming a provider keeps openssl from loading the default
    // one by itself, so both are listed.
    std::vector<std::string> command{"dgst", "-provider", "legacy", "-provider", "default", option, "-binary"};
    const Bytes hash = OpenSsl(command, data);
    EXPECT_EQ(ead.CalcularHash(lines, digest, outBinary), hash);
    EXPECT_EQ(ead.CalcularHashArquivo(file, digest), BytesToHexText(hash));

    command.insert(command.end(), {"-sign", keyFile});
    const Bytes signature = OpenSsl(command, data);
    EXPECT_EQ(ead.CalcularAssinaturaArquivo(file, digest, outBase64), EncodeBase64(signature));
    EXPECT_TRUE(ead.VerificarAssinatura(lines, signature, digest));
    EXPECT_FALSE(ead.VerificarAssinatura(data + " ", signature, digest));
  }
  EXPECT_EQ(ead.MD5FromString("ç"), BytesToHexText(OpenSsl({"md5", "-binary"}, "\xE7")));
  EXPECT_THAT([&] { ead.CalcularHash(data, dgstSHA); }, Raises("Erro ao carregar Digest: sha"));
  EXPECT_THAT([&] { ead.MD5FromFile(" "); }, Raises("Nome do arquivo não informado!"));
  EXPECT_THAT([&] { ead.MD5FromFile("missing"); }, Raises("Arquivo: missing não encontrado!"));
}

TEST_F(Ead, SignsAFileAfterEndingItsLastLine) {
  // The last 259 characters are "ead" and 256 letters, which has the length and prefix of a record
  // but no hexadecimal digits. They must be kept as text.
  const std::string ordinaryEnd = "read" + std::string(256, 'z');  // "ead" where a record would begin
  const std::string cases[][2] = {
      {"", "\r\n"}, {"a\n", "a\n"}, {ordinaryEnd, ordinaryEnd + "\r\n"}, {Bytes(1023, 'a'), Bytes(1023, 'a') + "\r\n"}};
  // With this buffer the case of 1023 letters has its CR as the last byte of one block and its LF
  // as the first of the next.
  ead.SetBufferSize(1024);
  for (const auto& [content, signedPart] : cases) {
    const std::string file = folder.Write("fiscal.txt", content);
    const std::string record = RecordByOpenssl(signedPart);
    // The second round must replace the record of the first and not sign it, so the file ends up
    // identical.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(ead.AssinarArquivoComEAD(file, true), record);
      EXPECT_EQ(ReadFileBytes(file), signedPart + record);
    }
    EXPECT_TRUE(ead.VerificarEADArquivo(file));

    // With false the first record stays and becomes signed text itself, ended by CR LF. Removing
    // the second record then uncovers the first.
    const std::string second = ead.AssinarArquivoComEAD(file, false);
    EXPECT_EQ(second, RecordByOpenssl(signedPart + record + kCrLf));
    EXPECT_EQ(ead.RemoveEADArquivo(file), second);
    EXPECT_EQ(ead.LeEADArquivo(file), record + kCrLf);
  }
}

TEST_F(Ead, AnUnusableKeyLeavesTheFileAlone) {
  const std::string content = "a\r\n" + RecordByOpenssl("a\r\n");
  const std::string file = folder.Write("fiscal.txt", content);
  // The four keys are absent, encrypted, of another size and public only. Each fails at a
  // different point, and none may cost the file its existing record.
  const std::string cases[][2] = {
      {"", "Erro ao ler a Chave"},
      {OpenSsl({"pkey", "-in", keyFile, "-aes128", "-passout", "pass:secret"}), "Erro ao ler a Chave"},
      {ReadFileBytes(test::PkiPath("client.key")), "EAD deve conter 256 caracteres"},
      {ead.GerarXMLeECFc("public only"), "Erro ao assinar"}};
  // With nothing from the handler, ChavePrivadaPadrao supplies the key. The table must be built
  // before this, because its last row still needs the pair.
  keys.ChavePrivada.clear();
  for (const auto& [key, message] : cases) {
    ead.ChavePrivadaPadrao = key;
    EXPECT_THAT([&] { ead.AssinarArquivoComEAD(file, true); }, Raises(message));
    EXPECT_EQ(ReadFileBytes(file), content);
  }
}

TEST_F(Ead, VerifiesRecordsInEveryForm) {
  const Bytes text = Bytes(2498, 'a') + kCrLf;
  const std::string record = RecordByOpenssl(text);
  std::vector<std::pair<int64_t, int64_t>> progress;
  ead.OnProgress = [&](int64_t done, int64_t total) { progress.emplace_back(done, total); };
  // A size of 100 is raised to 1024, as the progress steps show. The total of 2500 covers the text
  // without the record.
  ead.SetBufferSize(100);
  // Lower-case digits and extra line breaks after the record are accepted, and RemoveEAD returns
  // the record in capitals with those line breaks.
  Bytes data = text + LowerCase(record) + "\r\n\n";
  EXPECT_TRUE(ead.VerificarEAD(data));
  EXPECT_THAT(progress, ElementsAre(Pair(0, 2500), Pair(1024, 2500), Pair(2048, 2500), Pair(2500, 2500)));
  EXPECT_EQ(ead.RemoveEAD(data), record + "\r\n\n");
  EXPECT_EQ(data, text);

  // One surplus character after the record is tolerated, and verifying a list takes the record's
  // line out of it.
  std::vector<std::string> lines{Bytes(2498, 'a'), record + "0"};
  EXPECT_TRUE(ead.VerificarEAD(lines));
  EXPECT_EQ(lines.size(), 1U);

  // 40 + 16 + 72 bytes fill the 128 of the key. The digest stands without the usual padding
  // structure, and the leading zeros keep the number below the modulus. Decrypting without padding
  // applies the bare private key operation, which the public key reverses.
  const Bytes block = Bytes(40, '\0') + OpenSsl({"md5", "-binary"}, text) + Bytes(72, 'x');
  const Bytes raw = OpenSsl({"pkeyutl", "-decrypt", "-inkey", keyFile, "-pkeyopt", "rsa_padding_mode:none"}, block);
  EXPECT_TRUE(ead.VerificarEAD(text, BytesToHexText(raw)));

  // The second row lacks one digit, and the third changes the text that was signed. In the fourth
  // the number exceeds the modulus. The last has 256 characters in all, so its first three count
  // as digits.
  const std::string refused[][3] = {
      {text, "", "Registro EAD não informado ou não existe no final do Arquivo"},
      {text + record.substr(0, 258), "", "EAD deve conter 256 caracteres"},
      {"b" + text + record, "", "Não foi possível verificar a assinatura do arquivo:\r\n\r\n"},
      {text, std::string(256, 'F'), "Não foi possível verificar"},
      {text, "EAD" + std::string(253, '0'), "Não foi possível verificar"}};  // digits that only look like a prefix
  for (const auto& c : refused) EXPECT_THAT([&] { ead.VerificarEAD(c[0], c[1]); }, Raises(c[2]));

  keys.ChavePublica = OpenSsl({"pkey", "-pubout", "-in", test::PkiPath("client.key")});
  EXPECT_THAT([&] { ead.VerificarEAD(text, record); }, Raises("Erro ao descriptografar EAD"));
  ead.OnGetChavePublica = nullptr;
  EXPECT_THAT([&] { ead.VerificarEAD(text, record); }, Raises("Chave RSA Publica não especificada"));
}

TEST_F(Ead, ConvertsThePublicKey) {
  EXPECT_EQ(keys.ChavePrivada,
            OpenSsl({"rsa", "-traditional", "-check", "-in", keyFile}).substr(std::size("RSA key ok")));
  EXPECT_EQ(keys.ChavePublica, OpenSsl({"pkey", "-pubout", "-in", keyFile}));
  EXPECT_EQ(ead.CalcularChavePublica(), keys.ChavePublica);
  const std::string modulus(Trim(Split(OpenSsl({"rsa", "-noout", "-modulus", "-in", keyFile}), '=').at(1)));

  // Both separators become underscores in the file name, so the file stays inside the folder,
  // which is created if needed. Inside the XML the name keeps them and only "&" is escaped.
  EXPECT_TRUE(ead.GerarXMLeECFc("..\\Ação & B S/A", folder / "new"));
  const std::string xmlFile = folder / "new/.._Ação & B S_A.xml";
  EXPECT_EQ(ReadFileBytes(xmlFile),
            "<?xml version=\"1.0\"?>\r\n\r\n<empresa_desenvolvedora>\r\n  <nome>..\\A\xE7\xE3o &amp; B S/A</nome>\r\n"
            "  <chave>\r\n    <modulo>" +
                modulus +
                "</modulo>\r\n    <expoente_publico>10001</expoente_publico>\r\n"
                "  </chave>\r\n</empresa_desenvolvedora>\r\n");
  EXPECT_EQ(ead.ConverteXMLeECFcParaOpenSSL(xmlFile), keys.ChavePublica);

  // RFC 4253, 6.6
  const Bytes blob = HexTextToBytes("000000077373682D727361000000030100010000008100" + modulus);
  EXPECT_EQ(ead.ConverteChavePublicaParaOpenSSH(), "ssh-rsa " + EncodeBase64(blob));
  EXPECT_EQ(ead.ConverterChavePublicaDeOpenSSH("ssh-rsa " + EncodeBase64(blob) + " ana@loja"), keys.ChavePublica);
  // An empty blob, one cut inside the second length, one cut inside the modulus, one without the
  // type name, and one whose first length runs far past the end.
  for (const Bytes& bad :
       {Bytes(), blob.substr(0, 13), blob.substr(0, 100), blob.substr(11), "\xFF\xFF\xFF\xFF" + blob}) {
    EXPECT_THAT([&] { ead.ConverterChavePublicaDeOpenSSH("ssh-rsa " + EncodeBase64(bad)); },
                Raises("Conteudo de chave Publica de OpenSSH inválido"));
  }

  const char* badXml[][2] = {{"<modulo></modulo>", "Erro: Modulo não informada"},
                             {"<modulo>AB</modulo>", "Erro: Expoente não informado"},
                             {"<modulo>AB</modulo><expoente_publico>x</expoente_publico>", "Erro: Expoente inválido"},
                             {"<modulo>AZ</modulo><expoente_publico>3</expoente_publico>", "Erro: Modulo inválido"}};
  for (const auto& [xml, message] : badXml) {
    keys.ChavePublica = xml;
    EXPECT_THAT([&] { ead.CalcularModuloeExpoente(); }, Raises(message));
  }
}

TEST_F(Ead, NamesTheOpenSslItRunsOn) {
  // The blank after the version stops a shorter number from matching the start of a longer one.
  EXPECT_THAT(OpenSsl({"version"}), HasSubstr("OpenSSL " + TVuroEAD::OpenSSL_Version() + " "));
}

TEST_F(Ead, ReadsTheKeysOfAPfxEvenWhenItUsesRc2) {
  const std::string key = test::PkiPath("client.key");
  const Bytes pfx = OpenSsl(
      {"pkcs12", "-export", "-legacy", "-inkey", key, "-in", test::PkiPath("client.pem"), "-passout", "pass:maçã"});
  const PemKeyPair pair = TVuroEAD::LerChavesArquivoPFX(folder.Write("a.pfx", pfx), "maçã");
  EXPECT_EQ(pair.ChavePrivada, OpenSsl({"rsa", "-traditional", "-in", key}));
  EXPECT_EQ(pair.ChavePublica, OpenSsl({"pkey", "-pubout", "-in", key}));
  // A wrong password is reported differently from a file cut short, which cannot even be read as a
  // PFX.
  EXPECT_THAT([&] { TVuroEAD::LerChavesPFX(pfx, "wrong"); }, Raises("Erro ao interpretar PFX"));
  EXPECT_THAT([&] { TVuroEAD::LerChavesPFX(pfx.substr(0, 99), ""); }, Raises("Erro ao ler PFX"));
}

}  // namespace
}  // namespace orsel
