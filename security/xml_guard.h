#pragma once

#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "security/xml_document.h"

namespace orsel {

// Keeps one parser from reading anything outside its text, from growing the text into a huge tree, and from spending
// hours on it. libxml2's own limits see neither entities in attribute values nor the attribute defaults of a DTD. Its
// work grows with the square of an element's attributes, of the namespaces in scope, of a DTD's lists, and of the
// errors that it goes on to report after the first.
class XmlGuard {
 public:
  XmlGuard(xmlParserCtxt& parser, std::string_view text);
  XmlGuard(const XmlGuard&) = delete;
  XmlGuard& operator=(const XmlGuard&) = delete;

  // Null when the text is not well-formed.
  Handle<xmlDoc, xmlFreeDoc> Parse(int options);
  // Why the document must not be used, whatever the parser made of it.
  const std::optional<XmlError>& Refusal() const { return FRefusal; }

 private:
  // Gives libxml2 the text piece by piece, which is the one safe way to stop it in the middle of a tag.
  int Read(char* buffer, int size);

  // These are libxml2's SAX callbacks. Their `parser` may be one that it made for an entity's content.
  static void DeclareEntity(void* parser, const xmlChar* name, int type, const xmlChar* publicId,
                            const xmlChar* systemId, xmlChar* content);
  static xmlEntity* Expand(void* parser, xmlEntity* entity);
  static void StartElement(void* parser, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                           int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                           const xmlChar** attributes);

  static bool Spend(void* parser, uint64_t bytes);
  static void Refuse(void* parser, int code, const char* message);

  xmlParserCtxt& FParser;
  std::string_view FUnread;
  size_t FDtdSize = 0;
  uint64_t FAllowance;
  std::optional<XmlError> FRefusal;
};

}  // namespace orsel
