#pragma once
// The document every line-based format is round-tripped with: CJK text, double quotes, commas,
// two-line texts, times near 0 and near the end of the day, a character with a voice actor.

#include "core/translationproperty.h"
#include "document/subctx.h"
#include "formats/subtitleparserbase.h"
#include "tests/support/cues.h"

#include <QtTest>

#include <cstdlib>

namespace LineFormatFixture {

inline SubCtx::SubtitleDialog line(int start, int end, const QString& original,
                                   const QString& translation)
{
    return cue(start, end, original, translation);
}

// English originals, Chinese translations, translation shown first.
inline SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData document;
    document.languages = {0, 16, true, false};
    QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    lines.append(
        line(0, 40, QStringLiteral("Hello, \"world\""), QStringLiteral("你好，“世界”")));
    lines.append(line(1000, 2480, QStringLiteral("Line one\nline two, too"),
                      QStringLiteral("第一行\n第二行")));
    lines.append(line(3000, 4000, QStringLiteral("She said \"yes\", then left"),
                      QStringLiteral("她说\"好\"")));
    SubCtx::SubtitleDialog spoken =
        line(5000, 6200, QStringLiteral("Who's there?"), QStringLiteral("谁在那里？"));
    spoken.character = QStringLiteral("Anna");
    lines.append(spoken);
    lines.append(line(86398000, 86399000, QStringLiteral("Good night"), QStringLiteral("晚安")));
    SubCtx::VoiceCharacter anna;
    anna.name = QStringLiteral("Anna");
    anna.actor.voiceActor = QStringLiteral("Maria Rossi");
    document.characters.insert(anna.name, anna);
    return document;
}

// Same count, times within `tolerance` ms, same texts.
inline bool sameLines(const QList<SubCtx::SubtitleDialog>& read,
                      const QList<SubCtx::SubtitleDialog>& expected, int tolerance)
{
    if (read.size() != expected.size()) {
        qWarning() << "line count" << read.size() << "expected" << expected.size();
        return false;
    }
    for (int i = 0; i < read.size(); ++i) {
        const SubCtx::SubtitleDialog& a = read.at(i);
        const SubCtx::SubtitleDialog& b = expected.at(i);
        if (std::abs(a.start - b.start) > tolerance || std::abs(a.end - b.end) > tolerance
            || a.ext.original != b.ext.original || a.ext.translation != b.ext.translation) {
            qWarning() << "line" << i << a.start << a.end << a.ext.original << a.ext.translation
                       << "expected" << b.start << b.end << b.ext.original << b.ext.translation;
            return false;
        }
    }
    return true;
}

// Rows of late lines, up to the largest time a line can hold, for lateLinesReadBack.
inline void addLateLineRows()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("within hour 99") << 359000000 << 359998000;
    QTest::newRow("a frame carry into hour 100") << 359996000 << 359999999;
    QTest::newRow("from 99 to 100 hours") << 359999000 << 360000000;
    QTest::newRow("past 100 hours") << 360000000 << 363723456;
    QTest::newRow("up to the largest time") << 2147400000 << 2147483647;
}

// Whatever the writer writes of a late line reads back, and what is read writes the same file
// again; the row's start and end come from addLateLineRows.
template <typename Parser>
void checkLateLinesReadBack()
{
    QFETCH(int, start);
    QFETCH(int, end);
    SubtitleParserBase::setFrameRate(25);
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {line(1000, 2000, "early", ""), line(start, end, "late", "")};
    Parser parser;
    parser.setTranslationProperty(TranslationProperty{0, -1, true, false});
    QString written;
    parser.write(document, written, false, false, 0, false, false);
    SubCtx::SubtitleData read;
    QVERIFY(parser.parse(written, read));
    QVERIFY(sameLines(read.primaryPart.dialogs, document.primaryPart.dialogs, 40));
    QString again;
    parser.write(read, again, false, false, 0, false, false);
    QCOMPARE(again, written);
}

} // namespace LineFormatFixture
