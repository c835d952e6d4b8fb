/*
 * Drives StatisticsDialog and VideoChargedRuleDialog as a user would: tests add files, click
 * buttons found by object name, then read the table cells and the exported CSV. The media is made
 * once in initTestCase and shared by later tests, while each test that needs a dialog builds its
 * own. Handlers set through Common answer the file chooser and the rule dialog, so no test waits
 * for a person, and cleanup removes them. Exports go through exportCsv, which checks the bytes at
 * both ends of the file, and mostly on to readCsv, which turns the text back into fields.
 */
#include "Frames/video/statisticsdialog.h"
#include "Frames/video/videochargedruledialog.h"
#include "core/common_format.h"
#include "core/globalsettings.h"
#include "tests/support/lavfimedia.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"

#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Separators are turned into forward slashes so that the entries compare equal to paths built with
// QTemporaryDir on each platform.
QStringList listTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << QDir::fromNativeSeparators(list->item(i)->text());
    return texts;
}

QString cell(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Creates missing parent folders first, since QFile::open does not. A short write counts as
// failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Splits RFC 4180 text into records of fields.
QList<QStringList> readCsv(const QString& text)
{
    // Parsing starts inside one empty record, so records.last() is valid from the first character
    // on.
    QList<QStringList> records{{}};
    QString field;
    bool quoted = false;
    // A field is stored when its comma or CR LF is met, so the text must end in CR LF or its last
    // field is lost; exportCsv checks that ending. For example, a,"b""c" followed by CR LF gives
    // one record with the fields a and b"c.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside quotes stands for one quote character, and the extra ++i
            // skips its twin. This test must come before the one for a closing quote, or the field
            // would end at the first of the pair.
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"')
                field += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.last() << field, field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') {
            // CR LF ends a record only outside quotes. A lone CR or LF falls through to the last
            // branch and stays in the field.
            records.last() << field, field.clear();
            records << QStringList();
            ++i;
        } else {
            field += c;
        }
    }
    // The final CR LF opens a record that never gets a field; it is dropped so that the size
    // counts real rows.
    if (records.last().isEmpty() && field.isEmpty())
        records.removeLast();
    return records;
}

} // namespace

// Qt Test runs the private slots in declaration order and feeds each test from the slot of the
// same name ending in _data. The media files and the GlobalSettings instance are shared between
// tests, so a test that changes the settings must put them back.
class TestStatisticsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void chargedMinutes_data();
    void chargedMinutes();
    void durationText_data();
    void durationText();
    void videoRunAndCsv();
    void emptyVideoExport();
    void ruleDialogKeepsTheOrder();
    void ruleChangeRecountsAndIsStored();
    void dropAddsFoldersFirstThenSortedFiles();
    void subtitleRun();
    void documentCounts();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString exportCsv(StatisticsDialog& dialog, const char* button);

    // Holds the media, the inputs and the exports, and removes them all when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_video;
    QString m_audio;
};

// A failure here stops the whole run, as the video tests can't work without these files. The comma
// and quotes in the video's name force the export to quote and escape it. The lengths are chosen
// against limits of 20 and 40 s: 65 s leaves 5 s over, which is ignored, and 25 s counts as half a
// minute.
void TestStatisticsDialog::initTestCase()
{
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffprobe"}));
    m_video = path("clip,\"one\".mp4");
    m_audio = path("tone.wav");
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=65", "-c:v", "libx264",
                                     "-preset", "ultrafast", "-pix_fmt", "yuv420p"}));
    QVERIFY(makeLavfiMedia(m_audio, {"-f", "lavfi", "-i", "sine=f=440:r=8000:d=25"}));
}

// Runs after each test, a failed one too, so no handler reaches the next test.
void TestStatisticsDialog::cleanup()
{
    Common::setFileChooserHandler({});
    Common::setDialogHandler({});
}

void TestStatisticsDialog::chargedMinutes_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("ignored");
    QTest::addColumn<int>("halfOne");
    QTest::addColumn<float>("minutes");
    // Whole minutes count in full, and the remaining seconds add 0, 0.5 or 1: below the first
    // limit nothing, from there up to the second limit a half, from the second limit on a whole
    // one. So 95000 ms leaves 35 s and gives 1.5, while 105000 ms leaves 45 s and gives 2. A lower
    // limit of 0 charges a half even for no remainder, so 60000 ms gives 1.5. With swapped limits
    // of 50 and 30 the second limit decides: 40 s gives 1 and 20 s gives 0.
    const QList<std::tuple<const char*, int, int, int, float>> rows = {
        {"0", 0, 20, 40, 0},         {"19999", 19999, 20, 40, 0},   {"20000", 20000, 20, 40, 0.5},
        {"39999", 39999, 20, 40, 0.5}, {"40000", 40000, 20, 40, 1},   {"59999", 59999, 20, 40, 1},
        {"95000", 95000, 20, 40, 1.5}, {"105000", 105000, 20, 40, 2}, {"lower 0", 60000, 0, 40, 1.5},
        {"equal 75 s", 75000, 30, 30, 1}, {"equal 90 s", 90000, 30, 30, 2}, {"swapped 40 s", 40000, 50, 30, 1},
        {"swapped 20 s", 20000, 50, 30, 0}, {"a day", 86400000 + 30000, 20, 40, 1440.5}};
    for (const auto& [name, ms, ignored, halfOne, minutes] : rows)
        QTest::newRow(name) << ms << ignored << halfOne << minutes;
}

void TestStatisticsDialog::chargedMinutes()
{
    QFETCH(int, ms);
    QFETCH(int, ignored);
    QFETCH(int, halfOne);
    QFETCH(float, minutes);
    QCOMPARE(StatisticsDialog::chargedMinutes(ms, ignored, halfOne), minutes);
}

void TestStatisticsDialog::durationText_data()
{
    // Milliseconds are cut off, not rounded, so 3599999 stays at 0:59:59. Hours run past 24
    // without turning into days, and a negative length gives empty text.
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0:00:00";
    QTest::newRow("95 s") << qint64(95000) << "0:01:35";
    QTest::newRow("ms dropped") << qint64(3599999) << "0:59:59";
    QTest::newRow("26 h") << qint64(93600000) << "26:00:00";
    QTest::newRow("negative") << qint64(-1) << QString();
}

void TestStatisticsDialog::durationText()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(StatisticsDialog::durationText(ms), text);
}

// Clicks the export button with the given object name and returns the CSV text without its BOM. An
// empty result means no file could be opened; a wrong start or end returns a marker text that
// fails the caller's checks.
QString TestStatisticsDialog::exportCsv(StatisticsDialog& dialog, const char* button)
{
    const QString csv = path(QStringLiteral("%1.csv").arg(button));
    // A file left by an earlier export through the same button would otherwise be read as this
    // one's result.
    QFile::remove(csv);
    // The path is captured by value because the handler stays installed after this method has
    // returned.
    Common::setFileChooserHandler([csv](const Common::FileChooserRequest&) { return QStringList{csv}; });
    dialog.findChild<QPushButton*>(button)->click();
    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n"))
        return QStringLiteral("<no BOM or no final CR LF>");
    // The UTF-8 BOM takes three bytes.
    return QString::fromUtf8(bytes.mid(3));
}

void TestStatisticsDialog::videoRunAndCsv()
{
    StatisticsDialog dialog;
    const QString missing = path("gone.mp4");
    // The audio file is added twice on purpose: duplicates keep their own rows and count twice in
    // the totals. The missing file must give a row of zeros and not end the run.
    for (const QString& file : {m_video, m_audio, missing, m_audio})
        dialog.addVideoFile(file);
    dialog.findChild<QPushButton*>("videoStatisticsButton")->click();
    auto* table = dialog.findChild<QTableWidget*>("videoStatisticsTable");
    // The table is read straight after the click, so the run has to be complete when click()
    // returns.
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(cell(table, 0, 1), QFileInfo(m_video).fileName());
    QCOMPARE(cell(table, 0, 2), QStringLiteral("0:01:05"));
    QCOMPARE(cell(table, 0, 3), QStringLiteral("1"));
    QCOMPARE(cell(table, 0, 5), QStringLiteral("320x240"));
    QCOMPARE(cell(table, 1, 3), QStringLiteral("0.5"));
    // A file with sound but no picture gets a row too, with 0x0 as its resolution.
    QCOMPARE(cell(table, 1, 5), QStringLiteral("0x0"));
    QCOMPARE(cell(table, 2, 2), QStringLiteral("0:00:00"));
    QCOMPARE(cell(table, 2, 4), QStringLiteral("0B"));
    QVERIFY(dialog.findChild<QPushButton*>("videoStatisticsButton")->isEnabled());

    const QList<QStringList> records = readCsv(exportCsv(dialog, "videoExportCsvButton"));
    // One header, four files and one row of totals.
    QCOMPARE(records.size(), 6);
    QCOMPARE(records.first(), (QStringList{"File path", "File name", "Duration", "Charged duration", "File size",
                                           "Resolution"}));
    for (const QStringList& record : records)
        QCOMPARE(record.size(), 6);
    QCOMPARE(QDir::fromNativeSeparators(records.at(1).at(0)), m_video);
    QCOMPARE(records.at(1).at(1), QFileInfo(m_video).fileName());
    const qint64 bytes = QFileInfo(m_video).size() + 2 * QFileInfo(m_audio).size();
    // The totals add up the rows: 65 + 25 + 0 + 25 s is 0:01:55, and 1 + 0.5 + 0 + 0.5 charged
    // minutes is 2. The size counts the audio file twice as well.
    QCOMPARE(records.last(), (QStringList{"", "", "0:01:55", "2", Common::formatFileSize(bytes), ""}));
}

// With no files the export still writes two records, the header and a row of zero totals.
void TestStatisticsDialog::emptyVideoExport()
{
    StatisticsDialog dialog;
    const QString text = exportCsv(dialog, "videoExportCsvButton");
    QCOMPARE(text.count("\r\n"), 2);
    QVERIFY(text.endsWith(",,0:00:00,0,0B,\r\n"));
}

void TestStatisticsDialog::ruleDialogKeepsTheOrder()
{
    VideoChargedRuleDialog dialog;
    QCOMPARE(dialog.findChild<QLabel*>("ignoredLabel")->text(), QStringLiteral("0"));
    // The first limit wins when the pair is out of order: 50 and 30 become 50 and 50.
    dialog.setValues(50, 30);
    QCOMPARE(dialog.ignoredValue(), 50);
    QCOMPARE(dialog.halfOneValue(), 50);
    QCOMPARE(dialog.findChild<QLabel*>("halfOneLabel")->text(), QStringLiteral("50"));
    // The first limit goes down before the second, because 15 would lie below it while it was
    // still 50.
    dialog.findChild<QSpinBox*>("ignoredSpin")->setValue(10);
    dialog.findChild<QSpinBox*>("halfOneSpin")->setValue(15);
    QCOMPARE(dialog.findChild<QLabel*>("ignoredLabel")->text(), QStringLiteral("10"));
    QCOMPARE(dialog.findChild<QLabel*>("halfOneLabel")->text(), QStringLiteral("15"));
}

void TestStatisticsDialog::ruleChangeRecountsAndIsStored()
{
    StatisticsDialog dialog;
    dialog.addVideoFile(m_audio); // 25 s
    dialog.findChild<QPushButton*>("videoStatisticsButton")->click();
    auto* table = dialog.findChild<QTableWidget*>("videoStatisticsTable");
    QCOMPARE(cell(table, 0, 3), QStringLiteral("0.5"));

    // Stands in for the user in the rule dialog: it changes the spin boxes and returns the result
    // code the caller would get from running it.
    Common::setDialogHandler([](QDialog* rule) {
        rule->findChild<QSpinBox*>("ignoredSpin")->setValue(10);
        rule->findChild<QSpinBox*>("halfOneSpin")->setValue(25);
        return int(QDialog::Accepted);
    });
    dialog.findChild<QPushButton*>("chargedRuleButton")->click();
    // Accepting the rule recounts the existing row without a new run. The 25 s now reach the
    // second limit of 25, so the half minute becomes a whole one.
    QCOMPARE(cell(table, 0, 3), QStringLiteral("1"));
    QCOMPARE(table->item(0, 3)->data(StatisticsDialog::ChargedMinutesRole).toDouble(), 1.0);
    QCOMPARE(GlobalSettings::instance()->value(GlobalSettings::StatisticsIgnoredValue), QStringLiteral("10"));
    QCOMPARE(GlobalSettings::instance()->value(GlobalSettings::StatisticsHalfOneValue), QStringLiteral("25"));
    QVERIFY(readCsv(exportCsv(dialog, "videoExportCsvButton")).last().at(3) == "1");

    // Rejecting must leave the count as it was.
    Common::setDialogHandler([](QDialog*) { return int(QDialog::Rejected); });
    dialog.findChild<QPushButton*>("chargedRuleButton")->click();
    QCOMPARE(cell(table, 0, 3), QStringLiteral("1"));
    // These values outlive the dialog, so 20 and 40 are put back for whatever reads the settings
    // next.
    GlobalSettings::instance()->setValue(GlobalSettings::StatisticsIgnoredValue, "20");
    GlobalSettings::instance()->setValue(GlobalSettings::StatisticsHalfOneValue, "40");
}

void TestStatisticsDialog::dropAddsFoldersFirstThenSortedFiles()
{
    const QString folder = path("drop/folder");
    QVERIFY(writeFile(folder + "/inner.mkv", "x"));
    QVERIFY(writeFile(folder + "/notes.txt", "x"));
    QVERIFY(writeFile(path("drop/b.mp4"), "x"));
    QVERIFY(writeFile(path("drop/A.mp4"), "x"));
    QVERIFY(writeFile(path("drop/c.txt"), "x"));
    StatisticsDialog dialog;
    QMimeData mime;
    // The URLs are mixed on purpose: the folder comes second and b.mp4 before A.mp4. The list must
    // still show the folder's video first, then the loose videos by name, with both text files
    // left out.
    mime.setUrls({QUrl::fromLocalFile(path("drop/b.mp4")), QUrl::fromLocalFile(folder),
                  QUrl::fromLocalFile(path("drop/c.txt")), QUrl::fromLocalFile(path("drop/A.mp4"))});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Calls the slot by name, which returns false if the dialog has no such slot. The call is
    // direct, so the event and its MIME data on the stack stay alive throughout.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "onVideoDropped", Q_ARG(QDropEvent*, &drop)));
    QCOMPARE(listTexts(dialog.findChild<QListWidget*>("videoList")),
             (QStringList{folder + "/inner.mkv", path("drop/A.mp4"), path("drop/b.mp4")}));
}

void TestStatisticsDialog::subtitleRun()
{
    const QString outOfOrder = path("order.srt");
    // The later line comes first in the file. The length runs from the earliest start to the
    // latest end, 7 - 1 = 6 s, whatever the order; adding up the lines would give 3.5 s.
    QVERIFY(writeFile(outOfOrder, "1\r\n00:00:05,000 --> 00:00:07,000\r\nLater\r\n\r\n"
                                  "2\r\n00:00:01,000 --> 00:00:02,500\r\nEarlier\r\n\r\n"));
    const QString empty = path("empty.srt");
    QVERIFY(writeFile(empty, ""));
    const QString day = path("day.srt");
    // The second line lies past 24 hours, so the length must read 25:00:01 and not wrap to
    // 1:00:01.
    QVERIFY(writeFile(day, "1\n00:00:00,000 --> 00:00:01,000\nA\n\n2\n25:00:00,000 --> 25:00:01,000\nB\n"));
    StatisticsDialog dialog;
    for (const QString& file : {outOfOrder, empty, day, path("missing.srt")})
        dialog.addSubtitleFile(file);
    dialog.findChild<QPushButton*>("subtitleStatisticsButton")->click();
    auto* table = dialog.findChild<QTableWidget*>("subtitleStatisticsTable");
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(cell(table, 0, 2), QStringLiteral("2"));
    QCOMPARE(cell(table, 0, 3), QStringLiteral("0:00:06"));
    QCOMPARE(cell(table, 1, 2), QStringLiteral("0"));
    QCOMPARE(cell(table, 1, 3), QStringLiteral("0:00:00"));
    QCOMPARE(cell(table, 2, 3), QStringLiteral("25:00:01"));
    QCOMPARE(cell(table, 3, 2), QStringLiteral("0"));
    const QList<QStringList> records = readCsv(exportCsv(dialog, "subtitleExportCsvButton"));
    // One header and four files; unlike the video export, this one has no row of totals.
    QCOMPARE(records.size(), 5);
    for (const QStringList& record : records)
        QCOMPARE(record.size(), 4);
}

void TestStatisticsDialog::documentCounts()
{
    const QString staging = path("docx");
    // These figures are what the table must show for pages, words, characters and so on; they
    // deliberately don't match the short text in the document, so a recount would be noticed.
    QVERIFY(writeFile(staging + "/docProps/app.xml",
                      "<?xml version=\"1.0\"?><Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/"
                      "2006/extended-properties\"><Pages>3</Pages><Words>120</Words><Characters>600</Characters>"
                      "<CharactersWithSpaces>700</CharactersWithSpaces><Paragraphs>9</Paragraphs><Lines>30</Lines>"
                      "</Properties>"));
    // The last column counts East Asian characters over the document and its footnotes: two
    // Chinese, two Japanese, two Korean and two full-width letters make 8, while the plain abc
    // adds nothing.
    QVERIFY(writeFile(staging + "/word/document.xml",
                      QString("<w:document xmlns:w=\"urn:w\"><w:body><w:p><w:r><w:t>你好 abc カナ</w:t></w:r></w:p>"
                              "</w:body></w:document>").toUtf8()));
    QVERIFY(writeFile(staging + "/word/footnotes.xml",
                      QString("<w:footnotes xmlns:w=\"urn:w\"><w:t>한국ＡＢ</w:t></w:footnotes>").toUtf8()));
    const QString docx = path("report.docx");
    QProcess zip;
    // Running inside the staging folder keeps the entry names relative, so docProps and word sit
    // at the root of the archive.
    zip.setWorkingDirectory(staging);
    zip.start("bsdtar", {"--format", "zip", "-cf", docx, "docProps", "word"});
    QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);
    const QString renamedText = path("plain.docx");
    // Plain text under a .docx name is no zip archive, so it must be reported and not counted.
    QVERIFY(writeFile(renamedText, "just text"));
    const QString oldFormat = path("old.doc");
    QVERIFY(writeFile(oldFormat, "\xD0\xCF\x11\xE0"));

    StatisticsDialog dialog;
    for (const QString& file : {docx, renamedText, oldFormat})
        dialog.addWordFile(file);
    dialog.findChild<QPushButton*>("wordStatisticsButton")->click();
    auto* table = dialog.findChild<QTableWidget*>("wordStatisticsTable");
    QCOMPARE(table->rowCount(), 3);
    QStringList counts;
    for (int column = 2; column < 9; ++column)
        counts << cell(table, 0, column);
    QCOMPARE(counts, (QStringList{"3", "120", "700", "600", "9", "30", "8"}));
    // Files that can't be read keep their rows, with zeros in each count.
    for (int row : {1, 2})
        for (int column = 2; column < 9; ++column)
            QCOMPARE(cell(table, row, column), QStringLiteral("0"));
    const QString message = dialog.findChild<QLabel*>("wordMsgLabel")->text();
    // Two failed files give two lines, and so one line break between them.
    QCOMPARE(message.count('\n'), 1);
    QVERIFY(message.contains("plain.docx") && message.contains("old.doc"));
    QVERIFY(dialog.findChild<QPushButton*>("wordStatisticsButton")->isEnabled());
    const QList<QStringList> records = readCsv(exportCsv(dialog, "wordExportCsvButton"));
    QCOMPARE(records.size(), 4);
    for (const QStringList& record : records)
        QCOMPARE(record.size(), 9);
}

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below.
QTEST_MAIN(TestStatisticsDialog)
#include "tst_statisticsdialog.moc"
