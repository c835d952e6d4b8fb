#pragma once
// Subtitle-file tests that look into the file, beside the suffix tests of core/common_files.

#include <QString>

namespace Common {

// A known subtitle suffix, or a ".csv" file whose text opens with a subtitle header row.
bool isSubtitleFile(const QString& path);
// VobSub and PGS, as the parsers detect the format.
bool isImageSubtitleFile(const QString& path);

} // namespace Common
