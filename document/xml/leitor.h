// The reader behind the invoice and every answer. It is no XML parser: it cuts groups out of the text by plain search,
// from the outside in, and reads single elements and attributes out of the group last cut.
//
//   leitor.SetArquivo(xml);
//   if (leitor.Enter(1, "cobr"))
//     for (int n = 1; leitor.Enter(2, "dup", n); ++n) Add(leitor.rCampoStr("nDup"), leitor.rCampoCurrency("vDup"));
//
// Group names are case-sensitive, and a group may have attributes. Field names ignore case, and only the plain form
// "<name>" is found, at any depth. White space may stand before the ">" of any tag. Nesting is not counted, and
// namespaces, comments and CDATA mean nothing.
//
// Nothing is copied: every returned view points into the document and lives as long as that does. Reading the n-th
// group after the one before it continues where that one ended, so a loop like the one above is linear. Copies of a
// reader share its document.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/codes/codes.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"

namespace orsel {

class TLeitor {
 public:
  static constexpr int kDeepestLevel = 10;

  // The document

  std::string_view Arquivo() const { return FNivel[0]; }
  // Each of these forgets the groups cut so far, and makes the whole text the current group.
  void SetArquivo(std::string text);
  // Without a copy: the text must outlive the reading. It may be a part of what SetArquivo last stored, which is kept.
  void BorrowArquivo(std::string_view text);
  // See ReadXmlFile. Raises EFileError.
  void CarregarArquivo(std::string_view caminhoArquivo);

  // Groups

  // The text that fields and attributes are read from; empty after a miss.
  std::string_view Grupo() const { return FGrupo; }
  // Arquivo() or a part of it.
  void SetGrupo(std::string_view grupo) { FGrupo = grupo; }

  // Cuts the item-th group, tags included, out of the group of level `nivel` - 1 (level 0 is the document). `tagInicio`
  // may go on into the attributes, with `tagFim` naming the closing tag. A miss gives the empty text and empties this
  // level and the deeper ones. A level outside 1 to 10 raises EListError.
  std::string_view rExtrai(int nivel, std::string_view tagInicio, std::string_view tagFim = {}, int item = 1);
  // Whether rExtrai finds the group.
  bool Enter(int nivel, std::string_view tag, int item = 1) { return !rExtrai(nivel, tag, {}, item).empty(); }

  // Fields. A field that is missing, or that stands behind the element `tagParada`, reads as empty text, 0 or the
  // empty date.

  // Trimmed, not decoded.
  std::string_view rCampoEsp(std::string_view tag, std::string_view tagParada = {}) const;
  // Decoded by XmlTextDecode, whose EConvertError it passes on.
  std::string rCampoStr(std::string_view tag, std::string_view tagParada = {}) const;
  // CNPJ, or CPF when that is empty.
  std::string rCampoCNPJCPF(std::string_view tagParada = {}) const;
  // The number that its digits form: signs and separators are dropped, and what overflows reads as 0.
  int32_t rCampoInt(std::string_view tag, std::string_view tagParada = {}) const;
  // Every decimal kind, with "." or ",". What is no number reads as 0; money that does not fit raises EConvertError.
  double rCampoFloat(std::string_view tag, std::string_view tagParada = {}) const;
  Currency rCampoCurrency(std::string_view tag, std::string_view tagParada = {}) const;

  // The date and time kinds. Parts are taken by position and a UTC offset is ignored; what is no real moment raises
  // EConvertError. Any other kind raises "Tag <TAG> com conteúdo inválido. " and the value.
  DateTime rCampo(TzdlTipoCampo tipo, std::string_view tag, std::string_view tagParada = {}) const;
  DateTime rCampoDat(std::string_view tag) const { return rCampo(TzdlTipoCampo::tcDat, tag); }
  DateTime rCampoDatHor(std::string_view tag) const { return rCampo(TzdlTipoCampo::tcDatHor, tag); }
  DateTime rCampoHor(std::string_view tag) const { return rCampo(TzdlTipoCampo::tcHor, tag); }

  // The decoded value of the first attribute of that name (given with or without "="), or of the first one behind the
  // text `tag` when the group holds that.
  std::string rAtributo(std::string_view atributo, std::string_view tag = {}) const;

  // For readers that set parts of a document apart by the same rules: the offset of the "<" of the first such tag at
  // or after `from`, or npos.
  // A start tag with white space, and so perhaps attributes, behind the name.
  static size_t FindStartTagWithAttributes(std::string_view text, std::string_view name, size_t from = 0);
  // An end tag, with any white space before its ">"; `past` receives the offset just behind that.
  static size_t FindEndTag(std::string_view text, std::string_view name, size_t from, size_t& past);

  // Position of the last occurrence, counting from 1; 0 when there is none.
  static size_t PosLast(std::string_view subStr, std::string_view text);

 private:
  // How far the search for repeated groups has come at one level: `passed` closing tags end at `offset` of `parent`.
  struct Cursor {
    std::string_view parent;
    std::string tag;
    int passed = 0;
    size_t offset = 0;
  };

  std::string_view SkipGroups(int nivel, std::string_view tag, int count);

  std::shared_ptr<const std::string> FStored;
  std::string_view FGrupo;
  std::array<std::string_view, kDeepestLevel + 1> FNivel;
  std::array<Cursor, kDeepestLevel> FCursors;
  bool FSpacedTags = false;  // white space may stand in the document's tags beyond one space before each attribute
};

}  // namespace orsel
