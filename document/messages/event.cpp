/*
 * Supplies the fixed texts of event types and the defaults of two event fields. Both text lookups
 * search one table by type: one result goes into the XML as descEvento, the other is for printing.
 * The remaining accessors replace a missing value: an empty conditions text becomes the official
 * one, and a receiving body of 0 is taken from the access key.
 */
#include "document/messages/event.h"

#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TzdlTpEvento;

// The authority's schema allows this text alone, with or without accents.
constexpr char kConditionsOfUse[] =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e"
    " pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, "
    "aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados "
    "cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

// A row with two values prints its schema text: {teEPEC, "EPEC"} has "EPEC" in both fields.
struct EventTexts {
  TzdlTpEvento member;
  std::string_view descEvento;
  std::string_view printable = descEvento;
};

// Each type has one row, because the search stops at the first match. The views refer to string
// literals, so the accessors can hand them out without tying them to the life of an event.
constexpr EventTexts kEventTexts[] = {
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC"},
    {teEPECNFe, "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroCTe, "CT-e Autorizado para NF-e"},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado"},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID"},
    {teCTeCancelado, "CT-e Cancelado"},
    {teMDFeCancelado, "MDF-e Cancelado"},
    {teMDFeCancelado2, "MDF-e Cancelado"},
    {teVistoriaSuframa, "Vistoria SUFRAMA"},
    {tePedProrrog1, "Pedido de Prorrogacao"},
    {tePedProrrog2, "Pedido de Prorrogacao"},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao"},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao"},
    {teEventoFiscoPP1, "Evento Fisco"},
    {teEventoFiscoPP2, "Evento Fisco"},
    {teEventoFiscoCPP1, "Evento Fisco"},
    {teEventoFiscoCPP2, "Evento Fisco"},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {teCTeAutorizado, "CT-e Autorizado"},
    {teMDFeAutorizado, "MDF-e Autorizado"},
    {teMDFeAutorizado2, "MDF-e Autorizado"},
    {teCancSubst, "Cancelamento por substituicao"},
};

// An unlisted type is not an error: it gets an empty schema text and a printable placeholder.
EventTexts TextsOf(TzdlTpEvento member) {
  for (const EventTexts& texts : kEventTexts) {
    if (texts.member == member) return texts;
  }
  return {member, "", "Não Definido"};
}

}  // namespace

// A text that is not empty is stored as given, without comparing it to the official wording.
void TDetEvento::SetxCondUso(std::string_view value) { FCondUso = value.empty() ? kConditionsOfUse : value; }

// The key is read as stored, so it must begin with its digits: "3524..." gives 35. A prefix that
// is no number gives 0.
int32_t TInfEvento::cOrgao() const { return FcOrgao != 0 ? FcOrgao : TextToIntOr(LeftChars(chNFe, 2), 0); }

std::string_view TInfEvento::DescEvento() const { return TextsOf(tpEvento).descEvento; }

std::string_view TInfEvento::DescricaoTipoEvento(TzdlTpEvento tipoEvento) { return TextsOf(tipoEvento).printable; }

}  // namespace orsel
