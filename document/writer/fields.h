// The kinds of field, descriptions and checks that recur across the invoice's groups.
#pragma once

#include <string_view>

#include "document/xml/gerador.h"
#include "foundation/any_of.h"
#include "foundation/text.h"

namespace orsel::writer {

using enum TzdlTipoCampo;

constexpr Field Amount(std::string_view id, std::string_view tag, Occurrence occurrence, std::string_view description) {
  return {tcDe2, id, tag, 1, 15, occurrence, description};
}

// To be written through Context::WriteRate, which knows how many decimals the version has.
constexpr Field Rate(std::string_view id, std::string_view tag, Occurrence occurrence, std::string_view description) {
  return {tcDe4, id, tag, 1, 7, occurrence, description};
}

constexpr Field Date(std::string_view id, std::string_view tag, Occurrence occurrence, std::string_view description) {
  return {tcDat, id, tag, 10, 10, occurrence, description};
}

inline constexpr std::string_view kDescCNPJ = "CNPJ(MF)";
inline constexpr std::string_view kDescCST = "Código da situação tributária ";
inline constexpr std::string_view kDescEmail = "Endereço de Email";
inline constexpr std::string_view kDescFCP = "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
inline constexpr std::string_view kDescFCPST = "Valor do FCP retido por Substituição Tributária";
inline constexpr std::string_view kDescIE = "Inscrição Estadual";
inline constexpr std::string_view kDescItem = "Numero do item";
inline constexpr std::string_view kDescMunFG = "Código do Município FG";
inline constexpr std::string_view kDescName = "Razão Social ou Nome";
inline constexpr std::string_view kDescRefKey = "Chave de acesso das NF-e referenciadas";
inline constexpr std::string_view kDescUF = "Sigla da UF";
inline constexpr std::string_view kDescVBC = "Valor da BC do ICMS";
inline constexpr std::string_view kDescVServ =
    "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço";

// The state registration of a party that has none.
inline constexpr std::string_view kExempt = "ISENTO";

// These write the field and then alert when its value is not valid.
void WriteChecked(TGerador& out, const Field& field, const FieldValue& value, bool isValid,
                  std::string_view alert = kAlertInvalid);
void WriteSigla(TGerador& out, const Field& field, std::string_view sigla);
void WriteMunicipalityCode(TGerador& out, const Field& field, int code);
void WriteAccessKey(TGerador& out, std::string_view id, std::string_view tag, std::string_view description,
                    std::string_view key);

struct ListLimit {
  std::string_view ID;
  std::string_view TAG;
  int max;
  std::string_view Descricao = {};
};

// Alerts when a list is too long. It is written whole all the same.
void CheckOccurrences(TGerador& out, int count, const ListLimit& limit);

}  // namespace orsel::writer
