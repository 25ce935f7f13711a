#include "fiscal/integrator/payment_writer.h"

#include "fiscal/integrator/envelope.h"
#include "foundation/encoding.h"
#include "foundation/numbers.h"

namespace orsel {
namespace {

using enum TzdlTipoCampo;

// The validator is particular about the letter case of each name.

void WriteParameters(TParametro& out, const TEnviarPagamento& request) {
  out.GerarParametro("ChaveRequisicao", request.ChaveRequisicao);
  out.GerarParametro("Estabelecimento", request.Estabelecimento);
  out.GerarParametro("SerialPos", request.SerialPOS);
  out.GerarParametro("Cnpj", request.CNPJ);
  out.GerarParametro("IcmsBase", request.IcmsBase, tcDe2);
  if (!ChaveAcessoValidadorVirgula.empty() && request.ChaveAcessoValidador == ChaveAcessoValidadorVirgula) {
    out.GerarParametro("ValorTotalVenda", FloatToTextWithSeparator(request.ValorTotalVenda, ','));
  } else {
    out.GerarParametro("ValorTotalVenda", request.ValorTotalVenda, tcDe2);
  }
  out.GerarParametro("HabilitarMultiplosPagamentos", request.HabilitarMultiplosPagamentos, tcBoolStr);
  out.GerarParametro("HabilitarControleAntiFraude", request.HabilitarControleAntiFraude, tcBoolStr);
  out.GerarParametro("CodigoMoeda", request.CodigoMoeda);
  out.GerarParametro("EmitirCupomNFCE", request.EmitirCupomNFCE, tcBoolStr);
  out.GerarParametro("OrigemPagamento", request.OrigemPagamento);
}

void WriteParameters(TParametro& out, const TStatusPagamento& request) {
  out.GerarParametro("CodigoAutorizacao", request.CodigoAutorizacao);
  out.GerarParametro("Bin", request.Bin);
  out.GerarParametro("DonoCartao", request.DonoCartao);
  out.GerarParametro("DataExpiracao", request.DataExpiracao);
  out.GerarParametro("InstituicaoFinanceira", request.InstituicaoFinanceira);
  out.GerarParametro("Parcelas", request.Parcelas, tcInt);
  out.GerarParametro("CodigoPagamento", request.CodigoPagamento);
  out.GerarParametro("ValorPagamento", request.ValorPagamento, tcDe2);
  out.GerarParametro("idFila", request.IDFila, tcInt);
  out.GerarParametro("Tipo", request.Tipo);
  out.GerarParametro("UltimosQuatroDigitos", request.UltimosQuatroDigitos, tcInt);
}

void WriteParameters(TParametro& out, const TRespostaFiscal& request) {
  out.GerarParametro("idFila", request.IDFila, tcInt);
  out.GerarParametro("ChaveAcesso", request.ChaveAcesso);
  out.GerarParametro("Nsu", request.Nsu);
  out.GerarParametro("NumerodeAprovacao", request.NumerodeAprovacao);
  out.GerarParametro("Bandeira", request.Bandeira);
  out.GerarParametro("Adquirente", request.Adquirente);
  out.GerarParametro("CNPJ", request.CNPJ);
  out.GerarParametro("ImpressaoFiscal", request.ImpressaoFiscal);
  out.GerarParametro("NumeroDocumento", request.NumeroDocumento);
}

void WriteParameters(TParametro& out, const TVerificarStatusValidador& request) {
  out.GerarParametro("idFila", request.IDFila, tcInt);
  out.GerarParametro("cnpj", request.CNPJ);
}

template <class Request>
std::string MessageOf(const Request& request) {
  PaymentWriter<Request> writer(request);
  writer.GerarXml();
  return NativeViaAnsi(writer.Gerador.ArquivoFormatoXML);
}

}  // namespace

template <class Request>
bool PaymentWriter<Request>::GerarXml() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ListaDeAlertas.clear();

  TMetodo metodo(Gerador);
  metodo.AdicionarParametros = false;
  metodo.GerarMetodo(FRequest.Identificador, "VFP-e", Request::kMethod);
  TConstrutor(Gerador).GerarConstructor("chaveAcessoValidador", FRequest.ChaveAcessoValidador);
  {
    const Group parametros(Gerador, "Parametros");
    TParametro parametro(Gerador);
    WriteParameters(parametro, FRequest);
  }
  metodo.FinalizarMetodo();
  return Gerador.ListaDeAlertas.empty();
}

template class PaymentWriter<TEnviarPagamento>;
template class PaymentWriter<TStatusPagamento>;
template class PaymentWriter<TRespostaFiscal>;
template class PaymentWriter<TVerificarStatusValidador>;

std::string TEnviarPagamento::AsXMLString() const { return MessageOf(*this); }
std::string TStatusPagamento::AsXMLString() const { return MessageOf(*this); }
std::string TRespostaFiscal::AsXMLString() const { return MessageOf(*this); }
std::string TVerificarStatusValidador::AsXMLString() const { return MessageOf(*this); }

}  // namespace orsel
