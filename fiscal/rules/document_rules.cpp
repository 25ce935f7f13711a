// The rules on the document as a whole that hold for both models.
#include <string>

#include "document/access_key.h"
#include "document/code_validity.h"
#include "document/states.h"
#include "fiscal/rules/rule_groups.h"
#include "foundation/any_of.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel::rules {
namespace {

// The check digit has a rule of its own.
bool ChaveConfereComCampos(const TNFe& nfe) {
  const TIde& ide = nfe.Ide;
  const DateTimeParts issued = ide.dEmi.Parts();
  // An invoice issued by the tax office itself carries that office's CNPJ in its key, so Avulsa
  // comes before the issuer.
  const std::string& issuer = AnyFilled(nfe.Avulsa.CNPJ) ? nfe.Avulsa.CNPJ : nfe.Emit.CNPJCPF;
  // Rebuilds the key up to its check digit. State 35, March 2024, model 55, series 1 and number
  // 123 give "35", "24", "03", the issuer in 14 digits, "55", "001" and "000000123", then the
  // emission type and the numeric code in 8 digits. A CPF has 11 digits and gets three zeros in
  // front. kZeroNumericCode stands for a code of 0 and is written as such.
  const std::string fields = IntToZeroFilled(ide.cUF, 2) + IntToZeroFilled(issued.year % 100, 2) +
                             IntToZeroFilled(issued.month, 2) + FillLeft(DigitsOnly(issuer), 14, '0') +
                             IntToZeroFilled(ide.modelo, 2) + IntToZeroFilled(ide.serie, 3) +
                             IntToZeroFilled(ide.nNF, 9) + std::string(TipoEmissaoToStr(ide.tpEmis)) +
                             IntToZeroFilled(ide.cNF == kZeroNumericCode ? 0 : ide.cNF, 8);
  // The Id may carry letters before the digits, and the key has one digit more than the fields,
  // hence a comparison of the beginning only.
  return DigitsOnly(nfe.infNFe.ID).starts_with(fields);
}

// An IBGE municipality code begins with its state's.
std::string StateDigits(int cMun) { return std::to_string(cMun).substr(0, 2); }
// 3550308 gives "35", which is the code of SP, so it lies outside every other state. The
// comparison is between numbers.
bool LiesOutside(int cMun, std::string_view uf) { return TextToIntOr(StateDigits(cMun), 0) != UFSiglaToCode(uf); }

void CheckIdentification(Pass& pass) {
  const TNFe& nfe = pass.nfe;
  const TIde& ide = nfe.Ide;
  pass.RejectIf(nfe.infNFe.Versao() < 3.10, "701-Rejeição: Versão inválida");
  pass.RejectIf(
      !ChaveConfereComCampos(nfe),
      "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes");
  // Here the municipality is compared with the state that receives the invoice; CheckParties
  // compares it with the state in the issuer's address.
  pass.RejectIf(StateDigits(nfe.Emit.EnderEmit.cMun) != std::to_string(pass.reception.cUF),
                "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
  pass.RejectIf(ide.dEmi > pass.reception.time,
                "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
  // The limit is exclusive: an invoice exactly kDateWindow old still passes.
  pass.RejectIf(pass.reception.time - ide.dEmi > kDateWindow, "228-Rejeição: Data de Emissão muito atrasada");
  pass.RejectIf(!IsValidAccessKey(nfe.infNFe.ID),
                "253-Rejeição: Digito Verificador da chave de acesso composta inválida");
  pass.RejectIf(!IsValidMunicipalityCode(ide.cMunFG),
                "270-Rejeição: Código Município do Fato Gerador: dígito inválido");
  pass.RejectIf(LiesOutside(ide.cMunFG, nfe.Emit.EnderEmit.UF),
                "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
}

void CheckEmission(Pass& pass) {
  using enum TzdlTipoEmissao;
  using enum TzdlProcessoEmissao;
  const TIde& ide = pass.nfe.Ide;
  const Reception& reception = pass.reception;
  // The three rules from here on match the invoice's emission type with the service that receives
  // it. This one rejects a contingency invoice at the normal service; the next two reject other
  // types at a contingency service.
  pass.RejectIf(IsOneOf(ide.tpEmis, teSCAN, teSVCAN, teSVCRS) && reception.emissionForm == teNormal,
                "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
  pass.RejectIf(reception.emissionForm == teSCAN && ide.tpEmis != teSCAN,
                "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN");
  // Either SVC type is accepted at either SVC service, so teSVCAN received under teSVCRS passes.
  pass.RejectIf(IsOneOf(reception.emissionForm, teSVCAN, teSVCRS) && !IsOneOf(ide.tpEmis, teSVCAN, teSVCRS),
                "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
  pass.RejectIf(ide.tpAmb != reception.environment,
                "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere "
                "do ambiente do Web Service)");
  pass.RejectIf(IsOneOf(ide.procEmi, peAvulsaFisco, peAvulsaContribuinte) && ide.tpEmis != teNormal,
                "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
  // One of the two fields is enough to fail: a reason without a date, or a date without a reason.
  pass.RejectIf(ide.tpEmis == teNormal && (!ide.xJust.empty() || !ide.dhCont.IsEmpty()),
                "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
  pass.RejectIf(IsOneOf(ide.tpEmis, teContingencia, teFSDA, teOffLine) && ide.xJust.empty(),
                "557-A Justificativa de entrada em contingência deve ser informada");
  pass.RejectIf(ide.dhCont > reception.time,
                "558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
  // An invoice without a contingency date holds a default DateTime, whose distance from the
  // reception would count as far too late; the first test leaves it out.
  pass.RejectIf(ide.dhCont > DateTime() && reception.time - ide.dhCont > kDateWindow,
                "559-Rejeição: Data de entrada em contingência muito atrasada");
}

void CheckParties(Pass& pass) {
  const TEmit& emit = pass.nfe.Emit;
  const std::string& recipient = pass.nfe.Dest.CNPJCPF;
  pass.RejectIf(!IsValidCNPJOrCPF(emit.CNPJCPF), "207-Rejeição: CNPJ do emitente inválido");
  pass.RejectIf(!IsValidMunicipalityCode(emit.EnderEmit.cMun),
                "272-Rejeição: Código Município do Emitente: dígito inválido");
  pass.RejectIf(LiesOutside(emit.EnderEmit.cMun, emit.EnderEmit.UF),
                "273-Rejeição: Código Município do Emitente: difere da UF do emitente");
  pass.RejectIf(emit.IE.empty(), "229-Rejeição: IE do emitente não informada");
  pass.RejectIf(!IsValidIE(emit.IE, emit.EnderEmit.UF), "209-Rejeição: IE do emitente inválida ");
  // Only a number as long as a CNPJ is checked here, so a recipient with a CPF or without a number
  // causes no message.
  pass.RejectIf(DigitsOnly(recipient).size() >= kCnpjDigits && !IsValidCNPJ(recipient),
                "208-Rejeição: CNPJ do destinatário inválido");
}

// Lets CheckPlace apply the same three rules to the pick-up and the delivery place, each with its
// own wording. The views point to string literals, which live as long as the program.
struct PlaceMessages {
  std::string_view notForeignCode;
  std::string_view invalidCode;
  std::string_view otherState;
};

constexpr PlaceMessages kPickUpMessages{
    "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
    "276-Rejeição: Código Município do Local de Retirada: dígito inválido",
    "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada"};
constexpr PlaceMessages kDeliveryMessages{
    "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
    "278-Rejeição: Código Município do Local de Entrega: dígito inválido",
    "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega"};

void CheckPlace(Pass& pass, const Place& place, const PlaceMessages& messages) {
  if (place.UF == kSiglaAbroad) {
    // A foreign place has one fixed code, which belongs to no state, so the rules for Brazilian
    // codes are skipped.
    pass.RejectIf(place.cMun != kForeignMunicipalityCode, messages.notForeignCode);
    return;
  }
  // Both rules ask first whether their fields are filled, so an invoice without a separate place
  // passes: its empty UF is not the one for abroad, and its empty name and UF switch the rules
  // off.
  pass.RejectIf(!place.xMun.empty() && !IsValidMunicipalityCode(place.cMun), messages.invalidCode);
  pass.RejectIf(!place.UF.empty() && place.cMun > 0 && LiesOutside(place.cMun, place.UF), messages.otherState);
}

void CheckCarrier(Pass& pass) {
  const TTransporta& carrier = pass.nfe.Transp.Transporta;
  // The carrier's number and state registration are optional and independent; each is judged only
  // when it is given.
  if (AnyFilled(carrier.CNPJCPF)) {
    const size_t digits = DigitsOnly(carrier.CNPJCPF).size();
    pass.RejectIf(digits >= kCnpjDigits && !IsValidCNPJ(carrier.CNPJCPF),
                  "542-Rejeição: CNPJ do Transportador inválido");
    pass.RejectIf(digits <= kCpfDigits && !IsValidCPF(carrier.CNPJCPF), "543-Rejeição: CPF do Transportador inválido");
  }
  if (AnyFilled(carrier.IE)) {
    pass.RejectIf(!AnyFilled(carrier.UF), "559-Rejeição: UF do Transportador não informada");
    pass.RejectIf(!IsValidIE(carrier.IE, carrier.UF), "544-Rejeição: IE do Transportador inválida");
  }
}

}  // namespace

// Messages appear in the order of these calls, which hosts may rely on, so a new group must not be
// put between them lightly.
void CheckDocument(Pass& pass) {
  CheckIdentification(pass);
  CheckEmission(pass);
  CheckParties(pass);
  CheckPlace(pass, pass.nfe.Retirada, kPickUpMessages);
  CheckPlace(pass, pass.nfe.Entrega, kDeliveryMessages);
  CheckCarrier(pass);
}

void CheckAuthorisedDownloaders(Pass& pass) {
  for (const TautXMLCollectionItem& party : pass.nfe.autXML) {
    // The number of digits decides which rule applies, so a party gets at most one message. An
    // entry without digits is judged as a CPF.
    const bool isPerson = DigitsOnly(party.CNPJCPF).size() <= kCpfDigits;
    pass.RejectIf(isPerson && !IsValidCPF(party.CNPJCPF), "325-Rejeição: CPF autorizado para download inválido");
    pass.RejectIf(!isPerson && !IsValidCNPJ(party.CNPJCPF), "323-Rejeição: CNPJ autorizado para download inválido");
  }
}

void CheckInterstateDestination(Pass& pass) {
  const TNFe& nfe = pass.nfe;
  const std::string& home = nfe.Emit.EnderEmit.UF;
  // Fuel that is consumed in another state makes the operation interstate wherever the recipient is.
  for (const TDetCollectionItem& item : nfe.Det) {
    const std::string& consumedIn = item.Prod.comb.UFcons;
    // One such item settles the matter for the whole invoice, so this leaves the function and not
    // just the loop. Before layout 4 the fuel data is not considered.
    if (pass.FromLayout4() && !consumedIn.empty() && consumedIn != home) return;
  }
  // Interstate and with the recipient in the issuer's own state, the invoice is rejected, unless
  // both have the same number, as when a company sends goods to itself.
  pass.RejectIf(nfe.Ide.idDest == TzdlDestinoOperacao::doInterestadual && nfe.Dest.EnderDest.UF == home &&
                    nfe.Dest.CNPJCPF != nfe.Emit.CNPJCPF,
                "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
}

}  // namespace orsel::rules
