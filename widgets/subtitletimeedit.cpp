#include "widgets/subtitletimeedit.h"

#include <QLocale>
#include <QWheelEvent>

namespace {

constexpr qint64 millisecondsPerDay = 86400000;

struct Field {
    int start;
    int digits;
    int maximum;
};

// The field that the cursor position belongs to; a separator belongs to the field before it.
Field fieldAt(int position)
{
    if (position <= 2)
        return {0, 2, 23};
    if (position <= 5)
        return {3, 2, 59};
    if (position <= 8)
        return {6, 2, 59};
    return {9, 3, 999};
}

} // namespace

SubtitleTimeEdit::SubtitleTimeEdit(QWidget* parent) : SignedTimeEdit(parent)
{
    reset();
}

SubtitleTimeEdit::~SubtitleTimeEdit() = default;

QTime SubtitleTimeEdit::stringToTime(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("(\\d+):(\\d+):(\\d+),(\\d+)"));
    const QRegularExpressionMatch match = time.match(text);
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
    const int position = cursorPosition();
    const Field field = fieldAt(position);
    QString edited = shapedText();
    const int number = edited.midRef(field.start, field.digits).toInt() + step;
    const int clamped = qBound(0, number, field.maximum);
    edited.replace(field.start, field.digits,
                   QStringLiteral("%1").arg(clamped, field.digits, 10, QLatin1Char('0')));
    setText(edited);
    setCursorPosition(position);
}

void SubtitleTimeEdit::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    increaseAtCursor((delta.y() != 0 ? delta.y() : delta.x()) > 0 ? 1 : -1);
    SignedTimeEdit::wheelEvent(event);
}

QString SubtitleTimeEdit::textForMagnitude(qint64 milliseconds) const
{
    if (milliseconds >= millisecondsPerDay)
        return QString();
    return timeToString(QTime::fromMSecsSinceStartOfDay(int(milliseconds)));
}

int SubtitleTimeEdit::magnitudeOfText(const QString& text) const
{
    return stringToTime(text).msecsSinceStartOfDay();
}

int SubtitleTimeEdit::hourDigits() const
{
    return 2;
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
    static const QRegularExpression pattern(QStringLiteral(
        "(0[0-9]|1[0-9]|2[0-3]):[0-5]{0,1}[0-9]:[0-5]{0,1}[0-9][.,]{0,1}[0-9]{0,3}"));
    return pattern;
}

void SubtitleTimeEdit::stepKey(int step)
{
    increaseAtCursor(step);
}
