/*
 * Saves a single line with one parser and parses the result with another, both made by
 * SubtitleParserBase::create() from the format number in the row. Each row carries the line to
 * write and the line expected back, which differ where a format normalizes breaks or merges the
 * texts. Both are compared as strings from described().
 */
#include "formats/subtitleparserbase.h"

#include "../support/cues.h"

#include <QtTest>

#include <memory>

// What every text writer must keep of a line, read back by the format's own reader: line breaks
// of every kind, times past a day, and each language's own trailing breaks.
class TestTextWriters : public QObject
{
    Q_OBJECT

private slots:
    // The rate is static, so the 25 fps set by the test has to be undone.
    void cleanup() { SubtitleParserBase::setFrameRate(23.976); }
    void reopensTheLine_data();
    void reopensTheLine();
};

namespace {

const TranslationProperty kOneLanguage{0, -1, true, false};
const TranslationProperty kEnglishChinese{0, 16, true, false};

struct Format {
    const char* name;
    int number;
};

// The numbers select the parser and also steer the special cases in reopensTheLine_data().
const Format kFormats[] = {{"SRT", 0},        {"ASS", 1},         {"WebVTT", 2},
                           {"TTML", 3},       {"CSV", 5},         {"Spruce STL", 7},
                           {"MicroDVD", 8},   {"SBV", 16}};

// Shows times and texts but not the order field, so a changed order does not fail a row.
QString described(const QList<SubCtx::SubtitleDialog>& dialogs)
{
    QStringList lines;
    for (const SubCtx::SubtitleDialog& dialog : dialogs)
        lines << QStringLiteral("%1-%2 [%3] [%4]")
                     .arg(dialog.start)
                     .arg(dialog.end)
                     .arg(dialog.ext.original, dialog.ext.translation);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TestTextWriters::reopensTheLine_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("bilingual");
    QTest::addColumn<SubCtx::SubtitleDialog>("line");
    QTest::addColumn<SubCtx::SubtitleDialog>("expected");

    const QString separators = QString("a\rb\r\nc") + QChar(0x2028) + QStringLiteral("d");
    for (const Format& format : kFormats) {
        // Starts a row with its format and returns it, so the caller streams the other three
        // columns in the order they were added.
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(format.name, what)))
                   << format.number;
        };
        // CR LF must count as one break; read as two it would leave an empty row between b and c.
        row("CR, CR LF and line separator") << false << cue(1000, 2000, separators)
                                             << cue(1000, 2000, "a\nb\nc\nd");
        // 90,000,000 ms is 25 hours, so a clock that wraps at midnight would give 1 hour.
        row("a day and more") << false << cue(90000000, 90002000, "Late")
                               << cue(90000000, 90002000, "Late");
        // Exactly 100 hours, where the hour field needs a third digit.
        row("a hundred hours") << false << cue(360000000, 360002000, "Later")
                                << cue(360000000, 360002000, "Later");
        if (format.number == 5 || format.number == 7 || format.number == 8)
            continue; // one row per language: breaks between the texts do not stay
        if (format.number == 16) {
            // The translation is written first and its own line feed adds no empty row, so both
            // texts come back as one original.
            row("translation ending in a line feed")
                << true << cue(1000, 2000, "One", "第一\n") << cue(1000, 2000, "第一\nOne");
            continue; // the reader takes every row as the original
        }
        // Formats whose writers fold empty rows keep no trailing break, but lose nothing.
        const bool keepsBreaks = format.number == 1 || format.number == 3;
        row("translation ending in a line feed")
            << true << cue(1000, 2000, "One", "第一\n")
            << cue(1000, 2000, "One", keepsBreaks ? "第一\n" : "第一");
        // Where the break is kept, the CR comes back as a line feed.
        row("CR at the end of the translation")
            << true << cue(1000, 2000, "Two", "第二\r") << cue(1000, 2000, "Two", keepsBreaks ? "第二\n" : "第二");
    }
}

void TestTextWriters::reopensTheLine()
{
    QFETCH(int, format);
    QFETCH(bool, bilingual);
    QFETCH(SubCtx::SubtitleDialog, line);
    QFETCH(SubCtx::SubtitleDialog, expected);
    SubtitleParserBase::setFrameRate(25);
    SubCtx::SubtitleData document;
    // The writer takes the languages from the document, while the reader must be given them before
    // parsing to tell the two texts apart.
    document.languages = bilingual ? kEnglishChinese : kOneLanguage;
    document.primaryPart.dialogs = {line};
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(format));
    QString text;
    writer->save(document, text, false, false, 0, false, false);

    // A fresh parser, so nothing remembered from writing can help the reading.
    const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::create(format));
    reader->setTranslationProperty(document.languages);
    SubCtx::SubtitleData read;
    QVERIFY2(reader->parse(text, read), qPrintable(text));
    // Whole lists are compared, so an extra or lost line fails as well.
    QCOMPARE(described(read.primaryPart.dialogs), described({expected}));
}

QTEST_GUILESS_MAIN(TestTextWriters)
#include "tst_textwriters.moc"
