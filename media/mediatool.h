#pragma once
// Questions about a media file, answered by the probing tool.

#include <QString>

class MediaTool {
public:
    // Cover pictures (an embedded still image) do not count as video.
    static bool hasVideoStream(const QString& path, const QString& decryptionKey = {});
    static bool hasAudioStream(const QString& path, const QString& decryptionKey = {});
};
