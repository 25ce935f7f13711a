#include "security/xml_guard.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>

namespace orsel {
namespace {

// What the DTD may add to a document, in bytes of its tree.
constexpr uint64_t kBaseAllowance = 4'000'000;
constexpr uint64_t kAllowancePerByte = 10;
constexpr uint64_t kNodeCost = sizeof(xmlNode);

// Each is many times what a fiscal document or its envelope has.
constexpr int kMostAttributes = 256;
constexpr int kMostNamespacesInScope = 64;
constexpr size_t kLargestDtd = 32'768;
constexpr char kCrowdedElement[] = "An element has too many attributes or namespaces\n";
constexpr char kLargeDtd[] = "The DTD is too large\n";

xmlParserCtxt& Context(void* parser) { return *static_cast<xmlParserCtxt*>(parser); }
XmlGuard& GuardOf(void* parser) { return *static_cast<XmlGuard*>(Context(parser)._private); }

bool HasTooManyNamespaces(const xmlParserCtxt& parser) { return parser.nsNr / 2 > kMostNamespacesInScope; }

uint64_t CopyCost(const xmlNode* first, const xmlNode* last) {
  uint64_t cost = 0;
  for (const xmlNode* node = first; node; node = node == last ? nullptr : node->next) {
    cost += kNodeCost;
    if (node->type != XML_ELEMENT_NODE) {
      cost += XmlView(node->content).size();
      continue;
    }
    for (const xmlNs* declared = node->nsDef; declared; declared = declared->next) {
      cost += kNodeCost + XmlView(declared->prefix).size() + XmlView(declared->href).size();
    }
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
      cost += kNodeCost + CopyCost(attribute->children, attribute->last);
    }
    cost += CopyCost(node->children, node->last);
  }
  return cost;
}

}  // namespace

XmlGuard::XmlGuard(xmlParserCtxt& parser, std::string_view text)
    : FParser(parser),
      FUnread(text.empty() ? " " : text),
      FAllowance(kBaseAllowance + kAllowancePerByte * text.size()) {
  parser._private = this;
  xmlSAXHandler& sax = *parser.sax;
  sax.externalSubset = nullptr;
  sax.resolveEntity = nullptr;
  sax.entityDecl = DeclareEntity;
  sax.startElementNs = StartElement;
  sax.getEntity = [](void* current, const xmlChar* name) { return Expand(current, xmlSAX2GetEntity(current, name)); };
  sax.getParameterEntity = [](void* current, const xmlChar* name) {
    return Expand(current, xmlSAX2GetParameterEntity(current, name));
  };
}

Handle<xmlDoc, xmlFreeDoc> XmlGuard::Parse(int options) {
  const auto read = [](void* self, char* buffer, int size) { return static_cast<XmlGuard*>(self)->Read(buffer, size); };
  return Handle<xmlDoc, xmlFreeDoc>(xmlCtxtReadIO(&FParser, read, nullptr, this, nullptr, nullptr, options));
}

int XmlGuard::Read(char* buffer, int size) {
  // The table of the tag being read has five entries for an attribute, and doubles when it is full.
  if (FParser.maxatts / 5 > 4 * kMostAttributes || HasTooManyNamespaces(FParser)) {
    Refuse(&FParser, XML_ERR_INTERNAL_ERROR, kCrowdedElement);
  }
  if (FDtdSize > kLargestDtd) Refuse(&FParser, XML_ERR_INTERNAL_ERROR, kLargeDtd);
  if (FRefusal || !FParser.wellFormed) return 0;

  const size_t count = FUnread.copy(buffer, static_cast<size_t>(size));
  FUnread.remove_prefix(count);
  if (FParser.inSubset) FDtdSize += count;
  return static_cast<int>(count);
}

// XML_PARSE_NONET alone would still read "file:" entities.
void XmlGuard::DeclareEntity(void* parser, const xmlChar* name, int type, const xmlChar* publicId,
                             const xmlChar* systemId, xmlChar* content) {
  if (XmlView(content).size() > kLargestDtd) {  // parameter entities can build one that is longer than the DTD
    Refuse(parser, XML_ERR_INTERNAL_ERROR, kLargeDtd);
  } else if (type == XML_INTERNAL_GENERAL_ENTITY || type == XML_INTERNAL_PARAMETER_ENTITY) {
    xmlSAX2EntityDecl(parser, name, type, publicId, systemId, content);
  } else {
    Refuse(parser, XML_ERR_ENTITY_IS_EXTERNAL, "External entities are not allowed\n");
  }
}

// An entity that was used before is not parsed again: its nodes are copied.
xmlEntity* XmlGuard::Expand(void* parser, xmlEntity* entity) {
  if (!entity) return nullptr;
  const uint64_t copies = GuardOf(parser).FRefusal ? 0 : CopyCost(entity->children, entity->last);
  return Spend(parser, static_cast<uint64_t>(entity->length) + copies) ? entity : nullptr;
}

void XmlGuard::StartElement(void* parser, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                            int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                            const xmlChar** attributes) {
  if (attributeCount > kMostAttributes || HasTooManyNamespaces(Context(parser))) {
    Refuse(parser, XML_ERR_INTERNAL_ERROR, kCrowdedElement);
  }
  // A namespace is a prefix and a URI; an attribute is three names and the bounds of its value. Defaults come last.
  uint64_t cost = 0;
  for (std::ptrdiff_t i = 0; i < std::ptrdiff_t{namespaceCount} * 2; ++i) cost += XmlView(namespaces[i]).size();
  for (std::ptrdiff_t i = attributeCount - defaultedCount; i < attributeCount; ++i) {
    cost += kNodeCost + static_cast<uint64_t>(attributes[5 * i + 4] - attributes[5 * i + 3]);
  }
  if (Spend(parser, cost)) {
    xmlSAX2StartElementNs(parser, name, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
  } else {
    xmlStopParser(&Context(parser));
  }
}

bool XmlGuard::Spend(void* parser, uint64_t bytes) {
  XmlGuard& guard = GuardOf(parser);
  if (guard.FRefusal || bytes > guard.FAllowance) {
    Refuse(parser, XML_ERR_ENTITY_LOOP, "The DTD expands the document too far\n");
    return false;
  }
  guard.FAllowance -= bytes;
  return true;
}

// As libxml2 marks a fatal error. xmlStopParser would free the input under a tag that is half read.
void XmlGuard::Refuse(void* parser, int code, const char* message) {
  std::optional<XmlError>& refusal = GuardOf(parser).FRefusal;
  if (!refusal) refusal = {code, xmlSAX2GetLineNumber(parser), xmlSAX2GetColumnNumber(parser), message};
  Context(parser).wellFormed = 0;
  Context(parser).disableSAX = 1;
}

}  // namespace orsel
