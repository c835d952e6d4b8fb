/*
 * Runs TextParser in both directions. Reading turns a string or fixture file into dialogs, which
 * describe() flattens to one string each for comparison with the expected list; writing builds a
 * document by hand and compares the saved text. The layout mode picks how lines become dialogs: 0
 * takes each line alone, 1 takes blocks split by blank lines, 2 and 3 take lines in pairs.
 * Settings go onto a parser before it parses or saves, and each test makes its own parser, so none
 * carries over.
 */
#include "formats/textparser.h"

#include <QFile>
#include <QtTest>

namespace {

// The second value is the translation language; 16 is also what write_data() uses, where -1 means
// there is none.
const TranslationProperty kEnglishChinese{0, 16, true, false};

// One line as "start|end|original|translation|order"; line feeds in texts shown as "/".
QStringList describe(const QList<SubCtx::SubtitleDialog>& dialogs)
{
    QStringList lines;
    for (const SubCtx::SubtitleDialog& dialog : dialogs) {
        // Both texts go in through one arg() call, so a percent number inside the original cannot
        // be filled with the translation.
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(dialog.start)
                     .arg(dialog.end)
                     .arg(QString(dialog.ext.original).replace('\n', '/'),
                          QString(dialog.ext.translation).replace('\n', '/'))
                     .arg(dialog.torder);
    }
    return lines;
}

// A file that cannot be opened gives a message instead of its text, so the failing comparison
// shows the file's name.
QString fixture(const QString& name)
{
    // Opened without QIODevice::Text, which on Windows would turn CR LF into LF and take away the
    // line ends under test.
    QFile file(QStringLiteral(ZORVUE_TEST_DATA_DIR "/txt/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing fixture %1").arg(name);
    return QString::fromUtf8(file.readAll());
}

// A torder of 1 puts the translation first when both texts are written, 2 the original.
SubCtx::SubtitleDialog line(const QString& original, const QString& translation = QString(),
                            int torder = 1)
{
    SubCtx::SubtitleDialog dialog;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    dialog.torder = torder;
    return dialog;
}

} // namespace

// Qt Test calls the private slots as tests; one ending in _data fills the table for its namesake,
// and its column names and types must match the QFETCH calls there.
class TestTextParser : public QObject
{
    Q_OBJECT

private slots:
    void parseMarksTheDocument();
    void read_data();
    void read();
    void badInputNeverFails_data();
    void badInputNeverFails();
    void bilingualRoundTripIsByteIdentical();
    void write_data();
    void write();
    void speakerPrefix_data();
    void speakerPrefix();
};

void TestTextParser::parseMarksTheDocument()
{
    TextParser parser;
    QCOMPARE(parser.format(), 4);
    QCOMPARE(parser.layoutMode(), 0);
    SubCtx::SubtitleData document;
    // Format and dialogs start with wrong values, so the checks below pass only if parse() sets
    // the first and replaces the second.
    document.format = 0;
    document.primaryPart.dialogs = {line("stale")};
    QVERIFY(parser.parse(QStringLiteral("one\ntwo\n"), document));
    QCOMPARE(document.format, 4);
    QCOMPARE(describe(document.primaryPart.dialogs), QStringList({"0|0|one||1", "0|0|two||1"}));
}

void TestTextParser::read_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // CR LF, a lone LF and a lone CR each end a line. The row of two spaces is trimmed to nothing
    // and dropped like the empty ones, which leaves a, b and c.
    QTest::newRow("lines: blank lines dropped, texts trimmed")
        << 0 << "a\n\n  \n b \r\n\rc" << QStringList({"0|0|a||1", "0|0|b||1", "0|0|c||1"});

    // In blocks the language decides which text is the original, and the last field keeps which
    // came first: 2 here for the original, 1 in the translation-first row below.
    const QStringList originalFirst{"0|0|Hello there.|你好。|2",
                                    "0|0|Where are you going?|你要去哪里？|2"};
    QTest::newRow("blocks, LF") << 1 << fixture("blocks_lf.txt") << originalFirst;
    QTest::newRow("blocks, CR") << 1 << fixture("blocks_cr.txt") << originalFirst;
    QTest::newRow("blocks, CR LF, translation first")
        << 1 << fixture("blocks_crlf.txt")
        << QStringList({"0|0|Hello there.|你好。|1", "0|0|Where are you going?|你要去哪里？|1"});
    // Without a blank line the whole file is one block: the English lines are joined into one
    // original and the Chinese lines into one translation.
    QTest::newRow("blocks, CR LF needs two breaks between blocks")
        << 1 << fixture("blocks_crlf_single_breaks.txt")
        << QStringList({"0|0|Hello there./Where are you going?|你好。/你要去哪里？|2"});
    QTest::newRow("blocks, mixed ends")
        << 1 << "Hello there.\r\n你好。\n\nBye.\r\n再见。"
        << QStringList({"0|0|Hello there.|你好。|2", "0|0|Bye.|再见。|2"});
    // The bare CR splits the first block into its two texts. After the blank line one more LF is
    // left over, and it must not become an empty text in front of "Bye.".
    QTest::newRow("blocks, mixed ends with a bare CR and an empty first line")
        << 1 << "Hello there.\r你好。\r\n\r\n\nBye.\r\n再见。\n"
        << QStringList({"0|0|Hello there.|你好。|2", "0|0|Bye.|再见。|2"});

    // Pairs go by position, and empty lines count: a pair of empty texts stays as a dialog.
    // Dropping them as mode 0 does would shift every later pair.
    QTest::newRow("pairs, translation first")
        << 2 << fixture("pairs.txt")
        << QStringList({"0|0|Hello there.|你好。|1", "0|0|Where are you going?|你要去哪里？|1",
                        "0|0|||1", "0|0||晚安。|1"});
    // The fifth line has no partner, so e becomes a translation with an empty original.
    QTest::newRow("pairs, five lines") << 2 << "a\nb\nc\nd\ne"
                                       << QStringList({"0|0|b|a|1", "0|0|d|c|1", "0|0||e|1"});
    // Mode 3 swaps the roles for the same file, so Chinese lands in the original whatever the
    // languages say. The order field stays 1 in both pair modes.
    QTest::newRow("pairs, original first")
        << 3 << fixture("pairs.txt")
        << QStringList({"0|0|你好。|Hello there.|1", "0|0|你要去哪里？|Where are you going?|1",
                        "0|0|||1", "0|0|晚安。||1"});
    QTest::newRow("pairs, English then Chinese") << 3 << "Hello.\n你好。"
                                                 << QStringList({"0|0|Hello.|你好。|1"});

    // Bytes holding a NUL are some other kind of file.
    QTest::newRow("NULs, lines") << 0 << QString(4096, QChar(0)) << QStringList();
    QTest::newRow("a NUL inside blocks") << 1 << QStringLiteral("a\nb") + QChar(0) << QStringList();
    // A mode outside the known ones gives no dialogs, yet parseDialogs() still returns true, as
    // read() checks for every row.
    QTest::newRow("unknown mode") << 5 << "a\nb" << QStringList();
    QTest::newRow("negative mode") << -1 << "a\nb" << QStringList();
}

void TestTextParser::read()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    TextParser parser;
    parser.setTranslationProperty(kEnglishChinese);
    parser.setLayoutMode(mode);
    // The list starts filled, so rows that expect nothing also prove that old dialogs are cleared.
    QList<SubCtx::SubtitleDialog> dialogs{line("stale")};
    QVERIFY(parser.parseDialogs(text, dialogs));
    QCOMPARE(describe(dialogs), lines);
}

void TestTextParser::badInputNeverFails_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");

    const QString binary = QString::fromUtf8(QByteArray("\x00\xff\xfe\r\x80\n\n\x01", 8));
    // 200,001 characters without any text, closing on a CR that has no LF after it.
    const QString lineEnds =
        QString(QStringLiteral("\r\n")).repeated(100000) + QStringLiteral("\r");
    for (int mode = 0; mode <= 4; ++mode) {
        const QByteArray tag = QByteArray::number(mode);
        QTest::newRow("empty, mode " + tag) << mode << QString();
        QTest::newRow("binary, mode " + tag) << mode << binary;
        QTest::newRow("line ends only, mode " + tag) << mode << lineEnds;
    }
}

void TestTextParser::badInputNeverFails()
{
    QFETCH(int, mode);
    QFETCH(QString, text);

    TextParser parser;
    parser.setTranslationProperty(kEnglishChinese);
    parser.setLayoutMode(mode);
    QList<SubCtx::SubtitleDialog> dialogs{line("stale")};
    QVERIFY(parser.parseDialogs(text, dialogs));
    // What the parser makes of such input is left open, and an empty list passes; only the old
    // dialog must be gone.
    for (const SubCtx::SubtitleDialog& dialog : qAsConst(dialogs))
        QVERIFY(dialog.ext.original != QStringLiteral("stale"));
}

void TestTextParser::bilingualRoundTripIsByteIdentical()
{
    const QString text = fixture("blocks_crlf.txt");
    TextParser parser;
    parser.setTranslationProperty(kEnglishChinese);
    parser.setLayoutMode(1);
    SubCtx::SubtitleData document;
    // save() is called below without asking for both texts, so the translation is written only
    // because the document names its language.
    document.languages = kEnglishChinese;
    QVERIFY(parser.parse(text, document));
    QString out;
    parser.save(document, out, false, false, 0, false, false);
    QCOMPARE(out.toUtf8(), text.toUtf8());
}

void TestTextParser::write_data()
{
    QTest::addColumn<QList<SubCtx::SubtitleDialog>>("dialogs");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("bothTexts");
    QTest::addColumn<bool>("keepEmpty");
    QTest::addColumn<bool>("skipInvalid");
    QTest::addColumn<QString>("text");

    // The orders differ: with both texts written, the first line gives eins, one and the second
    // two, zwei.
    const QList<SubCtx::SubtitleDialog> twoLines{line("one", "eins"), line("two", "zwei", 2)};
    QTest::newRow("original only") << twoLines << -1 << false << false << false
                                   << "one\r\n\r\ntwo\r\n\r\n";
    QTest::newRow("translation language: both, by order")
        << twoLines << 16 << false << false << false << "eins\r\none\r\n\r\ntwo\r\nzwei\r\n\r\n";
    // The flag alone brings in the translation, even with the language at -1.
    QTest::newRow("both texts asked for") << twoLines << -1 << true << false << false
                                          << "eins\r\none\r\n\r\ntwo\r\nzwei\r\n\r\n";
    QTest::newRow("line feeds become CR LF") << QList<SubCtx::SubtitleDialog>{line("a\nb")} << -1
                                             << false << false << false << "a\r\nb\r\n\r\n";
    // The empty rows, the row holding one space and the CR at the end all go, leaving a and b. A
    // blank row kept inside a text would split its block on reading.
    QTest::newRow("blank lines inside a text left out")
        << QList<SubCtx::SubtitleDialog>{line("\na\n\n \nb\r"), line("c")} << -1 << false << false
        << false << "a\r\nb\r\n\r\nc\r\n\r\n";

    // Plain text has no styling: the tags a line took from an SRT would be read as its words.
    QTest::newRow("SRT tags taken out")
        << QList<SubCtx::SubtitleDialog>{line("<i>one</i> <font color=\"#ff0000\">red</font>"),
                                         line("a < b")}
        << -1 << false << false << false << "one red\r\n\r\na < b\r\n\r\n";
    QTest::newRow("SRT tags taken out of both texts")
        << QList<SubCtx::SubtitleDialog>{line("<b>sea</b>", "<u>Meer</u>")} << 16 << false << false
        << false << "Meer\r\nsea\r\n\r\n";

    const QList<SubCtx::SubtitleDialog> withEmpty{line("a"), line(""), line("b")};
    QTest::newRow("empty line left out") << withEmpty << -1 << false << false << false
                                         << "a\r\n\r\nb\r\n\r\n";
    // The empty line still writes its own row end and the block's blank line, so four breaks stand
    // between a and b instead of two.
    QTest::newRow("empty line kept") << withEmpty << -1 << false << true << false
                                     << "a\r\n\r\n\r\n\r\nb\r\n\r\n";

    // Ending at 1000 before starting at 2000 is what makes a line invalid; "ok", with its times
    // untouched, is written either way.
    SubCtx::SubtitleDialog backwards = line("back");
    backwards.start = 2000;
    backwards.end = 1000;
    const QList<SubCtx::SubtitleDialog> withBackwards{backwards, line("ok")};
    QTest::newRow("invalid times written") << withBackwards << -1 << false << false << false
                                           << "back\r\n\r\nok\r\n\r\n";
    QTest::newRow("invalid times skipped") << withBackwards << -1 << false << false << true
                                           << "ok\r\n\r\n";
}

void TestTextParser::write()
{
    QFETCH(QList<SubCtx::SubtitleDialog>, dialogs);
    QFETCH(int, translationLanguage);
    QFETCH(bool, bothTexts);
    QFETCH(bool, keepEmpty);
    QFETCH(bool, skipInvalid);
    QFETCH(QString, text);

    SubCtx::SubtitleData document;
    document.languages.translationLanguage = translationLanguage;
    document.primaryPart.dialogs = dialogs;
    TextParser parser;
    parser.setKeepEmptyLines(keepEmpty);
    // save() has to replace what the string held, not add to it.
    QString out = QStringLiteral("stale");
    parser.save(document, out, bothTexts, skipInvalid, 0, true, true);
    QCOMPARE(out, text);
}

void TestTextParser::speakerPrefix_data()
{
    QTest::addColumn<int>("speakerMode");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << 0 << "A" << "Hi\r\n\r\n";
    QTest::newRow("character") << 1 << "A" << "A:Hi\r\n\r\n";
    QTest::newRow("voice actor") << 2 << "A" << "Tom:Hi\r\n\r\n";
    QTest::newRow("both") << 3 << "A" << "[A]Tom:Hi\r\n\r\n";
    // B has no entry, so the name is empty but the colon stays.
    QTest::newRow("unknown character") << 2 << "B" << ":Hi\r\n\r\n";
    // Without a character there is no prefix at all, not even the brackets of mode 3.
    QTest::newRow("no character") << 3 << "" << "Hi\r\n\r\n";
}

void TestTextParser::speakerPrefix()
{
    QFETCH(int, speakerMode);
    QFETCH(QString, character);
    QFETCH(QString, text);

    SubCtx::SubtitleData document;
    // Indexing creates the entry for A, the only character here with a voice actor.
    document.characters[QStringLiteral("A")].actor.voiceActor = QStringLiteral("Tom");
    document.primaryPart.dialogs = {line("Hi")};
    document.primaryPart.dialogs[0].character = character;
    TextParser parser;
    QString out;
    parser.save(document, out, false, false, speakerMode, false, false);
    QCOMPARE(out, text);
}

// The moc file has to be included after this because the Q_OBJECT class is declared in a source
// file.
QTEST_GUILESS_MAIN(TestTextParser)
#include "tst_textparser.moc"
