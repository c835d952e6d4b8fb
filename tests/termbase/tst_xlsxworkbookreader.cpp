// The workbook reader: cells of the first sheet as text from packages made part by part with
// Python's zipfile, and the packages it refuses.

#include "termbase/xlsxworkbookreader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Parts = QMap<QString, QString>;

// Sheet Z comes first in the list, yet has the higher sheetId and points to rId3. "First"
// therefore means list order, not the lowest id.
const QString kWorkbook = QStringLiteral(
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Z\" sheetId=\"2\" r:id=\"rId3\"/><sheet name=\"A\" sheetId=\"1\" "
    "r:id=\"rId1\"/></sheets></workbook>");
// The order here is the reverse of the sheet list, so taking the first relationship, or the file
// called sheet1.xml, would land on the other sheet. Targets are relative to xl/.
const QString kRelations = QStringLiteral(
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId3\" Target=\"worksheets/first.xml\"/></Relationships>");
// A decoy: no test expects the text "second sheet", so reading this part by mistake makes the cell
// comparisons fail.
const QString kOtherSheet = QStringLiteral(
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>second sheet</t></is>"
    "</c></row></sheetData></worksheet>");
// Index 0 is a plain string. Index 1 joins its two runs to "abcd ", keeping the trailing space and
// leaving out the phonetic text in rPh. Index 2 checks text outside ASCII.
const QString kShared = QStringLiteral(
    "<sst><si><t>plain</t></si><si><r><t>ab</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">"
    "cd </t></r><rPh><t>ふり</t></rPh></si><si><t>术语</t></si></sst>");

QString sheet(const QString& rows)
{
    return QStringLiteral("<worksheet><sheetData>") + rows + QStringLiteral("</sheetData></worksheet>");
}

// The standard package around a first sheet; parts given replace or add to it.
Parts package(const QString& firstSheet, const Parts& changes = {})
{
    Parts parts{{"xl/workbook.xml", kWorkbook},
                {"xl/_rels/workbook.xml.rels", kRelations},
                {"xl/sharedStrings.xml", kShared},
                {"xl/worksheets/first.xml", firstSheet},
                {"xl/worksheets/sheet1.xml", kOtherSheet}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // Only a null QString() removes a part; an empty but non-null string would store the part
        // with no content.
        if (it.value().isNull())
            parts.remove(it.key());
        else
            parts.insert(it.key(), it.value());
    }
    return parts;
}

// With `padded`, `padding` spaces go inside that part: a small file that unpacks to much.
bool writeZip(const QString& path, const Parts& parts, const QString& padded = {}, qint64 padding = 0)
{
    QJsonObject json;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        json.insert(it.key(), it.value());
    QProcess python;
    // The spaces go in after the first '>', that is, just inside the root element, so the XML
    // stays well formed. Python produces them from a count, which keeps the command line short,
    // and deflate shrinks them to almost nothing. Arguments go straight to the process without a
    // shell, so the quotes in the XML need no escaping.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, json, zipfile\n"
                                 "parts = json.loads(sys.argv[2])\n"
                                 "if sys.argv[3]:\n"
                                 "    text = parts[sys.argv[3]]\n"
                                 "    cut = text.index('>') + 1\n"
                                 "    parts[sys.argv[3]] = text[:cut] + ' ' * int(sys.argv[4]) + text[cut:]\n"
                                 "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                 "    for name, text in parts.items():\n"
                                 "        z.writestr(name, text)\n"),
                  path, QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)), padded,
                  QString::number(padding)});
    // False when Python cannot be started, runs past 60 seconds or exits with an error, for
    // example when `padded` names a part that is not in `parts`.
    return python.waitForFinished(60000) && python.exitCode() == 0;
}

} // namespace

// Each test function runs once per row of its _data partner. Rows describe a package as a map of
// parts, writeZip() turns it into a real file, and a fresh reader opens that file, so no state
// passes from one row to the next through the reader.
class TestXlsxWorkbookReader : public QObject {
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void refused_data();
    void refused();
    void partsUnpackingTooFarRefused_data();
    void partsUnpackingTooFarRefused();

private:
    // Shared by all rows: each test function overwrites its own file name here, and the directory
    // goes away with the test object.
    QTemporaryDir m_dir;
};

void TestXlsxWorkbookReader::cells_data()
{
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QStringList>("cells"); // "row,column=text"
    // Numbers come out in their shortest form (3.50 as 3.5, 42.0 as 42), and the style on J1 does
    // not change its text. A formula cell gives its stored value, so L1, which has none, is empty.
    QTest::newRow("the kinds of cell")
        << package(sheet(
               "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
               "<c r=\"C1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
               "<c r=\"D1\" t=\"str\"><f>CONCAT(A1,\"x\")</f><v>plainx</v></c>"
               "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"b\"><v>0</v></c>"
               "<c r=\"G1\"><v>42</v></c><c r=\"H1\" t=\"n\"><v>3.50</v></c><c r=\"I1\"><v>42.0</v></c>"
               "<c r=\"J1\" s=\"3\"><v>45000.25</v></c><c r=\"K1\" t=\"e\"><v>#DIV/0!</v></c>"
               "<c r=\"L1\"><f>1+1</f></c><c r=\"M1\" t=\"s\"><v>2</v></c></row>"))
        << QStringList{"1,1=plain", "1,2=abcd ", "1,3=inline", "1,4=plainx", "1,5=TRUE",
                       "1,6=FALSE", "1,7=42", "1,8=3.5", "1,9=42", "1,10=45000.25",
                       "1,11=#DIV/0!", "1,12=", "1,13=术语"};
    // Cells without a reference follow the previous one: row 7 starts at columns 1 and 2, E7 jumps
    // to 5 and the next cell is 6. XFD is 24*676 + 6*26 + 4 = 16384, the last column. Asking for a
    // gap, or for the row past 1048576, gives empty text.
    QTest::newRow("references, gaps and the last row")
        << package(sheet("<row r=\"2\"><c r=\"C2\" t=\"s\"><v>0</v></c></row>"
                         "<row r=\"5\"/>"
                         "<row r=\"7\"><c><v>1</v></c><c><v>2</v></c><c r=\"E7\"><v>5</v></c>"
                         "<c><v>6</v></c></row>"
                         "<row><c r=\"XFD8\"><v>8</v></c></row>"
                         "<row r=\"1048576\"><c r=\"A1048576\"><v>-1</v></c></row>"))
        << QStringList{"2,3=plain", "2,1=", "1,1=", "5,1=", "7,1=1", "7,2=2", "7,5=5", "7,6=6",
                       "8,16384=8", "1048576,1=-1", "1048577,1="};
    // The table holds indexes 0 to 2, so 3 is just past its end. A bad or absent index empties
    // that cell without failing open().
    QTest::newRow("shared strings out of range")
        << package(sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c><c r=\"B1\" t=\"s\"><v>-1</v></c>"
                         "<c r=\"C1\" t=\"s\"><v>x</v></c><c r=\"D1\" t=\"s\"/></row>"))
        << QStringList{"1,1=", "1,2=", "1,3=", "1,4="};
    QTest::newRow("no shared strings part")
        << package(sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>7</v></c></row>"),
                   {{"xl/sharedStrings.xml", QString()}})
        << QStringList{"1,1=", "1,2=7"};
    // C0 shows the rule best: taken as column C it would overwrite the 3 in column 3, but it lands
    // in column 4 as the next running place.
    QTest::newRow("bad references keep the running place")
        << package(sheet("<row r=\"3\"><c r=\"a3\"><v>1</v></c><c r=\"B+3\"><v>2</v></c>"
                         "<c r=\"ZZZZ3\"><v>3</v></c><c r=\"C0\"><v>4</v></c></row>"))
        << QStringList{"3,1=1", "3,2=2", "3,3=3", "3,4=4"};
    // A leading slash counts from the package root, so xl/ must not be put in front again.
    QTest::newRow("an absolute target")
        << package(sheet("<row r=\"1\"><c r=\"A1\"><v>9</v></c></row>"),
                   {{"xl/_rels/workbook.xml.rels",
                     "<Relationships><Relationship Id=\"rId3\" Target=\"/xl/worksheets/first.xml\"/>"
                     "</Relationships>"}})
        << QStringList{"1,1=9"};
}

void TestXlsxWorkbookReader::cells()
{
    QFETCH(Parts, parts);
    QFETCH(QStringList, cells);
    const QString path = m_dir.filePath(QStringLiteral("cells.xlsx"));
    QVERIFY(writeZip(path, parts));
    XlsxWorkbookReader reader;
    QVERIFY(reader.open(path));
    for (const QString& cell : cells) {
        // Splits at the first comma and first equals sign: "1,8=3.5" gives row 1, column 8 and
        // text "3.5". Nothing after the equals sign means an empty cell is expected.
        const int comma = cell.indexOf(','), equals = cell.indexOf('=');
        const int row = cell.left(comma).toInt();
        const int column = cell.mid(comma + 1, equals - comma - 1).toInt();
        QCOMPARE(reader.cellText(row, column), cell.mid(equals + 1));
    }
}

void TestXlsxWorkbookReader::refused_data()
{
    QTest::addColumn<Parts>("parts"); // empty: the file is no zip
    const QString oneCell = sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    QTest::newRow("not a zip") << Parts{};
    QTest::newRow("no workbook part") << package(oneCell, {{"xl/workbook.xml", QString()}});
    QTest::newRow("no relationships") << package(oneCell, {{"xl/_rels/workbook.xml.rels", QString()}});
    QTest::newRow("no sheet part") << package(oneCell, {{"xl/worksheets/first.xml", QString()}});
    QTest::newRow("no sheets") << package(oneCell, {{"xl/workbook.xml", "<workbook><sheets/></workbook>"}});
    // The closing tags take 24 characters, so cutting 20 leaves the cell whole and only the end
    // broken. The reader must refuse the sheet rather than keep the cells it has already seen.
    QTest::newRow("a truncated sheet") << package(oneCell.left(oneCell.size() - 20));
}

void TestXlsxWorkbookReader::refused()
{
    QFETCH(Parts, parts);
    const QString path = m_dir.filePath(QStringLiteral("refused.xlsx"));
    if (parts.isEmpty()) {
        // The file object ends with this block, which flushes and closes it before the reader
        // opens the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("harbour\tport\n");
    } else {
        QVERIFY(writeZip(path, parts));
    }
    XlsxWorkbookReader reader;
    QVERIFY(!reader.open(path));
    // A refused package leaves no cells behind, even where the sheet was partly readable.
    QVERIFY(reader.cellText(1, 1).isEmpty());
    QVERIFY(!reader.open(m_dir.filePath(QStringLiteral("missing.xlsx"))));
}

void TestXlsxWorkbookReader::partsUnpackingTooFarRefused_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<qint64>("padding");
    QTest::addColumn<bool>("read");
    // The padding alone is one byte over the limit, so the part is too large whatever its own text
    // adds.
    const qint64 over = XlsxWorkbookReader::kMaxPartSize + 1;
    QTest::newRow("sheet within the limit") << "xl/worksheets/first.xml" << qint64(1 << 20) << true;
    QTest::newRow("sheet") << "xl/worksheets/first.xml" << over << false;
    QTest::newRow("shared strings") << "xl/sharedStrings.xml" << over << false;
    QTest::newRow("workbook") << "xl/workbook.xml" << over << false;
}

void TestXlsxWorkbookReader::partsUnpackingTooFarRefused()
{
    QFETCH(QString, part);
    QFETCH(qint64, padding);
    QFETCH(bool, read);
    const QString path = m_dir.filePath(QStringLiteral("padded.xlsx"));
    QVERIFY(writeZip(path, package(sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")),
                           part, padding));
    // The package stays under 1 MiB on disk in every row, so a refusal must come from the unpacked
    // size.
    QVERIFY(QFileInfo(path).size() < 1024 * 1024);
    XlsxWorkbookReader reader;
    QCOMPARE(reader.open(path), read);
    QCOMPARE(reader.tooLarge(), !read);
    // "plain" needs the workbook, the sheet and the shared strings all read. After a refusal the
    // text is empty.
    QCOMPARE(reader.cellText(1, 1), read ? QStringLiteral("plain") : QString());
}

QTEST_GUILESS_MAIN(TestXlsxWorkbookReader)
#include "tst_xlsxworkbookreader.moc"
