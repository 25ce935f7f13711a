/*
 * Builds the request that gives up a range of invoice numbers, and reads back a request, its
 * answer or both joined in one text. GerarXML derives the ID from the fields before it writes
 * them, and problems met on the way become alerts that turn its result to false. LerXMLFromString
 * fills the request from its reader, then gives the answer a copy of that reader, so that both
 * parse the same text.
 */
#include "document/messages/number_disabling.h"

#include <fmt/format.h>

#include <utility>

#include "document/code_validity.h"
#include "document/messages/message_parts.h"
#include "document/states.h"
#include "foundation/files.h"
#include "foundation/text.h"

namespace orsel {
namespace {

using enum TzdlTipoCampo;

// The sum of the parts that RequestId joins: 2 for the prefix, 2 state, 2 year, 14 CNPJ, 2 model,
// 3 series and 9 for each end of the range.
constexpr size_t kRequestIdLength = 43;

constexpr Field kState = kCUF.WithID("DP07");
constexpr Field kIssuer{tcStr, "DP09", "CNPJ", 14, 14, kRequired, "CNPJ(MF)"};
constexpr Field kLastNumber{tcInt, "DP13", "nNFFin", 1, 9, kRequired, "Numero final"};

// Padding the year to four digits and dropping the first two gives the same ID before and after
// GerarXML shortens it: 2024 and 24 both end as "24".
std::string RequestId(const TinutNFe& request) {
  return "ID" + IntToZeroFilled(request.cUF, 2) + IntToZeroFilled(request.ano, 4).substr(2) + DigitsOnly(request.CNPJ) +
         IntToZeroFilled(request.modelo, 2) + IntToZeroFilled(request.serie, 3) + IntToZeroFilled(request.nNFIni, 9) +
         IntToZeroFilled(request.nNFFin, 9);
}

void WriteRange(TGerador& out, const TinutNFe& request) {
  Group group(out, fmt::format(R"(infInut Id="{}")", request.ID));
  // The numbers are padded to fixed widths, so a short ID points to a CNPJ with digits missing.
  if (request.ID.size() < kRequestIdLength) out.wAlerta("DP04", "ID", "", "ID de inutilização inválido");
  out.wCampo(kTpAmb.WithID("DP05"), TipoAmbienteToStr(request.tpAmb));
  WriteServiceName(out, "DP06", "INUTILIZAR");
  out.wCampo(kState, request.cUF);
  if (!IsValidUFCode(request.cUF)) out.wAlerta(kState, kAlertInvalid);
  out.wCampo({tcInt, "DP08", "ano", 2, 2, kRequired, "Ano"}, request.ano);
  out.wCampo(kIssuer, DigitsOnly(request.CNPJ));
  if (!IsValidCNPJ(request.CNPJ)) out.wAlerta(kIssuer, kAlertInvalid);
  out.wCampo({tcInt, "DP10", "mod", 2, 2, kRequired, "Modelo"}, request.modelo);
  out.wCampo({tcInt, "DP11", "serie", 1, 3, kRequired, "Série do Documento Fiscal"}, request.serie);
  out.wCampo({tcInt, "DP12", "nNFIni", 1, 9, kRequired, "Numero inicial"}, request.nNFIni);
  out.wCampo(kLastNumber, request.nNFFin);
  // Equal ends pass, since a range may hold a single number: 7 to 7.
  if (request.nNFFin < request.nNFIni) out.wAlerta(kLastNumber, "O numero final não pode ser menor que o inicial");
  out.wCampo({tcStr, "DP14", "xJust", 15, 255, kRequired, "Justificativa"}, request.xJust);
}

// The fields that a request and its answer name alike.
template <class Message>
void ReadRange(const TLeitor& leitor, Message& message) {
  message.cUF = leitor.rCampoInt("cUF");
  message.ano = leitor.rCampoInt("ano");
  message.CNPJ = leitor.rCampoStr("CNPJ");
  message.nNFIni = leitor.rCampoInt("nNFIni");
  message.nNFFin = leitor.rCampoInt("nNFFin");
}

// An element that is not found leaves its fields as they were.
void ReadRequest(TLeitor& leitor, TinutNFe& request) {
  if (leitor.Enter(1, "inutNFe")) request.Versao = leitor.rAtributo("versao");
  if (leitor.Enter(1, "infInut")) {
    request.ID = leitor.rAtributo("Id");
    request.tpAmb = StrToTipoAmbiente(leitor.rCampoStr("tpAmb"));
    ReadRange(leitor, request);
    request.modelo = leitor.rCampoInt("mod");
    request.serie = leitor.rCampoInt("serie");
    request.xJust = leitor.rCampoStr("xJust");
  }
  if (leitor.Enter(1, "Signature")) request.signature.ReadFrom(leitor);
}

}  // namespace

bool TinutNFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  ID = RequestId(*this);
  // Must come before WriteRange, whose year field takes exactly two digits. 2024 becomes 24, and a
  // second call leaves 24 alone.
  if (ano > 2000) ano -= 2000;
  Group root(Gerador, VersionedTag("inutNFe", Versao));
  WriteRange(Gerador, *this);
  if (!signature.URI.empty()) signature.AppendTo(Gerador);
  return Gerador.ListaDeAlertas.empty();
}

std::string TinutNFe::ObterNomeArquivo() const { return DigitsOnly(ID) + "-ped-inu.xml"; }

// The file is read before ReadOrFalse is entered, so a file error reaches the caller while
// malformed content only gives false.
bool TinutNFe::LerXML(std::string_view caminhoArquivo) { return LerXMLFromString(ReadXmlFile(caminhoArquivo)); }

bool TinutNFe::LerXMLFromString(std::string_view xml) {
  return ReadOrFalse([&] {
    Leitor.SetArquivo(std::string(xml));
    ReadRequest(Leitor, *this);

    TRetInutNFe answer{.Leitor = Leitor};
    const bool found = answer.LerXml();
    if (ID.empty()) {
      ID = answer.Id;
      tpAmb = answer.tpAmb;
    }
    // The move replaces the whole struct, so the version that RetInutNFe already held is carried
    // over first and outlives the one just parsed.
    answer.versao = RetInutNFe.versao;
    RetInutNFe = std::move(answer);
    return found;
  });
}

bool TRetInutNFe::LerXml() {
  return ReadOrFalse([this] {
    if (Leitor.Enter(1, "inutNFe")) Id = Leitor.rAtributo("Id");
    if (!Leitor.Enter(1, "retInutNFe") && !Leitor.Enter(1, "infInut")) return false;
    versao = Leitor.rAtributo("versao");
    ReadStatus(Leitor, *this);
    ReadRange(Leitor, *this);
    Modelo = Leitor.rCampoInt("mod");
    Serie = Leitor.rCampoInt("serie");
    dhRecbto = Leitor.rCampoDatHor("dhRecbto");
    nProt = Leitor.rCampoStr("nProt");
    // Comes last because entering infInut changes the group that later reads look in.
    if (Leitor.Enter(1, "infInut")) xJust = Leitor.rCampoStr("xJust");
    return true;
  });
}

}  // namespace orsel
