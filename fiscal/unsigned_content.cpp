/*
 * Walks an invoice text from one "<" to the next without building a tree, and answers true at the
 * first doubtful piece of markup. Two flags carry the state: entered stays set after the first
 * infNFe, while inside is cleared at its closing tag. Doubt counts as true: even a harmless
 * comment with a ">" in its middle is reported.
 */
#include "fiscal/unsigned_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "document/xml/namespaces.h"
#include "foundation/text.h"

namespace orsel {
namespace {

constexpr std::string_view kSignedGroups[] = {"ide",    "emit",    "avulsa",  "dest",   "retirada", "entrega",
                                              "autXML", "det",     "total",   "transp", "cobr",     "pag",
                                              "detPag", "infAdic", "exporta", "compra", "cana",     "infRespTec"};

bool IsSignedGroup(std::string_view name) {
  return std::any_of(std::begin(kSignedGroups), std::end(kSignedGroups),
                     [&](std::string_view group) { return EqualsNoCase(group, name); });
}

// Whether markup that runs from a "<" to the first ">" ends there for an XML parser too.
bool IsComplete(std::string_view markup) {
  if (markup.find('<', 1) != markup.npos) return false;
  // The length keeps "<?>" out, whose single question mark would serve both the start and the end.
  if (markup.starts_with("<?")) return markup.size() >= 4 && markup.ends_with("?>");
  // Likewise "<!-->" has only 5 characters and shares its dashes; 7 is the shortest real comment.
  // Other "<!" markup, such as a DOCTYPE, is never complete.
  return !markup.starts_with("<!") || (markup.size() >= 7 && markup.starts_with("<!--") && markup.ends_with("-->"));
}

}  // namespace

bool MayHideUnsignedContent(std::string_view xml) {
  const std::string namespaceAttribute = fmt::format(" {}", kNFeNamespaceAttribute);
  bool entered = false;
  bool inside = false;
  for (size_t start = xml.find('<'), end = 0; start != xml.npos; start = xml.find('<', end)) {
    const bool isCData = xml.substr(start).starts_with("<![CDATA[");
    end = xml.find(isCData ? "]]>" : ">", start);
    if (end == xml.npos) return true;
    const std::string_view markup = xml.substr(start, end - start + 1);
    if (isCData) {
      // The search skips the section's own "<". Within infNFe the signature covers the text, so a
      // "<" there does no harm.
      if (!inside && Contains(markup.substr(1), "<")) return true;
      continue;
    }

    // Cutting the attribute out can join what stood around it: "<de", the attribute and "st>"
    // become "<dest>". Hence both forms are checked and the name is taken from the shortened one.
    const std::string read = RemoveAllOccurrences(namespaceAttribute, markup);  // as the reader is given it
    if (!IsComplete(markup) || !IsComplete(read)) return true;
    // The name starts at 1, so its length is the position found less 1: in "<det nItem" the space
    // is at 4, which gives the 3 letters of "det".
    const std::string_view name = std::string_view(read).substr(1, read.find_first_of(" \t\r\n>") - 1);
    if (EqualsNoCase(name, "infNFe")) {
      if (entered) return true;
      entered = inside = true;
    } else if (name == "/infNFe") {
      inside = false;
    } else if (!inside && IsSignedGroup(name)) {
      return true;
    }
  }
  return false;
}

}  // namespace orsel
