// The per-language export: the rows each language pair offers, the files they write, the names
// and folders, existing files, failed writes, and the archive made by bsdtar or a stand-in.

#include "Frames/filetools/exportmultilangsdialog.h"
#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "widgets/common_boxes.h"

#include "../support/memorysubtitlemodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// Line n runs from n*1000 to n*1000+800, so line(1, ...) spans 1000 to 1800 and lines with
// successive indexes never overlap.
SubCtx::SubtitleDialog line(int index, const QString& original, const QString& translation)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = index * 1000;
    dialog.end = index * 1000 + 800;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

// A file that can't be opened reads as an empty string, the same as an empty file. Callers that
// need to tell the two apart must check for existence separately.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// WriteOnly truncates, so an older file of that name is replaced. A short write counts as failure,
// and the file is closed when the local QFile goes out of scope.
bool writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Flattens each row to "label|format|content|suffix", for example "SRT (Dutch)|0|2|NL", so a whole
// table can be compared in one go. A row without a language code ends in a bare bar.
QStringList rowsOf(const ExportMultiLangsDialog& dialog)
{
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("formatTableWidget"));
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        // The multi-argument arg() fills all four places in one pass, so a percent sign inside a
        // label couldn't be taken for a later placeholder.
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(item->text(), item->data(ExportMultiLangsDialog::FormatRole).toString(),
                         item->data(ExportMultiLangsDialog::ContentRole).toString(),
                         item->data(ExportMultiLangsDialog::SuffixRole).toString());
    }
    return rows;
}

// Lists an archive with the bsdtar found on PATH. The names are sorted because the order of
// packing is not part of what the tests promise. If the program fails to start, the list is simply
// empty and the caller's comparison fails.
QStringList archiveEntries(const QString& archive)
{
    QProcess tar;
    tar.start(QStringLiteral("bsdtar"), {QStringLiteral("-tf"), archive});
    tar.waitForFinished();
    QStringList entries = QString::fromUtf8(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    entries.sort();
    return entries;
}

} // namespace

// Each test drives a real dialog against real files in m_dir, while message boxes are caught by a
// handler and answered from m_boxAnswer. Qt Test runs init() and cleanup() around every test and
// every data row, so a row never sees the files or boxes of the one before.
class TestExportMultiLangsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsFollowTheLanguages_data();
    void rowsFollowTheLanguages();
    void suffixCaseFollowsTheChoice();
    void rowsWriteTheirContent_data();
    void rowsWriteTheirContent();
    void styleOverrideMovesIntoStyle();
    void plainTextDropsEmptyLines();
    void baseNameIsAPlainFileName_data();
    void baseNameIsAPlainFileName();
    void folderFallsBackToUserData();
    void existingFilesAreAskedAbout_data();
    void existingFilesAreAskedAbout();
    void failedWritesAreReported();
    void missingFolderIsReported();
    void archiveHoldsTheFiles_data();
    void archiveHoldsTheFiles();
    void failingArchiverKeepsTheFiles_data();
    void failingArchiverKeepsTheFiles();
    void namesLikeOptionsArePacked_data();
    void namesLikeOptionsArePacked();
    void secondOkWhileArchivingIsIgnored();
    void archiveWithoutRowsStaysOpen();

private:
    void setLanguages(int original, int translation);
    void setLines(const QList<SubCtx::SubtitleDialog>& lines, int kind = 0);
    void setArchiver(const QByteArray& script);
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void exportRows(ExportMultiLangsDialog& dialog, const QStringList& suffixes);

    // The output folder. Several tests compare its complete file list, so nothing but exported
    // files and deliberate fixtures may be put here.
    QTemporaryDir m_dir;
    // Holds the archiver script, apart from m_dir so that the script never shows up in those file
    // lists.
    QTemporaryDir m_tools;
    // PATH as it was before any test, put back by init() and cleanup() after setArchiver() has
    // replaced it.
    QByteArray m_path;
    MemoryModel m_model;
    ProjectData m_project;
    // The text of each message box in the order raised. Tests count these to tell a question
    // before the export from a failure report after it.
    QStringList m_boxes;
    // What the handler returns for every box: 1 lets files be replaced, 0 refuses.
    int m_boxAnswer = 1;
};

void TestExportMultiLangsDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_tools.isValid());
    m_path = qgetenv("PATH");
}

void TestExportMultiLangsDialog::init()
{
    // removeRecursively() deletes the folder itself too, hence the mkpath() that follows; without
    // it the dialog would find no output folder.
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.path()));
    qputenv("PATH", m_path);
    // The setting outlives a single dialog, so it is emptied here to keep one test's value from
    // reaching the next.
    GS::instance()->setValue(GS::LastExportEncoding, QString());
    m_boxes.clear();
    m_boxAnswer = 1;
    // The handler captures this object and answers at once, so no modal box waits for a click.
    // cleanup() removes it again.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return m_boxAnswer;
    });
    // The languages come first because setLines() puts the current pair into the document. The row
    // labels below show 0 as English, 2 as Dutch and 16 as Chinese, so the default is an English
    // original with a Chinese translation.
    setLanguages(0, 16);
    setLines({line(0, QStringLiteral("Hello"), QStringLiteral("汉语")),
              line(1, QStringLiteral("World"), QStringLiteral("简体字"))});
}

// Runs even when a test has failed, so a replaced PATH or a handler pointing at this object
// doesn't linger.
void TestExportMultiLangsDialog::cleanup()
{
    Common::setMessageBoxHandler({});
    qputenv("PATH", m_path);
}

// A translation of -1 stands for no second language. Call this before building the dialog whose
// rows should reflect it.
void TestExportMultiLangsDialog::setLanguages(int original, int translation)
{
    GS::instance()->translationProperty = {original, translation, true, false};
}

// Builds a document around the given lines and loads it into both the model and the project, since
// the dialog is handed both and they must agree.
void TestExportMultiLangsDialog::setLines(const QList<SubCtx::SubtitleDialog>& lines, int kind)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = kind;
    document.initDefaultAssHeader();
    // The extra style is a copy of the last default one under a new name, which gives "{\rTop}" an
    // existing style to refer to. constLast() needs a non-empty list, so the default header has to
    // be set up first.
    SubCtx::SubtitleStyle top = document.styles.constLast();
    top.insert(QStringLiteral("Name"), QStringLiteral("Top"));
    document.styles << top;
    document.languages = GS::instance()->translationProperty;
    document.primaryPart.dialogs = lines;
    m_model.load(document);
    m_project.loadParts(document, path(QStringLiteral("film.zvuml")));
}

// A stand-in for bsdtar, found first on PATH; an empty script leaves no archiver at all.
void TestExportMultiLangsDialog::setArchiver(const QByteArray& script)
{
    // The previous script is removed first, so an empty argument really leaves the folder without
    // an archiver.
    const QString stub = m_tools.filePath(QStringLiteral("bsdtar"));
    QFile::remove(stub);
    if (!script.isEmpty()) {
        QVERIFY(writeText(stub, "#!/bin/sh\n" + script + "\n"));
        // The file must carry the execute bit to be started as a program by name.
        QVERIFY(QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // PATH is replaced, not extended, so an installed bsdtar can't step in when the script is
    // absent.
    qputenv("PATH", QFile::encodeName(m_tools.path()));
}

// Ticks only the rows of the given suffixes (".EN.srt" and the like) and presses OK.
void TestExportMultiLangsDialog::exportRows(ExportMultiLangsDialog& dialog, const QStringList& suffixes)
{
    // Rebuilds each row's file ending from its data: code "CN&EN" with format 0 gives
    // ".CN&EN.srt", and an empty code gives ".srt". A requested suffix that matches no row ticks
    // nothing and raises no error here; the caller's file checks have to catch it.
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("formatTableWidget"));
    // Indexed by the row's format number: 0, 1 and 4 are in use, and the empty strings at 2 and 3
    // only keep "txt" at its place.
    static const QStringList extensions = {QStringLiteral("srt"), QStringLiteral("ass"), QString(),
                                           QString(), QStringLiteral("txt")};
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 0);
        const QString code = item->data(ExportMultiLangsDialog::SuffixRole).toString();
        const QString suffix = (code.isEmpty() ? QString() : "." + code) + "."
                               + extensions.value(item->data(ExportMultiLangsDialog::FormatRole).toInt());
        // Every row is set one way or the other, so the result doesn't depend on which rows the
        // dialog ticks by default.
        item->setCheckState(suffixes.contains(suffix) ? Qt::Checked : Qt::Unchecked);
    }
    // The slot is called directly. With compression on it can return while the archiver is still
    // running, which is why those tests wait with QTRY_COMPARE for the result.
    dialog.on_okButton_clicked();
}

// Read against the labels, the third field is 0 for the original, 2 for the translation and 4 for
// both together. 1 and 3 are the traditional forms of 0 and 2, while 5 and 6 are the pair with the
// original or the translation converted. Codes and labels of a pair name the translation first, as
// in "NL&EN".
void TestExportMultiLangsDialog::rowsFollowTheLanguages_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<bool>("traditional");
    QTest::addColumn<bool>("checkShown");
    QTest::addColumn<QStringList>("rows");
    // With a single language there is nothing to tell apart, so the names carry no code and no TXT
    // rows are offered.
    QTest::newRow("one language") << 0 << -1 << false << false
                                  << QStringList{"SRT|0|4|", "ASS|1|4|"};
    QTest::newRow("one Chinese language, traditional")
        << 16 << -1 << true << true
        << QStringList{"SRT|0|4|", "SRT (TradChinese)|0|5|TRAD", "ASS|1|4|", "ASS (TradChinese)|1|5|TRAD"};
    QTest::newRow("no Chinese") << 0 << 2 << false << false
                                << QStringList{"SRT (English)|0|0|EN", "SRT (Dutch)|0|2|NL",
                                               "SRT (Dutch + English)|0|4|NL&EN", "ASS (English)|1|0|EN",
                                               "ASS (Dutch)|1|2|NL", "ASS (Dutch + English)|1|4|NL&EN",
                                               "TXT (English)|4|0|EN", "TXT (Dutch)|4|2|NL"};
    // Chinese is plain CN while only one form is offered; with the traditional rows added it
    // splits into CHS and CHT. TXT rows exist for one language at a time, never for the pair.
    QTest::newRow("Chinese pair, no traditional")
        << 0 << 16 << false << true
        << QStringList{"SRT (English)|0|0|EN", "SRT (Chinese)|0|2|CN", "SRT (Chinese + English)|0|4|CN&EN",
                       "ASS (English)|1|0|EN", "ASS (Chinese)|1|2|CN", "ASS (Chinese + English)|1|4|CN&EN",
                       "TXT (English)|4|0|EN", "TXT (Chinese)|4|2|CN"};
    QTest::newRow("Chinese original, traditional")
        << 16 << 0 << true << true
        << QStringList{"SRT (SimpChinese)|0|0|CHS", "SRT (TradChinese)|0|1|CHT", "SRT (English)|0|2|EN",
                       "SRT (English + SimpChinese)|0|4|EN&CHS", "SRT (English + TradChinese)|0|5|EN&CHT",
                       "ASS (SimpChinese)|1|0|CHS", "ASS (TradChinese)|1|1|CHT", "ASS (English)|1|2|EN",
                       "ASS (English + SimpChinese)|1|4|EN&CHS", "ASS (English + TradChinese)|1|5|EN&CHT",
                       "TXT (SimpChinese)|4|0|CHS", "TXT (TradChinese)|4|1|CHT", "TXT (English)|4|2|EN"};
    QTest::newRow("Chinese translation, traditional")
        << 0 << 16 << true << true
        << QStringList{"SRT (English)|0|0|EN", "SRT (SimpChinese)|0|2|CHS", "SRT (TradChinese)|0|3|CHT",
                       "SRT (SimpChinese + English)|0|4|CHS&EN", "SRT (TradChinese + English)|0|6|CHT&EN",
                       "ASS (English)|1|0|EN", "ASS (SimpChinese)|1|2|CHS", "ASS (TradChinese)|1|3|CHT",
                       "ASS (SimpChinese + English)|1|4|CHS&EN", "ASS (TradChinese + English)|1|6|CHT&EN",
                       "TXT (English)|4|0|EN", "TXT (SimpChinese)|4|2|CHS", "TXT (TradChinese)|4|3|CHT"};
}

// The document was already loaded by init() and is not loaded again, so the expected rows have to
// follow the language setting in force when the dialog is built.
void TestExportMultiLangsDialog::rowsFollowTheLanguages()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(bool, traditional);
    QFETCH(bool, checkShown);
    QFETCH(QStringList, rows);
    setLanguages(original, translation);
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("addTradVersionCheck"));
    // The dialog is never shown, so isVisible() would be false either way. isHidden() reports
    // whether the box itself was explicitly hidden.
    QCOMPARE(!check->isHidden(), checkShown);
    check->setChecked(traditional);
    QCOMPARE(rowsOf(dialog), rows);
}

// Row 3 is the first bilingual row of the "Chinese original, traditional" case, so its suffix
// holds one Chinese and one other code. Index 1 of the combo gives lower case, index 0 upper case.
void TestExportMultiLangsDialog::suffixCaseFollowsTheChoice()
{
    setLanguages(16, 0);
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("addTradVersionCheck"));
    auto* casing = dialog.findChild<QComboBox*>(QStringLiteral("codeSuffixCombo"));
    check->setChecked(true);
    casing->setCurrentIndex(1);
    QCOMPARE(rowsOf(dialog).at(3), QStringLiteral("SRT (English + SimpChinese)|0|4|en&chs"));
    check->setChecked(false);
    check->setChecked(true);
    // After the box is cleared and ticked again, the Chinese code is back in upper case while "en"
    // keeps the chosen one. Choosing index 0 then brings both to upper case.
    QCOMPARE(rowsOf(dialog).at(3), QStringLiteral("SRT (English + SimpChinese)|0|4|en&CHS"));
    casing->setCurrentIndex(0);
    QCOMPARE(rowsOf(dialog).at(3), QStringLiteral("SRT (English + SimpChinese)|0|4|EN&CHS"));
}

// Each suffix picks exactly one row. Every character of the two translations differs between
// simplified and traditional, so finding 漢語 and not 汉语 shows that the conversion took place.
void TestExportMultiLangsDialog::rowsWriteTheirContent_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("original") << ".EN.srt" << QStringList{"Hello", "World"} << QStringList{"汉语"};
    QTest::newRow("translation") << ".CHS.srt" << QStringList{"汉语", "简体字"} << QStringList{"Hello"};
    QTest::newRow("traditional translation")
        << ".CHT.srt" << QStringList{"漢語", "簡體字"} << QStringList{"汉语", "Hello"};
    // The newline inside the expected text pins the order: translation above, original below.
    QTest::newRow("bilingual traditional")
        << ".CHT&EN.srt" << QStringList{"漢語\nHello", "簡體字\nWorld"} << QStringList{"汉语"};
    QTest::newRow("traditional keeps tags in ass")
        << ".CHT.ass" << QStringList{"{\\i1}漢語", "簡體字"} << QStringList{"Hello", "{\\i1}汉语"};
    QTest::newRow("srt drops tags") << ".CHS&EN.srt" << QStringList{"汉语\nHello"} << QStringList{"{\\i1}"};
    // The missing "-->" shows that plain text carries no timing lines.
    QTest::newRow("text") << ".EN.txt" << QStringList{"Hello", "World"} << QStringList{"汉语", "-->"};
}

void TestExportMultiLangsDialog::rowsWriteTheirContent()
{
    QFETCH(QString, suffix);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Replaces the lines from init() so that the first translation starts with an override tag,
    // which SRT must lose and ASS must keep.
    setLines({line(0, QStringLiteral("Hello"), QStringLiteral("{\\i1}汉语")),
              line(1, QStringLiteral("World"), QStringLiteral("简体字"))});
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    // The CHS and CHT rows exist only while this box is ticked, so it has to come before
    // exportRows().
    dialog.findChild<QCheckBox*>(QStringLiteral("addTradVersionCheck"))->setChecked(true);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    exportRows(dialog, {suffix});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString file = path("movie" + suffix);
    QCOMPARE(dialog.exportedFiles(), QStringList{file});
    // Carriage returns are dropped so that expected texts with a bare "\n" match whatever line
    // ending the export uses.
    const QString text = readText(file).remove('\r');
    for (const QString& words : present)
        QVERIFY2(text.contains(words), qPrintable(words + " in " + text));
    for (const QString& words : absent)
        QVERIFY2(!text.contains(words), qPrintable(words + " in " + text));
    // A first export into an empty folder has nothing to ask and nothing to report.
    QVERIFY(m_boxes.isEmpty());
}

// "{\rTop}" names a style that setLines() adds, so the tag leaves the text and Top becomes the
// event's style. The ",,汉语" shows the text starting directly after the empty field before it. No
// style called None is added here, and that tag stays in the text.
void TestExportMultiLangsDialog::styleOverrideMovesIntoStyle()
{
    setLines({line(0, QStringLiteral("Hello"), QStringLiteral("{\\rTop}汉语")),
              line(1, QStringLiteral("World"), QStringLiteral("{\\rNone}简体字"))},
             1);
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    exportRows(dialog, {".CN.ass"});
    const QString text = readText(path("movie.CN.ass"));
    QVERIFY2(text.contains(QStringLiteral(",Top,")) && text.contains(QStringLiteral(",,汉语")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("{\\rNone}简体字")), qPrintable(text));
}

// Each kept line is followed by a line break and a blank line. The middle line, empty in the
// original, adds nothing: the result goes from "Hello" straight to "World" with a single blank
// line between.
void TestExportMultiLangsDialog::plainTextDropsEmptyLines()
{
    setLines({line(0, QStringLiteral("Hello"), QString()), line(1, QString(), QString()),
              line(2, QStringLiteral("World"), QString())});
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    exportRows(dialog, {".EN.txt"});
    QCOMPARE(readText(path("movie.EN.txt")).remove('\r'), QStringLiteral("Hello\n\nWorld\n\n"));
}

// Separators and control characters each become one underscore, so the three slashes of
// "../../etc/x" give ".._.._etc_x" while its dots stay. A name that is empty or only "." or ".."
// is replaced by the fallback passed as the last argument of setPaths().
void TestExportMultiLangsDialog::baseNameIsAPlainFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("plain") << "movie" << "movie";
    QTest::newRow("ampersand and dash") << "-a&b" << "-a&b";
    QTest::newRow("slash") << "../../etc/x" << ".._.._etc_x";
    QTest::newRow("backslash") << "a\\b" << "a_b";
    QTest::newRow("control") << "a\nb" << "a_b";
    QTest::newRow("dot dot") << ".." << "untitled";
    QTest::newRow("dot") << "." << "untitled";
    QTest::newRow("empty") << "" << "untitled";
}

void TestExportMultiLangsDialog::baseNameIsAPlainFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, baseName);
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), name, QString(), QStringLiteral("untitled"));
    QCOMPARE(dialog.baseName(), baseName);
    exportRows(dialog, {".EN.srt"});
    // Beyond the cleaned name itself, this checks that the file lands directly in the chosen
    // folder and not in some other one reached through the name.
    QCOMPARE(dialog.exportedFiles(), QStringList{path(baseName + ".EN.srt")});
}

// setPaths() takes a folder with its name, then a second folder with its name. When neither folder
// exists, the user data folder serves with the second name.
void TestExportMultiLangsDialog::folderFallsBackToUserData()
{
    GS::instance()->setValue(GS::UserDataPath, m_dir.path());
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(path("gone"), QStringLiteral("video"), path("gone too"), QStringLiteral("project"));
    QCOMPARE(dialog.outputDir(), m_dir.path());
    QCOMPARE(dialog.baseName(), QStringLiteral("project"));

    QVERIFY(QDir().mkpath(path("projects")));
    // Now the second folder exists, so it wins over the missing first one, and the naming rule
    // moves to index 1 to match the name that goes with it.
    dialog.setPaths(path("gone"), QStringLiteral("video"), path("projects"), QStringLiteral("project"));
    QCOMPARE(dialog.outputDir(), path("projects"));
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("namingRuleCombo"))->currentIndex(), 1);
    QCOMPARE(dialog.baseName(), QStringLiteral("project"));
}

void TestExportMultiLangsDialog::existingFilesAreAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << 1 << true;
    QTest::newRow("no") << 0 << false;
}

// Only one of the two requested files exists. A single box names that file alone, yet a refusal
// stops the whole export: the CN file isn't written either and the dialog isn't accepted.
void TestExportMultiLangsDialog::existingFilesAreAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QVERIFY(writeText(path("movie.EN.srt"), "mine"));
    m_boxAnswer = answer;
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    exportRows(dialog, {".EN.srt", ".CN.srt"});
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().contains(QStringLiteral("movie.EN.srt")));
    QVERIFY(!m_boxes.first().contains(QStringLiteral("movie.CN.srt")));
    // The file was seeded with "mine", so any other content means it was overwritten.
    QCOMPARE(readText(path("movie.EN.srt")) != QStringLiteral("mine"), replaced);
    QCOMPARE(QFileInfo::exists(path("movie.CN.srt")), replaced);
    QCOMPARE(dialog.result() == QDialog::Accepted, replaced);
}

void TestExportMultiLangsDialog::failedWritesAreReported()
{
    // A folder can't be opened for writing as a file whatever the permissions, which makes the
    // failure reliable. It still counts as existing, hence the question before the failure report.
    QVERIFY(QDir().mkpath(path("movie.EN.srt"))); // a folder in the file's place
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    exportRows(dialog, {".EN.srt", ".CN.srt"});
    QCOMPARE(m_boxes.size(), 2); // the question, then the failure
    QVERIFY(m_boxes.last().contains(path("movie.EN.srt")));
    // One failed write doesn't stop the rest: the other file is written, only that one is listed,
    // and the dialog still closes as accepted.
    QCOMPARE(dialog.exportedFiles(), QStringList{path("movie.CN.srt")});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestExportMultiLangsDialog::missingFolderIsReported()
{
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    // The missing folder is entered in the field after setPaths(), because setPaths() would have
    // swapped it for one that exists.
    dialog.findChild<QLineEdit*>(QStringLiteral("outputDirLineEdit"))->setText(path("gone"));
    exportRows(dialog, {".EN.srt"});
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().contains(path("gone")));
    QVERIFY(dialog.exportedFiles().isEmpty());
    // Rejected is also the value a QDialog starts with, so this says the dialog was not accepted,
    // leaving the user able to correct the folder.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestExportMultiLangsDialog::archiveHoldsTheFiles_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extension");
    QTest::newRow("zip") << "zip" << ".zip";
    // The combo text and the file extension differ here: "7zip" writes a ".7z" file.
    QTest::newRow("7zip") << "7zip" << ".7z";
}

// The base name starts with a dash, so both the archive and its members could be mistaken for
// options on the archiver's command line.
void TestExportMultiLangsDialog::archiveHoldsTheFiles()
{
    QFETCH(QString, format);
    QFETCH(QString, extension);
    if (QStandardPaths::findExecutable(QStringLiteral("bsdtar")).isEmpty())
        QSKIP("bsdtar (libarchive-tools) is not installed");
    QVERIFY(writeText(path("-movie" + extension), "old archive"));
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("-movie"), QString(), QStringLiteral("untitled"));
    dialog.findChild<QCheckBox*>(QStringLiteral("compressCheckBox"))->setChecked(true);
    dialog.findChild<QComboBox*>(QStringLiteral("compressComboBox"))->setCurrentText(format);
    exportRows(dialog, {".EN.srt", ".CN&EN.srt"});
    QCOMPARE(m_boxes.size(), 1); // the old archive is named
    QVERIFY(m_boxes.first().contains("-movie" + extension));
    // The archiver runs as a separate process; QTRY_COMPARE keeps the event loop turning until its
    // end has been handled.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(archiveEntries(path("-movie" + extension)),
             (QStringList{"-movie.CN&EN.srt", "-movie.EN.srt"}));
    // Once packed, the loose subtitle files are gone and the new archive stands where the old one
    // was.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"-movie" + extension});
    QCOMPARE(m_boxes.size(), 1);
}

// "$4" is where the archiver is told to write and "$1" is "-tf" when the archive is being listed,
// so these scripts depend on the argument order the dialog uses. They keep to shell builtins
// because PATH holds only the script's folder.
void TestExportMultiLangsDialog::failingArchiverKeepsTheFiles_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("exit 1") << QByteArray("echo partial > \"$4\"\nexit 1");
    // The shell kills itself, so QProcess sees a crash instead of an exit code.
    QTest::newRow("killed") << QByteArray("echo partial > \"$4\"\nkill -9 $$");
    // With no program to start, QProcess reports an error and never emits finished(), so this row
    // covers a separate way of ending.
    QTest::newRow("missing") << QByteArray();
    // An archiver that ends well may still have packed nothing: its listing tells.
    QTest::newRow("empty archive") << QByteArray("[ \"$1\" = -tf ] && exit 0\n: > \"$4\"");
}

void TestExportMultiLangsDialog::failingArchiverKeepsTheFiles()
{
    QFETCH(QByteArray, script);
    setArchiver(script);
    QVERIFY(writeText(path("movie.zip"), "old archive"));
    m_boxAnswer = 1;
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    dialog.findChild<QCheckBox*>(QStringLiteral("compressCheckBox"))->setChecked(true);
    exportRows(dialog, {".EN.srt", ".CN.srt"});
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_boxes.size(), 2); // the old archive, then the failure
    QVERIFY(m_boxes.last().contains(QStringLiteral("the files were kept")));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files),
             (QStringList{"movie.CN.srt", "movie.EN.srt", "movie.zip"}));
    // The scripts leave a partial or empty file at the path they were given, but the earlier
    // archive must come through unchanged, and the file list above shows no leftover beside it.
    QCOMPARE(readText(path("movie.zip")), QStringLiteral("old archive"));
}

// bsdtar reads "-C" as a change of directory and a leading "@" as an archive whose entries are to
// be added, so member names like these must reach it in a form it takes as plain files.
void TestExportMultiLangsDialog::namesLikeOptionsArePacked_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::newRow("change of folder") << "-Cname";
    QTest::newRow("another archive") << "@name";
}

void TestExportMultiLangsDialog::namesLikeOptionsArePacked()
{
    QFETCH(QString, baseName);
    if (QStandardPaths::findExecutable(QStringLiteral("bsdtar")).isEmpty())
        QSKIP("bsdtar (libarchive-tools) is not installed");
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), baseName, QString(), QStringLiteral("untitled"));
    dialog.findChild<QCheckBox*>(QStringLiteral("compressCheckBox"))->setChecked(true);
    exportRows(dialog, {".EN.srt", ".CN.srt"});
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_boxes, QStringList());
    // Listing the entries shows that the names also went into the archive exactly as they are on
    // disk.
    QCOMPARE(archiveEntries(path(baseName + ".zip")),
             (QStringList{baseName + ".CN.srt", baseName + ".EN.srt"}));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{baseName + ".zip"});
}

void TestExportMultiLangsDialog::secondOkWhileArchivingIsIgnored()
{
    setArchiver("sleep 1\nexit 1");
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    dialog.findChild<QCheckBox*>(QStringLiteral("compressCheckBox"))->setChecked(true);
    exportRows(dialog, {".EN.srt"});
    QVERIFY(dialog.isArchiving());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
    // Calling the slot directly gets past the disabled button. If a second export started,
    // movie.EN.srt would already exist and raise a question, so the empty box list shows that the
    // call was ignored.
    dialog.on_okButton_clicked();
    QVERIFY(m_boxes.isEmpty());
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    // The one box is the report of the failed archiver, which also explains why the subtitle file
    // is still there.
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(QFileInfo::exists(path("movie.EN.srt")));
}

// With compression on but no row ticked there is nothing to pack: no archiver is left running, the
// dialog isn't accepted and the folder stays empty.
void TestExportMultiLangsDialog::archiveWithoutRowsStaysOpen()
{
    setArchiver("touch started\nexit 0");
    ExportMultiLangsDialog dialog(&m_project, &m_model);
    dialog.setPaths(m_dir.path(), QStringLiteral("movie"), QString(), QStringLiteral("untitled"));
    dialog.findChild<QCheckBox*>(QStringLiteral("compressCheckBox"))->setChecked(true);
    exportRows(dialog, {});
    QVERIFY(!dialog.isArchiving());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

// QTEST_MAIN supplies a main() with a QApplication, which widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestExportMultiLangsDialog)
#include "tst_exportmultilangsdialog.moc"
