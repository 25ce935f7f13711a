/*
 * Builds the services around one component and gives two tasks a single call: sending a batch with
 * its receipt polling, and disabling a range of numbers. Both fill the service's inputs first and
 * then run it through RunOrReport, so the answer stays in the service object.
 */
#include "fiscal/services/web_services.h"

#include <fmt/format.h>

#include "document/code_validity.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/text.h"

namespace orsel {
namespace {

bool RunOrReport(TDFeWebService& service) {
  if (service.Executar()) return true;
  // RaiseError may come back instead of throwing, when the log handler took the error; the false
  // below covers that case.
  service.RaiseError(service.Msg());
  return false;
}

}  // namespace

TWebServices::TWebServices(TVuroNFe& owner)
    : VuroNFe(owner),
      StatusServico(owner),
      Enviar(owner, owner.NotasFiscais),
      Retorno(owner, owner.NotasFiscais),
      Recibo(owner, owner.NotasFiscais),
      Consulta(owner, owner.NotasFiscais),
      Inutilizacao(owner),
      ConsultaCadastro(owner),
      EnvEvento(owner, owner.EventoNFe),
      AdministrarCSCNFCe(owner),
      DistribuicaoDFe(owner),
      EnvioWebService(owner) {}

bool TWebServices::Envia(std::string_view lote, bool sincrono, bool zipado) {
  Enviar.Clear();
  Retorno.Clear();
  Enviar.SetLote(lote);
  Enviar.Sincrono = sincrono;
  Enviar.Zipado = zipado;
  if (!RunOrReport(Enviar)) return false;
  // A synchronous batch can still be answered with a receipt, and then it is polled like an
  // asynchronous one.
  if (sincrono && !Enviar.AwaitsPolling()) return true;

  Retorno.SetRecibo(Enviar.Recibo());
  return RunOrReport(Retorno);
}

bool TWebServices::Inutiliza(std::string_view cnpj, std::string_view justificativa, int32_t ano, int32_t modelo,
                             int32_t serie, int32_t numeroInicial, int32_t numeroFinal) {
  const std::string digits = DigitsOnly(cnpj);
  if (!IsValidCNPJ(digits)) throw EVuroNFeException(fmt::format("CNPJ: {}, inválido.", digits));

  Inutilizacao.CNPJ = digits;
  Inutilizacao.Modelo = modelo;
  Inutilizacao.Serie = serie;
  Inutilizacao.Ano = ano;
  Inutilizacao.NumeroInicial = numeroInicial;
  Inutilizacao.NumeroFinal = numeroFinal;
  // A refused justification short-circuits, so no request goes out.
  return Inutilizacao.SetJustificativa(justificativa) && RunOrReport(Inutilizacao);
}

}  // namespace orsel
