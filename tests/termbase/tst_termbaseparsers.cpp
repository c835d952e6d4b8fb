// Term base files: the type by name, TBX, plain text and XLSX read and written, bad input and
// failed writes. Workbooks for reading are made with openpyxl; written files are checked by
// Python's own XML and workbook readers.

#include "termbase/tbxtermbaseparser.h"
#include "termbase/termbaseparserbase.h"
#include "termbase/texttermbaseparser.h"
#include "termbase/xlsxtermbaseparser.h"
#include "tests/support/readonlyfolder.h"
#include "tests/support/workbookfixture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QTextCodec>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The system interpreter, which sees Debian's python3-openpyxl.
const QString kPython = QStringLiteral("/usr/bin/python3");

// "original|translation|category|remark|reference|objection" per term.
QStringList fieldsOf(const TBCtx::TermBase& base)
{
    // Empty fields keep their place, so a term with two texts gives "f|g||||". Id, status and
    // declension are left out, which lets a term read from a file equal the one that was written.
    QStringList list;
    for (const TBCtx::Term& t : base.terms())
        list << QStringList{t.originalText, t.translateText, t.category, t.remark, t.reference,
                            t.objection}
                    .join(QLatin1Char('|'));
    return list;
}

QStringList pairsOf(const TBCtx::TermBase& base)
{
    // For the plain text format, which carries the two texts and nothing else.
    QStringList list;
    for (const TBCtx::Term& t : base.terms())
        list << t.originalText + QLatin1Char('|') + t.translateText;
    return list;
}

TBCtx::Term makeTerm(const QString& original, const QString& translation,
                     const QString& category = {}, const QString& remark = {},
                     const QString& reference = {}, const QString& objection = {})
{
    // Id, status and declension keep the defaults of a new Term; a test that needs others sets
    // them afterwards.
    TBCtx::Term term;
    term.originalText = original;
    term.translateText = translation;
    term.category = category;
    term.remark = remark;
    term.reference = reference;
    term.objection = objection;
    return term;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one, so a test expecting empty
    // content has to check the write itself as well.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed QVERIFY returns from this helper, not from the test that called it. The failure is
    // recorded, but the calling test runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Runs a Python script with the arguments; its standard output, or a failed check.
QString runPython(const QString& script, const QStringList& arguments)
{
    QProcess python;
    // With -c the script is the program and the arguments follow it, so the first one is
    // sys.argv[1] in the scripts below.
    python.start(kPython, QStringList{QStringLiteral("-c"), script} + arguments);
    // waitForFinished() is also false when the interpreter could not be started. The failure comes
    // back as text that no caller expects, so the caller's own comparison fails, and the error
    // output goes to the log.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return QStringLiteral("python failed");
    }
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

} // namespace

class TestTermBaseParsers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void typeOfFile_data();
    void typeOfFile();
    void createMakesTheParserOfEachType();

    void tbxRoundTrip();
    void tbxAsPythonReadsIt();
    void tbxRead_data();
    void tbxRead();
    void tbxManyEntries();
    void tbxTellsOfDroppedControls_data();
    void tbxTellsOfDroppedControls();
    void tbxCodes();

    void textRead_data();
    void textRead();
    void textWrite();
    void textOfTenMegabytes();

    void xlsxRead_data();
    void xlsxRead();
    void xlsxWrittenAsOpenpyxlReadsIt();
    void xlsxEmptyBaseGivesTheHeaderOnly();
    void xlsxManyRows();
    void xlsxUnpackingTooFarIsRefused();
    void xlsxThatIsNoWorkbookIsRefused_data();
    void xlsxThatIsNoWorkbookIsRefused();
    void xlsxHeaderColumns_data();
    void xlsxHeaderColumns();

    void missingFiles();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void readingNeverChangesTheFile_data();
    void readingNeverChangesTheFile();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestTermBaseParsers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // When initTestCase() fails, Qt Test skips the other tests, so a missing openpyxl shows up
    // once here and not as a row of puzzling failures.
    QCOMPARE(runPython(QStringLiteral("import openpyxl; print('ok')"), {}), QStringLiteral("ok"));
}

void TestTermBaseParsers::typeOfFile_data()
{
    QTest::addColumn<QString>("name");
    // 0 is TBX, 1 is XLSX and 2 is plain text, which also takes every other name in these rows.
    // The last suffix decides, in any case: "b.xlsx.tbx" is 0, while "/a/tbx" has no suffix and is
    // 2.
    QTest::addColumn<int>("type");
    QTest::newRow(".TBX") << "/a/Base.TBX" << 0;
    QTest::newRow(".Xlsx") << "b.Xlsx" << 1;
    QTest::newRow(".txt") << "c.txt" << 2;
    QTest::newRow(".csv") << "d.csv" << 2;
    QTest::newRow("no suffix") << "/a/tbx" << 2;
    QTest::newRow("two suffixes") << "/a/b.xlsx.tbx" << 0;
}

void TestTermBaseParsers::typeOfFile()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(TermBaseParserBase::typeOfFile(name), type);
}

void TestTermBaseParsers::createMakesTheParserOfEachType()
{
    // The parser made by create() lives until the end of the statement, long enough for the cast
    // to look at it.
    QVERIFY(dynamic_cast<TbxTermBaseParser*>(TermBaseParserBase::create(0).get()));
    QVERIFY(dynamic_cast<XlsxTermBaseParser*>(TermBaseParserBase::create(1).get()));
    QVERIFY(dynamic_cast<TextTermBaseParser*>(TermBaseParserBase::create(2).get()));
    // An unknown number gives a null pointer, so a caller with an unchecked type has to test the
    // result before using it.
    QVERIFY(!TermBaseParserBase::create(3));
    QVERIFY(!TermBaseParserBase::create(-1));
    // Before any write the answer is false, so true can come only from a write that succeeded.
    QVERIFY(!TermBaseParserBase::create(0)->lastWriteOk());
}

void TestTermBaseParsers::tbxRoundTrip()
{
    TBCtx::TermBase base;
    base.originalLanguage = 16;
    base.translationLanguage = 0;
    // The sixth field, the objection, is filled in as well, since TBX carries all six texts. The
    // second term adds markup characters and quotes, which must come back unescaped.
    TBCtx::Term first = makeTerm("港口", "harbour", "Place name", "busy", "atlas", "too wide");
    first.status = 1;
    first.declension = QStringList{"港"};
    base.addTerm(first);
    base.addTerm(makeTerm("灯塔 <&>", "lighthouse \"x\"", QString(), QString(), "", "o"));
    TbxTermBaseParser parser;
    parser.write(base, path("zh.tbx"));
    QVERIFY(parser.lastWriteOk());

    const QByteArray bytes = readAll(path("zh.tbx"));
    // The root holds the original language in lower case and the langSet elements hold theirs in
    // upper case. Reading therefore has to match the two without regard to case.
    QVERIFY(bytes.contains("<martif type=\"TBX\" xml:lang=\"zh\">"));
    QVERIFY(bytes.contains("<langSet xml:lang=\"ZH\">"));
    QVERIFY(bytes.contains("<langSet xml:lang=\"EN\">"));
    // An empty field still gets its element; either spelling is the same XML.
    QVERIFY(bytes.contains("<remark></remark>") || bytes.contains("<remark/>"));

    TBCtx::TermBase read;
    // A wrong language is set beforehand to prove that the file's own replaces it: 5 becomes 16.
    read.originalLanguage = 5;
    QVERIFY(TbxTermBaseParser().read(path("zh.tbx"), read));
    QCOMPARE(read.originalLanguage, 16);
    QCOMPARE(read.translationLanguage, 0);
    QCOMPARE(fieldsOf(read), fieldsOf(base));
    // Neither the status nor the forms are stored; the terms come back as new local ones.
    QCOMPARE(read.terms().first().status, 2);
    QVERIFY(read.terms().first().declension.isEmpty());
    // Ids are given anew on reading, from 80000000 up, and are not taken from the file's i1, i2
    // and so on.
    QVERIFY(read.terms().first().id >= 80000000);
}

void TestTermBaseParsers::tbxAsPythonReadsIt()
{
    TBCtx::TermBase base;
    base.originalLanguage = 16;
    base.translationLanguage = 0;
    for (int i = 0; i < 3; ++i)
        base.addTerm(makeTerm(QStringLiteral("词%1").arg(i), QStringLiteral("word %1").arg(i)));
    TbxTermBaseParser parser;
    parser.write(base, path("python.tbx"));
    QVERIFY(parser.lastWriteOk());
    // An independent reader checks what our own parser might forgive. The first langSet of an
    // entry must be the original, ids count from i1, and every indent is a multiple of four. The
    // deepest is 24, six levels down: martif, text, body, termEntry, langSet, tig, term.
    const QString script = QStringLiteral(
        "import sys, xml.etree.ElementTree as ET\n"
        "raw = open(sys.argv[1], 'rb').read()\n"
        "root = ET.fromstring(raw)\n"
        "lang = root.get('{http://www.w3.org/XML/1998/namespace}lang')\n"
        "body = root.find('text').find('body')\n"
        "ids = ','.join(e.get('id') for e in body)\n"
        "terms = ','.join(e.find('langSet').find('tig').find('term').text for e in body)\n"
        "title = root.find('martifHeader/fileDesc/titleStmt/title').text\n"
        "desc = root.find('martifHeader/fileDesc/sourceDesc/p').text\n"
        "xcs = root.find('martifHeader/encodingDesc/p')\n"
        "lines = raw.decode('utf-8').split('\\n')\n"
        "indent = [len(l) - len(l.lstrip(' ')) for l in lines if l.strip()]\n"
        "print(root.tag, root.get('type'), lang, ids, terms, title, desc.startswith('Zorvue-'),\n"
        "      xcs.get('type'), xcs.text.endswith('/oscarStandards/tbx/TBXXCS.xcs'),\n"
        "      raw.startswith(b'\\xef\\xbb\\xbf'), all(i % 4 == 0 for i in indent), max(indent),\n"
        "      raw.startswith(b'<?xml version=\"1.0\" encoding=\"utf-8\"?>'))\n");
    // The one False is the test for a byte order mark: the file must start directly with the XML
    // declaration.
    QCOMPARE(runPython(script, {path("python.tbx")}),
             QStringLiteral("martif TBX zh i1,i2,i3 词0,词1,词2 TBX-Zorvue True XCSURI True "
                            "False True 24 True"));
}

void TestTermBaseParsers::tbxRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("originalLanguage");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QStringList>("terms");

    const auto tbx = [](const QByteArray& root, const QByteArray& entries) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><martif type=\"TBX\" " + root
            + "><text><body>" + entries + "</body></text></martif>";
    };
    const auto entry = [](const QByteArray& inside) { return "<termEntry>" + inside + "</termEntry>"; };
    const auto set = [](const QByteArray& code, const QByteArray& text) {
        return "<langSet xml:lang=\"" + code + "\"><tig><term>" + text + "</term></tig></langSet>";
    };

    // The order of the sets does not matter. The one whose code matches the root, in any case, is
    // the original, so "harbour" comes first although the German set precedes it.
    QTest::newRow("EN root, en and de sets")
        << tbx("xml:lang=\"EN\"", entry(set("de", "Hafen") + set("en", "harbour")))
        << true << 0 << 5 << QStringList{"harbour|Hafen||||"};
    // The second entry has no remark and must not inherit "first" from the one before it.
    QTest::newRow("a missing remark")
        << tbx("xml:lang=\"en\"",
               entry(set("en", "a") + set("fr", "b") + "<remark>first</remark>")
                   + entry(set("en", "c") + set("fr", "d")))
        << true << 0 << 4 << QStringList{"a|b||first||", "c|d||||"};
    // pt-br has no language id, hence -1, but the texts are told apart by the code itself, so
    // "porto" still becomes the original.
    QTest::newRow("pt-br root")
        << tbx("xml:lang=\"pt-br\"", entry(set("pt-br", "porto") + set("en", "harbour")))
        << true << -1 << 0 << QStringList{"porto|harbour||||"};
    // With several other sets the translation is overwritten by each, so みなと wins over harbour,
    // while the translation language stays that of the first one, en, which is 0.
    QTest::newRow("several other sets: the last text, the first code")
        << tbx("xml:lang=\"zh\"",
               entry(set("zh", "港") + set("en", "harbour") + set("ja", "みなと"))
                   + entry(set("ja", "灯") + set("zh", "灯")))
        << true << 16 << 0 << QStringList{"港|みなと||||", "灯|灯||||"};
    QTest::newRow("upper-case codes and cn")
        << tbx("xml:lang=\"CN\"", entry(set("CN", "港") + set("EN", "harbour")))
        << true << 16 << 0 << QStringList{"港|harbour||||"};
    // Two terms are expected: every child element of body makes one, even <other/>, which gives
    // six empty fields. The German set has no text, yet its code still sets the translation
    // language to 5.
    QTest::newRow("sets without tig or term, other elements")
        << tbx("xml:lang=\"en\"",
               entry("<langSet xml:lang=\"en\"/><langSet xml:lang=\"de\"><tig/></langSet>"
                     "<note>x</note><category>Phrase</category>")
                   + "<other/>")
        << true << 0 << 5 << QStringList{"||Phrase|||", "|||||"};
    // Text is gathered through nested elements and CDATA, so "see ", "atlas" and " 3" join into
    // one reference.
    QTest::newRow("all text inside a field")
        << tbx("xml:lang=\"en\"",
               entry(set("en", "a") + "<reference>see <b>atlas</b> 3</reference>"
                     + "<objection><![CDATA[<no>]]></objection>"))
        << true << 0 << -1 << QStringList{"a||||see atlas 3|<no>"};
    QTest::newRow("no root language") << tbx("", entry(set("en", "a") + set("", "b")))
                                      << true << -1 << 0 << QStringList{"b|a||||"};
    // The file is well-formed but body is not inside text. The read fails, yet the root's language
    // has already been taken over, so a caller must not use the base after a false.
    QTest::newRow("a root without text") << QByteArray("<martif xml:lang=\"zh\"><body/></martif>")
                                         << false << 16 << -1 << QStringList{};
    QTest::newRow("text without body") << QByteArray("<martif xml:lang=\"en\"><text/></martif>")
                                       << false << 0 << -1 << QStringList{};
    QTest::newRow("empty") << QByteArray() << false << -1 << -1 << QStringList{};
    // The cut leaves elements open. Unlike the well-formed rows above, a file that does not parse
    // leaves both languages at -1.
    QTest::newRow("truncated") << tbx("xml:lang=\"en\"", entry(set("en", "a"))).left(120) << false
                               << -1 << -1 << QStringList{};
    QTest::newRow("not XML") << QByteArray("harbour\tport\n") << false << -1 << -1 << QStringList{};
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE martif [<!ENTITY l0 \"ha\">";
    // Each entity holds ten of the one before it, so l9 stands for 10^9 copies of "ha", about two
    // billion characters. The file has to be refused rather than expanded.
    for (int i = 1; i < 10; ++i)
        laughs += QByteArray("<!ENTITY l%1 \"").replace("%1", QByteArray::number(i))
            + QByteArray("&l%1;").replace("%1", QByteArray::number(i - 1)).repeated(10) + "\">";
    laughs += "]><martif xml:lang=\"en\"><text><body><termEntry><remark>&l9;</remark>"
              "</termEntry></body></text></martif>";
    QTest::newRow("billion laughs") << laughs << false << -1 << -1 << QStringList{};
    // The file itself is well-formed and accepted, but the reference to the outside entity adds no
    // text: the remark stays empty.
    QTest::newRow("an outside entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE martif [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<martif xml:lang=\"en\"><text><body><termEntry><remark>&x;</remark>"
                      "</termEntry></body></text></martif>")
        << true << 0 << -1 << QStringList{"|||||"};
}

void TestTermBaseParsers::tbxRead()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(int, originalLanguage);
    QFETCH(int, translationLanguage);
    QFETCH(QStringList, terms);
    writeBytes(path("read.tbx"), content);
    TBCtx::TermBase base;
    QCOMPARE(TbxTermBaseParser().read(path("read.tbx"), base), ok);
    // Languages and terms are compared after a failed read too, since the rows also fix what a
    // refusal leaves behind.
    QCOMPARE(base.originalLanguage, originalLanguage);
    QCOMPARE(base.translationLanguage, translationLanguage);
    QCOMPARE(fieldsOf(base), terms);
}

void TestTermBaseParsers::tbxManyEntries()
{
    TBCtx::TermBase base;
    base.originalLanguage = 0;
    base.translationLanguage = 16;
    for (int i = 0; i < 50000; ++i)
        base.addTerm(makeTerm(QStringLiteral("term %1").arg(i), QStringLiteral("术语 %1").arg(i)));
    TbxTermBaseParser parser;
    parser.write(base, path("many.tbx"));
    QVERIFY(parser.lastWriteOk());
    TBCtx::TermBase read;
    QVERIFY(parser.read(path("many.tbx"), read));
    // The count shows that no entry was lost, and the last term, number 49999, that the order was
    // kept.
    QCOMPARE(read.termCount(), 50000);
    QCOMPARE(read.terms().last().originalText, QStringLiteral("term 49999"));
    QCOMPARE(read.terms().last().translateText, QStringLiteral("术语 49999"));
}

void TestTermBaseParsers::tbxTellsOfDroppedControls_data()
{
    QTest::addColumn<QStringList>("originals");
    QTest::addColumn<QStringList>("remarks");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("changed");
    // The hex escape ends at the "l", which is no hex digit, so this is one control character
    // followed by "line two".
    const QString vt = QStringLiteral("line one\x0bline two");
    // A tab is allowed in XML 1.0, so it is kept and does not count as a change.
    QTest::newRow("none") << QStringList{"a\tb"} << QStringList{""} << "a\tb" << 0;
    QTest::newRow("one in a term") << QStringList{vt, "b"} << QStringList{"", ""} << "line oneline two" << 1;
    // Terms are counted, not characters. The first has a control in its remark; the third has one
    // in its original and one in its remark but counts once, which makes 2.
    QTest::newRow("in remarks too") << QStringList{"a", "b", vt} << QStringList{"\x01", "", "\x1f"} << "a" << 2;
}

// XML 1.0 holds no other controls: they are left out, and the user hears how many terms changed.
void TestTermBaseParsers::tbxTellsOfDroppedControls()
{
    QFETCH(QStringList, originals);
    QFETCH(QStringList, remarks);
    QFETCH(QString, kept);
    QFETCH(int, changed);
    TBCtx::TermBase base;
    base.originalLanguage = 16;
    base.translationLanguage = 0;
    for (int i = 0; i < originals.size(); ++i)
        base.addTerm(makeTerm(originals.at(i), QStringLiteral("x"), {}, remarks.at(i)));
    TbxTermBaseParser parser;
    parser.write(base, path("controls.tbx"));
    QVERIFY(parser.lastWriteOk());
    // The write succeeds either way, so the note is the one sign that something was dropped; it
    // must be empty when nothing was.
    QCOMPARE(parser.lastNote().isEmpty(), changed == 0);
    // The number is looked for between a colon and a full stop, for example ": 2.", so that 2 is
    // not found inside 12.
    if (changed > 0)
        QVERIFY2(parser.lastNote().contains(QStringLiteral(": %1.").arg(changed)), qPrintable(parser.lastNote()));
    TBCtx::TermBase read;
    QVERIFY(TbxTermBaseParser().read(path("controls.tbx"), read));
    QCOMPARE(read.termCount(), originals.size());
    QCOMPARE(read.terms().first().originalText, kept);
}

void TestTermBaseParsers::tbxCodes()
{
    const TbxTermBaseParser parser;
    QCOMPARE(parser.codeOfLanguage(16), QStringLiteral("zh"));
    QCOMPARE(parser.codeOfLanguage(617), QStringLiteral("ug"));
    // A language without a TBX code gives an empty string, and so does the invalid id -1.
    QCOMPARE(parser.codeOfLanguage(6), QString());
    QCOMPARE(parser.codeOfLanguage(-1), QString());
    // Several codes may lead to one id: "ch" is read as 16, for which "zh" is written.
    QCOMPARE(parser.languageOfCode(QStringLiteral("ch")), 16);
    QCOMPARE(parser.languageOfCode(QStringLiteral("es")), 14);
    // This lookup is exact about case, while a file with an "EN" root still reads as 0. Folding
    // the case is therefore not the job of this function, and a new caller has to pass lower case.
    QCOMPARE(parser.languageOfCode(QStringLiteral("EN")), -1);
    QCOMPARE(parser.languageOfCode(QStringLiteral("pt-br")), -1);
}

void TestTermBaseParsers::textRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("terms"); // {"refused"}: read gives false with a note
    const QStringList refused{QStringLiteral("refused")};
    // An entry is a piece of exactly two lines, original then translation, and empty lines part
    // the pieces.
    QTest::newRow("as written") << QByteArray("a\r\nb\r\n\r\nc\r\nd") << QStringList{"a|b", "c|d"};
    QTest::newRow("a line break closing the file keeps the last entry")
        << QByteArray("a\r\nb\r\n\r\nc\r\nd\r\n") << QStringList{"a|b", "c|d"};
    QTest::newRow("a, CR LF, b, CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a|b"};
    QTest::newRow("a line feed closing the file") << QByteArray("keel\nKiel\n") << QStringList{"keel|Kiel"};
    // The middle piece has three lines, c, d and e. It is dropped as a whole, and its neighbours
    // are kept.
    QTest::newRow("a three-line entry before the last is skipped")
        << QByteArray("a\nb\n\nc\nd\ne\n\nf\ng") << QStringList{"a|b", "f|g"};
    QTest::newRow("bare line feeds, three empty lines")
        << QByteArray("a\nb\n\n\n\nc\nd") << QStringList{"a|b", "c|d"};
    QTest::newRow("a piece of one line is skipped")
        << QByteArray("single\n\na\nb\n\nx\ny\nz") << QStringList{"a|b"};
    // Text that forms no entry is no term list.
    QTest::newRow("no line breaks") << QByteArray("harbour port") << refused;
    QTest::newRow("only CR") << QByteArray("a\rb\r\rc\rd") << QStringList{"a|b", "c|d"};
    // Where CR LF occurs, a bare line feed does not break a line. The lines are "a", "b\n\nc" and
    // "d": one piece of three lines, hence no entry and a refusal.
    QTest::newRow("mixed breaks are split at CR LF")
        << QByteArray("a\r\nb\n\nc\r\nd") << refused;
    // An empty file is accepted with no terms, in contrast to a file whose text forms no entry.
    QTest::newRow("empty") << QByteArray() << QStringList{};
    // Blanks and tabs around a text are not trimmed. The last piece is "c" and the empty line
    // after its break, which makes an entry with an empty translation.
    QTest::newRow("texts kept as they are")
        << QByteArray(" a \r\n\tb\r\n\r\n\r\n\r\nc\r\n") << QStringList{" a |\tb", "c|"};
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF港口\r\nharbour")
                                    << QStringList{"港口|harbour"};
    // A few legacy bytes, too few for a guess: the interface's legacy set reads them.
    QTest::newRow("short GB18030")
        << QTextCodec::codecForName("GB18030")->fromUnicode(QString::fromUtf8(
               "harbour\r\n港口\r\n\r\nlighthouse\r\n灯塔\r\n\r\ncargo bay\r\n货舱"))
        << QStringList{"harbour|港口", "lighthouse|灯塔", "cargo bay|货舱"};
    // Two Chinese characters in four bytes are all there is to tell the encoding by, and the row
    // still has to be read properly.
    QTest::newRow("GB18030 without the usual word")
        << QByteArray("\xb4\xac\xb3\xa4\r\ncaptain") << QStringList{"船长|captain"};
    // Neither UTF-8 nor GB18030 reads these bytes, and no other set reads them whole.
    QTest::newRow("bytes no set reads") << QByteArray("\x81\x7f\xff\r\n\x81\x20") << refused;
}

void TestTermBaseParsers::textRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, terms);
    writeBytes(path("read.txt"), content);
    TBCtx::TermBase base;
    // Plain text names no languages, so the values set by the caller, here 3 and 4, have to
    // survive the read.
    base.originalLanguage = 3;
    base.translationLanguage = 4;
    TextTermBaseParser parser;
    const bool read = parser.read(path("read.txt"), base);
    // A refusal must come with a note for the user and leave no terms in the base. A good read
    // must leave the note empty, as checked further down.
    if (terms == QStringList{QStringLiteral("refused")}) {
        QVERIFY(!read);
        QVERIFY(!parser.lastNote().isEmpty());
        QCOMPARE(base.termCount(), 0);
        return;
    }
    QVERIFY(read);
    QVERIFY(parser.lastNote().isEmpty());
    QCOMPARE(pairsOf(base), terms);
    QCOMPARE(base.originalLanguage, 3);
    QCOMPARE(base.translationLanguage, 4);
}

void TestTermBaseParsers::textWrite()
{
    TBCtx::TermBase base;
    TextTermBaseParser parser;
    parser.write(base, path("empty.txt"));
    QVERIFY(parser.lastWriteOk());
    // No terms make an empty file. An unreadable one would look the same here, which is why
    // lastWriteOk() is checked before.
    QCOMPARE(readAll(path("empty.txt")), QByteArray());

    base.addTerm(makeTerm("港口", "harbour", "only the two texts"));
    base.addTerm(makeTerm("c", "d"));
    parser.write(base, path("two.txt"));
    QVERIFY(parser.lastWriteOk());
    // Breaks are CR LF, entries are parted by one empty line, and none follows the last text. The
    // category of the first term is not written.
    QCOMPARE(readAll(path("two.txt")), QByteArray("港口\r\nharbour\r\n\r\nc\r\nd"));
    TBCtx::TermBase read;
    QVERIFY(parser.read(path("two.txt"), read));
    QCOMPARE(pairsOf(read), pairsOf(base));
}

void TestTermBaseParsers::textOfTenMegabytes()
{
    const QByteArray original(1000, 'o');
    const QByteArray translation(998, 't');
    // One piece is 1000 + 1 + 998 + 2 = 2001 bytes, and 5000 of them are 10,005,000, just over the
    // ten million checked below.
    QByteArray content = (original + "\n" + translation + "\n\n").repeated(5000);
    content += "tail\n\xC3\x28\xFF"; // an invalid UTF-8 end, in a piece of its own
    QVERIFY(content.size() > 10000000);
    writeBytes(path("big.txt"), content);
    TBCtx::TermBase base;
    QVERIFY(TextTermBaseParser().read(path("big.txt"), base));
    // The 5000 pieces plus the tail: bytes that are not valid UTF-8 at the very end must not cost
    // the whole file or that last entry.
    QCOMPARE(base.termCount(), 5001);
    QCOMPARE(base.terms().first().originalText, QString::fromLatin1(original));
    QCOMPARE(base.terms().last().originalText, QStringLiteral("tail"));
}

void TestTermBaseParsers::xlsxRead_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<int>>("mapping");
    QTest::addColumn<QStringList>("terms");
    // One-based column numbers for original, translation, category, remark and reference; 0 leaves
    // a field unread.
    const QList<int> standard{1, 2, 3, 4, 5};
    // Reading ends at the first row without an original, so "j" and "k" in row 6 are not reached
    // although they are filled.
    QTest::newRow("rows 2 to 4, row 5 without original")
        << "[['h1','h2'], ['a','b','c','d','e'], ['f','g'], ['h','i'], [None,'x'], ['j','k']]"
        << standard << QStringList{"a|b|c|d|e|", "f|g||||", "h|i||||"};
    QTest::newRow("row 2 without original")
        << "[['h1','h2'], [None,'x'], ['a','b']]" << standard << QStringList{};
    QTest::newRow("the header row is not read")
        << "[['a','b']]" << standard << QStringList{};
    QTest::newRow("mapping 2, 1, 0, 0, 0")
        << "[['h1','h2','h3'], ['a','b','c','d','e']]" << QList<int>{2, 1, 0, 0, 0}
        << QStringList{"b|a||||"};
    // Columns past E can be mapped: the translation comes from column 10, J. The reference is
    // mapped to column 9, which is empty here.
    QTest::newRow("columns beyond E")
        << "[[], ['a',None,None,None,None,None,None,None,None,'j']]" << QList<int>{1, 10, 0, 0, 9}
        << QStringList{"a|j||||"};
    // Cells that are not text are turned into it: True becomes "TRUE" and 1e20 becomes "1e+20".
    QTest::newRow("numbers, booleans, CJK")
        << "[[], [42, 3.5, True, False, '术语'], [0.1, -7, 1e20]]" << standard
        << QStringList{"42|3.5|TRUE|FALSE|术语|", "0.1|-7|1e+20|||"};
    // A mapping must have five numbers. This one is dropped, so A and B are read in the standard
    // order and give "a|b", not "b|a".
    QTest::newRow("a list of four is ignored")
        << "[[], ['a','b']]" << QList<int>{2, 1, 0, 0} << QStringList{"a|b||||"};
}

void TestTermBaseParsers::xlsxRead()
{
    QFETCH(QString, rows);
    QFETCH(QList<int>, mapping);
    QFETCH(QStringList, terms);
    // A file of its own for each row, named by the tag with its blanks replaced, such as
    // row_2_without_original.xlsx.
    const QString file = path(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(makeWorkbook(file, rows));
    XlsxTermBaseParser parser;
    parser.setColumnMapping(mapping);
    TBCtx::TermBase base;
    base.originalLanguage = 7;
    QVERIFY(parser.read(file, base));
    QCOMPARE(fieldsOf(base), terms);
    // Reading a workbook does not touch the language that the caller has set.
    QCOMPARE(base.originalLanguage, 7);
}

void TestTermBaseParsers::xlsxWrittenAsOpenpyxlReadsIt()
{
    TBCtx::TermBase base;
    base.addTerm(makeTerm("港口", "harbour", "Place name", "busy", "atlas", "not written"));
    // Empty texts between filled ones must leave their columns in place: "ref" has to land in the
    // fifth.
    base.addTerm(makeTerm("42", "", "", "", "ref"));
    XlsxTermBaseParser parser;
    parser.write(base, path("written.xlsx"));
    QVERIFY(parser.lastWriteOk());
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "rows = [[('' if v is None else str(v)) for v in r] for r in ws.iter_rows(values_only=True)]\n"
        "dims = ws.column_dimensions['A']\n"
        "print(ws.max_row, ws.max_column, dims.min, dims.max, round(dims.width))\n"
        "for r in rows: print('|'.join(r))\n");
    // Three rows including the header, five columns, and one width entry that covers columns 1 to
    // 5 at about 31.
    QCOMPARE(runPython(script, {path("written.xlsx")}).split('\n'),
             QStringList({"3 5 1 5 31",
                          "TermOriginal|TermTranslation|TermExplanation|TermExpression|TermReference",
                          "港口|harbour|Place name|busy|atlas", "42||||ref"}));
    TBCtx::TermBase read;
    QVERIFY(parser.read(path("written.xlsx"), read));
    // Five columns are stored, so the sixth field comes back empty: "not written" is lost on the
    // way.
    QCOMPARE(fieldsOf(read), QStringList({"港口|harbour|Place name|busy|atlas|", "42||||ref|"}));
}

void TestTermBaseParsers::xlsxEmptyBaseGivesTheHeaderOnly()
{
    XlsxTermBaseParser parser;
    parser.write(TBCtx::TermBase(), path("empty.xlsx"));
    QVERIFY(parser.lastWriteOk());
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(ws.max_row, [c.value for c in ws[1]])\n");
    QCOMPARE(runPython(script, {path("empty.xlsx")}),
             QStringLiteral("1 ['TermOriginal', 'TermTranslation', 'TermExplanation', "
                            "'TermExpression', 'TermReference']"));
    // A finished write leaves no helper file beside the workbook, hidden or not, whose name starts
    // with empty.xlsx and a dot.
    QVERIFY(QDir(m_dir.path()).entryList({"empty.xlsx.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestTermBaseParsers::xlsxManyRows()
{
    TBCtx::TermBase base;
    for (int i = 0; i < 100000; ++i)
        base.addTerm(makeTerm(QStringLiteral("t%1").arg(i), QString::number(i)));
    XlsxTermBaseParser parser;
    parser.write(base, path("many.xlsx"));
    QVERIFY(parser.lastWriteOk());
    TBCtx::TermBase read;
    QVERIFY(parser.read(path("many.xlsx"), read));
    // The header must not be counted as a term: 100000 rows of data give 100000 terms.
    QCOMPARE(read.termCount(), 100000);
    QCOMPARE(read.terms().last().translateText, QStringLiteral("99999"));
}

void TestTermBaseParsers::xlsxUnpackingTooFarIsRefused()
{
    const QString padded = path("padded.xlsx");
    // The member unpacks to a little over 65 MiB of blanks but is tiny on disk, so the size of the
    // file gives no hint. The refusal has to rest on the unpacked size and name the limit of 64
    // MB.
    QCOMPARE(runPython(QStringLiteral("import sys, zipfile\n"
                                      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                      "    z.writestr('xl/workbook.xml', '<workbook>' + ' ' * (65 << 20) + '</workbook>')\n"
                                      "print('ok')\n"),
                       {padded}),
             QStringLiteral("ok"));
    XlsxTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY(!parser.read(padded, base));
    QCOMPARE(base.termCount(), 0);
    QVERIFY2(parser.lastNote().contains(QStringLiteral("64 MB")), qPrintable(parser.lastNote()));
    // An ordinary workbook says nothing more.
    QVERIFY(makeWorkbook(path("plain.xlsx"), "[['a', 'b'], ['港口', 'harbour']]"));
    // The same parser is used again on purpose: the note of the refused file must be gone after a
    // good read.
    QVERIFY(parser.read(path("plain.xlsx"), base));
    QVERIFY(parser.lastNote().isEmpty());
}

void TestTermBaseParsers::xlsxThatIsNoWorkbookIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text") << QByteArray("harbour\tport\n");
    // Four bytes of signature and 18 zero bytes form a bare zip end record, an archive without any
    // members.
    QTest::newRow("a zip of something else") << QByteArray("PK\x05\x06") + QByteArray(18, '\0');
    QTest::newRow("empty") << QByteArray();
}

void TestTermBaseParsers::xlsxThatIsNoWorkbookIsRefused()
{
    QFETCH(QByteArray, content);
    writeBytes(path("garbage.xlsx"), content);
    XlsxTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY(!parser.read(path("garbage.xlsx"), base));
    QCOMPARE(base.termCount(), 0);
    // The user has to be told that the file is no workbook, since an empty base alone would look
    // like an empty list.
    QVERIFY2(parser.lastNote().contains(QStringLiteral("workbook")), qPrintable(parser.lastNote()));
}

void TestTermBaseParsers::xlsxHeaderColumns_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("as this program writes it")
        << "[['TermOriginal', 'TermTranslation', 'TermExplanation', 'TermExpression', "
           "'TermReference'], ['a', 'b']]"
        << QList<int>{1, 2, 3, 4, 5};
    // Names are matched without regard to case or surrounding blanks: TermOriginal is found in
    // column 7 and termtranslation in 2. "Remark" is not a known heading, so the remark stays 0.
    QTest::newRow("another order, beyond E, any case and blanks")
        << "[['Remark', 'termtranslation', None, None, None, None, ' TermOriginal ']]"
        << QList<int>{7, 2, 0, 0, 0};
    // The result is ordered by field, not by position: the original stands in column 2 and the
    // translation in column 1, hence 2, 1 at the front.
    QTest::newRow("the Chinese interface's header")
        << "[['术语译文', '术语原文', '查询出处', '术语解释', '完整表达']]"
        << QList<int>{2, 1, 4, 5, 3};
    QTest::newRow("a field named twice: the first column")
        << "[['TermOriginal', 'TermTranslation', 'TermOriginal']]" << QList<int>{1, 2, 0, 0, 0};
    // Without a heading for the translation the whole answer is empty, even though TermOriginal
    // was recognised. An empty list therefore means that the columns must be found some other way.
    QTest::newRow("no translation named") << "[['TermOriginal', 'B']]" << QList<int>{};
    QTest::newRow("a header of its own") << "[['English', 'Chinese']]" << QList<int>{};
}

void TestTermBaseParsers::xlsxHeaderColumns()
{
    QFETCH(QString, rows);
    QFETCH(QList<int>, columns);
    const QString file = path(QStringLiteral("header.xlsx"));
    QVERIFY(makeWorkbook(file, rows));
    QCOMPARE(XlsxTermBaseParser::headerColumns(file), columns);
    QVERIFY(XlsxTermBaseParser::headerColumns(path("missing.xlsx")).isEmpty());
}

void TestTermBaseParsers::missingFiles()
{
    for (int type : {0, 1, 2}) {
        TBCtx::TermBase base;
        const bool ok = TermBaseParserBase::create(type)->read(path("missing"), base);
        // A missing file fails for TBX alone; the XLSX and text parsers return true with no terms.
        // Callers cannot take true as proof that the file exists.
        QCOMPARE(ok, type != 0);
        QCOMPARE(base.termCount(), 0);
        // Looking for a file must not create it.
        QVERIFY(!QFile::exists(path("missing")));
    }
}

void TestTermBaseParsers::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("tbx") << "base.tbx";
    QTest::newRow("xlsx") << "base.xlsx";
    QTest::newRow("text") << "base.txt";
}

void TestTermBaseParsers::failedWriteLeavesTheOldFile()
{
    QFETCH(QString, name);
    ReadOnlyFolder folder(path(QStringLiteral("readonly-") + name));
    // Where the folder cannot really be made read-only the write below would succeed, so the test
    // is skipped instead of failing.
    if (!folder.binds())
        QSKIP("no read-only folder can be made here");
    TBCtx::TermBase base;
    base.addTerm(makeTerm("old", "alt"));
    std::unique_ptr<TermBaseParserBase> parser =
        TermBaseParserBase::create(TermBaseParserBase::typeOfFile(name));
    const QString file = folder.filePath(name);
    parser->write(base, file);
    QVERIFY(parser->lastWriteOk());
    // The good content is taken while the folder is still writable; it holds the term "old" and
    // not yet "new".
    const QByteArray before = readAll(file);
    QVERIFY(folder.makeReadOnly());

    base.addTerm(makeTerm("new", "neu"));
    parser->write(base, file);
    QVERIFY(!parser->lastWriteOk());
    QCOMPARE(readAll(file), before);
    // The folder must hold the old file and nothing else: a failed write may not leave a partial
    // or temporary file behind.
    QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QVERIFY(folder.makeWritable());
    // The same parser has to work again once the folder is writable, and lastWriteOk() must follow
    // the latest write, not the earlier failure.
    parser->write(base, file);
    QVERIFY(parser->lastWriteOk());
}

void TestTermBaseParsers::readingNeverChangesTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    // Both outcomes are covered, since a refused file has to stay as untouched as one that was
    // read.
    QTest::newRow("truncated tbx")
        << "cut.tbx" << QByteArray("<?xml version=\"1.0\"?><martif xml:lang=\"en\"><text><body><termEntry>")
        << false;
    QTest::newRow("text") << "a.txt" << QByteArray("a\nb") << true;
    QTest::newRow("not a zip") << "plain.xlsx" << QByteArray("harbour\tport") << false;
}

void TestTermBaseParsers::readingNeverChangesTheFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    const QString file = path(name);
    writeBytes(file, content);
    // The time is moved three days back because a rewrite right after creation could otherwise
    // fall on the same timestamp and pass unseen.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    {
        QFile stamped(file);
        QVERIFY(stamped.open(QIODevice::ReadWrite));
        QVERIFY(stamped.setFileTime(past, QFileDevice::FileModificationTime));
    }
    // The time is read back from the file instead of using the one set, as a file system may store
    // it with less precision. The block above has closed the file by then.
    const QDateTime modified = QFileInfo(file).lastModified();
    TBCtx::TermBase base;
    QCOMPARE(TermBaseParserBase::create(TermBaseParserBase::typeOfFile(file))->read(file, base), ok);
    QCOMPARE(readAll(file), content);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
}

QTEST_GUILESS_MAIN(TestTermBaseParsers)
#include "tst_termbaseparsers.moc"
