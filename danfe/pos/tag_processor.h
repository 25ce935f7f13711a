// The machinery of the receipt markup. It finds tags and asks its owner for the bytes that replace them; it knows no
// tag's meaning, except that "<ignorar_tags>" shields its content.
//
// Texts are bytes in the printer's code page, with command bytes mixed in. Tags match in any letter case. Malformed
// markup is never an error: an unknown tag stays as written, and a block that is not closed loses its opening tag.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/owning_list.h"
#include "foundation/pos_tags.h"
#include "platform/bytes.h"

namespace orsel {

class TVuroTag {
 public:
  const std::string& Nome() const { return FNome; }
  // Trimmed, lower-cased and given the brackets it lacks.
  void SetNome(std::string_view name);
  int Tamanho() const { return static_cast<int>(FNome.size()); }

  std::string Ajuda;
  bool EhBloco = false;
  int Sequencia = 0;  // its place in the registry, from 1

 private:
  std::string FNome;
};

class TVuroTags {
 public:
  TVuroTag& New() { return FTags[Add({})]; }
  // Returns the tag's index.
  int Add(TVuroTag tag);
  // The first registration of the name, brackets included; null when there is none.
  const TVuroTag* AcharTag(std::string_view name) const;

  int Count() const { return FTags.Count(); }
  TVuroTag& operator[](int index) { return FTags[index]; }
  auto begin() const { return FTags.begin(); }
  auto end() const { return FTags.end(); }

 private:
  OwningList<TVuroTag> FTags;
};

// Both receive the tag lower-cased. `translation` starts empty for a simple tag, and as the undecoded content for a
// block, whose `content` is already decoded.
using TVuroTagOnTraduzirTag = std::function<void(std::string_view tag, Bytes& translation)>;
using TVuroTagOnTraduzirTagBloco = std::function<void(std::string_view tag, BytesView content, Bytes& translation)>;

class TVuroTagProcessor {
 public:
  TVuroTags Tags;
  bool TraduzirTags = true;  // false: texts pass unchanged
  bool IgnorarTags = false;  // true: simple tags vanish and blocks leave their raw content
  TVuroTagOnTraduzirTag OnTraduzirTag;
  TVuroTagOnTraduzirTagBloco OnTraduzirTagBloco;

  void AddTags(std::span<const PosTag> tags, bool areBlocks);
  // One line for each registration: "<ce>", or with help "<ce> - Bloco - Texto Centralizado".
  std::vector<std::string> RetornarTags(bool includeHelp = true) const;

  // A translation is never scanned again, and a block ends at its first closing tag. A handler's error passes through.
  Bytes DecodificarTagsFormatacao(BytesView text) const;
  Bytes TraduzirTag(std::string_view tag) const;
  Bytes TraduzirTagBloco(std::string_view tag, BytesView content) const;
};

// "<ce>" and "x" give "<ce>x</ce>".
std::string EncloseInTag(std::string_view tag, std::string_view content);

}  // namespace orsel
