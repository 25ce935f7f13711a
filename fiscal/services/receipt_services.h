// Fetching the result of a batch by its receipt number.
#pragma once

#include "document/messages/batch_receipt.h"
#include "fiscal/services/invoice_service.h"

namespace orsel {

class TNFeReceiptQuery : public TNFeBatchService {
 public:
  void Clear() override;

  void SetRecibo(std::string_view value) { FRecibo = value; }

  int32_t cMsg() const { return FNFeRetorno.cMsg; }
  const std::string& xMsg() const { return FNFeRetorno.xMsg; }
  // The last answer, with its protocols.
  const TRetConsReciDFe& NFeRetorno() const { return FNFeRetorno; }

 protected:
  using TNFeBatchService::TNFeBatchService;

  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SetIntegratorParams(TVuroIntegrador& integrador) override;
  std::string ResultLogText() const override;

  void ReadAnswer();

  std::string FRecibo;

 private:
  TRetConsReciDFe FNFeRetorno{"NFe"};
};

// Polls while the batch is in process, as the WebServices settings allow, and then gives each invoice its protocol.
// True when at least one invoice is confirmed; Msg lists the others. When a protocol cannot be applied or stored, the
// rest are treated all the same, and the first failure is raised afterwards. A settled invoice that the answer refuses
// (a duplicate) keeps its protocol, and is listed with the refusal.
class TNFeRetRecepcao final : public TNFeReceiptQuery {
 public:
  TNFeRetRecepcao(TVuroNFe& owner, TNotasFiscais& notasFiscais);

  bool Executar() override;
  // Also empties the protocol fields that the last answer gave to the invoices, unless that settled them.
  void Clear() override;

  std::string Recibo() const;  // trimmed
  // After a processed batch these two, and cStat, are those of its first protocol.
  std::string Protocolo;
  std::string ChaveNFe;

 private:
  bool TratarResposta() override;
  void FinishService() override;
  std::string ResultLogText() const override;
  std::string FilePrefix() override;

  void Poll();
  bool ApplyReceiptResult();
  void ApplyProtocol(const TProtDFeCollectionItem& protocol, Refusals& refusals) const;
};

// One query that leaves the invoices alone: true for a processed batch (104).
class TNFeRecibo final : public TNFeReceiptQuery {
 public:
  TNFeRecibo(TVuroNFe& owner, TNotasFiscais& notasFiscais);

  void Clear() override;

  const std::string& Recibo() const { return FRecibo; }

 private:
  bool TratarResposta() override;
};

}  // namespace orsel
