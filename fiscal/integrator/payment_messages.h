// The requests to the state's payment validator, and its answers. TVuroIntegrador carries them.
//
// A request's Identificador is the session number, which the exchange fills in. Missing values never raise: they are
// written empty, and read as empty or 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal/integrator/integrador_resposta.h"

namespace orsel {

// For the whole process: the access key of a validator that wants the sale total with a decimal comma.
inline std::string ChaveAcessoValidadorVirgula;

struct PaymentRequest {
  int32_t Identificador = 0;
  std::string ChaveAcessoValidador;
};

struct TEnviarPagamento : PaymentRequest {
  static constexpr std::string_view kMethod = "EnviarPagamento";

  std::string ChaveRequisicao;
  std::string Estabelecimento;
  std::string SerialPOS;
  std::string CNPJ;
  double IcmsBase = 0;
  double ValorTotalVenda = 0;
  bool HabilitarMultiplosPagamentos = false;
  bool HabilitarControleAntiFraude = false;
  std::string CodigoMoeda;
  bool EmitirCupomNFCE = false;
  std::string OrigemPagamento;

  void Clear() { *this = {}; }
  std::string AsXMLString() const;
  // Reads flat XML with one element for each field, not the envelope that AsXMLString gives.
  void SetAsXMLString(std::string_view xml);
};

struct TStatusPagamento : PaymentRequest {
  static constexpr std::string_view kMethod = "EnviarStatusPagamento";

  std::string CodigoAutorizacao;
  std::string Bin;
  std::string DonoCartao;
  std::string DataExpiracao;
  std::string InstituicaoFinanceira;
  int32_t Parcelas = 0;
  std::string CodigoPagamento;
  double ValorPagamento = 0;
  int32_t IDFila = 0;
  std::string Tipo;
  int32_t UltimosQuatroDigitos = 0;

  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

struct TRespostaFiscal : PaymentRequest {
  static constexpr std::string_view kMethod = "RespostaFiscal";

  int32_t IDFila = 0;
  std::string ChaveAcesso;
  std::string Nsu;
  std::string NumerodeAprovacao;
  std::string Bandeira;
  std::string Adquirente;
  std::string CNPJ;
  std::string ImpressaoFiscal;
  std::string NumeroDocumento;

  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

struct TVerificarStatusValidador : PaymentRequest {
  static constexpr std::string_view kMethod = "VerificarStatusValidador";

  int32_t IDFila = 0;
  std::string CNPJ;

  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

template <class Answer>
class PaymentAnswer {
 public:
  TIntegradorResposta IntegradorResposta;

  // The reply. Setting it fills the fields.
  const std::string& XML() const { return FXML; }
  void SetXML(std::string_view xml);
  const std::string& AsXMLString() const { return FXML; }
  void SetAsXMLString(std::string_view xml) { SetXML(xml); }

  // Empties the fields; the reply's text stays.
  void Clear();

 private:
  std::string FXML;
};

struct TRespostaPagamento : PaymentAnswer<TRespostaPagamento> {
  int32_t IDPagamento = 0;
  std::string Mensagem;
  std::string StatusPagamento;
  std::string Retorno;
};

struct TRespostaStatusPagamento : PaymentAnswer<TRespostaStatusPagamento> {
  std::string Retorno;
};

struct TRespostaVerificarStatusValidador : PaymentAnswer<TRespostaVerificarStatusValidador> {
  std::string CodigoAutorizacao;
  std::string Bin;
  std::string DonoCartao;
  std::string DataExpiracao;
  std::string InstituicaoFinanceira;
  int32_t Parcelas = 0;
  int32_t UltimosQuatroDigitos = 0;
  std::string CodigoPagamento;
  double ValorPagamento = 0;
  int32_t IDFila = 0;
  std::string Tipo;
  std::string Retorno;
};

struct TRetornoRespostaFiscal : PaymentAnswer<TRetornoRespostaFiscal> {
  std::string IdRespostaFiscal;
};

}  // namespace orsel
