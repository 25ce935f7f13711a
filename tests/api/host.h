// A host program's view: the built shared library, loaded anew for each test and called through its C functions alone.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/orsel_nfe.h"
#include "platform/module.h"
#include "tests/support/environment.h"
#include "tests/support/local_authority.h"

// EXPORT(Gerar)() calls that function of the loaded library.
#define EXPORT(name) reinterpret_cast<decltype(&::name)>(Symbol(#name))

namespace orsel::test {

// A result as UTF-8.
std::string TextOf(OrselText result);
// The first `count` - 1 fields of a record, and all the rest as the last.
std::vector<std::string> FieldsOf(OrselText record, size_t count);
// The bytes that a result's XML stands for.
Bytes XmlOf(std::string_view field);

// Works in a scratch folder that holds the schemas, with the test certificate in the store.
class HostTest : public testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  void* Symbol(const char* name);
  std::string LastError() { return TextOf(EXPORT(GetUltimoErro)()); }

  // Must come before the first request, at which the library reads its address table.
  LocalAuthority& StartAuthority();

  void Initialise(const char* uf = "SP");
  // These give the export's own result.
  bool Identify(int32_t model, int32_t number = 1);
  bool SetIssuer(const char* CRT);
  bool SetRecipient(const char* UF);
  bool AddItem(int32_t nItem, const char* xProd = "Cadeira", const char* cProdANP = "");
  bool SetIcms(int32_t nItem, const char* CST, int32_t modBC = 3);
  bool SetTotal(double vNF);

  // A complete, valid current invoice of one item.
  void BuildInvoice(int32_t model, int32_t number = 1, const char* uf = "SP");
  // Builds and sends one, and returns the fields of GetRetorno.
  std::vector<std::string> Issue(int32_t model, int32_t number = 1);
  Bytes Xml() { return XmlOf(TextOf(EXPORT(GetXML)())); }
  // The files under NFe/ whose names end so.
  std::vector<std::string> StoredFiles(std::string_view ending) const;

  const std::string now;
  TempFolder folder;

 private:
  std::filesystem::path FPreviousFolder = std::filesystem::current_path();
  ScopedVariable FStore;
  std::optional<LocalAuthority> FAuthority;
  std::unique_ptr<Module> FLibrary;
};

}  // namespace orsel::test
