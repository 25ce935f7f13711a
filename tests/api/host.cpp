/*
 * Sets up, for a test built on the fixture, what the library needs around it: a scratch folder as
 * current folder, the schemas, a certificate store named by an environment variable and an address
 * table beside the executable. It then loads the library and reaches its exports by name through
 * Symbol. A test that needs answers calls StartAuthority first, then builds an invoice step by
 * step or with BuildInvoice, sends it, and splits the returned record with FieldsOf.
 */
#include "tests/api/host.h"

#include "foundation/date_text.h"
#include "foundation/files.h"
#include "platform/code_page.h"
#include "platform/unicode.h"
#include "tests/support/test_pki.h"

// The library's OpenSSL context is never freed, by design, and unloading the library drops the last pointer to it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libcrypto.so\n";
}

namespace orsel::test {
namespace {

// It lies beside the executable, not in the scratch folder, so it outlasts a test; the constructor
// therefore writes it anew each time.
std::string AddressTableBesideHost() { return HostExeFolder() + "VuroNFeServicos.ini"; }

}  // namespace

std::string TextOf(OrselText result) {
  if (!result) return "(null)";
  std::u16string units;
  while (*result) units += static_cast<char16_t>(*result++);
  return FromUtf16(units);
}

// Splits the last field again until there are enough: "100|ok|a|b" with a count of 3 gives "100",
// "ok" and "a|b". Bars within the last field, such as those in XML, thus survive.
std::vector<std::string> FieldsOf(OrselText record, size_t count) {
  std::vector<std::string> fields = {TextOf(record)};
  while (fields.size() < count) {
    const size_t bar = fields.back().find('|');
    if (bar == std::string::npos) throw std::runtime_error("too few fields: " + TextOf(record));
    // The tail is copied before the next line cuts it off the field it comes from.
    fields.push_back(fields.back().substr(bar + 1));
    fields[fields.size() - 2].resize(bar);
  }
  return fields;
}

// A result carries each byte of the XML as one ANSI character, so converting back gives bytes that
// can be compared with a stored file.
Bytes XmlOf(std::string_view field) { return ToAnsi(field); }

// Members are built in the order of the class, so the store variable is set before the library
// loads, and the library is unloaded before the variable is restored.
HostTest::HostTest()
    : now(FormatDateTimeBrazil(DateTime::Now())),
      FStore("ORSEL_NFE_CERT_DIR", PkiPath("store")),
      FLibrary(ModuleLoader::System().Load(ORSEL_LIBRARY)) {
  CreateFolders(folder / "Schemas");
  std::filesystem::create_directory_symlink(SchemaFolder(), folder / "Schemas/NFe");
  std::filesystem::current_path(folder.Path());
  // Without the authority every address is unknown, so that no test can reach a real one.
  ReplaceFileContent(AddressTableBesideHost(), "[NFe_SP_H]\n");
}

HostTest::~HostTest() { std::filesystem::current_path(FPreviousFolder); }

void* HostTest::Symbol(const char* name) {
  void* symbol = FLibrary ? FLibrary->Symbol(name) : nullptr;
  if (!symbol) throw std::runtime_error(std::string("the library does not export ") + name);
  return symbol;
}

// A second call would destroy the first authority and leave the reference to it dangling.
LocalAuthority& HostTest::StartAuthority() {
  ReplaceFileContent(AddressTableBesideHost(), ReadFileBytes(FAuthority.emplace().AddressTable()));
  return *FAuthority;
}

void HostTest::Initialise(const char* uf) {
  ASSERT_TRUE(EXPORT(Inicializar)(kCertificateSerial, uf, "", 2, "1", "0123456789ABCDEF", 0)) << LastError();
}

bool HostTest::Identify(int32_t model, int32_t number) {
  return EXPORT(Identificador)(35, 48151623, 0, model, 1, number, 1, 1, model == 65 ? 4 : 1, 1, 0, 2, 1, 1, 1, 0,
                               "Venda", now.c_str(), now.c_str(), "3550308", 0, "", "", "");
}

bool HostTest::SetIssuer(const char* CRT) {
  return EXPORT(Emitente)(kCertificateCnpj, "Loja Exemplo Ltda", "", "Avenida Paulista", "1500", "", "Centro",
                          "3550308", "Sao Paulo", "SP", "1310100", "1058", "BRASIL", "", "110042490114", "", "", "",
                          CRT);
}

bool HostTest::SetRecipient(const char* UF) {
  return EXPORT(Destinatario)("11444777000161", "", "Cliente", "Rua das Flores", "200", "", "Centro", "Campinas", UF,
                              "BRASIL", "", "9", "", "", "", "", 3509502, 13010000, 1058);
}

// One unit at 1234.5 makes an item of 1234.5, the same figure that BuildInvoice gives to SetTotal.
bool HostTest::AddItem(int32_t nItem, const char* xProd, const char* cProdANP) {
  return EXPORT(Produto)("7001", "SEM GTIN", xProd, "94013900", 0, "", "UN", "SEM GTIN", "UN", 0, 0, 0, 0, 0, 0, 5102,
                         1, nItem, 1, 1234.5, 1234.5, 1, 1234.5, 0, 0, 0, 0, cProdANP, "SP", "", "", "", "GLP");
}

bool HostTest::SetIcms(int32_t nItem, const char* CST, int32_t modBC) {
  return EXPORT(ICMS)("0", CST, 0, nItem, modBC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0);
}

bool HostTest::SetTotal(double vNF) {
  return EXPORT(TotalICMS)(0, 0, 0, 0, vNF, 0, 0, 0, 0, 0, 0, 0, 0, vNF, 0, 0, 0, 0, 0, 0);
}

void HostTest::BuildInvoice(int32_t model, int32_t number, const char* uf) {
  Initialise(uf);
  // The chain stops at the first export that fails, so LastError still speaks of that one. Model
  // 65 goes without a recipient.
  ASSERT_TRUE(Identify(model, number) && SetIssuer("1") && (model == 65 || SetRecipient("SP")) && AddItem(1) &&
              SetIcms(1, "102") && SetTotal(1234.5) && EXPORT(Transp)("", "", "", "", "", "", 9))
      << LastError();
}

std::vector<std::string> HostTest::Issue(int32_t model, int32_t number) {
  BuildInvoice(model, number);
  EXPECT_TRUE(EXPORT(Enviar)(number)) << LastError();
  return FieldsOf(EXPORT(GetRetorno)(), 6);
}

std::vector<std::string> HostTest::StoredFiles(std::string_view ending) const {
  std::vector<std::string> files;
  // With the error code a missing NFe folder gives an empty list instead of an exception, as when
  // nothing has been stored yet.
  std::error_code noFolder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "NFe", noFolder)) {
    if (entry.path().native().ends_with(ending)) files.push_back(entry.path());
  }
  return files;
}

}  // namespace orsel::test
