/*
 * Moves settings between memory and an INI file with the same calls in both directions: FOutput
 * decides whether a call writes the current value or reads the stored one. Numbers, switches and
 * secrets are built on the string form of Value, which does the writing and reports a missing key.
 */
#include "fiscal/settings_ini.h"

#include <fmt/format.h>

#include "document/dfe_exception.h"
#include "fiscal/configuration.h"
#include "fiscal/password_cipher.h"
#include "foundation/binary.h"
#include "platform/code_page.h"

namespace orsel {
namespace {

std::string Unscrambled(std::string_view stored, BytesView key) {
  return FromAnsi(XorScramble(DecodeBase64(stored), key));
}

}  // namespace

SettingsIni::SettingsIni(const IniFile& input, IniFile* output, const TConfiguracoes& owner)
    : FInput(input), FOutput(output), FOwnSection(owner.SessaoIni()), FCryptKey(ToAnsi(owner.ChaveCryptINI)) {}

std::optional<std::string> SettingsIni::Value(Key key, const std::string& current) {
  const std::string_view section = SectionName(key);
  if (section.empty()) return std::nullopt;
  if (FOutput) {
    FOutput->WriteString(section, key.name, current);
    return std::nullopt;
  }
  return std::optional<std::string>(FInput.Find(section, key.name));
}

// The 64-bit parameter lets int32_t and uint32_t values alike be written without a change of sign.
std::optional<int32_t> SettingsIni::Integer(Key key, int64_t current) {
  // This call does the writing, or finds out whether the key exists; ReadInteger with a default
  // could not tell a missing key from one that holds the default.
  if (!Value(key, std::to_string(current))) return std::nullopt;
  return FInput.ReadInteger(SectionName(key), key.name, static_cast<int32_t>(current));
}

std::optional<int32_t> SettingsIni::Value(Key key, int32_t current) { return Integer(key, current); }

std::optional<uint32_t> SettingsIni::Value(Key key, uint32_t current) {
  const std::optional<int32_t> value = Integer(key, current);
  // A negative number counts as no value, since the cast would turn -1 into 4294967295.
  if (!value || *value < 0) return std::nullopt;
  return static_cast<uint32_t>(*value);
}

std::optional<bool> SettingsIni::Value(Key key, bool current) {
  const std::optional<int32_t> value = Integer(key, current ? 1 : 0);
  if (!value) return std::nullopt;
  return *value != 0;
}

std::string SettingsIni::Scrambled(std::string_view secret) const {
  return FCryptKey.empty() ? std::string() : EncodeBase64(XorScramble(ToAnsi(secret), FCryptKey));
}

std::optional<std::string> SettingsIni::SecurityCode(Key key, std::string_view current) {
  std::optional<std::string> stored = Value(key, Scrambled(current));
  if (!stored || FCryptKey.empty()) return stored;
  return Unscrambled(*stored, FCryptKey);
}

std::optional<std::string> SettingsIni::Password(Key key, std::string_view current, std::string_view fallbackKey) {
  const std::optional<std::string> stored = Value(key, Scrambled(current));
  // Nothing from Value can mean writing or a missing key. Only the second must go on, to give an
  // empty password.
  if (!IsReading()) return std::nullopt;
  return Unscrambled(stored.value_or(""), FCryptKey.empty() ? ToAnsi(fallbackKey) : FCryptKey);
}

std::optional<Bytes> SettingsIni::Container(Key key, BytesView current) {
  // Empty data is left alone, so that an absent container reads back as empty instead of failing
  // to decipher.
  const auto isEnciphered = [this](BytesView data) { return !FCryptKey.empty() && !data.empty(); };
  if (!IsReading()) {
    // Value returns nothing while writing, so no text ever reaches the Bytes result.
    return Value(key, EncodeBase64(isEnciphered(current) ? EncipherWithPassword(current, FCryptKey) : Bytes(current)));
  }
  Bytes stored = DecodeBase64(FInput.ReadString(SectionName(key), key.name));
  if (!isEnciphered(stored)) return stored;
  std::optional<Bytes> data = DecipherWithPassword(stored, FCryptKey);
  if (!data)
    throw EVuroDFeException(fmt::format("Não foi possível decifrar {} com a ChaveCryptINI informada", key.name));
  return data;
}

}  // namespace orsel
