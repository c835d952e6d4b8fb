// Batch conversion: every source and destination pair on a small fixture list, the options that
// change the texts and times, the per-language copies of projects, and the runs that must say
// what they could not read, write or replace.

#include "Frames/filetools/subtitleconvertbatchdialog.h"
#include "core/globalsettings.h"
#include "formats/subtitleparserbase.h"
#include "project/projectmanage.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Two cues, at 2 to 3 s and 4 to 5 s. The italic code in the first shows which destinations keep
// ASS codes and which drop them.
const char kSrt[] = "1\n00:00:02,000 --> 00:00:03,000\n{\\i1}Hello\n\n2\n00:00:04,000 --> 00:00:05,000\nWorld\n\n";
// The same two cues and the same italic code as kSrt, with times in hundredths: 0:00:02.00 is 2000
// ms. The equal content lets the rows of pairsConvert share their expected texts.
const char kAss[] = "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
                    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
                    "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
                    "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                    "Style: Default,Arial,20,&H00FFFFFF,&HF0000000,&H00000000,&H32000000,0,0,0,0,100,100,0,0,1,2,1,2,5,5,15,1\n\n"
                    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                    "Dialogue: 0,0:00:02.00,0:00:03.00,Default,,0,0,0,,{\\i1}Hello\n"
                    "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,World\n";
// The same cues without an italic code, so the rows that start from WebVTT expect plain text even
// where codes are kept.
const char kVtt[] = "WEBVTT\n\n00:00:02.000 --> 00:00:03.000\nHello\n\n00:00:04.000 --> 00:00:05.000\nWorld\n\n";

// QDesktopServices hands URLs to a named slot of a QObject, which is why this is a class with a
// meta-object and not a lambda.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// A short write counts as a failure too, so a fixture cut off on the way is not taken for a good
// one.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each line lasts 1000 ms, so line(2000, ...) covers the same 2 to 3 s as the first cue of the
// text fixtures.
SubCtx::SubtitleDialog line(int start, const QString& original, const QString& translation = {})
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = start + 1000;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

// A project of kind `kind`; a second part when `secondPart` has lines.
bool writeProject(const QString& path, int kind, const TranslationProperty& languages,
                  const QList<SubCtx::SubtitleDialog>& lines,
                  const QList<SubCtx::SubtitleDialog>& secondPart = {})
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = kind;
    // An ASS-kind document gets the default header before its lines are written.
    if (kind == 1)
        document.initDefaultAssHeader();
    document.languages = languages;
    document.primaryPart.dialogs = lines;
    if (!secondPart.isEmpty()) {
        SubCtx::SubtitlePart part;
        part.dialogs = secondPart;
        document.parts << part;
    }
    // The languages go into the global settings as well as the document. That change outlasts the
    // call, so a test that depends on the global value has to set it itself.
    GlobalSettings::instance()->translationProperty = languages;
    return ProjectManage::writeDocumentFile(document, path, 2, true);
}

// The path decides the parser. An unknown type, an unreadable file and a failed parse all give an
// empty list, so callers check the size or the joined texts before they index into it.
QList<SubCtx::SubtitleDialog> readLines(const QString& path)
{
    const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::createForFile(path));
    QFile file(path);
    SubCtx::SubtitleData document;
    if (!reader || !file.open(QIODevice::ReadOnly) || !reader->parse(QString::fromUtf8(file.readAll()), document))
        return {};
    // Folds further parts into the primary one, so that the result holds the lines of the whole
    // project.
    document.mergeParts();
    return document.primaryPart.dialogs;
}

// Writes each line as original, bar, translation: "Hello|你好,World|世界". A text without its partner
// keeps the bar, so "Hello|" and "|Hello" show which side it landed on.
QString textsOf(const QList<SubCtx::SubtitleDialog>& lines)
{
    QStringList texts;
    for (const SubCtx::SubtitleDialog& line : lines)
        texts << line.ext.original + QLatin1Char('|') + line.ext.translation;
    return texts.join(QLatin1Char(','));
}

} // namespace

class TestSubtitleConvertBatchDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pairsConvert_data();
    void pairsConvert();
    void startRefusesBadSettings_data();
    void startRefusesBadSettings();
    void badInputsAreReportedNotCounted();
    void sameNameGetsTheNextFreeName();
    void existingOutputsAreAskedAbout_data();
    void existingOutputsAreAskedAbout();
    void negativeOffsetStopsAtZero();
    void projectPartsAndLanguageCopies_data();
    void projectPartsAndLanguageCopies();
    void sourceFollowsTheFirstFile_data();
    void sourceFollowsTheFirstFile();

private:
    // Creates the input in m_in and returns its path, with the content chosen by suffix. Whatever
    // is not zvuml, vtt or srt gets the ASS text, which is how a.ssa comes to be a valid input.
    QString fixture(const QString& name);
    // Picks the entry by its data value, not its label. A missing value fails the test, but the
    // check returns from this helper alone and the caller runs on.
    void choose(const char* box, int value);
    QString out(const QString& name) const { return m_out.filePath(name); }

    // Built anew for each test, so options ticked in one do not reach the next.
    std::unique_ptr<SubtitleConvertBatchDialog> m_dialog;
    // Not emptied between tests, unlike m_out; fixtures with the same name are written over.
    QTemporaryDir m_in;
    QTemporaryDir m_out;
    QStringList m_boxes;
    int m_answer = 1;
    UrlRecorder m_urls;
};

void TestSubtitleConvertBatchDialog::initTestCase()
{
    // Catches file URLs opened through QDesktopServices, so a finished run is recorded instead of
    // opening a folder on the desktop. The handler holds for the whole process, hence one
    // registration.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void TestSubtitleConvertBatchDialog::init()
{
    // Leftover outputs would bring up the replace question and upset the box counts.
    // removeRecursively deletes the folder itself too, so it is made again at the same path.
    QDir(m_out.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_out.path()));
    m_boxes.clear();
    m_answer = 1;
    m_urls.urls.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return m_answer;
    });
    m_dialog.reset(new SubtitleConvertBatchDialog);
    // Start refuses an empty output folder, so each test begins with a valid one.
    m_dialog->findChild<QLineEdit*>(QStringLiteral("outputDirEdit"))->setText(m_out.path());
}

void TestSubtitleConvertBatchDialog::cleanup()
{
    // The dialog goes first, so it does not live on without a handler to answer its boxes.
    m_dialog.reset();
    Common::setMessageBoxHandler({});
}

QString TestSubtitleConvertBatchDialog::fixture(const QString& name)
{
    const QString path = m_in.filePath(name);
    const QString suffix = QFileInfo(name).suffix();
    // In the languages, 16 is the translation language and -1 in its place means there is none, as
    // projectPartsAndLanguageCopies uses it.
    if (suffix == QLatin1String("zvuml"))
        writeProject(path, 0, {0, 16, true, false},
                     {line(2000, QStringLiteral("Hello"), QStringLiteral("你好")),
                      line(4000, QStringLiteral("World"), QStringLiteral("世界"))});
    else
        writeBytes(path, suffix == QLatin1String("vtt") ? kVtt : suffix == QLatin1String("srt") ? kSrt : kAss);
    return path;
}

void TestSubtitleConvertBatchDialog::choose(const char* box, int value)
{
    auto* combo = m_dialog->findChild<QComboBox*>(QLatin1String(box));
    const int index = combo->findData(value);
    QVERIFY2(index >= 0, box);
    combo->setCurrentIndex(index);
}

void TestSubtitleConvertBatchDialog::pairsConvert_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("texts");
    const QString plain = QStringLiteral("Hello|,World|");
    const QString tagged = QStringLiteral("{\\i1}Hello|,World|");
    // The destination numbers are the combo's data values: 1 SRT, 2 ASS, 3 WebVTT, 4 CSV, 6
    // project and 7 Premiere XML. ASS keeps the italic code that WebVTT and CSV lose.
    QTest::newRow("srt to ass") << "a.srt" << 2 << "a.ass" << tagged;
    QTest::newRow("srt to vtt") << "a.srt" << 3 << "a.vtt" << plain;
    QTest::newRow("srt to csv") << "a.srt" << 4 << "a.csv" << plain;
    // One-language lines of a new project are read as the upper text, the translation.
    const QString upper = QStringLiteral("|{\\i1}Hello,|World");
    QTest::newRow("srt to project") << "a.srt" << 6 << "a.zvuml" << upper;
    QTest::newRow("ass to srt") << "a.ass" << 1 << "a.srt" << plain;
    QTest::newRow("ass to vtt") << "a.ass" << 3 << "a.vtt" << plain;
    QTest::newRow("ass to csv") << "a.ass" << 4 << "a.csv" << plain;
    QTest::newRow("ass to project") << "a.ass" << 6 << "a.zvuml" << upper;
    QTest::newRow("vtt to srt") << "a.vtt" << 1 << "a.srt" << plain;
    QTest::newRow("vtt to ass") << "a.vtt" << 2 << "a.ass" << plain;
    QTest::newRow("vtt to csv") << "a.vtt" << 4 << "a.csv" << plain;
    // Differs from the other two project rows because the WebVTT fixture has no italic code to
    // carry over.
    QTest::newRow("vtt to project") << "a.vtt" << 6 << "a.zvuml" << "|Hello,|World";
    const QString both = QStringLiteral("Hello|你好,World|世界");
    // A project sent to the project destination comes out as p.srt, with both languages still in
    // each line.
    QTest::newRow("project kept") << "p.zvuml" << 6 << "p.srt" << both;
    QTest::newRow("project to srt") << "p.zvuml" << 1 << "p.srt" << both;
    QTest::newRow("project to ass") << "p.zvuml" << 2 << "p.ass" << both;
    QTest::newRow("project to vtt") << "p.zvuml" << 3 << "p.vtt" << both;
    QTest::newRow("project to csv") << "p.zvuml" << 4 << "p.csv" << both;
    QTest::newRow("project to premiere") << "p.zvuml" << 7 << "p.xml" << both;
}

void TestSubtitleConvertBatchDialog::pairsConvert()
{
    QFETCH(QString, input);
    QFETCH(int, destination);
    QFETCH(QString, output);
    QFETCH(QString, texts);
    // The languages of an earlier test may still be set, for instance one without a translation,
    // and the text inputs do not set them.
    GlobalSettings::instance()->translationProperty = {0, 16, true, false};
    m_dialog->addFiles({fixture(input)});
    // Maps the suffix to the combo's data value: zvuml to 6, vtt to 3, srt to 1 and the remaining
    // ass to 2.
    choose("srcFormatCombo", QFileInfo(input).suffix() == "zvuml" ? 6 : QFileInfo(input).suffix() == "vtt" ? 3
                                                                 : QFileInfo(input).suffix() == "srt" ? 1 : 2);
    choose("destFormatCombo", destination);
    m_dialog->on_startButton_clicked();
    // The text must match in full, so a warning added to the outcome fails the row.
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Conversion completed!")});
    QCOMPARE(m_dialog->writtenFiles(), QStringList{out(output)});
    // The style template's reset tags are not what is compared.
    static const QRegularExpression reset(QStringLiteral("\\{\\\\r[^}]*\\}"));
    // Line breaks and {\r...} blocks are dropped before comparing. Other codes stay, so a kept
    // {\i1} still shows.
    QCOMPARE(textsOf(readLines(out(output))).remove(QLatin1Char('\n')).remove(reset), texts);
    // The folder opens once the session bus has said that no file manager shows the file.
    QTRY_COMPARE(m_urls.urls.size(), 1);
}

void TestSubtitleConvertBatchDialog::startRefusesBadSettings_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("box");
    QTest::newRow("no folder") << "" << 1 << "Output dir is empty!";
    // The test picks no source type. With a.ass as input the source stands at ASS, which is also
    // destination 2.
    QTest::newRow("same format") << "out" << 2 << "Source subtitle type and destination are same!";
}

void TestSubtitleConvertBatchDialog::startRefusesBadSettings()
{
    QFETCH(QString, folder);
    QFETCH(int, destination);
    QFETCH(QString, box);
    m_dialog->addFiles({fixture(QStringLiteral("a.ass"))});
    // An empty name stays empty here because out() would turn it into the output folder itself.
    m_dialog->findChild<QLineEdit*>(QStringLiteral("outputDirEdit"))->setText(folder.isEmpty() ? folder : out(folder));
    choose("destFormatCombo", destination);
    m_dialog->on_startButton_clicked();
    QCOMPARE(m_boxes, QStringList{box});
    QVERIFY(m_dialog->writtenFiles().isEmpty());
}

void TestSubtitleConvertBatchDialog::badInputsAreReportedNotCounted()
{
    const QString text = m_in.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeBytes(text, "just words"));
    const QString missing = m_in.filePath(QStringLiteral("gone.ass"));
    // One good file, one that holds no subtitles and one that does not exist: the good one must
    // still be converted.
    m_dialog->addFiles({fixture(QStringLiteral("a.ass")), text, missing});
    // Neither level of this folder exists yet, so the run has to create it.
    m_dialog->findChild<QLineEdit*>(QStringLiteral("outputDirEdit"))->setText(out(QStringLiteral("new/folder")));
    choose("srcFormatCombo", 2);
    choose("destFormatCombo", 1);
    m_dialog->on_startButton_clicked();
    QCOMPARE(m_boxes.size(), 1);
    // One success out of three is enough for "completed"; the two failures are named in the same
    // box.
    QVERIFY(m_boxes.first().startsWith(QStringLiteral("Conversion completed!")));
    QVERIFY(m_boxes.first().contains(text));
    QVERIFY(m_boxes.first().contains(missing));
    QCOMPARE(m_dialog->writtenFiles(), QStringList{out(QStringLiteral("new/folder/a.srt"))});
    QVERIFY(!QFileInfo::exists(out(QStringLiteral("new/folder/gone.srt"))));

    m_boxes.clear();
    m_dialog->findChild<QLineEdit*>(QStringLiteral("outputDirEdit"))->setText(out(QString()));
    // A directory cannot be opened for writing as a file, so the output fails even after the user
    // agrees to replace it. With no input converted, the outcome turns to "failed".
    QVERIFY(QDir().mkpath(out(QStringLiteral("a.srt")))); // a folder where the file goes
    m_dialog->on_startButton_clicked();
    QCOMPARE(m_boxes.size(), 2); // the existing output, then the outcome
    QVERIFY(m_boxes.last().startsWith(QStringLiteral("Conversion failed!")));
    QVERIFY(m_boxes.last().contains(out(QStringLiteral("a.srt"))));
}

void TestSubtitleConvertBatchDialog::sameNameGetsTheNextFreeName()
{
    // Both inputs have the base name "a" and so want a.srt. The second has to move to "a (1).srt"
    // and not overwrite what this run has just written.
    m_dialog->addFiles({fixture(QStringLiteral("a.ass")), fixture(QStringLiteral("a.ssa"))});
    choose("destFormatCombo", 1);
    m_dialog->on_startButton_clicked();
    QCOMPARE(m_dialog->writtenFiles(), (QStringList{out("a.srt"), out("a (1).srt")}));
    // One box means that no replace question was asked for the clash; the outcome names the new
    // file instead.
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().contains(out("a (1).srt")));
}

void TestSubtitleConvertBatchDialog::existingOutputsAreAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("replace") << 1 << QStringList{"a.srt", "b.srt"};
    // Saying no skips that one file, and the run goes on with b.ass.
    QTest::newRow("skip") << 0 << QStringList{"b.srt"};
}

void TestSubtitleConvertBatchDialog::existingOutputsAreAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(QStringList, written);
    // The content marks the file as untouched, so the end of the test can tell a kept file from a
    // replaced one.
    QVERIFY(writeBytes(out("a.srt"), "mine"));
    m_answer = answer;
    m_dialog->addFiles({fixture(QStringLiteral("a.ass")), fixture(QStringLiteral("b.ass"))});
    choose("destFormatCombo", 1);
    m_dialog->on_startButton_clicked();
    // One question for a.srt and one outcome; b.srt did not exist, so nothing is asked about it.
    QCOMPARE(m_boxes.size(), 2);
    QVERIFY(m_boxes.first().contains(out("a.srt")));
    QStringList expected;
    for (const QString& name : written)
        expected << out(name);
    QCOMPARE(m_dialog->writtenFiles(), expected);
    QCOMPARE(m_boxes.last().contains(QStringLiteral("Not replaced:")), answer == 0);
    QFile kept(out("a.srt"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll() == "mine", answer == 0);
}

void TestSubtitleConvertBatchDialog::negativeOffsetStopsAtZero()
{
    m_dialog->addFiles({fixture(QStringLiteral("a.srt"))});
    choose("srcFormatCombo", 1);
    choose("destFormatCombo", 2);
    m_dialog->findChild<QCheckBox*>(QStringLiteral("offsetTimeCheck"))->setChecked(true);
    // The first cue, 2000 to 3000, would land at -3000 to -2000 and is held at 0 to 0. The second
    // ends at 5000 - 5000 = 0 exactly.
    m_dialog->findChild<SubtitleTimeEdit*>(QStringLiteral("offsetTimeEdit"))->setValue(-5000);
    m_dialog->on_startButton_clicked();
    const QList<SubCtx::SubtitleDialog> lines = readLines(out("a.ass"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).start, 0);
    QCOMPARE(lines.at(0).end, 0);
    QCOMPARE(lines.at(1).end, 0);
}

void TestSubtitleConvertBatchDialog::projectPartsAndLanguageCopies_data()
{
    QTest::addColumn<int>("translation");
    QTest::addColumn<QStringList>("outputs");
    QTest::newRow("two languages") << 16 << QStringList{"ep.srt", "ep.EN.srt", "ep.CN.srt"};
    // With no translation language the CN copy is not made; the merged file and the EN copy
    // remain.
    QTest::newRow("one language") << -1 << QStringList{"ep.srt", "ep.EN.srt"};
}

void TestSubtitleConvertBatchDialog::projectPartsAndLanguageCopies()
{
    QFETCH(int, translation);
    QFETCH(QStringList, outputs);
    const QString project = m_in.filePath(QStringLiteral("ep.zvuml"));
    // One line in each of two parts, so the files show both the merging of parts and the splitting
    // of languages.
    QVERIFY(writeProject(project, 0, {0, translation, true, false},
                         {line(0, QStringLiteral("one"), QStringLiteral("一"))},
                         {line(2000, QStringLiteral("two"), QStringLiteral("二"))}));
    m_dialog->addFiles({project});
    choose("srcFormatCombo", 6);
    choose("destFormatCombo", 6);
    m_dialog->findChild<QCheckBox*>(QStringLiteral("exportAsSingleCheck"))->setChecked(true);
    m_dialog->on_startButton_clicked();
    QStringList expected;
    for (const QString& name : outputs)
        expected << out(name);
    QCOMPARE(m_dialog->writtenFiles(), expected);
    // Two lines prove that both parts went into one file, and the EN copy must hold the originals
    // alone.
    QCOMPARE(readLines(out("ep.srt")).size(), 2);
    QCOMPARE(textsOf(readLines(out("ep.EN.srt"))), QStringLiteral("one|,two|"));
}

void TestSubtitleConvertBatchDialog::sourceFollowsTheFirstFile_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("source");
    QTest::newRow("srt") << "a.srt" << "SRT";
    QTest::newRow("vtt") << "a.vtt" << "WebVTT";
    QTest::newRow("project") << "p.zvuml" << "ZVUML";
    // A suffix that names no subtitle type leaves the source at ASS.
    QTest::newRow("text") << "notes.txt" << "ASS";
}

void TestSubtitleConvertBatchDialog::sourceFollowsTheFirstFile()
{
    QFETCH(QString, first);
    QFETCH(QString, source);
    const QString folder = m_in.filePath(QStringLiteral("only"));
    // The folder is cleared because QFile::copy does not overwrite, and so that the chosen file is
    // the only one in it.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    // For notes.txt the comma expression first writes the file and then yields its path; the other
    // names come from fixture().
    QVERIFY(QFile::copy(first == "notes.txt" ? (writeBytes(m_in.filePath(first), "x"), m_in.filePath(first))
                                             : fixture(first),
                        folder + QLatin1Char('/') + first));
    // The handler refers to local variables, so it is taken out again before they go out of scope.
    Common::setFileChooserHandler([&](const Common::FileChooserRequest&) { return QStringList{folder + "/" + first}; });
    m_dialog->on_addFileButton_clicked();
    Common::setFileChooserHandler({});
    QCOMPARE(m_dialog->findChild<QComboBox*>(QStringLiteral("srcFormatCombo"))->currentText(), source);
}

QTEST_MAIN(TestSubtitleConvertBatchDialog)
#include "tst_subtitleconvertbatchdialog.moc"
