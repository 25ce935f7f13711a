/*
 * Converts a whole invoice to and from INI text with a single walk over the model. The root
 * section handed to MapInvoice carries the direction, so both entry points share the same groups
 * in the same order.
 */
#include "fiscal/ini/invoice_ini.h"

#include "document/access_key.h"
#include "fiscal/ini/groups.h"
#include "fiscal/nfe_exception.h"
#include "foundation/encoding.h"
#include "foundation/ini_file.h"
#include "foundation/text.h"

namespace orsel {
namespace {

void MapInvoice(const IniSection& root, TNFe& nfe, const InvoiceIniDefaults& defaults) {
  ini::MapIdentification(root, nfe, defaults);
  ini::MapParties(root, nfe);
  ini::MapItems(root, nfe);
  ini::MapTotals(root, nfe.Total);
  ini::MapTransport(root, nfe.Transp);
  ini::MapBilling(root, nfe.Cobr);
  ini::MapPayments(root, nfe.pag);
  ini::MapClosingGroups(root, nfe);
}

}  // namespace

void ReadInvoiceIni(std::string_view fileOrText, const InvoiceIniDefaults& defaults, TNFe& nfe) {
  std::string converted;
  const IniText source(IniTextOf(fileOrText, converted));
  // Blank input is let through and read as a text without keys, which gives the defaults. Anything
  // else without a section is refused before the invoice is touched.
  if (source.empty() && !Trim(WithoutByteOrderMark(fileOrText)).empty()) {
    throw EVuroNFeException("Arquivo INI não encontrado, ou conteúdo sem nenhuma seção.");
  }
  MapInvoice(IniSection::ReadingFrom(source), nfe, defaults);
}

// The invoice is taken by value, so replacing the numeric code below does not alter the caller's.
std::string WriteInvoiceIni(TNFe nfe) {
  if (!IsValidAccessKey(nfe.infNFe.ID)) throw EVuroNFeException("NFe Inconsistente para gerar INI. Chave Inválida.");
  // Read back, a plain 0 would draw a new code and with it a new key.
  if (nfe.Ide.cNF == 0 && AccessKeyCNF(nfe.infNFe.ID) == 0) nfe.Ide.cNF = kZeroNumericCode;

  IniSection::Output output;
  // Empty defaults are enough here, because fallbacks are used only while reading.
  MapInvoice(IniSection::WritingTo(output), nfe, {});
  return std::move(output.text);
}

}  // namespace orsel
