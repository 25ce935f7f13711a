#pragma once

#include <vector>

#include "document/messages/event_answer.h"
#include "document/messages/event_batch.h"
#include "fiscal/services/nfe_web_service.h"

namespace orsel {

// Signs and sends a batch of events, whose first one decides where it goes. True when the batch was processed (128),
// whatever became of the events: each gets its own result in RetInfEvento, and a registered one its procEventoNFe.
class TNFeEnvEvento final : public TNFeVerdictService {
 public:
  TNFeEnvEvento(TVuroNFe& owner, TEventoNFe& evento);

  // Whether the status of an event's result means that it was registered.
  static bool IsRegistered(int32_t cStat) { return cStat == 135 || cStat == 136 || cStat == 155; }

  void Clear() override;

  int32_t idLote = 0;

  const TRetEventoNFe& EventoRetorno() const { return FEventoRetorno; }

 private:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SetIntegratorParams(TVuroIntegrador& integrador) override;
  bool TratarResposta() override;
  std::string ResultLogText() const override;
  std::string FilePrefix() override { return std::to_string(idLote); }
  void SaveMessage(const std::string& fileName, std::string_view content) override;

  const TInfEvento& FirstEvent() const { return FEvento.Evento[0].InfEvento; }
  std::vector<TRetInfEvento*> MatchResults();
  void ApplyResult(TRetInfEvento& record, std::string_view signedEvent, TRetInfEvento& result) const;
  std::string ProcessedEvent(std::string_view signedEvent, std::string_view result) const;
  void SaveProof(TInfEventoCollectionItem& event, TRetInfEvento& result) const;

  TEventoNFe& FEvento;
  std::vector<std::string> FSignedEvents;
  TRetEventoNFe FEventoRetorno;
};

}  // namespace orsel
