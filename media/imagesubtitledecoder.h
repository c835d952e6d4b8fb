#pragma once
// Decodes the pictures of an image subtitle file (VobSub, PGS) with the FFmpeg libraries into
// JPEG files named "<start ms> ++ <duration ms> ++ <index among same starts>.jpg".

#include <QString>

class ImageSubtitleDecoder
{
public:
    // False when the file cannot be opened, has no subtitle stream with a decoder or gives no
    // picture. A picture
    // whose end is only known from the next packet is renamed once that packet arrives; a last
    // one keeps the all-ones duration.
    static bool decode(const QString& path, const QString& folder);
    // The picture file name of one picture.
    static QString pictureName(int startMs, quint32 durationMs, int index);
};
