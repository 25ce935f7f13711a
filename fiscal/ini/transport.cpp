// The carrier, the trailers and the volumes.

#include "fiscal/ini/groups.h"

namespace orsel::ini {
namespace {

constexpr IniNames kVolumeCountKeys = {"qVol", "Quantidade"};

void MapCarrier(const IniSection& s, TTransp& transp) {
  s.Code({"modFrete", "FretePorConta"}, transp.modFrete, ModalidadeFreteToStr, StrToModalidadeFrete, "0");
  s.Field("CNPJCPF", transp.Transporta.CNPJCPF);
  s.Field({"xNome", "NomeRazao"}, transp.Transporta.xNome);
  s.Field("IE", transp.Transporta.IE);
  s.Field({"xEnder", "Endereco"}, transp.Transporta.xEnder);
  s.Field({"xMun", "Cidade"}, transp.Transporta.xMun);
  s.Field("UF", transp.Transporta.UF);
  s.Field({"vServ", "ValorServico"}, transp.retTransp.vServ);
  s.Field({"vBCRet", "ValorBase"}, transp.retTransp.vBCRet);
  s.Field({"pICMSRet", "Aliquota"}, transp.retTransp.pICMSRet);
  s.Field({"vICMSRet", "Valor"}, transp.retTransp.vICMSRet);
  s.Field("CFOP", transp.retTransp.CFOP);
  s.Field({"cMunFG", "CidadeCod"}, transp.retTransp.cMunFG);
  s.Field("Placa", transp.veicTransp.placa);
  s.Field("UFPlaca", transp.veicTransp.UF);
  s.Field("RNTC", transp.veicTransp.RNTC);
  s.Field("vagao", transp.vagao);
  s.Field("balsa", transp.balsa);
}

void MapTrailer(const IniSection& s, TreboqueCollectionItem& trailer) {
  s.Field("placa", trailer.placa);
  s.Field("UF", trailer.UF);
  s.Field("RNTC", trailer.RNTC);
}

void MapSeal(const IniSection& s, TLacresCollectionItem& seal) { s.Field("nLacre", seal.nLacre); }

void MapVolume(const IniSection& s, TVolCollectionItem& vol) {
  s.StrictInteger(kVolumeCountKeys, vol.qVol);
  s.Field({"esp", "Especie"}, vol.esp);
  s.Field("marca", vol.marca);
  s.Field({"nVol", "Numeracao"}, vol.nVol);
  s.Field({"pesoL", "PesoLiquido"}, vol.pesoL);
  s.Field({"pesoB", "PesoBruto"}, vol.pesoB);
  s.List(IniNames("lacres", "Lacre").WrittenAs("Lacre"), vol.Lacres, WhileHas("nLacre"), MapSeal);
}

}  // namespace

void MapTransport(const IniSection& root, TTransp& transp) {
  MapCarrier(root.Open({"Transportador", "transp"}), transp);
  root.List("Reboque", transp.Reboque, WhileHas("placa"), MapTrailer);
  root.List({"Volume", "vol"}, transp.Vol, WhileHas(kVolumeCountKeys), MapVolume);
}

}  // namespace orsel::ini
