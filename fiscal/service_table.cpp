/*
 * Looks up the address of a service in an INI text by section, service and version. Resolve asks
 * ReadAddress about one section after another, following redirections until a URL turns up.
 * ReadAddress in turn calls Read for the URL, the WSDL name and the SOAP action, and Read chooses
 * among the versioned keys and the plain one.
 */
#include "fiscal/service_table.h"

#include <fmt/format.h>

#include "document/dfe_exception.h"
#include "fiscal/version_text.h"
#include "foundation/text.h"

namespace orsel {
namespace {

constexpr char kNFeTable[] = {
#include "VuroNFeServicos.ini.inc"
};

}  // namespace

std::optional<std::string_view> BuiltInServiceTable(std::string_view name) {
  if (!EqualsNoCase(name, kNFeServiceTableName)) return std::nullopt;
  // A brace list of characters gets no terminating zero, so the length has to come from sizeof.
  return std::string_view(kNFeTable, sizeof kNFeTable);
}

VersionedValue ServiceTable::Read(std::string_view section, std::string_view service, double version) const {
  if (!FIni.SectionExists(section)) return {version, {}};

  const std::string prefix = fmt::format("{}_", service);
  VersionedValue found{version, FIni.ReadString(section, prefix + VersionToText(version))};
  if (version > 0 && !found.Value.empty()) return found;

  // The plain key is the first candidate, at version 0. Asked for 4.00 with keys for 2.00 and
  // 3.10, the scan ends on 3.10.
  found = {0, FIni.ReadString(section, service)};
  for (const IniFile::Entry& entry : FIni.Entries(section)) {
    if (!StartsWithNoCase(entry.key, prefix)) continue;
    const double candidate = TextToVersion(std::string_view(entry.key).substr(prefix.size()));
    if (IsCloserVersion(candidate, found.Versao, version)) found = {candidate, entry.value};
  }
  return found;
}

ServiceAddress ServiceTable::ReadAddress(std::string_view section, std::string_view service, double version) const {
  const VersionedValue url = Read(section, service, version);
  // The lookup starts from the version found for the URL, not the one asked for, so that the parts
  // belong together. If the section named by the WSDL key does not exist, Read hands that version
  // on unchanged.
  const VersionedValue wsdl = Read(FIni.ReadString(section, "WSDL"), service, url.Versao);
  const VersionedValue action = Read(FIni.ReadString(section, "SoapAction"), service, wsdl.Versao);
  return {action.Versao, url.Value, wsdl.Value, action.Value};
}

// The section is taken by value because the loop replaces it with the next name. The version asked
// for stays the same in each section visited.
ServiceAddress ServiceTable::Resolve(std::string section, std::string_view service, double version) const {
  std::string visited;
  for (;;) {
    ServiceAddress address = ReadAddress(section, service, version);
    if (!address.URL.empty()) return address;

    if (Contains(visited, section)) {
      throw EVuroDFeException(
          fmt::format(R"(Redirecionamento circular detectado: Sessão "{}" no arquivo "{}")", section, FName));
    }
    visited += ';' + section;
    if (!FIni.SectionExists(section)) {
      throw EVuroDFeException(fmt::format(R"(Sessão "{}", não encontrada no arquivo "{}")", section, FName));
    }
    std::string next = FIni.ReadString(section, "Usar");
    if (next.empty()) {
      throw EVuroDFeException(fmt::format(R"(URL para o serviço "{}" não encontrada na sessão "{}" no arquivo "{}")",
                                          service, section, FName));
    }
    section = std::move(next);
  }
}

}  // namespace orsel
