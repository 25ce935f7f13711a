/*
 * Picks the schema file for a message from a folder listing that is kept between calls, taking an
 * exact file name at once and otherwise the closest version met in the scan.
 */
#include "fiscal/schema_catalog.h"

#include <fmt/format.h>

#include "document/dfe_exception.h"
#include "fiscal/version_text.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {

SchemaFile SchemaCatalog::Find(const std::string& folder, std::string_view name, double version) {
  // A listed folder is not read again, so files added later stay unseen until another folder has
  // been asked for; an empty listing is retried.
  if (folder != FFolder || FFiles.empty()) {
    FFiles = ListFilesByMask(folder + "*.xsd", /*withPath=*/false, FileSort::byName);
    FFolder = folder;
  }
  if (FFiles.empty()) throw EVuroDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + folder);

  // The "_v" keeps out messages whose longer names begin the same way.
  const std::string prefix = fmt::format("{}_v", name);
  const std::string wanted = (version > 0 ? prefix + VersionToText(version) : std::string(name)) + ".xsd";
  SchemaFile older;
  for (const std::string& file : FFiles) {
    if (EqualsNoCase(file, wanted)) return {version, folder + file};
    if (!file.starts_with(prefix)) continue;
    const double candidate = TextToVersion(TextBetween(file, "_v", ".xsd"));
    if (IsCloserVersion(candidate, older.Versao, version)) older = {candidate, folder + file};
  }
  return older;
}

}  // namespace orsel
