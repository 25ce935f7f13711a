// The edge of the library: arguments coming in, results going out, and the failure styles that stop every exception.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "api/library_state.h"
#include "api/orsel_nfe.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "platform/floating_point.h"

namespace orsel::api {

// Arguments. A null pointer is an empty text, and what does not convert raises EConvertError.

std::string Text(const char* argument);
// Read as an XML file is: ANSI when its declaration names ISO-8859-1 or Windows-1252 and no UTF-8 byte-order mark comes
// first; otherwise UTF-8 when the bytes are valid UTF-8, and ANSI when they are not.
std::string XmlText(const char* argument);
int32_t Integer(const char* argument);
DateTime Date(const char* argument);
inline Currency Money(double argument) { return Currency::FromDouble(argument); }

// Results. Each replaces the previous one of its width.

OrselText WideResult(std::string_view text);
const char* AnsiResult(std::string_view text);

// XML as results carry it: one ANSI character for each byte of its UTF-8.
std::string XmlField(std::string_view xml);
std::string Record(std::initializer_list<std::string_view> fields);

// Failure styles

// The result of `action`, or of `recover(message)` when that raises.
template <class Action, class Recover>
std::invoke_result_t<Action> Attempt(Action action, Recover recover) noexcept {
  const StandardFloatingPoint floatingPoint;
  try {
    try {
      return action();
    } catch (const std::exception& failure) {
      return recover(std::string(failure.what()));
    }
  } catch (...) {
    return {};  // not even the message could be kept: memory has run out
  }
}

// False and the last error. An action that returns nothing is true when it ends.
template <class Action>
OrselBool OrLastError(Action action) noexcept {
  return Attempt(
      [&] {
        if constexpr (std::is_void_v<std::invoke_result_t<Action>>) {
          action();
          return true;
        } else {
          return action();
        }
      },
      [](const std::string& message) {
        State().lastError = message;
        return false;
      });
}

// The action's text, or the message between `before` and `after`.
template <class Action>
OrselText OrMessage(Action action, const char* before = "", const char* after = "") noexcept {
  return Attempt([&] { return WideResult(action()); },
                 [&](const std::string& message) { return WideResult(before + message + after); });
}

// The action's result, or an empty text and the last error.
template <class Action>
OrselText OrEmptyText(Action action) noexcept {
  return Attempt(action, [](const std::string& message) {
    State().lastError = message;
    return WideResult({});
  });
}

// Hands the current invoice's model to `edit`; a failure becomes the last error.
template <class Edit>
OrselBool EditInvoice(Edit edit) noexcept {
  return OrLastError([&] { return edit(State().CurrentInvoice().NFe); });
}

}  // namespace orsel::api
