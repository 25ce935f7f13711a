/*
 * Writes fields whose values must pass a check, and raises an alert on the generator when they do
 * not. The field always goes out first, so an invalid value stays in the XML and the alert only
 * reports it. The checks on states, municipalities and access keys share one routine; the one on
 * list lengths writes no field.
 */
#include "document/writer/fields.h"

#include <fmt/format.h>

#include "document/access_key.h"
#include "document/code_validity.h"
#include "document/states.h"

namespace orsel::writer {

void WriteChecked(TGerador& out, const Field& field, const FieldValue& value, bool isValid, std::string_view alert) {
  out.wCampo(field, value);
  if (!isValid) out.wAlerta(field, alert);
}

void WriteSigla(TGerador& out, const Field& field, std::string_view sigla) {
  WriteChecked(out, field, sigla, IsValidUFSigla(sigla));
}

void WriteMunicipalityCode(TGerador& out, const Field& field, int code) {
  WriteChecked(out, field, code, IsValidMunicipalityCode(code));
}

void WriteAccessKey(TGerador& out, std::string_view id, std::string_view tag, std::string_view description,
                    std::string_view key) {
  // Only the digits of the key are written, but the check is made on the key as it was given.
  WriteChecked(out, {tcEsp, id, tag, 44, 44, kRequired, description}, DigitsOnly(key), IsValidAccessKey(key));
}

void CheckOccurrences(TGerador& out, int count, const ListLimit& limit) {
  if (count <= limit.max) return;
  out.wAlerta(limit.ID, limit.TAG, limit.Descricao,
              fmt::format("Número de ocorrências maior que o máximo permitido - Máximo {}", limit.max));
}

}  // namespace orsel::writer
