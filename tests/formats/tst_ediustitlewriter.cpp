/*
 * Checks the title XML that EdiusTitleWriter builds from a text, its laid-out lines and its style.
 * Most tests start from the same filled-in writer, change one input, write against the loaded
 * template and then read single values back out of the XML. One test compares the whole output
 * with a stored title, and another goes through a file on disk and the V5XmemlParser reader. The
 * writer's clock is static state, so it is pinned before each test and released after it.
 */
#include "core/common_files.h"
#include "formats/domhelper.h"
#include "formats/ediustitlewriter.h"
#include "formats/v5xmemlparser.h"
#include "tests/support/cues.h"
#include "tests/support/minidom.h"
#include "tests/support/titlexml.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Baseline writer shared by the tests. The laid-out lines must go with the text: a test that
// changes the text has to change them too, because write gives an empty string for visible text
// without a layout. The stored title was made for these values, so changing one here also changes
// what matchesTheGolden compares.
EdiusTitleWriter twoWordTitle()
{
    EdiusTitleWriter writer;
    writer.frameSize = QSize(1920, 1080);
    writer.text = QStringLiteral("ab cd");
    writer.laidOutLines = QStringList{QStringLiteral("ab"), QStringLiteral("cd")};
    writer.fontFamily = QStringLiteral("Microsoft YaHei");
    writer.fontSize = 48;
    writer.bold = true;
    writer.spacing = 1;
    writer.alignment = 0;
    writer.outlineColor = QColor(0, 0, 0);
    writer.backColor = QColor(0, 0, 0, 128);
    writer.primaryColor = QColor(255, 255, 255);
    writer.outlineWidth = 3;
    writer.shadowDepth = 2;
    writer.rect = QRectF(100, 900, 800, 80);
    writer.emWidth = 20;
    return writer;
}

// Takes a path relative to the title object, such as TitleFont/iSize, and returns the text found
// there.
QString titleFontValue(const QString& title, const QString& tagName)
{
    return textAt(parsed(title),
                  QStringLiteral("m_TitleObList/CCtsTextObject/CCtsTitleObject/") + tagName);
}

} // namespace

// QtTest runs the private slots as tests and pairs each one with the _data slot of the same name,
// so both must be renamed together.
class TestEdiusTitleWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void matchesTheGolden();
    void pointSizeRoundsHalfUp_data();
    void pointSizeRoundsHalfUp();
    void coloursAreSignedArgb_data();
    void coloursAreSignedArgb();
    void breakAsLaidOut_data();
    void breakAsLaidOut();
    void missingTemplateElementGivesNoTitle_data();
    void missingTemplateElementGivesNoTitle();
    void textNotLaidOutGivesNoTitle_data();
    void textNotLaidOutGivesNoTitle();
    void titleFileReadsBack();
};

// QtTest calls this before every test function and every data row. A moving clock would make the
// whole-text comparison in matchesTheGolden differ from run to run.
void TestEdiusTitleWriter::init()
{
    EdiusTitleWriter::setClockSource([] { return QDateTime(QDate(2026, 12, 27), QTime(8, 15, 30)); });
}

void TestEdiusTitleWriter::cleanup()
{
    EdiusTitleWriter::setClockSource({});
}

void TestEdiusTitleWriter::matchesTheGolden()
{
    const QByteArray bytes = Common::readFile(QStringLiteral(":/edius/template.etl"));
    QVERIFY(bytes.startsWith("\xFF\xFE<\0?\0x\0m\0l\0"));
    QVERIFY(minidomReads(bytes));
    // The stored title is decoded from UTF-8, so characters are compared here and not the encoding
    // of a written file; titleFileReadsBack covers UTF-16.
    QCOMPARE(twoWordTitle().write(EdiusTitleWriter::loadTemplate()),
             QString::fromUtf8(testDataFile(QStringLiteral("titles/edius_title.etl"))));
}

// Points are three quarters of the pixels: 48 gives exactly 36, and 45 gives 33.75, so 34. The 46
// row is the exact half, where truncating or rounding to even would give 34.
void TestEdiusTitleWriter::pointSizeRoundsHalfUp_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("points");
    QTest::newRow("48 px") << 48 << "36";
    QTest::newRow("45 px") << 45 << "34";
    QTest::newRow("46 px") << 46 << "35"; // 34.5
}

void TestEdiusTitleWriter::pointSizeRoundsHalfUp()
{
    QFETCH(int, pixels);
    QFETCH(QString, points);
    EdiusTitleWriter writer = twoWordTitle();
    writer.fontSize = pixels;
    const QString title = writer.write(EdiusTitleWriter::loadTemplate());
    QCOMPARE(titleFontValue(title, QStringLiteral("TitleFont/iSize")), points);
    // The size is stored in two places, which have to agree; 48 pixels must give 36 in the font
    // and "6;36;" here.
    QCOMPARE(titleFontValue(title, QStringLiteral("TitleCharInfo/iSize")),
             QStringLiteral("6;%1;").arg(points));
}

// The number is the 32-bit ARGB value read as a signed integer. Opaque white is FFFFFFFF, so -1,
// and opaque black is FF000000, so -16777216. Alpha 127 leaves the sign bit clear, so 7F0000FF
// stays positive.
void TestEdiusTitleWriter::coloursAreSignedArgb_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("number");
    QTest::newRow("opaque white") << QColor(255, 255, 255) << "-1";
    QTest::newRow("opaque black") << QColor(0, 0, 0) << "-16777216";
    QTest::newRow("half blue") << QColor(0, 0, 255, 127) << "2130706687";
}

void TestEdiusTitleWriter::coloursAreSignedArgb()
{
    QFETCH(QColor, colour);
    QFETCH(QString, number);
    EdiusTitleWriter writer = twoWordTitle();
    writer.primaryColor = colour;
    QCOMPARE(titleFontValue(writer.write(EdiusTitleWriter::loadTemplate()),
                            QStringLiteral("TitleFillColor/color0")),
             number);
}

// The layout only says where lines end; the characters come from the text. Blanks missing from the
// layout are therefore kept, and a dropped space lands after the new break, as in "ab\n cd".
void TestEdiusTitleWriter::breakAsLaidOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("result");
    QTest::newRow("a space dropped at the break")
        << "ab cd" << QStringList{"ab", "cd"} << "ab\n cd";
    QTest::newRow("one line") << "ab cd" << QStringList{"abcd"} << "ab cd";
    QTest::newRow("own line feed kept")
        << "ab\ncd" << QStringList{"ab", "cd"} << "ab\ncd";
    QTest::newRow("wrapped inside a word") << "abcdef" << QStringList{"abc", "def"} << "abc\ndef";
    QTest::newRow("ASS line break") << "ab\\Ncd" << QStringList{"ab", "cd"} << "ab\n\\Ncd";
    // Here "cx" cannot be matched to "cd", so the laid-out lines themselves are joined with a line
    // feed and the space of the text is lost.
    QTest::newRow("layout changed a character")
        << "ab cd" << QStringList{"ab", "cx"} << "ab\ncx";
    QTest::newRow("no layout") << "ab" << QStringList{} << "";
    QTest::newRow("trailing space") << "ab " << QStringList{"ab"} << "ab ";
}

void TestEdiusTitleWriter::breakAsLaidOut()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QString, result);
    QCOMPARE(EdiusTitleWriter::breakAsLaidOut(text, lines), result);
}

void TestEdiusTitleWriter::missingTemplateElementGivesNoTitle_data()
{
    QTest::addColumn<QString>("parentPath");
    QTest::addColumn<QString>("tagName");
    const QString title = QStringLiteral("m_TitleObList/CCtsTextObject/CCtsTitleObject");
    QTest::newRow("creation time") << QString() << "CreateTime";
    QTest::newRow("text") << title << "m_sText";
    QTest::newRow("font") << title << "TitleFont";
    QTest::newRow("edge width") << title + "/TitleEdge" << "fWidth";
    QTest::newRow("shadow offset") << title + "/TitleShadow" << "iOffsetY";
    QTest::newRow("point") << title << "TitlePointF";
    QTest::newRow("character size") << title + "/TitleCharInfo" << "iSize";
}

void TestEdiusTitleWriter::missingTemplateElementGivesNoTitle()
{
    QFETCH(QString, parentPath);
    QFETCH(QString, tagName);
    QDomDocument titleTemplate = EdiusTitleWriter::loadTemplate();
    QDomElement parent = parentPath.isEmpty()
                             ? titleTemplate.documentElement()
                             : DomHelper::findElement(titleTemplate.documentElement(), parentPath);
    // A row naming an element the template lacks stops here, not at the comparison below.
    QVERIFY(!parent.firstChildElement(tagName).isNull());
    // QDom nodes are handles to shared data, so removing the child through parent changes
    // titleTemplate itself.
    parent.removeChild(parent.firstChildElement(tagName));
    QCOMPARE(twoWordTitle().write(titleTemplate), QString());
}

// What counts is whether the text holds anything besides blanks and breaks. If it does, an empty
// layout, or one with just an empty line, gives no title; otherwise a title is written without any
// layout.
void TestEdiusTitleWriter::textNotLaidOutGivesNoTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("titled");
    QTest::newRow("no layout") << "ab cd" << QStringList{} << false;
    QTest::newRow("layout of one empty line") << "ab cd" << QStringList{""} << false;
    QTest::newRow("empty text needs none") << "" << QStringList{} << true;
    QTest::newRow("blanks and breaks need none") << " \\N \n" << QStringList{} << true;
}

// A title without the text of its line would pass for a written one.
void TestEdiusTitleWriter::textNotLaidOutGivesNoTitle()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(bool, titled);
    EdiusTitleWriter writer = twoWordTitle();
    writer.text = text;
    writer.laidOutLines = lines;
    QCOMPARE(!writer.write(EdiusTitleWriter::loadTemplate()).isEmpty(), titled);
}

void TestEdiusTitleWriter::titleFileReadsBack()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("title.etl"));
    EdiusTitleWriter writer = twoWordTitle();
    writer.text = QStringLiteral("中文 <&> \"quoted\"");
    // One line without the space: the text read back must still have its space and no added break,
    // and the markup characters must survive escaping.
    writer.laidOutLines = QStringList{QStringLiteral("中文<&>\"quoted\"")};
    Common::writeTextFile(path, writer.write(EdiusTitleWriter::loadTemplate()),
                          QStringLiteral("UTF-16"));
    const QByteArray bytes = Common::readFile(path);
    QVERIFY(bytes.startsWith("\xFF\xFE<\0?\0x\0m\0l\0"));
    QVERIFY(minidomReads(bytes));
    // Starts with a value the title does not contain, so a reader that reports success without
    // setting the text fails the last comparison.
    QString text = QStringLiteral("unchanged");
    QVERIFY(V5XmemlParser::readTitleDocumentText(Common::readTextFile(path, QStringLiteral("UTF-16")),
                                                 text));
    QCOMPARE(text, writer.text);
}

// The test class is declared in a source file, so its moc output has to be included below it.
QTEST_MAIN(TestEdiusTitleWriter)
#include "tst_ediustitlewriter.moc"
