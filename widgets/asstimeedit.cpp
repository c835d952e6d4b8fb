/*
 * Supplies the ASS notation to the signed time editor it derives from: how a magnitude in
 * milliseconds becomes text and is read back, and how many digits the parts have. The static
 * conversions work on a QTime and so end below 24 hours; the overrides keep the hours apart from
 * the rest to go beyond a day.
 */
#include "widgets/asstimeedit.h"

#include <QLocale>

#include <climits>

namespace {

constexpr qint64 millisecondsPerHour = 3600000;

const QRegularExpression& timePattern()
{
    static const QRegularExpression time(QStringLiteral("(\\d+):(\\d+):(\\d+).(\\d+)"));
    return time;
}

} // namespace

AssTimeEdit::AssTimeEdit(QWidget* parent) : SignedTimeEdit(parent)
{
    // Called here and not left to the base constructor, where virtual calls would not yet reach
    // this class's overrides.
    reset();
}

AssTimeEdit::~AssTimeEdit() = default;

// "1:02:03.45" gives 1 h 2 min 3 s 450 ms, while a single digit as in "1:02:03.5" counts as 5
// hundredths, 50 ms. Numbers outside a QTime's range, such as hour 25, give an invalid time.
QTime AssTimeEdit::stringToTime(const QString& text)
{
    const QRegularExpressionMatch match = timePattern().match(text);
    if (!match.hasMatch())
        return QTime(0, 0);
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt() * 10);
}

QString AssTimeEdit::timeToString(const QTime& time)
{
    if (!time.isValid())
        return QString();
    // Cutting the last of three digits drops the thousandth: 3.456 s shows as 3.45.
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss.zzz")).chopped(1);
}

void AssTimeEdit::magnitudeSet(qint64 milliseconds)
{
    // 100 hours need 3 digits. The limit is the one textForMagnitude uses, so the width fits the
    // text shown.
    const qint64 hours = qMin(milliseconds, qint64(INT_MAX)) / millisecondsPerHour;
    m_hourDigits = int(QString::number(hours).size());
}

// Hours past a day too, up to the largest value, INT_MAX ms (596:31:23.64).
QString AssTimeEdit::textForMagnitude(qint64 milliseconds) const
{
    const qint64 shown = qMin(milliseconds, qint64(INT_MAX));
    // A time below an hour has the single hour digit "0", which mid(1) removes to make room for
    // the real hours. 90061230 ms is 25 hours and 61230 ms: "0:01:01.23" loses its 0 and the
    // result is "25:01:01.23".
    const QTime withinHour = QTime::fromMSecsSinceStartOfDay(int(shown % millisecondsPerHour));
    // ":mm:ss.zz" after the hours
    return QString::number(shown / millisecondsPerHour) + timeToString(withinHour).mid(1);
}

// As stringToTime, with hours past a day; a text past the largest value reads as it.
int AssTimeEdit::magnitudeOfText(const QString& text) const
{
    const QRegularExpressionMatch match = timePattern().match(text);
    if (!match.hasMatch())
        return 0;
    // The hours go along as text because a QTime cannot hold more than 23.
    return magnitudeOf(match.captured(1), QTime(0, match.captured(2).toInt(),
                                                match.captured(3).toInt(),
                                                match.captured(4).toInt() * 10));
}

int AssTimeEdit::hourDigits() const
{
    return m_hourDigits;
}

int AssTimeEdit::fractionDigits() const
{
    return 2;
}

QChar AssTimeEdit::fractionSeparator() const
{
    return QLatin1Char('.');
}

// Looser than the text shown: the separator may be a comma or absent and the fraction has up to
// three digits, but the hours stop at 23.
const QRegularExpression& AssTimeEdit::pastePattern() const
{
    static const QRegularExpression pattern(QStringLiteral(
        "([0-9]|0[0-9]|1[0-9]|2[0-3]):[0-5]{0,1}[0-9]:[0-5]{0,1}[0-9][.,]{0,1}[0-9]{0,3}"));
    return pattern;
}
