// Codes of an invoice's identification, parties, freight and additional information. The conversions follow codes.h.
#pragma once

#include <string_view>

namespace orsel {

// tpAmb
enum class TzdlTipoAmbiente { taProducao, taHomologacao };
// The underlying numbers count from 0 in declaration order, so taHomologacao is 1. They are
// positions and not codes: convert with these functions and not with a cast.
std::string_view TipoAmbienteToStr(TzdlTipoAmbiente member);
// The enum has no member for an unknown code, so only ok can tell a bad code from a good one. Pass
// it wherever mixing up the two environments would matter.
TzdlTipoAmbiente StrToTipoAmbiente(std::string_view code, bool* ok = nullptr);

// tpNF
enum class TzdlTipoNFe { tnEntrada, tnSaida };
// A std::string_view does not promise a terminating zero, so hand the result on together with its
// length and not as a bare data() pointer.
std::string_view TipoNFeToStr(TzdlTipoNFe member);
TzdlTipoNFe StrToTipoNFe(std::string_view code, bool* ok = nullptr);

// idDest
enum class TzdlDestinoOperacao { doInterna, doInterestadual, doExterior };
std::string_view DestinoOperacaoToStr(TzdlDestinoOperacao member);
TzdlDestinoOperacao StrToDestinoOperacao(std::string_view code, bool* ok = nullptr);

// tpImp
enum class TzdlTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
// The ti prefix also serves TtpIntegra and TzdlTipoIntermedio. The enums are scoped, so that is
// harmless until a using enum brings two of them into one scope; from then on no member name may
// occur in both.
std::string_view TipoImpressaoToStr(TzdlTipoImpressao member);
TzdlTipoImpressao StrToTipoImpressao(std::string_view code, bool* ok = nullptr);

// tpEmis
enum class TzdlTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
std::string_view TipoEmissaoToStr(TzdlTipoEmissao member);
TzdlTipoEmissao StrToTipoEmissao(std::string_view code, bool* ok = nullptr);

// finNFe
enum class TzdlFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
std::string_view FinalidadeNFeToStr(TzdlFinalidadeNFe member);
TzdlFinalidadeNFe StrToFinalidadeNFe(std::string_view code, bool* ok = nullptr);

// indFinal
enum class TzdlConsumidorFinal { cfNao, cfConsumidorFinal };
std::string_view ConsumidorFinalToStr(TzdlConsumidorFinal member);
TzdlConsumidorFinal StrToConsumidorFinal(std::string_view code, bool* ok = nullptr);

// indPres
enum class TzdlPresencaComprador {
  // A member inserted here shifts the numbers of those after it: pcOutros is 6 and would become 7.
  // Keep the numbers out of stored data and store the code.
  pcNao,
  pcPresencial,
  pcInternet,
  pcTeleatendimento,
  pcEntregaDomicilio,
  pcPresencialForaEstabelecimento,
  pcOutros
};
std::string_view PresencaCompradorToStr(TzdlPresencaComprador member);
TzdlPresencaComprador StrToPresencaComprador(std::string_view code, bool* ok = nullptr);

// procEmi
enum class TzdlProcessoEmissao {
  peAplicativoContribuinte,
  peAvulsaFisco,
  peAvulsaContribuinte,
  peContribuinteAplicativoFisco
};
std::string_view ProcessoEmissaoToStr(TzdlProcessoEmissao member);
TzdlProcessoEmissao StrToProcessoEmissao(std::string_view code, bool* ok = nullptr);

// mod of refECF
enum class TzdlECFModRef { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
std::string_view ECFModRefToStr(TzdlECFModRef member);
TzdlECFModRef StrToECFModRef(std::string_view code, bool* ok = nullptr);

// indIEDest
enum class TzdlindIEDest { inContribuinte, inIsento, inNaoContribuinte };
// The type is spelled with a small "ind", the functions with a capital "Ind".
std::string_view IndIEDestToStr(TzdlindIEDest member);
TzdlindIEDest StrToIndIEDest(std::string_view code, bool* ok = nullptr);

// modFrete
enum class TzdlModalidadeFrete {
  mfContaEmitente,
  mfContaDestinatario,
  mfContaTerceiros,
  mfProprioRemetente,
  mfProprioDestinatario,
  // Its number, 5, is only its place in the list and not its modFrete code.
  mfSemFrete
};
std::string_view ModalidadeFreteToStr(TzdlModalidadeFrete member);
TzdlModalidadeFrete StrToModalidadeFrete(std::string_view code, bool* ok = nullptr);

// indProc
enum class TzdlIndicadorProcesso { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros };
std::string_view IndicadorProcessoToStr(TzdlIndicadorProcesso member);
TzdlIndicadorProcesso StrToIndicadorProcesso(std::string_view code, bool* ok = nullptr);
// Gives a text to read, not the code. The functions declared here offer no way back from it, so
// keep the member or its code if the value is needed again.
std::string_view IndicadorProcessoToDescription(TzdlIndicadorProcesso member);

}  // namespace orsel
