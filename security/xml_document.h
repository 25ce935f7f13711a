// XML trees, on libxml2. No external entity or DTD is ever fetched, entity expansion is bounded, and none of libxml2's
// process-wide settings is changed. A node pointer lives as long as its document; null means "none".
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/handle.h"

namespace orsel {

struct XmlError {
  int code = 0;
  int line = 0;
  int column = 0;
  std::string message;  // in libxml2's words, normally ending with a line feed
};

// While one lives, it takes the errors that libxml2 would print for this thread.
class XmlErrorLog {
 public:
  XmlErrorLog();
  ~XmlErrorLog();
  XmlErrorLog(const XmlErrorLog&) = delete;
  XmlErrorLog& operator=(const XmlErrorLog&) = delete;

  std::optional<XmlError> first;
  std::optional<XmlError> last;

 private:
  xmlStructuredErrorFunc FPreviousHandler;
  void* FPreviousContext;
};

enum class EmptyElements { selfClosing, startAndEndTag };

class XmlDocument {
 public:
  // White space is kept. The text is UTF-8 whatever it declares, or ANSI when it cannot be.
  explicit XmlDocument(std::string_view text);

  // A document of its own whose root is a copy of the element. The copy declares the namespaces that it and its
  // content use, those that the element takes from its ancestors included.
  static XmlDocument CopyOf(const xmlNode& element);

  // False when the text is not a well-formed document; Error() then says why.
  explicit operator bool() const { return FDocument != nullptr; }
  const XmlError& Error() const { return FError; }

  xmlDoc& Tree() const { return *FDocument; }
  xmlNode& Root() const { return *xmlDocGetRootElement(FDocument.get()); }

  // The first element that the XPath selects. `namespaces` are declarations as a start tag would hold them.
  xmlNode* Select(const std::string& xpath, std::string_view namespaces) const;

  // A line feed in the content is written as a character reference.
  std::string OneLineText(bool declareUtf8, EmptyElements emptyElements) const;

 private:
  XmlDocument() = default;

  Handle<xmlDoc, xmlFreeDoc> FDocument;
  XmlError FError;
};

inline std::string_view XmlView(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// An element with that local name and, when one is given, that namespace.
bool IsElement(const xmlNode& node, std::string_view name, std::string_view namespaceUri = {});
// The next element of `scope`'s subtree in document order.
xmlNode* NextElement(xmlNode& current, const xmlNode& scope);
// The first match among `scope` and its descendants. A prefix in the name is ignored; a blank name gives `scope`.
xmlNode* FindElement(xmlNode& scope, std::string_view name, std::string_view namespaceUri = {});

std::string TextOf(const xmlNode* node);
std::string AttributeOf(const xmlNode* element, const std::string& name);
void SetText(xmlNode& element, std::string_view text);
// Appends the element that the text holds; null when it is not well-formed.
xmlNode* AppendElement(xmlNode& parent, std::string_view xml);
void RemoveNode(xmlNode& node);

// Canonical XML 1.0 without comments, of a whole document or of an element in its place, that is, with the namespaces
// it inherits. The subtree `omitted` is left out. Raises EVuroDFeException.
Bytes CanonicalForm(xmlDoc& document, const xmlNode* omitted = nullptr);
Bytes CanonicalForm(xmlNode& element, const xmlNode* omitted = nullptr);

}  // namespace orsel
