#include "fiscal/invoice_file.h"

#include <fmt/format.h>

#include "document/signature_template.h"
#include "fiscal/vuro_dfe.h"
#include "foundation/binary.h"
#include "foundation/digest.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

std::string_view SignedText(std::string_view xml) { return TextBetween(xml, "<infNFe", "</infNFe>"); }

bool HoldsProtocol(std::string_view xml) { return Contains(xml, "<protNFe"); }

// The name follows from the signed text, so that one text has one copy. False when the failure was handled.
bool KeepBeside(const TVuroDFe& component, std::string_view fileName, std::string_view xml) {
  const std::string mark = BytesToHexText(Sha1(SignedText(xml))).substr(0, 8);
  const std::string copy = fmt::format("{}-{}.xml", WithExtension(fileName, ""), mark);
  return (FileExists(copy) && HoldsProtocol(ReadXmlFile(copy))) || component.Gravar(copy, xml);
}

}  // namespace

void StoreInvoiceFile(const TVuroDFe& component, std::string fileName, std::string_view xml, InvoiceStanding standing) {
  if (FolderPart(fileName).empty()) fileName.insert(0, component.Configuracoes.Arquivos.PathSalvar());
  std::string stored;
  try {
    if (FileExists(fileName)) stored = ReadXmlFile(fileName);
  } catch (const EFileError&) {
    if (standing == InvoiceStanding::signedOnly) return;  // what cannot be read may be a proof
  }
  if (Contains(stored, "<procEventoNFe")) return;

  if (XmlHasSignature(stored) && SignedText(stored) != SignedText(xml)) {
    if (HoldsProtocol(stored) && standing != InvoiceStanding::justProcessed) {
      KeepBeside(component, fileName, xml);
      return;
    }
    if (!KeepBeside(component, fileName, stored)) return;
  } else if (HoldsProtocol(stored) && standing == InvoiceStanding::signedOnly) {
    return;
  }
  component.Gravar(fileName, xml);
}

}  // namespace orsel
