#pragma once

#include <vector>

#include "document/messages/distribution.h"
#include "fiscal/services/nfe_web_service.h"

namespace orsel {

// Fetches the documents that concern a party from the national environment, and saves them as configured. True when
// there are some (138) or none (137). A document that cannot be read is kept as it came, its docZip element saved as
// "<NSU>-docZip.xml" in the party's download folder and listed; Msg and the log name it by its NSU. One whose NSU is
// not a number of up to 15 digits is named by the SHA-1 of its element, in hexadecimal, and Msg names that file. In
// Msg and the log the reason is one line without "|", whatever the answer held.
class TDistribuicaoDFe final : public TNFeWebService {
 public:
  explicit TDistribuicaoDFe(TVuroNFe& owner);

  void Clear() override;

  int32_t cUFAutor = 0;
  std::string CNPJCPF;
  // Asks for NSU; failing that for chNFe; failing that for what follows ultNSU.
  std::string ultNSU;
  std::string NSU;
  std::string chNFe;

  // File names without a folder, saved or not: of the last document, and of all that have one.
  const std::string& NomeArq() const { return FNomeArq; }
  const std::vector<std::string>& ListaArqs() const { return FListaArqs; }
  const TRetDistDFeInt& retDistDFeInt() const { return FretDistDFeInt; }

 private:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string ResultLogText() const override;
  std::string ErrorText() const override;

  void SaveDocument(const TdocZipCollectionItem& document) const;
  void KeepUnread(const TdocZipCollectionItem& document);

  std::string FNomeArq;
  std::vector<std::string> FListaArqs;
  TRetDistDFeInt FretDistDFeInt{"NFe"};
};

}  // namespace orsel
