#include "document/xml/leitor.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "document/xml/xml_filters.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

constexpr uint64_t EveryByte(char byte) { return 0x0101010101010101ULL * static_cast<unsigned char>(byte); }
constexpr uint64_t kHighBits = EveryByte('\x80');
constexpr uint64_t kLowBits = EveryByte('\x7F');
constexpr bool HasZeroByte(uint64_t word) { return ((word - EveryByte(1)) & ~word & kHighBits) != 0; }

// These mark the bytes of a word that pass the test with 0x80, exactly, and leave every other bit 0.
constexpr uint64_t ZeroBytes(uint64_t word) { return ~(((word & kLowBits) + kLowBits) | word | kLowBits); }
constexpr uint64_t BytesBelow(uint64_t word, char limit) {  // a limit up to 0x80
  return ~(((word & kLowBits) + EveryByte(static_cast<char>(0x80 - limit))) | word) & kHighBits;
}

// What may stand right behind a name: one character, or, where XML allows it, also white space.
struct NameEnd {
  char character;
  bool orSpace = false;
};

// For eight places at once, whether at one of them the name's initial stands (`initials` has a zero byte there) and
// `followers` a byte that may end the name. It may err towards true.
template <bool kOrSpace>
bool MayEndAny(char character, uint64_t initials, uint64_t followers) {
  if constexpr (kOrSpace) {
    return (ZeroBytes(initials) & (ZeroBytes(followers ^ EveryByte(character)) | BytesBelow(followers, '!'))) != 0;
  } else {
    return HasZeroByte(initials | (followers ^ EveryByte(character)));
  }
}

// A tag's ">", and the white space before a start tag's attributes. In text that is not `spaced` (see HasSpacedTags)
// the only white space in a tag is one space before each attribute, and the quick test can be narrower.
constexpr NameEnd TagEnd(bool spaced) { return {'>', spaced}; }
constexpr NameEnd Attributes(bool spaced) { return {' ', spaced}; }

uint64_t LoadWord(const char* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The first offset from `from` on at which `accept` agrees that the name stands, followed by what `end` accepts.
//
// Markup is too dense for a search from one "<" to the next, and most searches are for optional fields that are not
// there. So eight offsets are ruled out at a time, by the name's first letter (in either case) and what follows it.
template <bool kOrSpace, class Accept>
size_t ScanForName(std::string_view text, size_t from, std::string_view name, char character, Accept accept) {
  constexpr uint64_t kCaseBits = EveryByte('a' - 'A');
  const uint64_t initials = EveryByte(name.front()) | kCaseBits;
  const char* const starts = text.data();
  const char* const ends = starts + name.size();
  const size_t limit = text.size() - name.size();

  for (size_t block = from; block < limit; block += sizeof(uint64_t)) {
    if (limit - block >= sizeof(uint64_t) &&
        !MayEndAny<kOrSpace>(character, (LoadWord(starts + block) | kCaseBits) ^ initials, LoadWord(ends + block))) {
      continue;
    }
    for (size_t at = block; at < std::min(block + sizeof(uint64_t), limit); ++at) {
      if ((ends[at] == character || (kOrSpace && IsXmlSpace(ends[at]))) && accept(at)) return at;
    }
  }
  return kNotFound;
}

template <class Accept>
size_t FindName(std::string_view text, size_t from, std::string_view name, NameEnd end, Accept accept) {
  if (name.empty() || text.size() <= name.size()) return kNotFound;
  if (end.orSpace) return ScanForName<true>(text, from, name, end.character, accept);
  return ScanForName<false>(text, from, name, end.character, accept);
}

// Whether white space other than a single space may stand in a tag: the text holds TAB, LF, CR (or another control
// character), or a space before a ">".
bool HasSpacedTags(std::string_view text) {
  size_t at = 0;
  for (; at + sizeof(uint64_t) < text.size(); at += sizeof(uint64_t)) {
    const uint64_t word = LoadWord(text.data() + at);
    const uint64_t spaceThenEnd =
        ZeroBytes(word ^ EveryByte(' ')) & ZeroBytes(LoadWord(text.data() + at + 1) ^ EveryByte('>'));
    if ((BytesBelow(word, ' ') | spaceThenEnd) != 0) return true;
  }
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) < ' ' || text.substr(at).starts_with(" >")) return true;
  }
  return false;
}

// Just past the ">" of a tag whose name ends at `at`, when nothing but white space comes before it; else kNotFound.
size_t PastTagEnd(std::string_view text, size_t at) {
  while (at < text.size() && IsXmlSpace(text[at])) ++at;
  return at < text.size() && text[at] == '>' ? at + 1 : kNotFound;
}

bool Opens(std::string_view text, size_t name) { return name >= 1 && text[name - 1] == '<'; }
bool Closes(std::string_view text, size_t name) { return name >= 2 && text[name - 1] == '/' && text[name - 2] == '<'; }

// These give the offset of the NAME in the first start or end tag that has what `end` accepts right behind it.

template <auto IsTag>
size_t FindGroupTag(std::string_view text, size_t from, std::string_view name, NameEnd end) {
  return FindName(text, from, name, end,
                  [&](size_t at) { return IsTag(text, at) && text.substr(at, name.size()) == name; });
}

// An end tag "</name>", with any white space before its ">".
size_t FindEndTagName(std::string_view text, size_t from, std::string_view name, bool spaced) {
  return FindName(text, from, name, TagEnd(spaced), [&](size_t at) {
    return Closes(text, at) && text.substr(at, name.size()) == name && PastTagEnd(text, at + name.size()) != kNotFound;
  });
}

// "<name>" or "</name>" in any letter case, with any white space before the ">".
template <auto IsTag>
size_t FindFieldTag(std::string_view text, size_t from, std::string_view name, bool spaced) {
  return FindName(text, from, name, TagEnd(spaced), [&](size_t at) {
    return IsTag(text, at) && EqualsNoCase(text.substr(at, name.size()), name) &&
           PastTagEnd(text, at + name.size()) != kNotFound;
  });
}

bool OpensOrCloses(std::string_view text, size_t name) { return Opens(text, name) || Closes(text, name); }

// The first group of the text ends at the first closing tag of its name. Before that, the first of the forms "<name>",
// "<name" with white space, and "<name:" that occurs at all begins it.
std::string_view FirstGroup(std::string_view text, std::string_view startName, std::string_view endName, bool spaced) {
  size_t past = kNotFound;
  if (const size_t end = FindEndTagName(text, 0, endName, spaced); end != kNotFound) {
    past = PastTagEnd(text, end + endName.size());
  } else if (const size_t colon = FindGroupTag<Closes>(text, 0, endName, {':'}); colon != kNotFound) {
    past = colon + endName.size() + 1;
  }
  if (past == kNotFound) return {};

  const std::string_view bounded = text.substr(0, past);
  for (const NameEnd form : {NameEnd{'>'}, Attributes(spaced), NameEnd{':'}}) {
    const size_t start = FindGroupTag<Opens>(bounded, 0, startName, form);
    if (start != kNotFound) return bounded.substr(start - 1);
  }
  return {};
}

// Where a kind keeps each part of a moment; empty for a kind that is no date or time.
std::string_view MomentPicture(TzdlTipoCampo tipo) {
  using enum TzdlTipoCampo;
  switch (tipo) {
    case tcDat: return "YYYY-MM-DD";
    case tcDatHor: return "YYYY-MM-DDThh:mm:ss";
    case tcHor: return "hh:mm:ss";
    case tcDatCFe: return "YYYYMMDD";
    case tcHorCFe: return "hhmmss";
    case tcDatVcto: return "DD/MM/YYYY";
    case tcDatHorCFe: return "YYYYMMDDhhmmss";
    default: return {};
  }
}

DateTime ReadMoment(std::string_view value, std::string_view picture) {
  const auto part = [&](std::string_view mark, int fallback) {
    const size_t at = picture.find(mark);
    if (at == kNotFound) return fallback;
    return TextToInt(MidChars(value, static_cast<int>(at) + 1, static_cast<int>(mark.size())));
  };
  constexpr DateTimeParts kEmpty;
  return DateTime::FromParts(part("YYYY", kEmpty.year), part("MM", kEmpty.month), part("DD", kEmpty.day), part("hh", 0),
                             part("mm", 0), part("ss", 0));
}

size_t FindAttributeName(std::string_view name, std::string_view text, size_t from) {
  const auto followedBy = [&](std::string_view stem, NameEnd end) {
    return FindName(text, from, stem, end, [&](size_t at) { return text.substr(at, stem.size()) == stem; });
  };
  if (name.ends_with('=')) return followedBy(name.substr(0, name.size() - 1), {'='});
  const size_t found = followedBy(name, {'='});
  return found != kNotFound ? found : followedBy(name, {' '});
}

}  // namespace

void TLeitor::SetArquivo(std::string text) {
  FStored = std::make_shared<const std::string>(std::move(text));
  BorrowArquivo(*FStored);
}

void TLeitor::BorrowArquivo(std::string_view text) {
  FNivel = {text};
  FGrupo = text;
  FSpacedTags = HasSpacedTags(text);
  FCursors.fill({});
}

void TLeitor::CarregarArquivo(std::string_view caminhoArquivo) { SetArquivo(ReadXmlFile(caminhoArquivo)); }

std::string_view TLeitor::rExtrai(int nivel, std::string_view tagInicio, std::string_view tagFim, int item) {
  if (nivel < 1 || nivel > kDeepestLevel) throw EListError(nivel < 1 ? int64_t{nivel} - 1 : nivel);
  const std::string_view startName = Trim(tagInicio);
  std::string_view endName = Trim(tagFim);
  if (endName.empty()) endName = startName;

  FGrupo =
      FirstGroup(item > 1 ? SkipGroups(nivel, endName, item - 1) : FNivel[nivel - 1], startName, endName, FSpacedTags);
  FNivel[nivel] = FGrupo;
  if (FGrupo.empty()) std::fill(FNivel.begin() + nivel, FNivel.end(), std::string_view());
  return FGrupo;
}

// What is left of the level's parent behind its first `count` closing tags of that name; nothing when it has fewer.
std::string_view TLeitor::SkipGroups(int nivel, std::string_view tag, int count) {
  const std::string_view parent = FNivel[nivel - 1];
  Cursor& cursor = FCursors[nivel - 1];
  const bool sameParent = cursor.parent.data() == parent.data() && cursor.parent.size() == parent.size();
  if (!sameParent || cursor.tag != tag || cursor.passed > count) cursor = {parent, std::string(tag)};

  for (; cursor.passed < count; ++cursor.passed) {
    const size_t name = FindEndTagName(parent, cursor.offset, tag, FSpacedTags);
    if (name == kNotFound) return {};
    cursor.offset = PastTagEnd(parent, name + tag.size());
  }
  return parent.substr(cursor.offset);
}

std::string_view TLeitor::rCampoEsp(std::string_view tag, std::string_view tagParada) const {
  const std::string_view name = Trim(tag);
  const size_t first = FindFieldTag<OpensOrCloses>(FGrupo, 0, name, FSpacedTags);
  if (first == kNotFound || !Opens(FGrupo, first)) return {};
  if (!tagParada.empty() &&
      FindFieldTag<Opens>(FGrupo.substr(0, first), 0, Trim(tagParada), FSpacedTags) != kNotFound) {
    return {};
  }

  const size_t start = PastTagEnd(FGrupo, first + name.size());
  const size_t closing = FindFieldTag<Closes>(FGrupo, start, name, FSpacedTags);
  if (closing == kNotFound) return {};
  return Trim(FGrupo.substr(start, closing - 2 - start));
}

std::string TLeitor::rCampoStr(std::string_view tag, std::string_view tagParada) const {
  const std::string_view value = rCampoEsp(tag, tagParada);
  return value.empty() ? std::string() : XmlTextDecode(value);
}

std::string TLeitor::rCampoCNPJCPF(std::string_view tagParada) const {
  std::string cnpj = rCampoStr("CNPJ", tagParada);
  return cnpj.empty() ? rCampoStr("CPF", tagParada) : cnpj;
}

int32_t TLeitor::rCampoInt(std::string_view tag, std::string_view tagParada) const {
  int64_t number = 0;
  for (const char c : rCampoEsp(tag, tagParada)) {
    if (IsDecimalDigit(c)) number = number * 10 + (c - '0');
    if (number > std::numeric_limits<int32_t>::max()) return 0;
  }
  return static_cast<int32_t>(number);
}

double TLeitor::rCampoFloat(std::string_view tag, std::string_view tagParada) const {
  const std::string_view value = rCampoEsp(tag, tagParada);
  return value.empty() ? 0 : TextToFloatOr(value, 0);
}

Currency TLeitor::rCampoCurrency(std::string_view tag, std::string_view tagParada) const {
  const std::string_view value = rCampoEsp(tag, tagParada);
  if (value.empty()) return 0;
  if (const auto amount = Currency::TryParse(value)) return *amount;
  return Currency::FromDouble(TextToFloatOr(value, 0));  // 0 for what is no number; raises for one that does not fit
}

DateTime TLeitor::rCampo(TzdlTipoCampo tipo, std::string_view tag, std::string_view tagParada) const {
  const std::string_view value = rCampoEsp(tag, tagParada);
  const std::string_view picture = MomentPicture(tipo);
  if (picture.empty()) {
    throw std::runtime_error("Tag <" + UpperCase(Trim(tag)) + "> com conteúdo inválido. " + std::string(value));
  }
  return value.empty() ? DateTime() : ReadMoment(value, picture);
}

std::string TLeitor::rAtributo(std::string_view atributo, std::string_view tag) const {
  const std::string_view name = Trim(atributo);
  const size_t from = FGrupo.find(Trim(tag));
  const size_t found = FindAttributeName(name, FGrupo, from == kNotFound ? 0 : from);
  if (found == kNotFound) return {};

  const size_t opening = FGrupo.find_first_of("\"'", found + name.size());
  if (opening == kNotFound) return {};
  const size_t closing = FGrupo.find(FGrupo[opening], opening + 1);
  if (closing == kNotFound) return {};
  return XmlTextDecode(FGrupo.substr(opening + 1, closing - opening - 1));
}

size_t TLeitor::FindStartTagWithAttributes(std::string_view text, std::string_view name, size_t from) {
  const size_t found = FindGroupTag<Opens>(text, from, name, Attributes(true));
  return found == kNotFound ? kNotFound : found - 1;
}

size_t TLeitor::FindEndTag(std::string_view text, std::string_view name, size_t from, size_t& past) {
  const size_t found = FindEndTagName(text, from, name, true);
  if (found == kNotFound) return kNotFound;
  past = PastTagEnd(text, found + name.size());
  return found - 2;
}

size_t TLeitor::PosLast(std::string_view subStr, std::string_view text) { return LastPosAnsi(subStr, text); }

}  // namespace orsel
