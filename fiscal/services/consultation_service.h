#pragma once

#include "document/messages/consultation.h"
#include "fiscal/services/invoice_service.h"

namespace orsel {

// Asks for the situation of one invoice: true when it is authorised, denied or cancelled. A loaded invoice with that
// key takes the status and the protocol; when it is signed it also becomes an nfeProc, and is saved.
class TNFeConsulta final : public TNFeInvoiceService {
 public:
  TNFeConsulta(TVuroNFe& owner, TNotasFiscais& notasFiscais);

  void Clear() override;

  const std::string& NFeChave() const { return FNFeChave; }
  // Keeps the digits. Raises EVuroNFeException for an invalid key.
  void SetNFeChave(std::string_view value);

  // Of the cancellation when there is one, else of the authorisation.
  const std::string& Protocolo() const { return FProtocolo; }
  DateTime DhRecbto() const { return FDhRecbto; }
  const std::string& XMotivo() const { return xMotivo(); }
  // The loaded invoice and its events in one NFeDFe document; empty without either.
  const std::string& RetNFeDFe() const { return FRetNFeDFe; }
  const TProcNFe& protNFe() const { return FAnswer.protNFe; }
  const TRetCancNFe& retCancNFe() const { return FAnswer.retCancNFe; }
  const TRetEventoNFeCollection& procEventoNFe() const { return FEvents; }

 private:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SetIntegratorParams(TVuroIntegrador& integrador) override;
  bool TratarResposta() override;
  std::string ResultLogText() const override;
  std::string SoapUFElement() const override;
  std::string FilePrefix() override { return FNFeChave; }

  void ChooseProtocol();
  bool UpdateInvoice(NotaFiscal& invoice) const;
  void RecordCancellation(TProcNFe& record) const;
  std::string ComposeWithEvents(const NotaFiscal& invoice) const;
  void SaveDocuments(NotaFiscal& invoice) const;

  std::string FNFeChave;
  std::string FProtocolo;
  DateTime FDhRecbto;
  std::string FRetNFeDFe;
  TRetConsSitNFe FAnswer;
  TRetEventoNFeCollection FEvents;
};

}  // namespace orsel
