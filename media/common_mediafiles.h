#pragma once
// Media-file tests that ask the file's streams, beside the suffix tests of core/common_files.

#include <QString>

namespace Common {

// Both ask an existing file for its streams and judge a missing one by its suffix.
bool isVideoFile(const QString& path);
// Audio and no video.
bool isAudioFile(const QString& path);

} // namespace Common
