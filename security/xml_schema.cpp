#include "security/xml_schema.h"

#include <libxml/schemasInternals.h>
#include <libxml/uri.h>

#include <algorithm>
#include <mutex>

#include "foundation/files.h"
#include "foundation/text.h"

namespace orsel {

namespace fs = std::filesystem;

namespace {

// libxml2 resolves includes as URIs, in which a space or an accented letter of the folder must be escaped.
std::string FileUri(const fs::path& file) {
  std::string path = FromFsPath(file);
  std::ranges::replace(path, static_cast<char>(fs::path::preferred_separator), '/');
  // The URI's own slash stands for the root of a POSIX path, but comes before a drive letter or a "//server".
  if (path.starts_with('/') && !path.starts_with("//")) path.erase(0, 1);
  const std::unique_ptr<xmlChar, xmlFreeFunc> escaped(xmlURIEscapeStr(UnsignedData(path), UnsignedData("/:")), xmlFree);
  return std::string("file:///").append(XmlView(escaped.get()));
}

}  // namespace

std::shared_ptr<const XmlSchema> XmlSchema::Load(std::string_view path) {
  const fs::path file = AbsolutePath(ToFsPath(path));
  if (file.empty()) return nullptr;

  static std::mutex mutex;
  static std::map<fs::path, std::shared_ptr<const XmlSchema>> compiled;
  const std::lock_guard lock(mutex);
  auto& schema = compiled[file];
  if (!schema || !schema->IsCurrent()) schema = std::make_shared<XmlSchema>(file);
  if (!schema->FSchema) schema.reset();
  return schema;
}

XmlSchema::XmlSchema(const fs::path& file) {
  if (!RecordSources(file)) return;  // first, so that a change during the compilation is noticed later
  const XmlErrorLog quiet;
  const Handle<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt> parser(xmlSchemaNewParserCtxt(FileUri(file).c_str()));
  if (!parser) throw std::bad_alloc();
  FSchema.reset(xmlSchemaParse(parser.get()));
}

std::string_view XmlSchema::TargetNamespace() const { return XmlView(FSchema->targetNamespace); }

SchemaReport XmlSchema::Validate(const XmlDocument& document) const {
  const XmlErrorLog log;
  const Handle<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt> validator(xmlSchemaNewValidCtxt(FSchema.get()));
  if (!validator) throw std::bad_alloc();
  const bool valid = xmlSchemaValidateDoc(validator.get(), &document.Tree()) == 0;
  return {valid, log.first, log.last};
}

XmlSchema::FileStamp XmlSchema::StampOf(const fs::path& file) {
  std::error_code missing;  // a missing file has a stamp of its own
  return {fs::last_write_time(file, missing), fs::file_size(file, missing)};
}

// The schema compiler has no options to restrain it, so each of its files passes the guarded parser first.
bool XmlSchema::RecordSources(const fs::path& file) {
  if (!FSources.emplace(file, StampOf(file)).second) return true;
  if (std::error_code ignored; !fs::is_regular_file(file, ignored)) return true;  // the compilation judges the need
  try {
    const XmlDocument source(ReadXmlFile(FromFsPath(file)));
    if (!source) return source.Error().code != XML_ERR_ENTITY_IS_EXTERNAL;
    for (xmlNode* child = xmlFirstElementChild(&source.Root()); child; child = xmlNextElementSibling(child)) {
      const std::string location = AttributeOf(child, "schemaLocation");
      if (Contains(location, "://") && !StartsWithNoCase(location, "file:")) return false;
      if (!location.empty() && !RecordSources(AbsolutePath(file.parent_path() / ToFsPath(location)))) return false;
    }
    return true;
  } catch (const EFileError&) {
    return false;
  }
}

bool XmlSchema::IsCurrent() const {
  return std::all_of(FSources.begin(), FSources.end(),
                     [](const auto& source) { return StampOf(source.first) == source.second; });
}

}  // namespace orsel
