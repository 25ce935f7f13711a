// Codes of the ICMS group and of the tax regime that selects it. The conversions follow codes.h.
#pragma once

#include <string_view>

namespace orsel {

// CRT. An empty or unknown code reads as crtRegimeNormal.
enum class TzdlCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };
std::string_view CRTToStr(TzdlCRT member);
TzdlCRT StrToCRT(std::string_view code, bool* ok = nullptr);

// orig
enum class TzdlOrigemMercadoria {
  oeNacional,
  oeEstrangeiraImportacaoDireta,
  oeEstrangeiraAdquiridaBrasil,
  oeNacionalConteudoImportacaoSuperior40,
  oeNacionalProcessosBasicos,
  oeNacionalConteudoImportacaoInferiorIgual40,
  oeEstrangeiraImportacaoDiretaSemSimilar,
  oeEstrangeiraAdquiridaBrasilSemSimilar,
  oeNacionalConteudoImportacaoSuperior70
};
std::string_view OrigemMercadoriaToStr(TzdlOrigemMercadoria member);
TzdlOrigemMercadoria StrToOrigemMercadoria(std::string_view code, bool* ok = nullptr);

// CST of ICMS
enum class TzdlCSTIcms {
  cst00,
  cst10,
  cst20,
  cst30,
  cst40,
  cst41,
  cst45,
  cst50,
  cst51,
  cst60,
  cst70,
  cst80,
  cst81,
  cst90,
  cstPart10,
  cstPart90,
  cstRep41,
  cstVazio,
  cstICMSOutraUF,
  cstICMSSN,
  cstRep60
};
// The shared and passed-on situations are written with the plain code: cstPart10 gives "10".
std::string_view CSTIcmsToStr(TzdlCSTIcms member);
// Those situations are read from "10part", "90part", "41rep" and "60rep", and cstICMSOutraUF from "91".
TzdlCSTIcms StrToCSTIcms(std::string_view code, bool* ok = nullptr);
// The code that StrToCSTIcms reads back as the same member: cstPart10 gives "10part".
std::string_view CSTIcmsToDistinctCode(TzdlCSTIcms member);
// What follows "N" in the ID of the group, which names its TXT record.
std::string_view CSTIcmsToTxtRecord(TzdlCSTIcms member);

// CSOSN
enum class TzdlCSOSNIcms {
  csosnVazio,
  csosn101,
  csosn102,
  csosn103,
  csosn201,
  csosn202,
  csosn203,
  csosn300,
  csosn400,
  csosn500,
  csosn900
};
// csosnVazio is written as "0" but read from the empty code.
std::string_view CSOSNIcmsToStr(TzdlCSOSNIcms member);
TzdlCSOSNIcms StrToCSOSNIcms(std::string_view code, bool* ok = nullptr);
// What follows "ICMSSN" in the name of the group.
std::string_view CSOSNIcmsToGroupSuffix(TzdlCSOSNIcms member);
// What follows "N" in its ID.
std::string_view CSOSNIcmsToTxtRecord(TzdlCSOSNIcms member);

// modBC
enum class TzdlDeterminacaoBaseIcms { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
std::string_view DeterminacaoBaseIcmsToStr(TzdlDeterminacaoBaseIcms member);
TzdlDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(std::string_view code, bool* ok = nullptr);

// modBCST
enum class TzdlDeterminacaoBaseIcmsST {
  dbisPrecoTabelado,
  dbisListaNegativa,
  dbisListaPositiva,
  dbisListaNeutra,
  dbisMargemValorAgregado,
  dbisPauta
};
std::string_view DeterminacaoBaseIcmsSTToStr(TzdlDeterminacaoBaseIcmsST member);
TzdlDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(std::string_view code, bool* ok = nullptr);

// motDesICMS
enum class TzdlMotivoDesoneracaoICMS {
  mdiTaxi,
  mdiDeficienteFisico,
  mdiProdutorAgropecuario,
  mdiFrotistaLocadora,
  mdiDiplomaticoConsular,
  mdiAmazoniaLivreComercio,
  mdiSuframa,
  mdiVendaOrgaosPublicos,
  mdiOutros,
  mdiDeficienteCondutor,
  mdiDeficienteNaoCondutor,
  mdiOrgaoFomento,
  mdiOlimpiadaRio2016,
  mdiSolicitadoFisco
};
std::string_view MotivoDesoneracaoICMSToStr(TzdlMotivoDesoneracaoICMS member);
TzdlMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(std::string_view code, bool* ok = nullptr);

}  // namespace orsel
