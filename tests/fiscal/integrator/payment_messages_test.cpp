/*
 * Checks the payment messages in both directions. Requests are filled in, turned into XML and
 * passed to a Python parser, whose one-line summary shows the parameters and their order
 * independently of the component's own reader. Replies go the other way, from XML text into
 * fields, with each read expected to discard what the previous one left. The setting that selects
 * a decimal comma is global, so the test that changes it has to restore it.
 */
#include "fiscal/integrator/payment_messages.h"

#include "fiscal/integrator/payment_writer.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using testing::HasSubstr;

// Prints the identifier, the method, the constructor parameters in brackets and then the others,
// in document order. A missing element makes the script fail instead of printing a partial line.
constexpr char kOutline[] = R"python(
import sys, xml.etree.ElementTree as tree
root = tree.fromstring(sys.stdin.read())
method = root.find("Componente[@Nome='VFP-e']/Metodo")
def pairs(path): return " ".join(p.findtext("Nome") + "=" + p.findtext("Valor") for p in method.findall(path))
print(root.findtext("Identificador/Valor"), method.get("Nome"), f"({pairs('Construtor/Parametros/Parametro')})",
      pairs("Parametros/Parametro"), end="")
)python";

// The message as a real XML parser sees it.
std::string Outline(const std::string& xml) {
  const test::CommandResult result = test::RunCommand({test::kPython, "-c", kOutline}, xml);
  // Appending the error stream puts a Python traceback into the failed comparison, where it can be
  // read.
  return result.output + result.errors;
}

// The fields are given by position, so these cases also depend on the order in which the structs
// declare them.
TEST(PaymentMessages, EachRequestHasItsParametersInOrder) {
  const PaymentRequest header{7, "K"};
  EXPECT_EQ(
      Outline(TEnviarPagamento{header, "req", "Açaí <1>", "pos", "112", 1.005, 10.5, true, false, "BRL", true, "Mesa"}
                  .AsXMLString()),
      "7 EnviarPagamento (chaveAcessoValidador=K) ChaveRequisicao=req Estabelecimento=Acai <1> SerialPos=pos "
      "Cnpj=112 IcmsBase=1.01 ValorTotalVenda=10.50 HabilitarMultiplosPagamentos=true "
      "HabilitarControleAntiFraude=false CodigoMoeda=BRL EmitirCupomNFCE=true OrigemPagamento=Mesa");
  EXPECT_EQ(
      Outline(TStatusPagamento{header, "aut", "bin", "Ana", "12/30", "Banco", 3, "cod", 20, 9, "1", 42}.AsXMLString()),
      "7 EnviarStatusPagamento (chaveAcessoValidador=K) CodigoAutorizacao=aut Bin=bin DonoCartao=Ana "
      "DataExpiracao=12/30 InstituicaoFinanceira=Banco Parcelas=3 CodigoPagamento=cod ValorPagamento=20.00 "
      "idFila=9 Tipo=1 UltimosQuatroDigitos=42");
  EXPECT_EQ(
      Outline(TRespostaFiscal{header, 9, "chave", "nsu", "apr", "band", "adq", "112", "a\r\nb", "15"}.AsXMLString()),
      "7 RespostaFiscal (chaveAcessoValidador=K) idFila=9 ChaveAcesso=chave Nsu=nsu NumerodeAprovacao=apr "
      "Bandeira=band Adquirente=adq CNPJ=112 ImpressaoFiscal=a;b NumeroDocumento=15");
  EXPECT_EQ(Outline(TVerificarStatusValidador{header, 9, ""}.AsXMLString()),
            "7 VerificarStatusValidador (chaveAcessoValidador=K) idFila=9 cnpj=");
}

TEST(PaymentMessages, OnlyTheNamedValidatorGetsADecimalComma) {
  TEnviarPagamento payment{.ValorTotalVenda = 10.5};
  EXPECT_THAT(payment.AsXMLString(), HasSubstr(">10.50<"));
  // Naming a validator is not enough; the comma appears once the payment carries the same key. The
  // comma form also drops the padding zero: 10,5 against 10.50.
  ChaveAcessoValidadorVirgula = "K";
  EXPECT_THAT(payment.AsXMLString(), HasSubstr(">10.50<"));
  payment.ChaveAcessoValidador = "K";
  EXPECT_THAT(payment.AsXMLString(), HasSubstr(">10,5<"));
  // The setting is global and would otherwise leak into later tests.
  ChaveAcessoValidadorVirgula.clear();
}

TEST(PaymentMessages, AMissingValueIsAnAlert) {
  TVerificarStatusValidador request{{7, "K"}, 9, ""};
  TVerificarStatusValidadorW writer(request);
  // The empty CNPJ is still written as an element, but generation reports it by returning false.
  // The writer reads the request when it generates, so the value set afterwards takes effect, and
  // the second run replaces the first output.
  EXPECT_FALSE(writer.GerarXml());
  request.CNPJ = "112";
  EXPECT_TRUE(writer.GerarXml());
  EXPECT_EQ(writer.Gerador.ArquivoFormatoXML, request.AsXMLString());
}

TEST(PaymentMessages, ReadingStartsFromAClearedMessage) {
  TRespostaVerificarStatusValidador status;
  // Element names match whatever their case, and the amount is read with a decimal comma.
  status.SetXML(
      "<Integrador><IntegradorResposta><Codigo>AP</Codigo></IntegradorResposta><Resposta><bin>4111</bin>"
      "<Parcelas>3</Parcelas><ValorPagamento>10,5</ValorPagamento><IdFila>9</IdFila></Resposta></Integrador>");
  EXPECT_EQ(
      std::tie(status.Bin, status.Parcelas, status.ValorPagamento, status.IDFila, status.IntegradorResposta.Codigo),
      std::tuple("4111", 3, 10.5, 9, "AP"));
  status.SetXML("<Tipo>1</Tipo>");
  EXPECT_EQ(std::tie(status.Bin, status.Tipo, status.IntegradorResposta.Codigo, status.XML()),
            std::tuple("", "1", "", "<Tipo>1</Tipo>"));

  TRetornoRespostaFiscal fiscal;
  // A reply may be bare text without any element. The last one has no value and must clear the 6
  // read before it.
  const char* replies[][2] = {{"12345", "12345"}, {"<RETORNO>6</RETORNO>", "6"}, {"<Integrador/>", ""}};
  for (const auto& [reply, expected] : replies) {
    fiscal.SetXML(reply);
    EXPECT_EQ(fiscal.IdRespostaFiscal, expected);
  }

  // The currency is absent from the XML, so it has to end up empty and not keep BRL.
  TEnviarPagamento payment{.CodigoMoeda = "BRL"};
  payment.SetAsXMLString("<p><identificador>7</identificador><serialPos>pos</serialPos><IcmsBase>1.5</IcmsBase></p>");
  EXPECT_EQ(std::tie(payment.Identificador, payment.SerialPOS, payment.IcmsBase, payment.CodigoMoeda),
            std::tuple(7, "pos", 1.5, ""));
}

}  // namespace
}  // namespace orsel
