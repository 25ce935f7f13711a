// The issuer, the recipient, and the other parties and places.
#include <fmt/format.h>

#include "document/code_validity.h"
#include "document/municipalities.h"
#include "document/states.h"
#include "document/writer/fields.h"
#include "document/writer/groups.h"
#include "document/xml/xml_filters.h"

namespace orsel::writer {
namespace {

// Besides being written for addresses abroad, this name stops ResolveMunicipality from looking up
// a code for it.
constexpr std::string_view kMunicipalityNameAbroad = "EXTERIOR";
// Takes the place of the recipient's own name in dest when the invoice is for the homologation
// environment.
constexpr std::string_view kHomologationName = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

constexpr Field kFone{tcStr, "D06", "fone", 6, 14, kOptional, "Telefone"};
// Required but with a minimum length of 0, so an empty registration is within the limits.
constexpr Field kIE{tcStr, "C17", "IE", 0, 14, kRequired, kDescIE};
constexpr Field kIM{tcStr, "C19", "IM", 1, 15, kOptional, "Inscrição Municipal"};
constexpr Field kEmail{tcStr, "E19", "email", 1, 60, kOptional, kDescEmail};

// The fields of a group whose IDs are a letter and consecutive numbers.
class IdSequence {
 public:
  IdSequence(char letter, int first) : FLetter(letter), FNumber(first) {}
  // Gives the current ID and then advances: a sequence started with 'C' and 6 yields C06, C07 and
  // so on. Every call uses up a number, so a field that is skipped must still take its ID.
  std::string Next() { return fmt::format("{}{:02}", FLetter, FNumber++); }

 private:
  char FLetter;
  int FNumber;
};

// The issuer's address has slightly different limits.
enum class Owner { issuer, other };

// A country code of 0 means that none was given, and it counts as Brazil; otherwise a domestic
// address without a code would be rewritten as foreign.
bool IsBrazil(int cPais) { return cPais == 0 || cPais == kBrazilCountryCode; }

// The address with the municipality and state to write for it in that country.
Address ResolveMunicipality(const Context& context, Address address, int cPais) {
  // For a foreign country all three values are replaced, even if they were filled. The address is
  // a copy, so the invoice keeps its own values.
  if (!IsBrazil(cPais)) {
    address.UF = kSiglaAbroad;
    address.xMun = kMunicipalityNameAbroad;
    address.cMun = kForeignMunicipalityCode;
  }
  // The option governs just the lookup; the replacement for foreign addresses above applies either
  // way.
  if (!context.opcoes.NormatizarMunicipios) return address;

  const std::string& folder = context.opcoes.PathArquivoMunicipios;
  // Only the missing half is looked up: a code of 0 comes from the name, or else an empty name
  // comes from the code. The values set above for a foreign address match neither branch.
  if (address.cMun == 0 && address.xMun != kMunicipalityNameAbroad) {
    address.cMun = MunicipalityCodeFromName(address.xMun, address.UF, folder);
  } else if (address.xMun.empty() && address.cMun != kForeignMunicipalityCode) {
    address.xMun = MunicipalityNameFromCode(address.UF, address.cMun, folder);
  }
  return address;
}

// Takes exactly 11 IDs, from xLgr to fone. Started at C06 it ends at C16, just before the fixed
// C17 of kIE, and started at E06 it ends just before E16a and E17. A field added here would shift
// the IDs after it and collide with those. The sequence is passed by reference because WritePlace
// goes on counting with it.
void WriteAddress(const Context& context, IdSequence& ids, const Address& address, Owner owner) {
  TGerador& out = context.out;
  const bool isIssuer = owner == Owner::issuer;
  // The issuer's country is written as Brazil, whatever its address says.
  const int cPais = isIssuer ? kBrazilCountryCode : address.cPais;
  out.wCampo({tcStr, ids.Next(), "xLgr", 2, 60, kRequired, "Logradouro"}, address.xLgr);
  out.wCampo({tcStr, ids.Next(), "nro", 1, 60, kRequired, "Número"},
             AdjustNroTag(context.opcoes.AjustarTagNro, address.nro));
  out.wCampo({tcStr, ids.Next(), "xCpl", 1, 60, kOptional, "Complemento (Endereço)"}, address.xCpl);
  out.wCampo({tcStr, ids.Next(), "xBairro", isIssuer ? 2 : 1, 60, kRequired, "Bairro"}, address.xBairro);
  WriteMunicipalityCode(out, {tcInt, ids.Next(), "cMun", 1, 7, kRequired, "Código do Município"}, address.cMun);
  out.wCampo({tcStr, ids.Next(), "xMun", 2, 60, kRequired, "Nome do Município"}, address.xMun);
  WriteSigla(out, {tcStr, ids.Next(), "UF", 2, 2, kRequired, kDescUF}, address.UF);
  out.wCampo({tcInt, ids.Next(), "CEP", 8, 8, RequiredIf(isIssuer), "CEP"}, address.CEP);
  // The field is optional, so a code of 0 or below passes as not given; other codes must be known
  // and in force.
  WriteChecked(out, {tcInt, ids.Next(), "cPais", 2, 4, kOptional, "Código do País"}, cPais,
               cPais <= 0 || CountryCodeStatus(cPais) == 1);
  out.wCampo({tcStr, ids.Next(), "xPais", isIssuer ? 1 : 2, 60, kOptional, "Nome do País"}, address.xPais);
  out.wCampo(kFone.WithID(ids.Next()), DigitsOnly(address.fone));
}

void WriteEnderEmit(const Context& context, const TenderEmit& address) {
  Group group(context.out, "enderEmit", "C05");
  IdSequence ids('C', 6);
  // Passing Brazil keeps the issuer's municipality and state from being replaced by those for
  // addresses abroad.
  WriteAddress(context, ids, ResolveMunicipality(context, address, kBrazilCountryCode), Owner::issuer);
}

void WriteEnderDest(const Context& context, const TenderDest& address) {
  Group group(context.out, "enderDest", "E05");
  IdSequence ids('E', 6);
  WriteAddress(context, ids, ResolveMunicipality(context, address, address.cPais), Owner::other);
}

// The exempt mark is kept as it is, because DigitsOnly would drop its letters. Other registrations
// lose their punctuation: 123.456.789 becomes 123456789.
std::string RegistrationText(const std::string& ie) { return ie == kExempt ? ie : DigitsOnly(ie); }

// An exempt recipient has no IE tag. An empty IE is still written before 3.00 and left out from
// then on. This reads indIEDest, so WriteDest must have settled that field first.
bool WritesRecipientIE(const Context& context, const TDest& dest) {
  if (dest.indIEDest == TzdlindIEDest::inIsento) return false;
  if (dest.IE.empty()) return context.Before(3.00);
  return !context.IsNFCe() || AnyFilled(dest.IE);
}

void WritePlace(const Context& context, std::string_view tag, char letter, const Place& place, const Address& address) {
  TGerador& out = context.out;
  // With the letter F the group takes F01, the party F02, the address F03 to F13, the email F14
  // and the IE F15.
  IdSequence ids(letter, 1);
  Group group(out, tag, ids.Next());
  // The document and the name share one number and differ by suffix, as in F02, F02a and F02b, so
  // the number is taken once and kept.
  const std::string partyId = ids.Next();
  out.wCampoCNPJCPF(partyId, partyId + "a", place.CNPJCPF, {.PreencheZeros = false});
  out.wCampo({tcStr, partyId + "b", "xNome", 2, 60, kOptional, kDescName}, place.xNome);
  WriteAddress(context, ids, address, Owner::other);
  out.wCampo(kEmail.WithID(ids.Next()), place.Email);
  out.wCampo({tcStr, ids.Next(), "IE", 2, 14, kOptional, kDescIE}, RegistrationText(place.IE));
}

}  // namespace

void WriteEmit(const Context& context, const TEmit& emit) {
  TGerador& out = context.out;
  Group group(out, "emit", "C01");
  out.wCampoCNPJCPF("C02", "C02a", emit.CNPJCPF);
  out.wCampo({tcStr, "C03", "xNome", 2, 60, kRequired, kDescName}, emit.xNome);
  out.wCampo({tcStr, "C04", "xFant", 1, 60, kOptional, "Nome de Fantasia"}, emit.xFant);
  WriteEnderEmit(context, emit.EnderEmit);
  out.wCampo(kIE, RegistrationText(emit.IE));
  out.wCampo({tcStr, "C18", "IEST", 2, 14, kOptional, "Inscrição Estadual do Substituto tributário"}, emit.IEST);
  out.wCampo(kIM, emit.IM);
  // CNAE goes out just beside a municipal registration; without an IM it is dropped even when
  // filled.
  if (!emit.IM.empty()) {
    out.wCampo({tcStr, "C20", "CNAE", 7, 7, kOptional, "Classificação Nacional de Atividades Econômicas"}, emit.CNAE);
  }
  out.wCampo({tcStr, "C21", "CRT", 1, 1, kRequired, "Código de Regime Tributário"}, CRTToStr(emit.CRT));
}

void WriteAvulsa(TGerador& out, const TAvulsa& avulsa) {
  // The same test picks the issuer in AssignAccessKey, so this group is present exactly when the
  // key carries its CNPJ.
  if (!AnyFilled(avulsa.CNPJ)) return;
  Group group(out, "avulsa", "D01");
  out.wCampo({tcStr, "D02", "CNPJ", 14, 14, kRequired, kDescCNPJ}, avulsa.CNPJ);
  out.wCampo({tcStr, "D03", "xOrgao", 1, 60, kRequired, "Orgão emitente"}, avulsa.xOrgao);
  out.wCampo({tcStr, "D04", "matr", 1, 60, kRequired, "Matrícula do agente"}, avulsa.matr);
  out.wCampo({tcStr, "D05", "xAgente", 1, 60, kRequired, "Nome do agente"}, avulsa.xAgente);
  out.wCampo(kFone, DigitsOnly(avulsa.fone));
  WriteSigla(out, {tcStr, "D07", "UF", 2, 2, kRequired, kDescUF}, avulsa.UF);
  out.wCampo({tcStr, "D08", "nDAR", 1, 60, kOptional, "Número do Documento Arrecadação de Receita"}, avulsa.nDAR);
  out.wCampo(Date("D09", "dEmi", kOptional, "Data de emissão"), avulsa.dEmi);
  out.wCampo(Amount("D10", "vDAR", kOptional, "Valor total constante no Documento de arrecadação de Receita"),
             avulsa.vDAR);
  out.wCampo({tcStr, "D11", "repEmi", 1, 60, kRequired, "Repartição Fiscal emitente"}, avulsa.repEmi);
  out.wCampo(Date("D12", "dPag", kOptional, "Data de pagamento do Documento de Arrecadação"), avulsa.dPag);
}

void WriteDest(const Context& context, TDest& dest) {
  TGerador& out = context.out;
  // The recipient's document and name are mandatory on an NF-e and optional on an NFC-e.
  const Occurrence onNFe = RequiredIf(context.IsNFe());
  Group group(out, "dest", "E01");
  // A foreign ID or a country other than Brazil selects idEstrangeiro, and then CNPJCPF is not
  // written even if it is filled. The minimum of 0 lets a foreigner without a document through.
  if (context.From(3.00) && (!dest.idEstrangeiro.empty() || !IsBrazil(dest.EnderDest.cPais))) {
    out.wCampo({tcStr, "E03a", "idEstrangeiro", 0, 20, kRequired, "Documento de Identificação do Estrangeiro"},
               dest.idEstrangeiro);
  } else {
    out.wCampoCNPJCPF("E02", "E03", dest.CNPJCPF, {.ocorrencias = onNFe});
  }
  out.wCampo({tcStr, "E04", "xNome", 2, 60, onNFe, kDescName},
             context.IsHomologation() ? kHomologationName : dest.xNome);
  // On an NFC-e the street decides whether there is an address at all.
  if (context.IsNFe() || !dest.EnderDest.xLgr.empty()) WriteEnderDest(context, dest.EnderDest);
  if (context.From(3.10)) {
    out.wCampo({tcStr, "E16a", "indIEDest", 1, 1, kRequired, "Indicador da IE do Destinatário"},
               IndIEDestToStr(dest.indIEDest));
  } else {
    // These layouts have no such tag, but WritesRecipientIE below reads the field. Setting it here
    // keeps an exempt mark from suppressing the IE, and it is the reason why dest is not const.
    dest.indIEDest = TzdlindIEDest::inContribuinte;
  }
  if (WritesRecipientIE(context, dest)) out.wCampo(kIE.WithID("E17"), RegistrationText(dest.IE));
  out.wCampo({tcStr, "E18", "ISUF", 8, 9, kOptional, "Inscrição na SUFRAMA"}, dest.ISUF);
  out.wCampo(kIM.WithID("E18a"), dest.IM);
  out.wCampo(kEmail, dest.Email);
}

void WriteRetirada(const Context& context, const TRetirada& retirada) {
  if (!AnyFilled(retirada.xLgr)) return;
  // The place is passed twice, once for the party's fields and once for the address, which may be
  // a resolved copy. The issuer's country decides whether it counts as foreign.
  WritePlace(context, "retirada", 'F', retirada,
             ResolveMunicipality(context, retirada, context.nfe.Emit.EnderEmit.cPais));
}

void WriteEntrega(const Context& context, const TEntrega& entrega) {
  if (AnyFilled(entrega.xLgr)) WritePlace(context, "entrega", 'G', entrega, entrega);
}

void WriteAutXML(TGerador& out, const TautXMLCollection& parties) {
  for (const TautXMLCollectionItem& party : parties) {
    Group group(out, "autXML", "G50");
    out.wCampoCNPJCPF("G51", "G52", party.CNPJCPF);
  }
  // An eleventh party is still written; the check runs on the full count.
  CheckOccurrences(out, parties.Count(), {"G50", "autXML", 10});
}

}  // namespace orsel::writer
