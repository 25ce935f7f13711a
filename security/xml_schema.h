#pragma once

#include <libxml/xmlschemas.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "security/xml_document.h"

namespace orsel {

struct SchemaReport {
  bool valid = false;
  std::optional<XmlError> firstError;
  std::optional<XmlError> lastError;
};

// A compiled XML Schema. Safe to share between threads.
class XmlSchema {
 public:
  // Compiling takes a hundred times longer than validating an invoice, so a schema is compiled once for the process,
  // and again only when its file or one that it includes has changed. Null when it is missing, is not a schema,
  // or draws on an external entity or on the network.
  static std::shared_ptr<const XmlSchema> Load(std::string_view path);

  explicit XmlSchema(const std::filesystem::path& file);

  std::string_view TargetNamespace() const;
  SchemaReport Validate(const XmlDocument& document) const;

 private:
  using FileStamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;

  static FileStamp StampOf(const std::filesystem::path& file);
  // False when compiling the file would fetch something that is not a schema on disk.
  bool RecordSources(const std::filesystem::path& file);
  bool IsCurrent() const;

  std::map<std::filesystem::path, FileStamp> FSources;
  Handle<xmlSchema, xmlSchemaFree> FSchema;
};

}  // namespace orsel
