/*
 * Picks the codec family's encoder whose test encode was first to succeed.
 */
#include "media/ffmpegwork.h"

QString FFmpegWork::hardwareEncoder(int videoCodecId)
{
    for (const auto& encoder : hardwareEncoders()) {
        if (encoder.first == videoCodecId)
            return encoder.second;
    }
    return {};
}
