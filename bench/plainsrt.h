#pragma once
// The SRT yardstick of the reading benchmarks.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <utility>

// The yardstick: what any SRT reader has to do, written plainly. The file is decoded from UTF-8
// and split at its blank lines, and each cue's two fixed-width times are read by hand: no
// leniency, no language split, no record of the program's.
inline int fixedTime(QStringView text)
{
    const auto digits = [text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (text.at(i).unicode() - '0');
        return value;
    };
    return ((digits(0, 2) * 60 + digits(3, 2)) * 60 + digits(6, 2)) * 1000 + digits(9, 3);
}

// The cues as the yardstick leaves them.
struct PlainCues {
    QStringList texts;
    QVector<std::pair<int, int>> times;
};

// The yardstick's parse alone, of text already decoded.
inline PlainCues plainSrtParse(const QString& text)
{
    PlainCues cues;
    cues.texts = text.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
    cues.times.reserve(cues.texts.size());
    for (const QString& cue : qAsConst(cues.texts)) {
        const QStringView timeLine = QStringView(cue).mid(cue.indexOf(QLatin1Char('\n')) + 1);
        cues.times.append({fixedTime(timeLine.left(12)), fixedTime(timeLine.mid(17, 12))});
    }
    return cues;
}

inline PlainCues plainSrtRead(const QByteArray& bytes)
{
    return plainSrtParse(QString::fromUtf8(bytes));
}
