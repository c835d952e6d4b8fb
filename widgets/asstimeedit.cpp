#include "widgets/asstimeedit.h"

#include <QLocale>

namespace {

constexpr qint64 millisecondsPerDay = 86400000;
constexpr qint64 lastOneDigitHour = 35999999;

} // namespace

AssTimeEdit::AssTimeEdit(QWidget* parent) : SignedTimeEdit(parent)
{
    reset();
}

AssTimeEdit::~AssTimeEdit() = default;

QTime AssTimeEdit::stringToTime(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("(\\d+):(\\d+):(\\d+).(\\d+)"));
    const QRegularExpressionMatch match = time.match(text);
    if (!match.hasMatch())
        return QTime(0, 0);
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt() * 10);
}

QString AssTimeEdit::timeToString(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss.zzz")).chopped(1);
}

void AssTimeEdit::magnitudeSet(qint64 milliseconds)
{
    m_twoDigitHours = milliseconds > lastOneDigitHour;
}

QString AssTimeEdit::textForMagnitude(qint64 milliseconds) const
{
    if (milliseconds >= millisecondsPerDay)
        return QString();
    return timeToString(QTime::fromMSecsSinceStartOfDay(int(milliseconds)));
}

int AssTimeEdit::magnitudeOfText(const QString& text) const
{
    return stringToTime(text).msecsSinceStartOfDay();
}

int AssTimeEdit::hourDigits() const
{
    return m_twoDigitHours ? 2 : 1;
}

int AssTimeEdit::fractionDigits() const
{
    return 2;
}

QChar AssTimeEdit::fractionSeparator() const
{
    return QLatin1Char('.');
}

const QRegularExpression& AssTimeEdit::pastePattern() const
{
    static const QRegularExpression pattern(QStringLiteral(
        "([0-9]|0[0-9]|1[0-9]|2[0-3]):[0-5]{0,1}[0-9]:[0-5]{0,1}[0-9][.,]{0,1}[0-9]{0,3}"));
    return pattern;
}
