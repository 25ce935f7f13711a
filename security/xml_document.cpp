/*
 * Parses text into libxml2 trees, searches and edits them through raw node pointers, and writes
 * them out as one line of XML or as canonical bytes for hashing. Text is parsed under an XmlGuard,
 * whose refusal outweighs whatever tree the parser made. The pointers belong to the document, so
 * replacing an element's text or removing a node ends the life of the nodes beneath it. Parsing,
 * XPath, serialization and canonicalization each hold an XmlErrorLog, and these logs nest like a
 * stack.
 */
#include "security/xml_document.h"

#include <fmt/format.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <climits>
#include <mutex>
#include <utility>

#include "document/dfe_exception.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"
#include "platform/unicode.h"
#include "security/xml_guard.h"

namespace orsel {
namespace {

// Canonicalization needs entity references replaced and default attributes filled in, which
// XML_PARSE_NOENT and XML_PARSE_DTDATTR do. A declared encoding is ignored because the constructor
// has already seen to it that the text is UTF-8.
constexpr int kParseOptions = XML_PARSE_NOENT | XML_PARSE_DTDATTR | XML_PARSE_NONET | XML_PARSE_IGNORE_ENC;

const xmlChar* XmlChars(const std::string& text) { return UnsignedData(text); }

std::string TakeText(xmlChar* text) {
  const std::unique_ptr<xmlChar, xmlFreeFunc> owned(text, xmlFree);
  return std::string(XmlView(text));
}

// A template, because the error is const in newer releases only.
template <class Error>
void RecordError(void* errorLog, Error* error) {
  if (error->level < XML_ERR_ERROR) return;
  auto& log = *static_cast<XmlErrorLog*>(errorLog);
  log.last = XmlError{error->code, error->line, error->int2, error->message ? error->message : ""};
  if (!log.first) log.first = log.last;
}

// A C++ exception must not unwind through libxml2's C frames, so a failed append becomes -1, which
// the output buffer keeps as a write error.
int AppendOutput(void* text, const char* data, int size) noexcept {
  try {
    static_cast<std::string*>(text)->append(data, static_cast<size_t>(size));
    return size;
  } catch (const std::exception&) {
    return -1;
  }
}

std::string Serialize(xmlNode& node, EmptyElements emptyElements) {
  std::string text;
  const int options = XML_SAVE_AS_XML | (emptyElements == EmptyElements::startAndEndTag ? XML_SAVE_NO_EMPTY : 0);
  xmlSaveCtxt* writer = xmlSaveToIO(AppendOutput, nullptr, &text, "UTF-8", options);
  if (!writer) throw std::bad_alloc();
  xmlSaveTree(writer, &node);
  // Closing flushes the rest of the output, so `text` is complete only now; an append that failed
  // earlier also shows here as a negative result.
  if (xmlSaveClose(writer) < 0) throw std::bad_alloc();
  return text;
}

bool IsWithin(const xmlNode* node, const xmlNode* ancestor) {
  while (node && node != ancestor) node = node->parent;
  return node != nullptr;
}

struct HiddenNodes {
  const xmlNode* above;
  const xmlNode* subtree;
};

// `node` may be an attribute or a namespace declaration; `parent` is then its element.
int IsVisible(void* hiddenNodes, xmlNode* node, xmlNode* parent) {
  const auto& hidden = *static_cast<const HiddenNodes*>(hiddenNodes);
  // `node` is only compared, because a namespace declaration arrives as an xmlNs, which has no
  // parent to follow; the climb starts from `parent`.
  return node != hidden.above && node != hidden.subtree && !(hidden.subtree && IsWithin(parent, hidden.subtree));
}

// Failure is an empty optional and never an exception, because a caller may have to restore a link
// that it has cut in the tree.
std::optional<Bytes> Canonicalize(xmlDoc& document, HiddenNodes hidden) noexcept {
  const XmlErrorLog quiet;
  Bytes canonical;
  xmlOutputBuffer* output = xmlOutputBufferCreateIO(AppendOutput, nullptr, &canonical, nullptr);
  if (!output) return std::nullopt;
  const int result = xmlC14NExecute(&document, IsVisible, &hidden, XML_C14N_1_0, nullptr, 0, output);
  if (xmlOutputBufferClose(output) < 0 || result < 0) return std::nullopt;
  return canonical;
}

Bytes Required(std::optional<Bytes> canonical) {
  if (!canonical || canonical->empty()) throw EVuroDFeException("Erro ao aplicar transformação C14N");
  return std::move(*canonical);
}

}  // namespace

XmlErrorLog::XmlErrorLog() {
  static std::once_flag initialised;
  std::call_once(initialised, xmlInitParser);
  // The handler in force is kept for the destructor, so logs must be destroyed in reverse order of
  // creation, as local variables are.
  FPreviousHandler = xmlStructuredError;
  FPreviousContext = xmlStructuredErrorContext;
  xmlSetStructuredErrorFunc(this, RecordError);
}

XmlErrorLog::~XmlErrorLog() { xmlSetStructuredErrorFunc(FPreviousContext, FPreviousHandler); }

XmlDocument::XmlDocument(std::string_view text) {
  std::string converted;
  if (!IsValidUtf8(text)) text = converted = FromAnsi(text);

  const XmlErrorLog log;
  const Handle<xmlParserCtxt, xmlFreeParserCtxt> parser(xmlNewParserCtxt());
  if (!parser || text.size() > INT_MAX) throw std::bad_alloc();
  XmlGuard guard(*parser, text);
  // Blank text between elements enters the tree like other text; losing it would change the
  // digests.
  parser->sax->ignorableWhitespace = parser->sax->characters;  // whatever default the host has chosen
  FDocument = guard.Parse(kParseOptions);

  if (guard.Refusal()) {
    FDocument.reset();
    FError = *guard.Refusal();
  } else if (!FDocument || !parser->nsWellFormed || !xmlDocGetRootElement(FDocument.get())) {
    // An undeclared prefix can still leave a tree, so namespace errors are tested apart from a
    // null document.
    FDocument.reset();
    FError = log.first.value_or(XmlError{});
  }
}

XmlDocument XmlDocument::CopyOf(const xmlNode& element) {
  XmlDocument copy;
  copy.FDocument.reset(xmlNewDoc(UnsignedData("1.0")));
  xmlNode* root = copy ? xmlDocCopyNode(const_cast<xmlNode*>(&element), copy.FDocument.get(), 1) : nullptr;
  if (!root) throw std::bad_alloc();
  xmlDocSetRootElement(copy.FDocument.get(), root);
  return copy;
}

xmlNode* XmlDocument::Select(const std::string& xpath, std::string_view namespaces) const {
  const XmlDocument declarations(fmt::format("<a {}/>", namespaces));
  if (!declarations) throw EVuroDFeException(fmt::format("SelectionNamespaces inválido: {}", namespaces));

  const XmlErrorLog quiet;
  const Handle<xmlXPathContext, xmlXPathFreeContext> context(xmlXPathNewContext(FDocument.get()));
  if (!context) throw std::bad_alloc();
  context->node = reinterpret_cast<xmlNode*>(FDocument.get());
  for (const xmlNs* declared = declarations.Root().nsDef; declared; declared = declared->next) {
    if (declared->prefix) xmlXPathRegisterNs(context.get(), declared->prefix, declared->href);
  }
  const Handle<xmlXPathObject, xmlXPathFreeObject> found(xmlXPathEvalExpression(XmlChars(xpath), context.get()));
  if (!found) throw EVuroDFeException("XPath inválido: " + xpath);
  xmlNode* node = xmlXPathNodeSetItem(found->nodesetval, 0);
  return node && node->type == XML_ELEMENT_NODE ? node : nullptr;
}

std::string XmlDocument::OneLineText(bool declareUtf8, EmptyElements emptyElements) const {
  const XmlErrorLog quiet;
  std::string text = declareUtf8 ? kUtf8Declaration : "";
  for (xmlNode* node = FDocument->children; node; node = node->next) {
    std::string part = Serialize(*node, emptyElements);
    // Inside the root a line feed is content and must survive another parse: x, line feed, y
    // becomes x&#10;y. Outside the root it is dropped.
    if (Contains(part, "\n")) part = ReplaceAll(part, "\n", node->type == XML_ELEMENT_NODE ? "&#10;" : "");
    text += part;
  }
  return text;
}

bool IsElement(const xmlNode& node, std::string_view name, std::string_view namespaceUri) {
  return node.type == XML_ELEMENT_NODE && XmlView(node.name) == name &&
         (namespaceUri.empty() || (node.ns && XmlView(node.ns->href) == namespaceUri));
}

xmlNode* NextElement(xmlNode& current, const xmlNode& scope) {
  if (xmlNode* child = xmlFirstElementChild(&current)) return child;
  // If a holds b and d, and b holds c, then c leads up to b and on to d. From d the climb reaches
  // the scope a and ends, so a's own siblings are not returned.
  for (xmlNode* node = &current; node && node != &scope; node = node->parent) {
    if (xmlNode* sibling = xmlNextElementSibling(node)) return sibling;
  }
  return nullptr;
}

xmlNode* FindElement(xmlNode& scope, std::string_view name, std::string_view namespaceUri) {
  if (const size_t colon = name.find(':'); colon != name.npos) name.remove_prefix(colon + 1);
  if (Trim(name).empty()) return &scope;
  xmlNode* node = &scope;
  while (node && !IsElement(*node, name, namespaceUri)) node = NextElement(*node, scope);
  return node;
}

std::string TextOf(const xmlNode* node) { return node ? TakeText(xmlNodeGetContent(node)) : std::string(); }

std::string AttributeOf(const xmlNode* element, const std::string& name) {
  return element ? TakeText(xmlGetNoNsProp(element, XmlChars(name))) : std::string();
}

void SetText(xmlNode& element, std::string_view text) {
  // xmlNodeSetContent would interpret entity references in its text, so it only empties the
  // element; the next call adds the text literally.
  xmlNodeSetContent(&element, nullptr);
  xmlNodeAddContentLen(&element, UnsignedData(text), static_cast<int>(text.size()));
}

xmlNode* AppendElement(xmlNode& parent, std::string_view xml) {
  const XmlDocument fragment(xml);
  // The copy is made for the parent's document, since the fragment frees its own tree on return.
  return fragment ? xmlAddChild(&parent, xmlDocCopyNode(&fragment.Root(), parent.doc, 1)) : nullptr;
}

void RemoveNode(xmlNode& node) {
  xmlUnlinkNode(&node);
  xmlFreeNode(&node);
}

Bytes CanonicalForm(xmlDoc& document, const xmlNode* omitted) {
  return Required(Canonicalize(document, {nullptr, omitted}));
}

Bytes CanonicalForm(xmlNode& element, const xmlNode* omitted) {
  // libxml2 walks the whole document even for a small subset. So it is shown a document whose only child is the
  // element; the element keeps its parent, through which the inherited namespaces and xml: attributes are found.
  xmlDoc view = *element.doc;
  view.children = view.last = &element;
  // The cut ends libxml2's walk at the element. It briefly alters the shared tree, so no other
  // thread may use the document meanwhile.
  xmlNode* const next = std::exchange(element.next, nullptr);
  // The hidden parent makes the element the top of a subset, for which inherited xml: attributes
  // are brought in. An omitted subtree around the element is passed as null, or it would hide the
  // element too.
  auto canonical = Canonicalize(view, {element.parent, IsWithin(omitted, &element) ? omitted : nullptr});
  // Restored before Required can raise.
  element.next = next;
  return Required(std::move(canonical));
}

}  // namespace orsel
