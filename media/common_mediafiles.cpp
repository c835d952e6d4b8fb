/*
 * For an existing file the video stream decides first, so one with picture and sound is video and
 * not audio; a missing path falls back to its suffix.
 */
#include "media/common_mediafiles.h"

#include "core/common_files.h"
#include "media/mediatool.h"

#include <QFileInfo>

namespace Common {

bool isVideoFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return isVideoFileBySuffix(path);
    return MediaTool::hasVideoStream(path);
}

bool isAudioFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return isAudioFileBySuffix(path);
    return !MediaTool::hasVideoStream(path) && MediaTool::hasAudioStream(path);
}

} // namespace Common
