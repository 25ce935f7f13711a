// Finding the schema file of a message among files named like "consStatServ_v4.00.xsd".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orsel {

// Both empty when no file fits.
struct SchemaFile {
  double Versao = 0;
  std::string Path;
};

// Lists a folder once and keeps the list until it is asked about another.
class SchemaCatalog {
 public:
  // The file of that version, or else of the highest below it; version 0 asks for the name without a version.
  // `folder` ends with a separator. Raises EVuroDFeException when it holds no schema at all.
  SchemaFile Find(const std::string& folder, std::string_view name, double version);

 private:
  std::string FFolder;
  std::vector<std::string> FFiles;
};

}  // namespace orsel
