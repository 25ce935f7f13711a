/*
 * Rewrites marked-up text into printer bytes in one pass from left to right, copying what lies
 * between the tags and asking the owner's handlers for what replaces them. A block's content is
 * decoded by recursion before its handler sees it, so inner tags are translated first. The
 * registry decides what counts as a tag, so it has to be filled before any text is decoded.
 */
#include "danfe/pos/tag_processor.h"

#include <algorithm>
#include <utility>

#include "foundation/text.h"

namespace orsel {
namespace {

// "<ce>" gives "</ce>", one character longer than the opening tag. The tag must not be empty,
// since `substr(1)` would then throw.
std::string ClosingTag(std::string_view tag) { return "</" + std::string(tag.substr(1)); }

}  // namespace

void TVuroTag::SetNome(std::string_view name) {
  // " CE " becomes "<ce>". Lookups compare whole names, so the brackets have to be in the stored
  // form.
  FNome = LowerCase(Trim(name));
  if (!FNome.starts_with('<')) FNome.insert(0, 1, '<');
  if (!FNome.ends_with('>')) FNome += '>';
}

int TVuroTags::Add(TVuroTag tag) {
  // Taken before the insertion: the first tag gets Sequencia 1 and index 0.
  tag.Sequencia = Count() + 1;
  FTags.New(std::move(tag));
  return Count() - 1;
}

const TVuroTag* TVuroTags::AcharTag(std::string_view name) const {
  const std::string wanted = LowerCase(name);
  const auto found = std::find_if(begin(), end(), [&](const TVuroTag& tag) { return tag.Nome() == wanted; });
  return found == end() ? nullptr : &*found;
}

void TVuroTagProcessor::AddTags(std::span<const PosTag> tags, bool areBlocks) {
  for (const PosTag& entry : tags) {
    TVuroTag& tag = Tags.New();
    tag.SetNome(entry.name);
    tag.Ajuda = entry.help;
    tag.EhBloco = areBlocks;
  }
}

std::vector<std::string> TVuroTagProcessor::RetornarTags(bool includeHelp) const {
  std::vector<std::string> lines;
  for (const TVuroTag& tag : Tags) {
    lines.push_back(includeHelp ? tag.Nome() + (tag.EhBloco ? " - Bloco - " : " - ") + tag.Ajuda : tag.Nome());
  }
  return lines;
}

// The recursion through blocks is no deeper than there are block names, since a block's content cannot hold its own
// closing tag.
Bytes TVuroTagProcessor::DecodificarTagsFormatacao(BytesView text) const {
  if (!TraduzirTags) return Bytes(text);

  // Offsets found in this copy are used to cut the original text, so lowering must keep every byte
  // in its place.
  const Bytes lowered = LowerCase(text);
  std::vector<const TVuroTag*> neverClosed;  // spares each further opening tag a search to the end of the text
  const auto findClosing = [&](const TVuroTag& block, size_t from) {
    if (std::find(neverClosed.begin(), neverClosed.end(), &block) != neverClosed.end()) return Bytes::npos;
    const size_t closing = lowered.find(ClosingTag(block.Nome()), from);
    if (closing == Bytes::npos) neverClosed.push_back(&block);
    return closing;
  };

  Bytes result;
  result.reserve(text.size());
  size_t cursor = 0;
  while (const auto match = NextTagFrom(text, cursor)) {
    const size_t afterTag = match->offset + match->tag.size();
    const TVuroTag* tag = Tags.AcharTag(match->tag);
    // An unknown tag is copied along with the text before it; for a known one the copy stops where
    // the tag begins.
    result += text.substr(cursor, (tag ? match->offset : afterTag) - cursor);
    cursor = afterTag;
    if (!tag) continue;

    if (!tag->EhBloco) {
      result += TraduzirTag(match->tag);
    } else if (const size_t closing = findClosing(*tag, afterTag); closing != Bytes::npos) {
      result += TraduzirTagBloco(match->tag, text.substr(afterTag, closing - afterTag));
      // The extra 1 is the slash of the closing tag.
      cursor = closing + match->tag.size() + 1;
    }
  }
  result += text.substr(cursor);
  return result;
}

Bytes TVuroTagProcessor::TraduzirTag(std::string_view tag) const {
  Bytes translation;
  if (!tag.empty() && !IgnorarTags && OnTraduzirTag) OnTraduzirTag(tag, translation);
  return translation;
}

Bytes TVuroTagProcessor::TraduzirTagBloco(std::string_view tag, BytesView content) const {
  // The raw content is the default result, which stands when no block handler is set.
  Bytes translation(content);
  if (tag.empty() || IgnorarTags || tag == "<ignorar_tags>") return translation;
  const Bytes decoded = DecodificarTagsFormatacao(content);
  if (OnTraduzirTagBloco) OnTraduzirTagBloco(tag, decoded, translation);
  return translation;
}

std::string EncloseInTag(std::string_view tag, std::string_view content) {
  return std::string(tag).append(content).append(ClosingTag(tag));
}

}  // namespace orsel
