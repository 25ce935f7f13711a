// The tax authority's services, their schemas, and the codes that their messages carry. The conversions follow codes.h.
#pragma once

#include <string_view>

namespace orsel {

enum class TSchemaNFe {
  schErro,
  schNfe,
  schcancNFe,
  schInutNFe,
  schEnvCCe,
  schEnvEventoCancNFe,
  schEnvConfRecebto,
  schEnvEPEC,
  schconsReciNFe,
  schconsSitNFe,
  schconsStatServ,
  schconsCad,
  schenvEvento,
  schconsNFeDest,
  schdownloadNFe,
  schretEnviNFe,
  schadmCscNFCe,
  schdistDFeInt,
  scheventoEPEC
};
// The name without "sch". Its letter case may differ from that of the published file.
std::string_view SchemaNFeToStr(TSchemaNFe member);

enum class TLayOut {
  LayNfeRecepcao,
  LayNfeRetRecepcao,
  LayNfeCancelamento,
  LayNfeInutilizacao,
  LayNfeConsulta,
  LayNfeStatusServico,
  LayNfeCadastro,
  LayNFeCCe,
  LayNFeEvento,
  LayNFeEventoAN,
  LayNFeConsNFeDest,
  LayNFeDownloadNFe,
  LayNfeAutorizacao,
  LayNfeRetAutorizacao,
  LayAdministrarCSCNFCe,
  LayDistDFeInt,
  LayNFCeEPEC
};
std::string_view LayOutToServiceName(TLayOut member);
// The three event layouts share "RecepcaoEvento", which reads as LayNFeEventoAN.
TLayOut ServiceNameToLayOut(std::string_view code, bool* ok = nullptr);
TSchemaNFe LayOutToSchemaNFe(TLayOut layout);

// What the component is busy with.
enum class TStatusVuroNFe {
  stIdle,
  stNFeStatusServico,
  stNFeRecepcao,
  stNFeRetRecepcao,
  stNFeConsulta,
  stNFeCancelamento,
  stNFeInutilizacao,
  stNFeRecibo,
  stNFeCadastro,
  stNFeEmail,
  stNFeCCe,
  stNFeEvento,
  stConsNFeDest,
  stDownloadNFe,
  stAdmCSCNFCe,
  stDistDFeInt,
  stEnvioWebService
};

// tpAutor of an event
enum class TzdlTipoAutor { taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros };
std::string_view TipoAutorToStr(TzdlTipoAutor member);
TzdlTipoAutor StrToTipoAutor(std::string_view code, bool* ok = nullptr);

// indOp of the NFC-e security code administration
enum class TzdlIndOperacao { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
std::string_view IndOperacaoToStr(TzdlIndOperacao member);
TzdlIndOperacao StrToIndOperacao(std::string_view code, bool* ok = nullptr);

// cSitNFe of a distributed summary
enum class TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };
std::string_view SituacaoDFeToStr(TSituacaoDFe member);
TSituacaoDFe StrToSituacaoDFe(std::string_view code, bool* ok = nullptr);

// modal of a distributed CT-e event
enum class TqevmModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
TqevmModal StrToModal(std::string_view code, bool* ok = nullptr);

// The kind of a distributed document.
enum class TSchemaDFe {
  schresNFe,
  schresEvento,
  schprocNFe,
  schprocEventoNFe,
  schresCTe,
  schprocCTe,
  schprocCTeOS,
  schprocEventoCTe,
  schresMDFe,
  schprocMDFe,
  schprocEventoMDFe,
  schresBPe,
  schprocBPe,
  schprocEventoBPe
};
// The schema's name without its version, as in "resNFe".
std::string_view SchemaDFeToStr(TSchemaDFe member);
// From the schema attribute, as in "resNFe_v1.01.xsd". Raises std::runtime_error for an unknown schema.
TSchemaDFe StrToSchemaDFe(std::string_view schema);

}  // namespace orsel
