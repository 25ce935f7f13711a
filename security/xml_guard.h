#pragma once

#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "security/xml_document.h"

namespace orsel {

// Keeps one parser from reading anything outside its text, and from growing the text into a huge tree. libxml2's own
// limits see neither entities in attribute values nor the attribute defaults of a DTD.
class XmlGuard {
 public:
  XmlGuard(xmlParserCtxt& parser, size_t textSize);
  XmlGuard(const XmlGuard&) = delete;
  XmlGuard& operator=(const XmlGuard&) = delete;

  // Why the document must not be used, whatever the parser made of it.
  const std::optional<XmlError>& Refusal() const { return FRefusal; }

 private:
  // These are libxml2's SAX callbacks. Their `parser` may be one that it made for an entity's content.
  static void DeclareEntity(void* parser, const xmlChar* name, int type, const xmlChar* publicId,
                            const xmlChar* systemId, xmlChar* content);
  static xmlEntity* Expand(void* parser, xmlEntity* entity);
  static void StartElement(void* parser, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                           int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                           const xmlChar** attributes);

  static bool Spend(void* parser, uint64_t bytes);
  static void Refuse(void* parser, int code, const char* message);

  uint64_t FAllowance;
  std::optional<XmlError> FRefusal;
};

}  // namespace orsel
