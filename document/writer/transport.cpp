// The group transp.
#include "document/code_validity.h"
#include "document/writer/fields.h"
#include "document/writer/groups.h"

namespace orsel::writer {
namespace {

// Plate, state and RNTC are the same for the towing vehicle and for a trailer. WriteVeicTransp
// uses these ids, and WriteReboque replaces them with X23 to X25, so a change here affects both
// groups.
constexpr Field kPlaca{tcStr, "X19", "placa", 6, 7, kRequired, "Placa do Veículo"};
constexpr Field kVehicleUF{tcStr, "X20", "UF", 2, 2, kRequired, kDescUF};
constexpr Field kRNTC{tcStr, "X21", "RNTC", 1, 20, kOptional, "Registro Nacional de Transportador de Carga (ANTT)"};

// Writes the carrier. Its fields are optional, so the group appears only if at least one of them
// is filled.
void WriteTransporta(const Context& context, const TTransporta& carrier) {
  constexpr Field kIE{tcStr, "X07", "IE", 2, 14, kOptional, kDescIE};
  if (!AnyFilled(carrier.CNPJCPF, carrier.xNome, carrier.IE, carrier.xEnder, carrier.xMun, carrier.UF)) return;
  TGerador& out = context.out;
  Group group(out, "transporta", "X03");
  // One value holds either a CNPJ or a CPF, and the two ids belong to the two possible elements.
  // The call is skipped for a blank value, because a carrier may be given by name alone.
  if (AnyFilled(carrier.CNPJCPF)) out.wCampoCNPJCPF("X04", "X05", carrier.CNPJCPF);
  out.wCampo({tcStr, "X06", "xNome", 1, 60, kOptional, kDescName}, carrier.xNome);
  // The word for an exempt carrier has to be written as it is. DigitsOnly in the other branch
  // would reduce "ISENTO" to an empty text.
  if (Trim(carrier.IE) == kExempt) {
    out.wCampo(kIE, carrier.IE);
  } else {
    // The field gets the digits only, but the check receives the number as entered along with the
    // state, because each state has its own rules. It is skipped when ValidarInscricoes is off or
    // the number is empty.
    WriteChecked(out, kIE, DigitsOnly(carrier.IE),
                 !context.opcoes.ValidarInscricoes || carrier.IE.empty() || IsValidIE(carrier.IE, carrier.UF));
  }
  out.wCampo({tcStr, "X08", "xEnder", 1, 60, kOptional, "Endereço Completo"}, carrier.xEnder);
  out.wCampo({tcStr, "X09", "xMun", 1, 60, kOptional, "Nome do Município"}, carrier.xMun);
  if (AnyFilled(carrier.UF)) WriteSigla(out, {tcStr, "X10", "UF", 1, 2, kOptional, kDescUF}, carrier.UF);
}

void WriteRetTransp(const Context& context, const TretTransp& ret) {
  // A CFOP alone is enough to open the group, and then the amounts are written as required even if
  // they are zero.
  if (!AnyPositive(ret.vServ, ret.vBCRet, ret.pICMSRet, ret.vICMSRet, ret.cMunFG) && !AnyFilled(ret.CFOP)) return;
  TGerador& out = context.out;
  Group group(out, "retTransp", "X11");
  out.wCampo(Amount("X12", "vServ", kRequired, kDescVServ), ret.vServ);
  out.wCampo(Amount("X13", "vBCRet", kRequired, "BC da Retenção do ICMS"), ret.vBCRet);
  context.WriteShortRate(Rate("X14", "pICMSRet", kRequired, "Alíquota da Retenção"), ret.pICMSRet);
  out.wCampo(Amount("X15", "vICMSRet", kRequired, "Valor do ICMS Retido"), ret.vICMSRet);
  out.wCampo({tcEsp, "X16", "CFOP", 4, 4, kRequired, "CFOP"}, DigitsOnly(ret.CFOP));
  WriteMunicipalityCode(out, {tcStr, "X17", "cMunFG", 7, 7, kRequired, kDescMunFG}, ret.cMunFG);
}

void WriteVeicTransp(TGerador& out, const TveicTransp& vehicle) {
  // Plate and state are required once the group exists, so filling only the RNTC also brings those
  // two into play.
  if (!AnyFilled(vehicle.placa, vehicle.UF, vehicle.RNTC)) return;
  Group group(out, "veicTransp", "X18");
  out.wCampo(kPlaca, vehicle.placa);
  WriteSigla(out, kVehicleUF, vehicle.UF);
  out.wCampo(kRNTC, vehicle.RNTC);
}

void WriteReboque(TGerador& out, const TreboqueCollection& trailers) {
  // The limit of 5 is tested ahead of the loop and does not cut the list short: a sixth trailer is
  // written too.
  CheckOccurrences(out, trailers.Count(), {"X22", "reboque", 5, "Reboque"});
  for (const TreboqueCollectionItem& trailer : trailers) {
    Group group(out, "reboque", "X22");
    out.wCampo(kPlaca.WithID("X23"), trailer.placa);
    WriteSigla(out, kVehicleUF.WithID("X24"), trailer.UF);
    out.wCampo(kRNTC.WithID("X25"), trailer.RNTC);
  }
}

// Seals belong to a volume: WriteVol calls this while vol is open, so each lacres is nested in the
// volume it closes.
void WriteLacres(TGerador& out, const TLacresCollection& seals) {
  for (const TLacresCollectionItem& seal : seals) {
    Group group(out, "lacres", "X33");
    out.wCampo({tcStr, "X34", "nLacre", 1, 60, kRequired, "Número dos Lacres"}, seal.nLacre);
  }
}

void WriteVol(TGerador& out, const TVolCollection& volumes) {
  for (const TVolCollectionItem& vol : volumes) {
    Group group(out, "vol", "X26");
    out.wCampo({tcInt, "X27", "qVol", 1, 15, kRequired, "Quantidade de volumes transportados"}, vol.qVol);
    out.wCampo({tcStr, "X28", "esp", 1, 60, kOptional, "Espécie dos volumes transportados"}, vol.esp);
    out.wCampo({tcStr, "X29", "marca", 1, 60, kOptional, "Marca dos volumes transportados"}, vol.marca);
    out.wCampo({tcStr, "X30", "nVol", 1, 60, kOptional, "Numeração dos volumes transportados"}, vol.nVol);
    // Weights have three decimals, so kilograms are given down to the gram.
    out.wCampo({tcDe3, "X31", "pesoL", 1, 15, kOptional, "Peso Líquido (em kg)"}, vol.pesoL);
    out.wCampo({tcDe3, "X32", "pesoB", 1, 15, kOptional, "Peso Bruto (em kg)"}, vol.pesoB);
    WriteLacres(out, vol.Lacres);
  }
}

}  // namespace

// Writes the group transp. It is there even without a carrier or a vehicle, because modFrete is
// required; the helpers then leave out what is not filled. The order of the calls is the order of
// the elements.
void WriteTransp(const Context& context, const TTransp& transp) {
  TGerador& out = context.out;
  Group group(out, "transp", "X01");
  out.wCampo({tcStr, "X02", "modFrete", 1, 1, kRequired, "Modalidade do Frete"}, ModalidadeFreteToStr(transp.modFrete));
  WriteTransporta(context, transp.Transporta);
  WriteRetTransp(context, transp.retTransp);
  WriteVeicTransp(out, transp.veicTransp);
  WriteReboque(out, transp.Reboque);
  // Wagon and barge stand directly in transp without a group of their own, and they have to come
  // after the trailers and before the volumes.
  out.wCampo({tcStr, "X25a", "vagao", 1, 20, kOptional, "Identificação do vagão"}, transp.vagao);
  out.wCampo({tcStr, "X25b", "balsa", 1, 20, kOptional, "Identificação da balsa"}, transp.balsa);
  WriteVol(out, transp.Vol);
}

}  // namespace orsel::writer
