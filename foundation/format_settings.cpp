#include "foundation/format_settings.h"

namespace orsel {

const FormatSettings& LocaleSnapshot() {
  static const FormatSettings snapshot = ReadUserFormats();
  return snapshot;
}

FormatSettings& UserFormats() {
  static FormatSettings settings = LocaleSnapshot();
  return settings;
}

}  // namespace orsel
