// What TGerador needs to know to write one element: the layout's rules for it, and the value.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "document/codes/codes.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"

namespace orsel {

// A required field is written even when it is empty. An optional one is left out when it is empty or rounds to zero.
enum class Occurrence { optional, required };
inline constexpr Occurrence kOptional = Occurrence::optional;
inline constexpr Occurrence kRequired = Occurrence::required;
constexpr Occurrence RequiredIf(bool condition) { return condition ? kRequired : kOptional; }

// One row of a layout, written in place or declared once as a constant:
//
//   out.wCampo({tcStr, "B04", "natOp", 1, 60, kRequired, "Descrição da Natureza da Operação"}, ide.natOp);
//   out.wCampo(kVBC.WithID("Q07"), pis.vBC);
//
// It only views its texts. ID and Descricao appear in alerts alone.
struct Field {
  TzdlTipoCampo Tipo;
  std::string_view ID;
  std::string_view TAG;
  int min;  // in characters, before escaping and without a decimal separator; numbers are zero-padded to it
  int max;
  Occurrence ocorrencias;
  std::string_view Descricao = {};
  bool ParseTextoXML = true;       // false when the value is XML already
  std::string_view Atributo = {};  // as it is to stand in the start tag
  bool escaped = false;            // unfiltered, but with "&", "<" and ">" as entities
  bool secret = false;             // alerts do not quote the value

  // Copies that differ in one respect.
  template <class T>
  constexpr Field With(T Field::*member, T value) const {
    Field result = *this;
    result.*member = value;
    return result;
  }
  constexpr Field WithID(std::string_view id) const { return With(&Field::ID, id); }
  constexpr Field Named(std::string_view tag) const { return With(&Field::TAG, tag); }
  constexpr Field Described(std::string_view description) const { return With(&Field::Descricao, description); }
  constexpr Field Occurring(Occurrence occurrence) const { return With(&Field::ocorrencias, occurrence); }
  constexpr Field Optional() const { return Occurring(kOptional); }
  constexpr Field Unfiltered() const { return With(&Field::ParseTextoXML, false); }
  constexpr Field OnlyEscaped() const { return Unfiltered().With(&Field::escaped, true); }
  constexpr Field Secret() const { return With(&Field::secret, true); }
};

// A field's value, for the length of one call: text is viewed, not copied. Text and numbers serve any textual or
// numeric kind; the date kinds need a DateTime and tcBoolStr a bool.
struct FieldValue {
  FieldValue(std::string_view text) : held(text) {}
  FieldValue(const std::string& text) : held(std::string_view(text)) {}
  FieldValue(const char* text) : held(std::string_view(text)) {}
  FieldValue(std::integral auto number) : held(static_cast<int64_t>(number)) {}
  FieldValue(Currency number) : held(number) {}
  FieldValue(double number) : held(number) {}
  FieldValue(DateTime moment) : held(moment) {}
  FieldValue(bool flag) : held(flag) {}

  std::variant<std::string_view, int64_t, Currency, double, DateTime, bool> held;
};

}  // namespace orsel
