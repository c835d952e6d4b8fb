/*
 * Formats times with a layout chosen by the total, not the time shown, so a label keeps its form
 * throughout playback: 75 of 600 seconds gives "01:15".
 */
#include "player/playerutil.h"

#include <QRegularExpression>
#include <QTime>

QString PlayerUtil::formatTime(int seconds, int total)
{
    const QTime time = QTime(0, 0).addSecs(seconds);
    if (total >= 3600)
        return time.toString(QStringLiteral("h:mm:ss"));
    if (total < 60)
        return time.toString(QStringLiteral("0:ss"));
    return time.toString(QStringLiteral("mm:ss"));
}

bool PlayerUtil::isValidUrl(const QString& text)
{
    // Static, so the pattern is built once.
    static const QRegularExpression scheme(QStringLiteral("^[a-z]{2,}://"),
                                           QRegularExpression::CaseInsensitiveOption);
    return scheme.match(text).hasMatch();
}
