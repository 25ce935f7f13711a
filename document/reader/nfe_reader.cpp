#include "document/reader/nfe_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "document/dfe_exception.h"
#include "document/reader/groups.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

constexpr size_t kNone = std::string_view::npos;

// Leaves no tag in `xml` but those of real elements. Comments go, because a signature does not cover them; an unclosed
// one runs to the end. The content of a CDATA section is escaped, so that its "<" is no tag and decoding the value
// gives it back literally. The result is `xml` itself when nothing changes, and otherwise lives in `storage`.
std::string_view WithoutFalseTags(std::string_view xml, std::string& storage) {
  size_t copied = 0;
  const auto replace = [&](size_t from, size_t to, std::string_view text) {
    storage.append(xml.substr(copied, from - copied)).append(text);
    copied = to;
  };

  // "!" is rare in an invoice and "<" is everywhere, so the search is for the former.
  for (size_t bang = xml.find('!', 1); bang != kNone;) {
    const std::string_view markup = xml.substr(bang - 1);
    size_t next = bang + 1;
    if (markup.starts_with("<![CDATA[")) {
      next = xml.find("]]>", bang);
      if (next == kNone) break;
      const std::string_view section = xml.substr(bang, next - bang);
      if (section.find_first_of("<&") != kNone) replace(bang, next, EscapeXmlContent(section));
    } else if (markup.starts_with("<!--")) {
      const size_t end = xml.find("-->", bang + 3);
      next = end == kNone ? xml.size() : end + 3;
      replace(bang - 1, next, "");
    }
    bang = xml.find('!', next);
  }
  if (copied == 0) return xml;
  return storage += xml.substr(copied);
}

// The items are nearly all of a large invoice. Setting them apart spares every other search from crossing them.
struct Sections {
  std::vector<std::string_view> items;  // each a whole det element
  std::string frame;                    // the document without them
};

// An item starts with a det tag that has its number; white space may stand wherever a tag allows it.
Sections SplitItems(std::string_view xml) {
  Sections sections;
  const size_t first = std::min(TLeitor::FindStartTagWithAttributes(xml, "det"), xml.size());
  const std::string_view beforeTotal = xml.substr(0, xml.find("<total", first));
  size_t rest = first;
  for (size_t start = first; start != kNone; start = TLeitor::FindStartTagWithAttributes(beforeTotal, "det", rest)) {
    size_t past = 0;
    if (TLeitor::FindEndTag(beforeTotal, "det", start, past) == kNone) break;
    rest = past;
    sections.items.push_back(xml.substr(start, rest - start));
  }
  sections.frame.append(xml.substr(0, first)).append(xml.substr(rest));
  return sections;
}

void ReadInfNFe(const GroupReader& in, TInfNFe& infNFe) {
  infNFe.ID = in.rAtributo("Id=", "infNFe");
  if (DigitsOnly(infNFe.ID).empty()) throw std::runtime_error("Não encontrei o atributo: Id");

  const double version = TextToFloatOr(in.rAtributo("versao=", "infNFe"), -1);
  if (version == -1) throw std::runtime_error("Não encontrei o atributo: versao");
  infNFe.SetVersao(version);
}

void ReadItems(GroupReader& in, const std::vector<std::string_view>& blocks, TNFe& nfe) {
  nfe.Det.Clear();
  for (const std::string_view block : blocks) {
    if (Contains(block, kCrLf)) {
      in.SetArquivo(ReplaceAll(block, kCrLf, ""));
    } else {
      in.BorrowArquivo(block);
    }

    TDetCollectionItem& item = nfe.Det.New();
    in.Item = item.Prod.nItem = nfe.Det.Count();
    in.Read("infAdProd", item.infAdProd);
    ReadProduct(in, item.Prod);
    ReadItemTaxes(in, item, nfe.Ide.tpNF);
  }
  in.Item = 0;
}

}  // namespace

bool TNFeR::LerXml() {
  FUnknownCodes.clear();
  std::string cleaned;
  const Sections sections = SplitItems(WithoutFalseTags(Leitor.Arquivo(), cleaned));

  GroupReader in(FUnknownCodes);
  in.BorrowArquivo(sections.frame);
  ReadInfNFe(in, NFe.infNFe);
  in.Version = NFe.infNFe.Versao();
  ReadHeaderGroups(in, NFe);

  ReadItems(in, sections.items, NFe);

  in.BorrowArquivo(sections.frame);
  ReadClosingGroups(in, NFe);
  return true;
}

void TNFeR::RequireKnownCodes() const {
  if (FUnknownCodes.empty()) return;
  const UnknownCode& first = FUnknownCodes.front();
  const std::string place = first.item > 0 ? fmt::format(" do item {}", first.item) : "";
  throw EVuroDFeException(fmt::format("Código desconhecido no elemento {}{}: {}", first.element, place, first.code));
}

}  // namespace orsel
