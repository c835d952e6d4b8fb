/*
 * Shows a time as text whose hours field widens with the value. SignedTimeEdit::setValue first
 * calls magnitudeSet, which fixes m_hourDigits, then textForMagnitude, which writes hours of that
 * width; typing and stepping find their fields by it. Minutes, seconds and milliseconds go through
 * QTime, while hours are handled apart because a QTime ends before 24 hours.
 */
#include "widgets/subtitletimeedit.h"

#include <QLocale>
#include <QWheelEvent>

#include <climits>

namespace {

constexpr qint64 millisecondsPerHour = 3600000;

struct Field {
    int start;
    int digits;
    int maximum;
};

// The field that the cursor position belongs to; a separator belongs to the field before it.
Field fieldAt(int position, int hourDigits)
{
    // The hours stop at what their digits can show or at 596, the whole hours in INT_MAX ms: two
    // digits reach 99, three reach 596.
    if (position <= hourDigits) {
        qint64 limit = 1;
        for (int digit = 0; digit < hourDigits; ++digit)
            limit *= 10;
        return {0, hourDigits, int(qMin(limit - 1, INT_MAX / millisecondsPerHour))};
    }
    // With two hour digits, positions 3 to 5 are minutes, 6 to 8 seconds, and later ones
    // milliseconds.
    if (position <= hourDigits + 3)
        return {hourDigits + 1, 2, 59};
    if (position <= hourDigits + 6)
        return {hourDigits + 4, 2, 59};
    return {hourDigits + 7, 3, 999};
}

const QRegularExpression& timePattern()
{
    // Not anchored, so a time is found inside a longer text. The last group is a whole number:
    // ",5" is 5 ms.
    static const QRegularExpression time(QStringLiteral("(\\d+):(\\d+):(\\d+),(\\d+)"));
    return time;
}

} // namespace

SubtitleTimeEdit::SubtitleTimeEdit(QWidget* parent) : SignedTimeEdit(parent)
{
    // Called here and not in the base constructor, where the virtual calls would not yet reach
    // this class.
    reset();
}

SubtitleTimeEdit::~SubtitleTimeEdit() = default;

QTime SubtitleTimeEdit::stringToTime(const QString& text)
{
    const QRegularExpressionMatch match = timePattern().match(text);
    if (!match.hasMatch())
        return QTime(0, 0);
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt());
}

QString SubtitleTimeEdit::timeToString(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return QLocale::c().toString(time, QStringLiteral("hh:mm:ss,zzz"));
}

void SubtitleTimeEdit::increaseAtCursor(int step)
{
    if (isReadOnly())
        return;
    const int position = cursorPosition();
    const Field field = fieldAt(position, m_hourDigits);
    QString edited = shapedText();
    const int number = edited.midRef(field.start, field.digits).toInt() + step;
    // Stepping 59 minutes up leaves 59, and the hours stay as they are.
    const int clamped = qBound(0, number, field.maximum);
    // Padded to the field's width, so the separators keep their places.
    edited.replace(field.start, field.digits,
                   QStringLiteral("%1").arg(clamped, field.digits, 10, QLatin1Char('0')));
    setText(edited);
    setCursorPosition(position);
}

void SubtitleTimeEdit::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // One event is one step, however large its delta; the horizontal delta counts only when the
    // vertical one is zero.
    increaseAtCursor((delta.y() != 0 ? delta.y() : delta.x()) > 0 ? 1 : -1);
    SignedTimeEdit::wheelEvent(event);
}

void SubtitleTimeEdit::magnitudeSet(qint64 milliseconds)
{
    // Limited just as in textForMagnitude, so that the width and the text agree: 360000000 ms are
    // 100 hours and need three digits.
    const qint64 hours = qMin(milliseconds, qint64(INT_MAX)) / millisecondsPerHour;
    m_hourDigits = qMax(2, int(QString::number(hours).size()));
}

QString SubtitleTimeEdit::textForMagnitude(qint64 milliseconds) const
{
    const qint64 shown = qMin(milliseconds, qint64(INT_MAX));
    // 90061001 ms are 25 hours and 61001 ms: "25" is joined to ":01:01,001", what is left of
    // "00:01:01,001" without its hours.
    const QTime withinHour = QTime::fromMSecsSinceStartOfDay(int(shown % millisecondsPerHour));
    // ":mm:ss,zzz" after the hours
    return QStringLiteral("%1").arg(shown / millisecondsPerHour, 2, 10, QLatin1Char('0'))
           + timeToString(withinHour).mid(2);
}

// As stringToTime, with hours past a day.
int SubtitleTimeEdit::magnitudeOfText(const QString& text) const
{
    const QRegularExpressionMatch match = timePattern().match(text);
    if (!match.hasMatch())
        return 0;
    // The hours are passed on as text because they may exceed a day or even an int; the QTime
    // holds only the rest. "25:00:01,500" gives 90001500.
    return magnitudeOf(match.captured(1), QTime(0, match.captured(2).toInt(),
                                                match.captured(3).toInt(),
                                                match.captured(4).toInt()));
}

int SubtitleTimeEdit::hourDigits() const
{
    return m_hourDigits;
}

int SubtitleTimeEdit::fractionDigits() const
{
    return 3;
}

QChar SubtitleTimeEdit::fractionSeparator() const
{
    return QLatin1Char(',');
}

const QRegularExpression& SubtitleTimeEdit::pastePattern() const
{
    // The fraction is optional here, but pastedMilliseconds still requires a separator and one to
    // three digits.
    static const QRegularExpression pattern(QStringLiteral(
        "(0[0-9]|1[0-9]|2[0-3]):[0-5]{0,1}[0-9]:[0-5]{0,1}[0-9][.,]{0,1}[0-9]{0,3}"));
    return pattern;
}

void SubtitleTimeEdit::stepKey(int step)
{
    increaseAtCursor(step);
}
