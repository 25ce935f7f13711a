#include "fiscal/integrator/payment_reader.h"

#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

// Some validators reply with the bare result.
std::string ResultOrWholeText(const TLeitor& in) {
  const std::string_view text = in.Arquivo();
  const bool isEnvelope = ContainsNoCase(text, "retorno") || ContainsNoCase(text, "Integrador");
  return isEnvelope ? in.rCampoStr("retorno") : std::string(text);
}

void ReadFields(const TLeitor& in, TEnviarPagamento& request) {
  request.Identificador = TextToIntOr(in.rCampoStr("identificador"), 0);
  request.ChaveAcessoValidador = in.rCampoStr("chaveAcessoValidador");
  request.ChaveRequisicao = in.rCampoStr("chaveRequisicao");
  request.Estabelecimento = in.rCampoStr("Estabelecimento");
  request.CNPJ = in.rCampoStr("CNPJ");
  request.SerialPOS = in.rCampoStr("SerialPOS");
  request.IcmsBase = in.rCampoFloat("IcmsBase");
  request.ValorTotalVenda = in.rCampoFloat("ValorTotalVenda");
}

void ReadFields(const TLeitor& in, TRespostaPagamento& answer) {
  answer.IDPagamento = in.rCampoInt("IDPagamento");
  answer.Mensagem = in.rCampoStr("Mensagem");
  answer.StatusPagamento = in.rCampoStr("StatusPagamento");
  answer.Retorno = in.rCampoStr("retorno");
}

void ReadFields(const TLeitor& in, TRespostaVerificarStatusValidador& answer) {
  answer.CodigoAutorizacao = in.rCampoStr("CodigoAutorizacao");
  answer.Bin = in.rCampoStr("Bin");
  answer.DonoCartao = in.rCampoStr("DonoCartao");
  answer.DataExpiracao = in.rCampoStr("DataExpiracao");
  answer.InstituicaoFinanceira = in.rCampoStr("InstituicaoFinanceira");
  answer.Parcelas = in.rCampoInt("Parcelas");
  answer.UltimosQuatroDigitos = in.rCampoInt("UltimosQuatroDigitos");
  answer.CodigoPagamento = in.rCampoStr("CodigoPagamento");
  answer.ValorPagamento = in.rCampoFloat("ValorPagamento");
  answer.IDFila = in.rCampoInt("idFila");
  answer.Tipo = in.rCampoStr("Tipo");
  answer.Retorno = in.rCampoStr("retorno");
}

void ReadFields(const TLeitor& in, TRespostaStatusPagamento& answer) { answer.Retorno = ResultOrWholeText(in); }
void ReadFields(const TLeitor& in, TRetornoRespostaFiscal& answer) { answer.IdRespostaFiscal = ResultOrWholeText(in); }

template <class Message>
void ReadInto(Message& message, std::string_view xml) {
  PaymentReader<Message> reader(message);
  reader.Leitor.SetArquivo(std::string(xml));
  reader.LerXml();
}

}  // namespace

template <class Message>
void PaymentReader<Message>::LerXml() {
  FTarget.Clear();
  Leitor.SetGrupo(Leitor.Arquivo());
  ReadFields(Leitor, FTarget);
  if constexpr (std::is_base_of_v<PaymentAnswer<Message>, Message>) {
    FTarget.IntegradorResposta.LerResposta(Leitor.Arquivo());
  }
}

void TEnviarPagamento::SetAsXMLString(std::string_view xml) { ReadInto(*this, xml); }

template <class Answer>
void PaymentAnswer<Answer>::SetXML(std::string_view xml) {
  FXML = xml;
  ReadInto(static_cast<Answer&>(*this), FXML);
}

template <class Answer>
void PaymentAnswer<Answer>::Clear() {
  std::string xml = std::move(FXML);
  static_cast<Answer&>(*this) = {};
  FXML = std::move(xml);
}

template class PaymentReader<TEnviarPagamento>;
template class PaymentReader<TRespostaPagamento>;
template class PaymentReader<TRespostaStatusPagamento>;
template class PaymentReader<TRespostaVerificarStatusValidador>;
template class PaymentReader<TRetornoRespostaFiscal>;

template class PaymentAnswer<TRespostaPagamento>;
template class PaymentAnswer<TRespostaStatusPagamento>;
template class PaymentAnswer<TRespostaVerificarStatusValidador>;
template class PaymentAnswer<TRetornoRespostaFiscal>;

}  // namespace orsel
