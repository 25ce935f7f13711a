// The settings' way into and out of an INI document, so that a group names each of its keys once.
//
// While writing, each operation stores the current value and returns nothing. While reading, it returns the value of
// the key, or nothing when the key is missing or its value unusable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ini_file.h"
#include "platform/bytes.h"

namespace orsel {

class TConfiguracoes;

class SettingsIni {
 public:
  // Section "DFe", or the one named by SessaoIni. When that name is empty, its keys are passed over.
  enum class Section { shared, own };
  struct Key {
    Section section;
    std::string_view name;
  };

  static SettingsIni Reading(const IniFile& ini, const TConfiguracoes& owner) { return {ini, nullptr, owner}; }
  static SettingsIni Writing(IniFile& ini, const TConfiguracoes& owner) { return {ini, &ini, owner}; }

  bool IsReading() const { return FOutput == nullptr; }

  std::optional<std::string> Value(Key key, const std::string& current);
  std::optional<int32_t> Value(Key key, int32_t current);
  std::optional<uint32_t> Value(Key key, uint32_t current);
  std::optional<bool> Value(Key key, bool current);
  // By its position; `last` is the enumeration's last member.
  template <class Enum>
  std::optional<Enum> Value(Key key, Enum current, Enum last) {
    const std::optional<uint32_t> ordinal = Value(key, static_cast<uint32_t>(current));
    if (!ordinal || *ordinal > static_cast<uint32_t>(last)) return std::nullopt;
    return static_cast<Enum>(*ordinal);
  }

  // The same for a setting without a setter.
  template <class T, class... Last>
  void Field(Key key, T& field, Last... last) {
    if (auto value = Value(key, field, last...)) field = *value;
  }

  // Secrets are written scrambled under ChaveCryptINI in Base64, and empty when there is no such key.

  // Without the key it is read as it stands.
  std::optional<std::string> SecurityCode(Key key, std::string_view current);
  // Without the key it is read as Base64, scrambled under `fallbackKey`. A missing password reads as empty.
  std::optional<std::string> Password(Key key, std::string_view current, std::string_view fallbackKey = {});
  // Binary data in Base64, enciphered when there is a key. Missing data reads as empty; data that was enciphered under
  // another key raises EVuroDFeException.
  std::optional<Bytes> Container(Key key, BytesView current);

 private:
  SettingsIni(const IniFile& input, IniFile* output, const TConfiguracoes& owner);

  std::string_view SectionName(Key key) const { return key.section == Section::shared ? "DFe" : FOwnSection; }
  std::optional<int32_t> Integer(Key key, int64_t current);
  std::string Scrambled(std::string_view secret) const;

  const IniFile& FInput;
  IniFile* FOutput;
  std::string_view FOwnSection;
  Bytes FCryptKey;
};

constexpr SettingsIni::Key SharedKey(std::string_view name) { return {SettingsIni::Section::shared, name}; }
constexpr SettingsIni::Key OwnKey(std::string_view name) { return {SettingsIni::Section::own, name}; }

}  // namespace orsel
