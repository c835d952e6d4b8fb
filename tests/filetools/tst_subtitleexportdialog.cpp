// The export dialog: which options each format offers, the folder it proposes, and what an
// export writes, with the file chooser and the boxes answered by the test.

#include "Frames/filetools/subtitleexportdialog.h"
#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "formats/ebu3264parser.h"
#include "formats/srtparser.h"
#include "formats/zvuparser.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include "../support/ffmpegsrt.h"
#include "../support/lavfimedia.h"
#include "../support/memorysubtitlemodel.h"
#include "tests/support/namedchild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// The index is also the start in seconds: line(3, ...) runs from 3000 to 3800 ms. The 200 ms gap
// keeps neighbours from overlapping.
SubCtx::SubtitleDialog line(int index, const QString& original, const QString& translation = {})
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = index * 1000;
    dialog.end = index * 1000 + 800;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

SubCtx::SubtitleData documentOf(int lines, int kind = 0, int format = 6)
{
    SubCtx::SubtitleData document;
    document.format = format;
    document.subType = kind;
    for (int i = 0; i < lines; ++i)
        document.primaryPart.dialogs << line(i, QStringLiteral("line %1").arg(i + 1));
    return document;
}

// A file that cannot be opened and an empty file both give an empty array, so tests that must tell
// them apart check that the file exists.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Decodes the bytes as UTF-8, so it suits exports in that encoding. A missing file is parsed as
// empty text.
QList<SubCtx::SubtitleDialog> readSrt(const QString& path)
{
    QList<SubCtx::SubtitleDialog> lines;
    SrtParser().parseDialogs(QString::fromUtf8(readBytes(path)), lines);
    return lines;
}

// Asks isHidden() because the dialogs are not shown in these tests: isVisible() would be false for
// all children, while isHidden() tells what the dialog hid on purpose. A missing child counts as
// not shown.
bool shown(QObject* dialog, const char* name)
{
    auto* widget = child<QWidget>(dialog, name);
    return widget && !widget->isHidden();
}

} // namespace

class TestSubtitleExportDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void optionsFollowTheFormat_data();
    void optionsFollowTheFormat();
    void documentCharsetIsOffered_data();
    void documentCharsetIsOffered();
    void assProjectStartsOnAss();
    void folderFollowsThePathMode_data();
    void folderFollowsThePathMode();
    void splitWritesNumberedParts_data();
    void splitWritesNumberedParts();
    void existingPartsAreAskedAbout();
    void projectPartsKeptOrCombined_data();
    void projectPartsKeptOrCombined();
    void assCodesKeptOrRemoved_data();
    void assCodesKeptOrRemoved();
    void encodingMarks_data();
    void encodingMarks();
    void cancelWritesNothing();
    void suggestionNamesTheFile_data();
    void suggestionNamesTheFile();
    void unwritableFolderFails();
    void firstExportGoesToTheFolderGiven_data();
    void firstExportGoesToTheFolderGiven();
    void ebuOffsetFrames();
    void linesWrittenInStartOrder_data();
    void linesWrittenInStartOrder();
    void spruceStlHasNoMark();
    void legacyCharsetFailsNamingTheLine_data();
    void legacyCharsetFailsNamingTheLine();
    void ebuTableFailsNamingTheLine_data();
    void ebuTableFailsNamingTheLine();
    void ebuStandardFollowsTheVideo_data();
    void ebuStandardFollowsTheVideo();
    void ebuStandardOfTheOpenVideo();

private:
    void setDocument(const SubCtx::SubtitleData& document);
    void chooseFormat(SubtitleExportDialog& dialog, const QString& label);

    // Emptied before each test, so file counts and existence checks see what that test wrote.
    QTemporaryDir m_dir;
    // The dialog takes both this model and m_project, so setDocument loads them from the same
    // document to keep them in step.
    MemoryModel m_model;
    ProjectData m_project;
    // The path the save dialog returns; an empty string stands for a cancelled dialog.
    QString m_chosen;
    QStringList m_boxes;
    // 1 answers yes and 0 answers no, read at the moment a box appears.
    int m_boxAnswer = 1;
};

void TestSubtitleExportDialog::init()
{
    QVERIFY(m_dir.isValid());
    // This deletes the directory itself as well, so the next line makes it again at the same path.
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.path()));
    // Exports store several of these values and new dialogs start from them, so one test's folder
    // or encoding would steer the next. An empty string counts as nothing stored.
    for (GS::SettingKey key : {GS::ExportPathMode, GS::LastExportPath, GS::ExportSrtKeepAss,
                               GS::LastExportEncoding, GS::UILanguage})
        GS::instance()->setValue(key, QString());
    m_chosen = m_dir.filePath(QStringLiteral("out.srt"));
    m_boxes.clear();
    m_boxAnswer = 1;
    // Reads m_chosen when it is called, so a test may change the path after init or even after
    // building the dialog.
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return m_chosen.isEmpty() ? QStringList() : QStringList{m_chosen};
    });
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return m_boxAnswer;
    });
    // Ten lines is the default that the split and EBU size checks count on; tests that need other
    // content call setDocument again.
    setDocument(documentOf(10));
}

void TestSubtitleExportDialog::cleanup()
{
    // Both handlers refer to this object, and some tests install one that refers to their own
    // local variables, so neither is left in place.
    Common::setFileChooserHandler({});
    Common::setMessageBoxHandler({});
}

// The project is given a path for film.zvuml, but no such file is created here. Call this before
// building a dialog, which is handed both objects.
void TestSubtitleExportDialog::setDocument(const SubCtx::SubtitleData& document)
{
    m_model.load(document);
    m_project.loadParts(document, m_dir.filePath(QStringLiteral("film.zvuml")));
}

// The label must match an entry of the list that the dialog was filled with. A failed check
// returns from this helper alone.
void TestSubtitleExportDialog::chooseFormat(SubtitleExportDialog& dialog, const QString& label)
{
    auto* combo = child<QComboBox>(&dialog, "subFormatComboBox");
    const int index = combo->findText(label);
    QVERIFY2(index >= 0, qPrintable(label));
    combo->setCurrentIndex(index);
}

void TestSubtitleExportDialog::optionsFollowTheFormat_data()
{
    QTest::addColumn<bool>("xml");
    QTest::addColumn<QString>("label");
    // codec, split, keep ass, separate, prefix, frame rate, resolution, retain empty, EBU page
    QTest::addColumn<QString>("expected");
    // Nine places in the order given above, with a dot for an option that is not offered.
    // "CSAS...R." means codec, split, keep ASS, separate and retain empty, but no prefix, frame
    // rate, resolution or EBU page.
    QTest::newRow("srt") << false << "SubRip(*.srt)" << "CSAS...R.";
    QTest::newRow("ass") << false << "Advanced Sub Station Alpha(*.ass)" << "CS.S...R.";
    QTest::newRow("text") << false << "Text(*.txt)" << "CSA....R.";
    QTest::newRow("csv") << false << "CSV(*.csv)" << "CSA.P..R.";
    QTest::newRow("vtt") << false << "WebVtt(*.vtt)" << "CSA....R.";
    QTest::newRow("spruce") << false << "Spruce STL(*.stl)" << "CS.....R.";
    QTest::newRow("microdvd") << false << "MicroDVD(*.sub)" << "CS...F.R.";
    QTest::newRow("avid") << false << "Avid Caption(*.txt)" << "CS...F.R.";
    QTest::newRow("utf") << false << "Ulead Video Studio(*.utf)" << "CSAS...R.";
    // EBU has a page of its own, so none of the common options may show through.
    QTest::newRow("ebu") << false << "EBU Tech 3264(*.stl)" << "........E";
    QTest::newRow("sbv") << false << "You Tube sbv(*.sbv)" << "CS.....R.";
    QTest::newRow("script") << false << "Script File(*.txt)" << "CS...F.R.";
    // A project is written in its own form and offers none of these options.
    QTest::newRow("project") << false << "ZVU(*.zvuml)" << ".........";
    // Rows with xml set use the second list, which initXmlSequenceFormats fills; these labels are
    // looked up there and not in the ordinary list.
    QTest::newRow("fcp7") << true << "Final Cut Pro Xml(*.xml)" << "CS...FV..";
    QTest::newRow("fcpxml") << true << "Final Cut Pro Xml 1.9(*.fcpxml)" << "CS...FV..";
    QTest::newRow("ttml") << true << "TTML(*.ttml)" << "CSA....R.";
    QTest::newRow("premiere") << true << "Premiere Pro XML + PRTL(*.xml)" << "C....FV..";
    QTest::newRow("premiere text") << true << "Premiere Pro Xml Native Sequence(*.xml)" << "C....FV..";
    QTest::newRow("edius") << true << "Edius Xml + ETL(*.xml)" << "C....FV..";
    QTest::newRow("ebu-tt-d") << true << "EBU-TT-D(*.ttml)" << "CSA....R.";
}

void TestSubtitleExportDialog::optionsFollowTheFormat()
{
    QFETCH(bool, xml);
    QFETCH(QString, label);
    QFETCH(QString, expected);
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    if (xml)
        dialog.initXmlSequenceFormats();
    else
        dialog.initFormatCombo();
    // A switch away and back runs the layout from any earlier state.
    chooseFormat(dialog, xml ? QStringLiteral("EBU-TT-D(*.ttml)") : QStringLiteral("ZVU(*.zvuml)"));
    chooseFormat(dialog, label);
    // Codec and split are masked with this flag because isHidden() does not tell that a widget's
    // stack page is out of sight. Without the mask the EBU row would show them as offered.
    const bool ebuPage = child<QStackedWidget>(&dialog, "stackedWidget")->currentIndex() == 1;
    QString seen;
    seen += shown(&dialog, "codecCombo") && !ebuPage ? 'C' : '.';
    seen += shown(&dialog, "splitSpinBox") && !ebuPage ? 'S' : '.';
    seen += shown(&dialog, "assCheckBox") ? 'A' : '.';
    seen += shown(&dialog, "separateCheckBox") ? 'S' : '.';
    seen += shown(&dialog, "dubPrefixExportCheckBox") ? 'P' : '.';
    seen += shown(&dialog, "frameRateComboBox") ? 'F' : '.';
    seen += shown(&dialog, "widthSpinbox") && shown(&dialog, "heightSpinbox") ? 'V' : '.';
    seen += shown(&dialog, "retainEmptyLineCheckBox") ? 'R' : '.';
    seen += ebuPage ? 'E' : '.';
    QCOMPARE(seen, expected);
    QVERIFY(!shown(&dialog, "checkBoxCombine")); // one part only
    // Where a resolution is offered it has to start at 1920 by 1080.
    if (seen.contains('V')) {
        QCOMPARE(child<QSpinBox>(&dialog, "widthSpinbox")->value(), 1920);
        QCOMPARE(child<QSpinBox>(&dialog, "heightSpinbox")->value(), 1080);
    }
    // The style template is offered for an SRT-kind document only while ASS is current.
    QCOMPARE(shown(&dialog, "styleTemplateCombo"),
             label == QLatin1String("Advanced Sub Station Alpha(*.ass)"));
}

void TestSubtitleExportDialog::documentCharsetIsOffered_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");
    // A charset the list lacks is added in front, which makes seven entries out of six.
    QTest::newRow("unlisted") << "GB18030" << "GB18030" << 7;
    // Names are matched without regard to case, so "utf-8" adds no second entry.
    QTest::newRow("listed in other case") << "utf-8" << "UTF-8" << 6;
    QTest::newRow("none") << "" << "UTF-8" << 6;
}

void TestSubtitleExportDialog::documentCharsetIsOffered()
{
    QFETCH(QString, charset);
    QFETCH(QString, first);
    QFETCH(int, count);
    SubCtx::SubtitleData document = documentOf(2);
    document.charset = charset;
    setDocument(document);
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    auto* codecs = child<QComboBox>(&dialog, "codecCombo");
    QCOMPARE(codecs->count(), count);
    QCOMPARE(codecs->itemText(0), first);
    // Listing the document's charset first does not select it: UTF-8 stays current in all three
    // rows.
    QCOMPARE(codecs->currentText(), QStringLiteral("UTF-8"));
}

void TestSubtitleExportDialog::assProjectStartsOnAss()
{
    // Kind 1 makes the document an ASS project, which has to start on the format entry whose data
    // is 1.
    setDocument(documentOf(2, 1));
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    QCOMPARE(child<QComboBox>(&dialog, "subFormatComboBox")->currentData().toInt(), 1);
    // An ASS project gets no style template, not even while ASS is the current format, unlike the
    // SRT-kind document in optionsFollowTheFormat.
    QVERIFY(!shown(&dialog, "styleTemplateCombo"));
    QVERIFY(!child<QComboBox>(&dialog, "styleTemplateCombo")->isEnabled());
}

void TestSubtitleExportDialog::folderFollowsThePathMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("videoExists");
    QTest::addColumn<QString>("expected");
    QTest::newRow("last export path") << 0 << true << "last";
    QTest::newRow("video path") << 1 << true << "video";
    // The video mode depends on the file being there. When it is gone, the folder falls back to
    // the last export path.
    QTest::newRow("video gone") << 1 << false << "last";
    QTest::newRow("subtitle path") << 2 << true << "subtitle";
    // The custom mode shows the stored path too, since no new folder has been picked yet.
    QTest::newRow("custom") << 3 << true << "last";
}

void TestSubtitleExportDialog::folderFollowsThePathMode()
{
    QFETCH(int, mode);
    QFETCH(bool, videoExists);
    QFETCH(QString, expected);
    QDir(m_dir.path()).mkpath(QStringLiteral("video"));
    QDir(m_dir.path()).mkpath(QStringLiteral("subtitle"));
    const QString video = m_dir.filePath(QStringLiteral("video/film.mp4"));
    const QString subtitle = m_dir.filePath(QStringLiteral("subtitle/film.zvuml"));
    // Opening a temporary QFile for writing leaves an empty file behind, which is enough for a
    // check that it exists.
    if (videoExists)
        QFile(video).open(QIODevice::WriteOnly);
    QFile(subtitle).open(QIODevice::WriteOnly);
    GS::instance()->setValue(GS::ExportPathMode, QString::number(mode));
    // The folder "last" is not created: the proposal is the stored text.
    GS::instance()->setValue(GS::LastExportPath, m_dir.filePath(QStringLiteral("last")));
    SubtitleExportDialog dialog(&m_project, &m_model, video, subtitle);
    QCOMPARE(child<QLineEdit>(&dialog, "outputPathEdit")->text(), m_dir.filePath(expected));
    // Naming follows the video when there is one.
    QVERIFY(child<QAbstractButton>(&dialog, "byVideoRadio")->isChecked());
    QFile::remove(video);
}

void TestSubtitleExportDialog::splitWritesNumberedParts_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("split");
    QTest::addColumn<QList<int>>("counts");
    // 10 / 3 gives 3 lines per file and the remainder goes to the last one: 3, 3 and 4.
    QTest::newRow("10 in 3") << 10 << 3 << QList<int>{3, 3, 4};
    // 2 / 5 gives 0 lines per file, so four files are empty and the last takes both lines. The
    // empty ones are still written, to keep the number of files asked for.
    QTest::newRow("2 in 5") << 2 << 5 << QList<int>{0, 0, 0, 0, 2};
    QTest::newRow("whole") << 4 << 1 << QList<int>{4};
}

void TestSubtitleExportDialog::splitWritesNumberedParts()
{
    QFETCH(int, lines);
    QFETCH(int, split);
    QFETCH(QList<int>, counts);
    setDocument(documentOf(lines));
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    child<QSpinBox>(&dialog, "splitSpinBox")->setValue(split);
    dialog.on_exportButton_clicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.isExported());
    // A single part goes to the chosen name itself, with no "_part" added.
    if (counts.size() == 1) {
        QCOMPARE(dialog.exportedFilePath(), m_chosen);
        QCOMPARE(readSrt(m_chosen).size(), counts.first());
        return;
    }
    // With a split, the chosen name serves as a pattern for the parts and no file of that name
    // appears.
    QVERIFY(!QFileInfo::exists(m_chosen));
    // Of several files, the first part is the one reported.
    QCOMPARE(dialog.exportedFilePath(), m_dir.filePath(QStringLiteral("out_part1.srt")));
    for (int i = 0; i < counts.size(); ++i) {
        const QString part = m_dir.filePath(QStringLiteral("out_part%1.srt").arg(i + 1));
        // A missing file would also read as 0 lines, so the rows that expect empty parts need this
        // check.
        QVERIFY2(QFileInfo::exists(part), qPrintable(part));
        QCOMPARE(readSrt(part).size(), counts.at(i));
    }
    // The folder is stored, not the file name.
    QCOMPARE(GS::instance()->value(GS::LastExportPath), m_dir.path());
}

void TestSubtitleExportDialog::existingPartsAreAskedAbout()
{
    // Just the second of two parts exists, so the question has to count 1 file and not 2.
    const QString second = m_dir.filePath(QStringLiteral("out_part2.srt"));
    QFile old(second);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    m_boxAnswer = 0; // No
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    child<QSpinBox>(&dialog, "splitSpinBox")->setValue(2);
    dialog.on_exportButton_clicked();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().contains(QLatin1String("1 of the part files")), qPrintable(m_boxes.first()));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Part 1 comes before the file in question, so its absence shows that the question is asked
    // before anything is written.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("out_part1.srt"))));
    QCOMPARE(readBytes(second), QByteArray("old"));
    // A refused export must not store the folder either.
    QVERIFY(GS::instance()->value(GS::LastExportPath).isEmpty());

    m_boxAnswer = 1;
    // The same dialog is used again after the refusal, which must leave it ready for another try.
    // Ten lines in two parts put five in the replaced file.
    dialog.on_exportButton_clicked();
    QVERIFY(dialog.isExported());
    QCOMPARE(readSrt(second).size(), 5);
}

void TestSubtitleExportDialog::projectPartsKeptOrCombined_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("split");
    QTest::addColumn<bool>("combine");
    QTest::addColumn<QList<int>>("counts");
    // The project has three parts and the split is 3, so the files follow the parts: 2, 3 and 1
    // lines. An even split of the six lines would give 2, 2 and 2.
    QTest::newRow("srt per part") << "SubRip(*.srt)" << 3 << false << QList<int>{2, 3, 1};
    // Without a split, a text format puts the lines of all parts into one file, with no need for
    // the combine box.
    QTest::newRow("srt together") << "SubRip(*.srt)" << 1 << false << QList<int>{6};
    QTest::newRow("project keeps parts") << "ZVU(*.zvuml)" << 1 << false << QList<int>{2, 3, 1};
    QTest::newRow("project combined") << "ZVU(*.zvuml)" << 1 << true << QList<int>{6};
}

void TestSubtitleExportDialog::projectPartsKeptOrCombined()
{
    QFETCH(QString, label);
    QFETCH(int, split);
    QFETCH(bool, combine);
    QFETCH(QList<int>, counts);
    SubCtx::SubtitleData document = documentOf(2);
    int next = 2;
    for (int size : {3, 1}) {
        SubCtx::SubtitlePart part;
        for (int i = 0; i < size; ++i, ++next)
            part.dialogs << line(next, QStringLiteral("line %1").arg(next + 1));
        document.parts << part;
    }
    setDocument(document);
    const bool project = label.startsWith(QLatin1String("ZVU"));
    m_chosen = m_dir.filePath(project ? QStringLiteral("out.zvuml") : QStringLiteral("out.srt"));
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    chooseFormat(dialog, label);
    // The combine box belongs to the project format; the other formats do not show it even for a
    // document with several parts.
    QCOMPARE(shown(&dialog, "checkBoxCombine"), project);
    child<QCheckBox>(&dialog, "checkBoxCombine")->setChecked(combine);
    child<QSpinBox>(&dialog, "splitSpinBox")->setValue(split);
    dialog.on_exportButton_clicked();
    QVERIFY(dialog.isExported());
    if (project) {
        SubCtx::SubtitleData written;
        QVERIFY(ZvuParser().parse(QString::fromUtf8(readBytes(m_chosen)), written));
        // The first part is held apart from the rest, so its size is put in front to compare all
        // of them in order.
        QList<int> sizes{written.primaryPart.dialogs.size()};
        for (const SubCtx::SubtitlePart& part : written.parts)
            sizes << part.dialogs.size();
        QCOMPARE(sizes, counts);
        return;
    }
    if (counts.size() == 1) {
        const QList<SubCtx::SubtitleDialog> lines = readSrt(m_chosen);
        QCOMPARE(lines.size(), 6);
        // The last text shows that the parts were joined in their order and not just counted.
        QCOMPARE(lines.last().ext.original, QStringLiteral("line 6"));
        return;
    }
    for (int i = 0; i < counts.size(); ++i)
        QCOMPARE(readSrt(m_dir.filePath(QStringLiteral("out_part%1.srt").arg(i + 1))).size(),
                 counts.at(i));
}

void TestSubtitleExportDialog::assCodesKeptOrRemoved_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("tagsWritten");
    QTest::newRow("srt removes") << "SubRip(*.srt)" << "out.srt" << false << false;
    QTest::newRow("vtt keeps when asked") << "WebVtt(*.vtt)" << "out.vtt" << true << true;
    // Spruce output loses the codes even though keeping them was asked for.
    QTest::newRow("spruce always removes") << "Spruce STL(*.stl)" << "out.stl" << true << false;
}

void TestSubtitleExportDialog::assCodesKeptOrRemoved()
{
    QFETCH(QString, label);
    QFETCH(QString, file);
    QFETCH(bool, keep);
    QFETCH(bool, tagsWritten);
    SubCtx::SubtitleData document = documentOf(0);
    document.primaryPart.dialogs << line(1, QStringLiteral("{\\i1}tilted{\\i0} words"));
    setDocument(document);
    m_chosen = m_dir.filePath(file);
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    chooseFormat(dialog, label);
    child<QCheckBox>(&dialog, "assCheckBox")->setChecked(keep);
    dialog.on_exportButton_clicked();
    QVERIFY(dialog.isExported());
    const QString written = QString::fromUtf8(readBytes(m_chosen));
    QVERIFY2(written.contains(QLatin1String("tilted")), qPrintable(written));
    QCOMPARE(written.contains(QLatin1String("{\\i1}")), tagsWritten);
    // The setting records the state of the box, not the outcome: the Spruce row stores "1"
    // although its tags were removed.
    QCOMPARE(GS::instance()->value(GS::ExportSrtKeepAss), keep ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestSubtitleExportDialog::encodingMarks_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<QByteArray>("codec");
    QTest::newRow("utf-8") << "UTF-8" << "" << QByteArray("\xEF\xBB\xBF") << QByteArray("UTF-8");
    // "ANSI" follows the interface language: an empty one gives GB18030 and ja_JP gives Shift-JIS.
    // Neither has a byte-order mark to expect.
    QTest::newRow("ansi chinese") << "ANSI" << "" << QByteArray() << QByteArray("GB18030");
    QTest::newRow("ansi japanese") << "ANSI" << "ja_JP" << QByteArray() << QByteArray("Shift-JIS");
    QTest::newRow("utf-16le") << "UTF-16LE" << "" << QByteArray("\xFF\xFE") << QByteArray("UTF-16LE");
}

void TestSubtitleExportDialog::encodingMarks()
{
    QFETCH(QString, encoding);
    QFETCH(QString, language);
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, codec);
    // Set before the dialog is built, so that the dialog sees the language from the start.
    GS::instance()->setValue(GS::UILanguage, language);
    SubCtx::SubtitleData document = documentOf(0);
    document.primaryPart.dialogs << line(1, QStringLiteral("字幕"));
    setDocument(document);
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    child<QComboBox>(&dialog, "codecCombo")->setCurrentText(encoding);
    dialog.on_exportButton_clicked();
    QVERIFY(dialog.isExported());
    const QByteArray bytes = readBytes(m_chosen);
    QVERIFY(bytes.startsWith(mark));
    // Guards against a doubled mark, as when both the codec and the writer add one. After the
    // first EF BB BF the text has to follow.
    QVERIFY(mark.isEmpty() || !bytes.mid(mark.size()).startsWith(mark));
    const QByteArray expectedText = QTextCodec::codecForName(codec)->fromUnicode(QStringLiteral("字幕"));
    // QTextCodec can put a mark of its own before UTF-16 text. Those two bytes are cut off,
    // because in the file the mark stands at the start and not before this line.
    QVERIFY(bytes.contains(expectedText.startsWith("\xFF\xFE") ? expectedText.mid(2) : expectedText));
    QCOMPARE(GS::instance()->value(GS::LastExportEncoding), encoding);
}

void TestSubtitleExportDialog::cancelWritesNothing()
{
    // An empty path makes the handler return an empty list, which the dialog takes as a cancel.
    m_chosen.clear();
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    dialog.on_exportButton_clicked();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isExported());
    // A cancelled export stores no encoding, so the next dialog does not start from a choice that
    // was not used.
    QVERIFY(GS::instance()->value(GS::LastExportEncoding).isEmpty());
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), 0);
}

void TestSubtitleExportDialog::suggestionNamesTheFile_data()
{
    QTest::addColumn<QString>("lastExportPath");
    QTest::addColumn<QString>("expected");
    // With no folder stored, the subtitle's own folder is proposed. The name keeps the base "film"
    // and takes the suffix of the chosen format.
    QTest::newRow("first export: the subtitle's folder") << "" << "/work/film.srt";
    QTest::newRow("the folder shown") << "/out" << "/out/film.srt";
}

void TestSubtitleExportDialog::suggestionNamesTheFile()
{
    QFETCH(QString, lastExportPath);
    QFETCH(QString, expected);
    GS::instance()->setValue(GS::LastExportPath, lastExportPath);
    QString suggested;
    // Replaces the handler from init to catch the proposed path. Returning an empty list cancels
    // the export, so nothing is written to these made-up folders.
    Common::setFileChooserHandler([&suggested](const Common::FileChooserRequest& request) {
        suggested = request.directory;
        return QStringList();
    });
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QStringLiteral("/work/film.zvuml"));
    dialog.initFormatCombo();
    dialog.on_exportButton_clicked();
    QCOMPARE(suggested, expected);
}

void TestSubtitleExportDialog::unwritableFolderFails()
{
    // The folder "gone" does not exist, so the file cannot be created there.
    m_chosen = m_dir.filePath(QStringLiteral("gone/out.srt"));
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    dialog.on_exportButton_clicked();
    // The dialog closes as accepted although nothing was written. The outcome has to be read from
    // isExported(), not from result().
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isExported());
    QVERIFY(dialog.exportedFilePath().isEmpty());
    // The chosen folder is stored even when the write fails.
    QCOMPARE(GS::instance()->value(GS::LastExportPath), m_dir.filePath(QStringLiteral("gone")));
}

void TestSubtitleExportDialog::firstExportGoesToTheFolderGiven_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("folder");
    // The folder box cannot be typed into: a folder is typed in the save dialog or chosen
    // through "Custom Direction".
    QTest::newRow("typed in the save dialog") << 0 << "typed";
    // 3 is the custom entry of the path mode, the same number that folderFollowsThePathMode uses.
    QTest::newRow("chosen as the custom folder") << 3 << "custom";
}

// With nothing stored yet, the export is written where the user said, and the next export
// shows and suggests that folder.
void TestSubtitleExportDialog::firstExportGoesToTheFolderGiven()
{
    QFETCH(int, mode);
    QFETCH(QString, folder);
    const QString given = m_dir.filePath(folder);
    QVERIFY(QDir().mkpath(given));
    QStringList suggestions;
    // Serves two kinds of request: a folder request gets the given folder, while a save request
    // has its proposal recorded before it is answered.
    Common::setFileChooserHandler([&](const Common::FileChooserRequest& request) {
        if (request.kind == Common::FileChooserRequest::Folder)
            return QStringList{given};
        suggestions << request.directory;
        // Typed: the folder is the user's own; chosen: the suggestion is taken as it is.
        return QStringList{mode == 0 ? given + "/film.srt" : request.directory};
    });
    const QString subtitle = m_dir.filePath("work/film.zvuml");
    {
        // This dialog is gone before the next one is built, so the next can learn the folder only
        // from what was stored.
        SubtitleExportDialog dialog(&m_project, &m_model, QString(), subtitle);
        dialog.initFormatCombo();
        if (mode != 0) {
            // Setting the index from code does not emit activated(), so the slot is called by
            // hand, as if the user had picked the entry.
            child<QComboBox>(&dialog, "outputPathModeCombo")->setCurrentIndex(mode);
            dialog.on_outputPathModeCombo_activated(mode);
        }
        dialog.on_exportButton_clicked();
        QVERIFY(dialog.isExported());
        QCOMPARE(dialog.exportedFilePath(), given + "/film.srt");
    }
    QVERIFY(QFileInfo(given + "/film.srt").size() > 0);
    SubtitleExportDialog next(&m_project, &m_model, QString(), subtitle);
    next.initFormatCombo();
    QCOMPARE(child<QLineEdit>(&next, "outputPathEdit")->text(), given);
    next.on_exportButton_clicked();
    // The second dialog proposes the folder used before, not the subtitle's own "work" folder.
    QCOMPARE(suggestions.last(), given + "/film.srt");
    // A custom folder already shapes the first proposal. In the typed case the first proposal came
    // before the user named a folder, so it is not compared.
    if (mode != 0)
        QCOMPARE(suggestions.first(), given + "/film.srt");
}

void TestSubtitleExportDialog::ebuOffsetFrames()
{
    // Standard 2 stands for 25 frames a second, or 40 ms a frame: 500 / 40 is 12.5, and integer
    // division leaves 12 whole frames.
    QCOMPARE(500 / SubtitleExportDialog::ebuFrameMilliseconds(2), 12);
    // Lengths are cut to whole milliseconds: 1000 / 23.976 is about 41.7 and gives 41, and 1000 /
    // 30 gives 33.
    QCOMPARE(SubtitleExportDialog::ebuFrameMilliseconds(0), 41);
    QCOMPARE(SubtitleExportDialog::ebuFrameMilliseconds(5), 33);
    m_chosen = m_dir.filePath(QStringLiteral("out.stl"));
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    chooseFormat(dialog, QStringLiteral("EBU Tech 3264(*.stl)"));
    // The ten lines from init should make 1024 + 10 * 128 = 2304 bytes.
    dialog.on_exportButton_clicked();
    QVERIFY(dialog.isExported());
    // One general block and one text block per line.
    QCOMPARE(readBytes(m_chosen).size(), 1024 + 10 * 128);
}

void TestSubtitleExportDialog::linesWrittenInStartOrder_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("separate");
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("EBU STL") << "EBU Tech 3264(*.stl)" << "out.stl" << false
                             << QList<int>{1000, 2000, 3000};
    // All originals come first and then all translations, so three lines make six cues. The order
    // holds within each language, and the starts run through twice.
    QTest::newRow("SRT, one language after the other")
        << "SubRip(*.srt)" << "out.srt" << true << QList<int>{1000, 2000, 3000, 1000, 2000, 3000};
}

// A line the timeline moved past its neighbour is written where its start puts it.
void TestSubtitleExportDialog::linesWrittenInStartOrder()
{
    QFETCH(QString, label);
    QFETCH(QString, file);
    QFETCH(bool, separate);
    QFETCH(QList<int>, starts);
    SubCtx::SubtitleData document = documentOf(0);
    // Added as 3, 1, 2, so that neither the given order nor its reverse passes for sorted.
    document.primaryPart.dialogs << line(3, QStringLiteral("three"), QStringLiteral("drei"))
                                 << line(1, QStringLiteral("one"), QStringLiteral("eins"))
                                 << line(2, QStringLiteral("two"), QStringLiteral("zwei"));
    setDocument(document);
    m_chosen = m_dir.filePath(file);
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    chooseFormat(dialog, label);
    child<QCheckBox>(&dialog, "separateCheckBox")->setChecked(separate);
    dialog.on_exportButton_clicked();
    QVERIFY(dialog.isExported());
    SubCtx::SubtitleData written;
    // Both formats use different readers, but each fills the same list of lines, so one comparison
    // of starts serves for both.
    if (file.endsWith(QLatin1String(".stl")))
        QVERIFY(Ebu3264Parser().read(readBytes(m_chosen), written));
    else
        written.primaryPart.dialogs = readSrt(m_chosen);
    QList<int> writtenStarts;
    for (const SubCtx::SubtitleDialog& cue : written.primaryPart.dialogs)
        writtenStarts << cue.start;
    QCOMPARE(writtenStarts, starts);
    // The ordering must be done on a copy: the model keeps the line that starts at 3000 in first
    // place.
    QCOMPARE(m_model.dialogAt(0).start, 3000);
}

// ffmpeg's Spruce reader takes a byte-order mark for the first cue's text and drops that cue.
void TestSubtitleExportDialog::spruceStlHasNoMark()
{
    SubCtx::SubtitleData document = documentOf(0);
    document.primaryPart.dialogs << line(1, QStringLiteral("one")) << line(2, QStringLiteral("二"))
                                 << line(3, QStringLiteral("three"));
    setDocument(document);
    m_chosen = m_dir.filePath(QStringLiteral("out.stl"));
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    chooseFormat(dialog, QStringLiteral("Spruce STL(*.stl)"));
    // The choice matters because a UTF-8 export to SubRip does begin with a mark, as encodingMarks
    // checks.
    child<QComboBox>(&dialog, "codecCombo")->setCurrentText(QStringLiteral("UTF-8"));
    dialog.on_exportButton_clicked();
    QVERIFY(dialog.isExported());
    // The time has to be the very first thing in the file. Its last field counts hundredths here,
    // so the end at 1800 ms is written as 00:00:01:80.
    QVERIFY(readBytes(m_chosen).startsWith("00:00:01:00,00:00:01:80,one"));
    // The check above needs no tool and has already run; the rest is skipped where ffmpeg is
    // missing.
    if (!FfmpegSrt::available())
        QSKIP("ffmpeg is not installed");
    QList<SubCtx::SubtitleDialog> theirs;
    // The input format is named outright, and the result comes back as SubRip text for the parser
    // used elsewhere in these tests.
    SrtParser().parseDialogs(FfmpegSrt::convert({"-f", "stl"}, m_chosen), theirs);
    // A mark at the start would cost the first cue and leave two.
    QCOMPARE(theirs.size(), 3);
    QCOMPARE(theirs.first().ext.original, QStringLiteral("one"));
    QCOMPARE(theirs.first().start, 1000);
    // The SubRip reader's language split takes the Chinese line for a translation.
    QCOMPARE(theirs.at(1).ext.original + theirs.at(1).ext.translation, QStringLiteral("二"));
}

void TestSubtitleExportDialog::legacyCharsetFailsNamingTheLine_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("format");
    QTest::newRow("EUC-KR, SubRip") << "EUC-KR" << "" << "SubRip(*.srt)";
    QTest::newRow("EUC-KR, Spruce STL") << "EUC-KR" << "" << "Spruce STL(*.stl)";
    // The character set behind "ANSI" comes from the interface language, here the one for English.
    QTest::newRow("ANSI of English, ASS") << "ANSI" << "en_US" << "Advanced Sub Station Alpha(*.ass)";
    QTest::newRow("EUC-JP, MicroDVD") << "EUC-JP" << "" << "MicroDVD(*.sub)";
}

// "?" in place of what the set lacks would pass unnoticed: nothing is written and the user
// learns the first line that stands in the way.
void TestSubtitleExportDialog::legacyCharsetFailsNamingTheLine()
{
    QFETCH(QString, encoding);
    QFETCH(QString, language);
    QFETCH(QString, format);
    GS::instance()->setValue(GS::UILanguage, language);
    SubCtx::SubtitleData document = documentOf(0);
    // The second line mixes Korean and Chinese, so each set in the table lacks some of its
    // characters. The lines around it fit all of them, which makes 2 the number to report.
    document.primaryPart.dialogs << line(1, QStringLiteral("fine")) << line(2, QStringLiteral("안녕 你好"))
                                 << line(3, QStringLiteral("late"));
    setDocument(document);
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    chooseFormat(dialog, format);
    child<QComboBox>(&dialog, "codecCombo")->setCurrentText(encoding);
    dialog.on_exportButton_clicked();
    QVERIFY(!dialog.isExported());
    // The text is checked before the file appears, so no partial output is left behind.
    QVERIFY(!QFileInfo::exists(m_chosen));
    // The message repeats the name shown in the combo, so the ANSI row says "ANSI" and not the set
    // behind it. The line number counts from 1.
    QCOMPARE(dialog.failureText(),
             QStringLiteral("Line 2 cannot be written in %1: 안녕 你好").arg(encoding));
}

void TestSubtitleExportDialog::ebuTableFailsNamingTheLine_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("failure");
    // The code page is an index into the table combo. A translation language of -1 means the
    // document has one language.
    QTest::newRow("Chinese in the Latin table")
        << 0 << -1 << "你好" << "" << "Line 2 cannot be written in ISO 6937-2 (Latin/Western Europe): 你好";
    QTest::newRow("accent in the Cyrillic table")
        << 1 << -1 << "été" << "" << "Line 2 cannot be written in ISO 8859-5 (Cyrillic): été";
    // With two languages the translation is written as well, so its characters are held to the
    // same table and it is the text that gets quoted.
    QTest::newRow("the translation of two languages")
        << 0 << 16 << "Hello" << "你好" << "Line 2 cannot be written in ISO 6937-2 (Latin/Western Europe): 你好";
    // With one language the translation stays out of the file, so characters that the table lacks
    // do not stop the export.
    QTest::newRow("a translation that is not written") << 0 << -1 << "Hello" << "你好" << "";
}

void TestSubtitleExportDialog::ebuTableFailsNamingTheLine()
{
    QFETCH(int, codePage);
    QFETCH(int, translationLanguage);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(QString, failure);
    SubCtx::SubtitleData document = documentOf(0);
    document.languages.translationLanguage = translationLanguage;
    document.primaryPart.dialogs << line(1, QStringLiteral("fine")) << line(2, original, translation)
                                 << line(3, QStringLiteral("late"));
    setDocument(document);
    m_chosen = m_dir.filePath(QStringLiteral("out.stl"));
    SubtitleExportDialog dialog(&m_project, &m_model, QString(), QString());
    dialog.initFormatCombo();
    chooseFormat(dialog, QStringLiteral("EBU Tech 3264(*.stl)"));
    // The EBU page has a combo of its own for the character table; codecCombo has no part in this
    // export.
    child<QComboBox>(&dialog, "codecCombo2")->setCurrentIndex(codePage);
    dialog.on_exportButton_clicked();
    // An empty failure text marks the row that must succeed, so one column decides all three
    // checks.
    QCOMPARE(dialog.isExported(), failure.isEmpty());
    QCOMPARE(QFileInfo::exists(m_chosen), failure.isEmpty());
    QCOMPARE(dialog.failureText(), failure);
}

void TestSubtitleExportDialog::ebuStandardFollowsTheVideo_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("tvStandard");
    QTest::newRow("25") << 25.0 << 2;
    // 29.97 and 30 must not be rounded together: they are the separate standards 3 and 5.
    QTest::newRow("29.97") << 29.97 << 3;
    QTest::newRow("30") << 30.0 << 5;
    QTest::newRow("24") << 24.0 << 1;
    QTest::newRow("23.976") << 23.976 << 0;
    // 50 gives 0, the same value as 23.976, so 0 alone does not tell which rate the video has.
    QTest::newRow("50") << 50.0 << 0;
}

void TestSubtitleExportDialog::ebuStandardFollowsTheVideo()
{
    QFETCH(double, rate);
    QFETCH(int, tvStandard);
    // Called on the class without a dialog or a video, so the mapping is checked apart from
    // reading a file.
    QCOMPARE(SubtitleExportDialog::tvStandardOfFrameRate(rate), tvStandard);
}

// A broadcaster's import of a 25 fps film drifts when the file says 23.976.
void TestSubtitleExportDialog::ebuStandardOfTheOpenVideo()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg")}))
        QSKIP("ffmpeg is not installed");
    const QString video = m_dir.filePath(QStringLiteral("film.mp4"));
    // Ten frames, 0.4 s at 25 a second, keep the film quick to make and still carry a definite
    // rate.
    QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=0.4",
                                   "-c:v", "libx264", "-pix_fmt", "yuv420p"}));
    SubtitleExportDialog dialog(&m_project, &m_model, video, QString());
    dialog.initFormatCombo();
    // Polls the combo for a while, since the rate of the video need not be known as soon as the
    // dialog is built. Data 2 is the standard for 25 frames a second.
    QTRY_COMPARE(child<QComboBox>(&dialog, "TVStandardCombo")->currentData().toInt(), 2);
}

QTEST_MAIN(TestSubtitleExportDialog)
#include "tst_subtitleexportdialog.moc"
