#pragma once

#include "document/messages/batch_receipt.h"
#include "document/messages/consultation.h"
#include "fiscal/services/invoice_service.h"

namespace orsel {

// Sends the component's invoices as one batch, signing those that are not signed yet. True when the answer is a receipt
// to be polled (103, which a synchronous batch may get too), or a protocol that authorises or denies the invoice; that
// invoice then is an nfeProc, and is saved. A synchronous rejection changes no invoice, and a protocol of an invoice
// that is not in the batch confirms none: Msg then lists those that are not confirmed, as the polled result does.
class TNFeRecepcao final : public TNFeBatchService {
 public:
  TNFeRecepcao(TVuroNFe& owner, TNotasFiscais& notasFiscais);

  void Clear() override;

  std::string Lote() const;  // trimmed
  void SetLote(std::string_view value) { FLote = value; }
  bool Sincrono = false;
  bool Zipado = false;

  const std::string& Recibo() const { return FRecibo; }
  // These two come with an asynchronous answer only.
  DateTime dhRecbto() const { return FReceiptAnswer.infRec.dhRecbto; }
  int32_t TMed() const { return FReceiptAnswer.infRec.tMed; }
  // The batch was accepted, and its result is yet to be fetched.
  bool AwaitsPolling() const;

 private:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SetIntegratorParams(TVuroIntegrador& integrador) override;
  bool TratarResposta() override;
  std::string ResultLogText() const override;
  std::string FilePrefix() override;

  bool KnowsSynchronousMode() const;
  bool ReadReceipt(std::string answer);
  bool ReadSynchronousResult(std::string_view answer);
  void ApplyProtocol(NotaFiscal& invoice) const;

  std::string FLote;
  std::string FRecibo;
  TretEnvNFe FReceiptAnswer;
  TRetConsSitNFe FSynchronousAnswer;
};

}  // namespace orsel
