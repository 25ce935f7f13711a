#pragma once

#include "platform/user_formats.h"

namespace orsel {

// The user's formats as they were first read; they never change afterwards.
const FormatSettings& LocaleSnapshot();
inline FormatSettings SnapshotFormatSettings() { return LocaleSnapshot(); }

// The formats in force wherever none are given. They start as the snapshot.
FormatSettings& UserFormats();

}  // namespace orsel
