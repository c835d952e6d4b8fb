/*
 * Turns byte counts and speeds into the texts and bar values of the transfer rows; the functions
 * keep no state.
 */
#include "Frames/transfer/transferfigures.h"

#include "core/common_format.h"

#include <QCoreApplication>
#include <QTime>

namespace TransferFigures {

namespace {
constexpr qint64 kSecondsPerDay = 86400;
}

QString sizeText(qint64 finished, qint64 total)
{
    return QStringLiteral("%1/%2").arg(Common::formatFileSize(finished), Common::formatFileSize(total));
}

QString speedText(qint64 speed)
{
    return QStringLiteral("%1/s").arg(Common::formatFileSize(speed));
}

QString remainingText(qint64 speed, qint64 finished, qint64 total)
{
    if (speed <= 0)
        return QStringLiteral("--");
    const qint64 seconds = (total - finished) / speed;
    // QTime wraps at midnight, so a full day must be caught here: 86399 seconds still gives
    // "23:59:59", 86400 would read "00:00:00".
    if (seconds >= kSecondsPerDay)
        return QCoreApplication::translate("TransferFigures", "More than one day");
    // If finished has run past total the difference is negative and is shown as zero.
    return QTime(0, 0).addSecs(int(qMax<qint64>(seconds, 0))).toString(QStringLiteral("hh:mm:ss"));
}

QString progressLine(qint64 speed, qint64 finished, qint64 total)
{
    return sizeText(finished, total) + QLatin1Char(' ') + speedText(speed) + QLatin1Char(' ')
           + remainingText(speed, finished, total);
}

int progressValue(qint64 finished, qint64 total, int maximum)
{
    if (total <= 0)
        return 0;
    // For 50 of 200 and a maximum of 100 this gives 25; 2 of 3 gives 66, not 67.
    return int(float(maximum) * (float(finished) / float(total)));
}

} // namespace TransferFigures
