#pragma once
// Text helpers of the player: time labels and the URL test of opened names.

#include <QString>

namespace PlayerUtil {

// "h:mm:ss" for a total of an hour or more, "0:ss" under a minute, "mm:ss" otherwise.
QString formatTime(int seconds, int total);
// A scheme of two letters or more followed by "://", in any case.
bool isValidUrl(const QString& text);

} // namespace PlayerUtil
