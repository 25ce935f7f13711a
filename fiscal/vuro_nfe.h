// The NF-e component: the one object through which invoices (model 55) and consumer invoices (model 65) are signed,
// sent, consulted, cancelled, stored and printed.
//
// The operations towards the authority return true or fail through GerarException: they raise EVuroDFeException, or
// return false when the log handler marked the error handled. The answers stay readable in WebServices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/messages/event_batch.h"
#include "document/messages/number_disabling.h"
#include "fiscal/configuration_nfe.h"
#include "fiscal/nfe_exception.h"
#include "fiscal/notas_fiscais.h"
#include "fiscal/services/web_services.h"
#include "fiscal/vuro_dfe.h"

namespace orsel {

class TVuroDFeDANFeReport;

// The correction letters that EnviarCartaCorrecao sends.
struct TCartaCorrecao {
  TEventoNFe CCe;
};

struct SendOptions {
  bool Imprimir = false;  // print the confirmed invoices, when a DANFE is linked
  bool Sincrono = false;
  bool Zipado = false;
};

// What the QR code of an NFC-e is made from.
struct QrCodeData {
  int32_t cUF = 0;
  TzdlTipoAmbiente tpAmb = TzdlTipoAmbiente::taHomologacao;
  std::string chNFe;
  std::string cDest;  // the recipient's document, if any
  DateTime dhEmi;
  Currency vNF;
  Currency vICMS;
  std::string digVal;
  double Versao = 4;  // of the layout

  static QrCodeData Of(const TNFe& nfe);
};

class TVuroNFe : public TVuroDFe {
 public:
  TVuroNFe();
  ~TVuroNFe() override;

  // Towards the authority

  // Signs, validates and sends the loaded invoices, 50 at most, as one batch, and waits for its result.
  bool Enviar(std::string_view lote, SendOptions options = {});
  bool Enviar(int32_t lote, SendOptions options = {}) { return Enviar(std::to_string(lote), options); }
  // A key empties the collection and is consulted; without one, every loaded invoice is.
  bool Consultar(std::string_view chave = {});
  // Consults and cancels every loaded invoice. Fails unless the authority registers each event.
  bool Cancelamento(std::string_view justificativa, int32_t lote = 0);
  bool EnviarCartaCorrecao(int32_t lote);
  // Sends EventoNFe, 20 events at most, completing them from the loaded invoices. True means that the batch was
  // processed: each event's own result is in its RetInfEvento.
  bool EnviarEvento(int32_t lote);
  bool Inutilizar(std::string_view cnpj, std::string_view justificativa, int32_t ano, int32_t serie,
                  int32_t numeroInicial, int32_t numeroFinal);
  bool DistribuicaoDFe(int32_t cUFAutor, std::string_view cnpjCpf, std::string_view ultNSU, std::string_view nsu,
                       std::string_view chNFe = {});
  bool DistribuicaoDFePorUltNSU(int32_t cUFAutor, std::string_view cnpjCpf, std::string_view ultNSU);
  bool DistribuicaoDFePorNSU(int32_t cUFAutor, std::string_view cnpjCpf, std::string_view nsu);
  bool DistribuicaoDFePorChaveNFe(int32_t cUFAutor, std::string_view cnpjCpf, std::string_view chNFe);
  bool AdministrarCSC(std::string_view raizCNPJ, TzdlIndOperacao indOp, int32_t idCSC, std::string_view codigoCSC);

  // Printing and mailing

  // Not owned. The link runs both ways, and ends when either side is destroyed.
  TVuroDFeDANFeReport* DANFE() const { return FDANFE; }
  void SetDANFE(TVuroDFeDANFeReport* danfe);
  // Raises EVuroNFeException when none is linked.
  TVuroDFeDANFeReport& RequireDANFE() const;

  void ImprimirEvento();
  void ImprimirEventoPDF();
  void ImprimirInutilizacao();
  void ImprimirInutilizacaoPDF();

  void EnviarEmail(const EmailRequest& email) override;
  // Attaches the PDF that the DANFE makes of the event.
  void EnviarEmailEvento(EmailRequest email);

  // Rules of the model

  // Denied invoices (110, 301 to 303) count as confirmed: they have a protocol, and their number is spent.
  static bool CstatConfirmada(int32_t cStat);
  static bool CstatProcessado(int32_t cStat) { return CstatConfirmada(cStat); }
  static bool CstatCancelada(int32_t cStat);
  // Whether batches go to the authorisation service, rather than to the older reception service.
  static bool EhAutorizacao(TzdlVersaoDF versao, TzdlModeloDF modelo, int32_t cUF);
  static TSchemaNFe IdentificaSchema(std::string_view xml);
  static TzdlVersaoQrCode AjustarVersaoQRCode(TzdlVersaoQrCode versaoQrCode, TzdlVersaoDF versaoDF);
  // The 36 digits that a DANFE issued in contingency shows.
  static std::string GerarChaveContingencia(const TNFe& nfe);

  // Addresses and schemas

  std::string GetNomeModeloDFe() const override;

  using TVuroDFe::LerServicoDeParams;
  using TVuroDFe::LerVersaoDeParams;
  // By the configured model, environment, layout version and state; see ServingAuthority.
  ServiceAddress LerServicoDeParams(TLayOut layout);
  // As "4.00", and always the configured state's.
  std::string LerVersaoDeParams(TLayOut layout);
  // `uf`, or the contingency authority ("SVC-AN", "SVC-RS") that the configured form of emission puts in its place.
  std::string ServingAuthority(std::string_view uf) const;
  // The full name of the schema file; empty when the folder has none that fits.
  std::string GerarNomeArqSchema(TLayOut layout, double versaoServico);

  std::string GetURLConsultaNFCe(int32_t cUF, TzdlTipoAmbiente ambiente, double versao);
  // The whole text of the QR code.
  std::string GetURLQRCode(const QrCodeData& data);

  // What the component is doing; a change raises OnStatusChange.
  TStatusVuroNFe Status() const { return FStatus; }
  void SetStatus(TStatusVuroNFe status);

  TConfiguracoesNFe& Configuracoes = static_cast<TConfiguracoesNFe&>(TVuroDFe::Configuracoes);
  TNotasFiscais NotasFiscais{*this};
  TCartaCorrecao CartaCorrecao;
  TEventoNFe EventoNFe;
  TinutNFe InutNFe;
  TWebServices WebServices{*this};  // last: its services refer to the members above

 private:
  std::string SchemaNameOfService(std::string_view nomeServico) const override;

  TVuroDFeDANFeReport* FDANFE = nullptr;
  TStatusVuroNFe FStatus = TStatusVuroNFe::stIdle;
};

}  // namespace orsel
