/*
 * Checks how one ssl object loads, describes and signs with certificates under its providers, with
 * the openssl program as an independent witness. Certificates are wrapped by Pfx and reach ssl as
 * data, as a file, from a store folder or by serial number; the results are read back through its
 * getters or as signatures. Failures to load are compared as whole messages through LoadFailure.
 * CardStore replaces the store with one certificate in memory that records PINs and fails on
 * demand, so the card tests need no hardware. Settings stay on ssl between steps, so the order of
 * the setters matters.
 */
#include "foundation/binary.h"
#include "foundation/text.h"
#include "security/provider.h"
#include "tests/security/dispatcher_fixture.h"

namespace orsel {
namespace {

using namespace test;
using enum TSSLCryptLib;
using testing::ElementsAre;
using testing::HasSubstr;

class Certificates : public DispatcherTest {
 protected:
  // Of a certificate for the test client's key.
  Bytes Pfx(const std::string& pem, std::vector<std::string> options = {}) const {
    // The common arguments go in front, so the caller's options end up last on the command line.
    options.insert(options.begin(), {"pkcs12", "-export", "-inkey", PkiPath("client.key"), "-in",
                                     folder.Write("certificate.pem", pem), "-passout", Pass()});
    return OpenSsl(options);
  }
  static std::string Pass() { return std::string("pass:") + kPfxPassword; }
  std::string LoadFailure() {
    return FailureOf([&] { ssl.CarregarCertificado(); });
  }
};

TEST_F(Certificates, EveryProviderDescribesTheCertificateAsOpenSslDoes) {
  const Bytes der = OpenSsl({"x509", "-in", PkiPath("client.pem"), "-outform", "DER"});
  // Keeps just the digits of the date, so 2030-01-02 03:04:05 would become 20300102030405, and
  // field can cut its parts by position.
  const std::string end =
      DigitsOnly(OpenSsl({"x509", "-in", PkiPath("client.pem"), "-noout", "-enddate", "-dateopt", "iso_8601"}));
  const auto field = [&](size_t offset, size_t size) { return std::stoi(end.substr(offset, size)); };
  const DateTime utc =
      DateTime::FromParts(field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2));
  // The fixed offset of three hours makes the expected local times independent of the machine.
  const FakeClock clock(DateTime::FromParts(2026, 1, 1), std::chrono::hours(-3));

  UsePfxFile();
  for (const auto kind : {cryWinCrypt, cryCapicom, cryOpenSSL}) {
    // Nothing is loaded explicitly in this loop: after the change of provider the first getter has
    // to do it.
    ssl.SetSSLCryptLib(kind);
    EXPECT_EQ(ssl.CertNumeroSerie(), kCertificateSerial);
    EXPECT_EQ(ssl.CertSubjectName(), "C=BR, O=ICP-Brasil, OU=RFB e-CNPJ A1, CN=EMPRESA DE TESTE LTDA:11222333000181");
    EXPECT_EQ(ssl.CertRazaoSocial(), kCertificateCompany);
    EXPECT_EQ(ssl.CertCNPJ(), kCertificateCnpj);
    EXPECT_EQ(ssl.CertCertificadora(), kCertificateIssuer);
    // cryOpenSSL reports the end of validity in UTC, and the other two in local time.
    EXPECT_EQ(ssl.CertDataVenc(), kind == cryOpenSSL ? utc : utc - std::chrono::hours(3));
    EXPECT_EQ(ssl.CertTipo(), kind == cryOpenSSL ? TSSLTipoCertificado::tpcDesconhecido : TSSLTipoCertificado::tpcA1);
    // The thumbprint is the SHA-1 of the DER form, which openssl calculates here from the same
    // bytes.
    EXPECT_EQ(ssl.DadosCertificado().ThumbPrint, BytesToHexText(OpenSsl({"sha1", "-binary"}, der)));
    EXPECT_EQ(DecodeBase64(ssl.DadosCertificado().DERBase64), der);
  }
}

TEST_F(Certificates, TheHolderNumberComesFromTheAlternativeNames) {
  // The first object identifier carries the CNPJ alone, in several string types. The other one
  // begins with a birth date of eight digits, so the CPF is the eleven digits after 01011980. A
  // value that is too short or is not a string gives an empty number rather than an error.
  const std::pair<const char*, const char*> cases[] = {
      {"otherName:2.16.76.1.3.3;OCTETSTRING:99999999000191", "99999999000191"},
      {"otherName:2.16.76.1.3.3;UTF8: 99999999000191", "99999999000191"},
      {"otherName:2.16.76.1.3.3;BMPSTRING:99999999000191", "99999999000191"},
      {"otherName:2.16.76.1.3.1;PRINTABLESTRING:0101198052998224725000000", "52998224725"},
      {"otherName:2.16.76.1.3.1;OCTETSTRING:0101", ""},
      {"otherName:2.16.76.1.3.3;BOOLEAN:true", ""}};
  ssl.SetSenha(kPfxPassword);
  for (const auto& [names, number] : cases) {
    ssl.SetDadosPFX(Pfx(Certify({"client.key", "/ST=SP/CN=JOSÉ", names, "0x8F01"})));
    for (const auto kind : {cryWinCrypt, cryOpenSSL}) {
      ssl.SetSSLCryptLib(kind);
      EXPECT_EQ(ssl.CertCNPJ(), number) << names;
      // The providers differ in the short name of the state field.
      EXPECT_EQ(ssl.CertSubjectName(), kind == cryOpenSSL ? "ST=SP, CN=JOSÉ" : "S=SP, CN=JOSÉ");
      // 8F has its top bit set, so DER puts a zero byte before it to keep the serial positive.
      // cryWinCrypt shows that byte and cryOpenSSL does not.
      EXPECT_EQ(ssl.CertNumeroSerie(), kind == cryOpenSSL ? "8F01" : "008F01");
    }
  }
}

TEST_F(Certificates, APfxEncryptedWithRc2Opens) {
  // The -legacy option makes openssl use the old PKCS#12 encryption, which current versions do not
  // choose by themselves.
  UsePfxFile(folder.Write("old.pfx", Pfx(ReadFileBytes(PkiPath("client.pem")), {"-legacy"})));
  for (const auto kind : {cryWinCrypt, cryOpenSSL}) {
    ssl.SetSSLCryptLib(kind);
    EXPECT_EQ(ssl.CertCNPJ(), kCertificateCnpj);
    // The last argument asks for a signature instead of a bare hash. 256 bytes is the size for a
    // 2048-bit RSA key.
    EXPECT_EQ(ssl.CalcHash("a", TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary, true).size(), 256U);
  }
}

TEST_F(Certificates, ALargerKeySignsAsOpenSslDoes) {
  // Three primes and 3072 bits make a key unlike the client's in both structure and length, so
  // code that assumes two primes or a fixed size fails here.
  const std::string key = folder.Write("large.key", OpenSsl({"genrsa", "-primes", "3", "3072"}));
  const std::string pem = folder.Write("large.pem", OpenSsl({"req", "-x509", "-key", key, "-subj", "/CN=x"}));
  ssl.SetDadosPFX(OpenSsl({"pkcs12", "-export", "-inkey", key, "-in", pem, "-passout", "pass:"}));
  // The different ending shows up if the file is not read to its last byte.
  const std::string file = folder.Write("data", Bytes(100'000, 'x') + "end");
  // RSA signatures with PKCS#1 v1.5 padding are deterministic, so both sides can be compared byte
  // for byte.
  EXPECT_EQ(ssl.CalcHashArquivo(file, TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary, true),
            OpenSsl({"sha1", "-sign", key, file}));
}

TEST_F(Certificates, EachFailureToLoadHasItsMessage) {
  const Bytes pfx = ReadFileBytes(PkiPath("client.pfx"));
  const std::string missing = folder / "missing.pfx";
  const std::string advice = "\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\"";
  const std::string unreadable = "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada";
  // The rows also fix which source wins when two are given. Under cryWinCrypt bad data fails
  // although a good file is named, and under cryOpenSSL a bad file fails although the data is
  // good. cryCapicom looks for the serial number even when a file is set. A serial typed as "ab"
  // is reported in upper case.
  const struct {
    TSSLCryptLib kind;
    std::string message, serial, file;
    Bytes data, password = kPfxPassword;
  } cases[] = {
      {cryWinCrypt, "DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"},
      {cryWinCrypt, "Certificado \"AB\" não encontrado!", "ab", "", "", ""},
      {cryWinCrypt, "Arquivo: " + missing + " não encontrado", "", missing},
      {cryWinCrypt, "PFXDataToCertContextWinApi: DadosPFX informado não são válidos", "", PkiPath("client.pfx"), "x"},
      {cryWinCrypt, "PFXDataToCertContextWinApi: Senha informada está errada", "", "", pfx, ""},
      {cryWinCrypt, "PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada.", "", "",
       OpenSsl({"pkcs12", "-export", "-nokeys", "-in", PkiPath("client.pem"), "-passout", Pass()})},
      {cryCapicom,
       "TDFeCapicom não suporta carga de Certificado por DadosPFX.\r\nUtilize \"NumeroSerie\" ou \"ArquivoPFX\"", "",
       "", pfx},
      {cryCapicom, "Certificado Digital não encontrado!", "AB", PkiPath("client.pfx")},
      {cryOpenSSL, "Certificado não informado." + advice},
      {cryOpenSSL, "TDFeOpenSSL não suporta carga de Certificado pelo número de série." + advice, "AB"},
      {cryOpenSSL, "Arquivo: " + missing + " não encontrado, e DadosPFX não informado", "", missing},
      {cryOpenSSL, "Erro ao Carregar Certificado", "", folder.Write("empty.pfx", "")},
      {cryOpenSSL, unreadable, "", folder.Write("junk.pfx", "x"), pfx},
      {cryOpenSSL, unreadable, "", "", pfx, "wrong"}};
  for (const auto& given : cases) {
    // Clear and the full set of setters, empty values included, keep a source of the previous row
    // from satisfying this one.
    ssl.Clear();
    ssl.SetSSLCryptLib(given.kind);
    ssl.SetNumeroSerie(given.serial);
    ssl.SetArquivoPFX(given.file);
    ssl.SetDadosPFX(given.data);
    ssl.SetSenha(given.password);
    EXPECT_EQ(LoadFailure(), given.message);
    // A failed load must not leave a certificate that looks loaded.
    EXPECT_FALSE(ssl.CertificadoLido());
  }
}

TEST_F(Certificates, TheStoreIsAFolderOfPfxFiles) {
  // The extension is matched in any case, and .p12 files count as well.
  folder.Write("Loja/b.PFX", ReadFileBytes(PkiPath("client.pfx")));
  folder.Write("Loja/a.p12", Pfx(Certify({"client.key", "/CN=OUTRA", "email:a@example.com"})));
  folder.Write("Loja/broken.pfx", "x");
  // StoreName is a folder under this root, and the variable has to be set before the store is
  // opened.
  const ScopedVariable root("ORSEL_NFE_CERT_DIR", folder.Path());
  ssl.StoreName = "Loja";
  // No password has been given yet, so the store is found but its files do not open.
  EXPECT_THAT(LoadFailure(), HasSubstr("Senha informada está errada"));

  ssl.SetSenha(kPfxPassword);
  ssl.LerCertificadosStore();
  // broken.pfx is left out of the list without stopping it, and the others come in the order of
  // their file names.
  ASSERT_EQ(ssl.ListaCertificados().Count(), 2);
  EXPECT_EQ(ssl.ListaCertificados()[0].RazaoSocial, "OUTRA");
  EXPECT_EQ(ssl.CertRazaoSocial(), kCertificateCompany);

  const CertificatePtr key = ssl.CertContextWinApi();
  // The exported PFX carries the private key and the intermediate certificate, not just the
  // holder's own.
  EXPECT_THAT(OpenSsl({"pkcs12", "-noenc", "-passin", Pass()}, ssl.SSLCryptClass().CertPFXData()),
              testing::AllOf(HasSubstr("BEGIN PRIVATE KEY"), HasSubstr(ReadFileBytes(PkiPath("intermediate.pem")))));
  // Selecting gives no certificate here and unloads the current one. The next line but one loads
  // it again and must get the same object.
  EXPECT_EQ(ssl.SelecionarCertificado(), "");
  EXPECT_FALSE(ssl.CertificadoLido());
  EXPECT_EQ(ssl.CertContextWinApi(), key) << "the key was opened again";

  ssl.StoreName = "../Loja";
  EXPECT_EQ(LoadFailure(), "TDFeWinCrypt. Erro ao abrir StoreName: ../Loja Location: 2");
}

// A store whose one certificate is on a card with the PIN 1234.
class CardStore : public CertificateStore {
 public:
  // Plays a certificate whose key cannot leave its device: the location is hardware and there is
  // no PFX to export. Tests change refusal and fault to choose how it fails.
  struct Card : Certificate {
    const Bytes& Der() const override { return der; }
    KeyLocation Key() const override { return KeyLocation::hardware; }
    Bytes SignDigest(const char*, BytesView) const override { throw ESigningError(fault); }
    std::optional<Bytes> ExportPfx(BytesView) const override { return std::nullopt; }
    uint32_t PresentPin(BytesView pin) const override {
      // Recorded before it is judged, so refused and empty PINs are listed too.
      pins.emplace_back(pin);
      return pin.empty() || pin == "1234" ? 0 : refusal;
    }

    Bytes der = OpenSsl({"x509", "-in", PkiPath("client.pem"), "-outform", "DER"});
    // With this status the refusal is expected to be reported as a wrong PIN.
    uint32_t refusal = 0x8010006B;
    ESigningError fault{"", ESigningError::Step::signing, 0};
    // PresentPin is const, so the record has to be mutable.
    mutable std::vector<Bytes> pins;
  };

  // The address and password are ignored; whatever is asked for, the answer is the same card.
  std::optional<StoreContent> Open(const StoreAddress&, BytesView) override { return StoreContent{{card}}; }
  PfxImport ImportPfx(BytesView, BytesView) override { return {PfxImport::Outcome::notPfx}; }
  CertificatePtr Select(const StoreAddress&, std::string_view, std::string_view) override { return card; }

  // Shared with the code under test, so a test can change the behaviour of a card that is already
  // loaded.
  std::shared_ptr<Card> card = std::make_shared<Card>();

 private:
  // Declared last, so the card already exists when this store takes the place of the usual one. It
  // does so for the lifetime of the object.
  Override<CertificateStore> FOverride{*this};
};

// A real card may lock after a few wrong PINs, so the exact list of PINs presented is what counts
// here.
TEST_F(Certificates, ACardGetsItsPinOnceAndAWrongOneNeverTwice) {
  const CardStore store;
  ssl.SetSenha("0000");
  EXPECT_EQ(LoadFailure(), "O cartão não pode ser acessado porque o PIN errado foi apresentado.");
  // The refused PIN is forgotten, or the next load would present it again and use up another
  // attempt.
  EXPECT_EQ(ssl.Senha(), "");
  EXPECT_FALSE(ssl.CertificadoLido());

  ssl.SetSenha("1234");
  ssl.SetNumeroSerie("");
  EXPECT_EQ(ssl.SelecionarCertificado(), kCertificateSerial);
  // A key in hardware makes the type A3, and the PFX that such a key cannot give becomes an
  // exception on the next line.
  EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA3);
  EXPECT_THROW(ssl.SSLCryptClass().CertPFXData(), EVuroDFeExceptionNoPrivateKey);

  // A second object with the same certificate and PIN loads it without presenting the PIN again,
  // so the list still has two entries.
  TDFeSSL other;
  other.SetSSLCryptLib(cryWinCrypt);
  other.SetNumeroSerie(kCertificateSerial);
  other.SetSenha("1234");
  other.CarregarCertificado();
  EXPECT_THAT(store.card->pins, ElementsAre("0000", "1234"));
  ssl.CarregarCertificado();
  // A repeated load by the first object does present again: an empty PIN, then its own.
  EXPECT_THAT(store.card->pins, ElementsAre("0000", "1234", "", "1234"));

  // A refusal for another reason must not be blamed on the PIN.
  store.card->refusal = 0x80090016;
  ssl.SetSenha("4321");
  EXPECT_EQ(LoadFailure(), "O recipiente da chave não pôde ser aberto");
}

TEST_F(Certificates, ACardThatCannotSignIsReportedWithItsOwnStatus) {
  using enum ESigningError::Step;
  const CardStore store;
  // The card accepts an empty PIN, so loading succeeds and the failure comes from signing.
  ssl.SetSenha("");
  // The step and the status together choose the message. While creating the hash, 80090008 is
  // explained by naming the algorithm, whereas 8009000E falls back to the name of the call. The
  // status is added to each message in hexadecimal.
  const std::tuple<ESigningError::Step, uint32_t, const char*> cases[] = {
      {openingKey, 0x80090016, "O recipiente da chave não pôde ser aberto , erro: $80090016"},
      {creatingHash, 0x80090008, "O Provedor de Criptografia não suporta o algoritmo: dgstSHA256 , erro: $80090008"},
      {creatingHash, 0x8009000E, "CryptCreateHash , erro: $8009000E"},
      {signing, 0x8010006E, "CryptSignHash , erro: $8010006E"},
  };
  for (const auto& [step, status, message] : cases) {
    // Changes the loaded card in place, so the certificate need not be loaded again for each row.
    store.card->fault = {"", step, status};
    EXPECT_THAT([&] { ssl.SSLCryptClass().CalcHash(SignedData::InMemory("a"), TSSLDgst::dgstSHA256, true); },
                testing::ThrowsMessage<EVuroDFeException>(message));
  }
}

}  // namespace
}  // namespace orsel
