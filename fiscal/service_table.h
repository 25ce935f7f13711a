// The table of service addresses, an INI text (see VuroNFeServicos.ini).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/ini_file.h"

namespace orsel {

inline constexpr char kNFeServiceTableName[] = "VuroNFeServicos";

struct ServiceAddress {
  double Versao = 0;
  std::string URL;
  // Empty unless the table names them; the services know their own.
  std::string Servico;
  std::string SoapAction;
};

struct VersionedValue {
  double Versao = 0;  // 0 when the key carries no version
  std::string Value;
};

class ServiceTable {
 public:
  // `name` appears in error messages.
  ServiceTable(std::string_view text, std::string_view name) : FIni(text), FName(name) {}

  // The service's key of the highest version up to `version`, or else its plain key. A missing section gives no value
  // and the version that was asked for.
  VersionedValue Read(std::string_view section, std::string_view service, double version) const;

  // Follows the "Usar" keys from `section` to the one that has an address. Raises EVuroDFeException when none has.
  ServiceAddress Resolve(std::string section, std::string_view service, double version) const;

 private:
  ServiceAddress ReadAddress(std::string_view section, std::string_view service, double version) const;

  IniFile FIni;
  std::string FName;
};

// The text of the table of that name that is compiled into the library.
std::optional<std::string_view> BuiltInServiceTable(std::string_view name);

}  // namespace orsel
