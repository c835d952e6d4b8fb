// Merging files in sequence: offsets from the videos' durations (real clips from lavfi), one probe
// per video, refused rows, the style source and what the merged file holds.

#include "Frames/filetools/mergesubtitledialog.h"
#include "core/globalsettings.h"
#include "formats/subtitleparserbase.h"
#include "media/mediatool.h"
#include "project/projectmanage.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include "../support/lavfimedia.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Style name %1 goes into both the Style row and the Dialogue row, so the cue refers to a style
// that the file defines. The two-argument arg() fills both places in one pass, so a "%1" inside
// the text stays as it is. The cue runs from 500 to 900 ms, like the one from srtFile().
QByteArray assFile(const QString& style, const QString& text)
{
    return QStringLiteral(
               "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
               "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
               "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
               "Style: %1,Arial,20,&H00FFFFFF,&HF0000000,&H00000000,&H32000000,0,0,0,0,100,100,0,0,1,2,1,2,5,5,15,1\n\n"
               "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
               "Dialogue: 0,0:00:00.50,0:00:00.90,%1,,0,0,0,,%2\n")
        .arg(style, text)
        .toUtf8();
}

// One cue from 500 to 900 ms. The tests below work out merged times from that 500, so changing it
// means changing their expected starts too.
QByteArray srtFile(const QString& text)
{
    return QStringLiteral("1\n00:00:00,500 --> 00:00:00,900\n%1\n\n").arg(text).toUtf8();
}

// True only when the file opened and took every byte. The file closes when the function returns,
// so the dialog can read the content straight away.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that can't be opened gives an empty array, just as an empty file does, so the
// startsWith() and contains() checks on the result fail instead of crashing.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a project with one line per entry of partTexts: the first goes into the primary part,
// each further one into a part of its own. Two texts give a line at 100-150 in the primary part
// and one at 200-250 in a second part.
bool writeProject(const QString& path, const TranslationProperty& languages, const QStringList& partTexts)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.languages = languages;
    for (int i = 0; i < partTexts.size(); ++i) {
        SubCtx::SubtitleDialog line;
        line.start = 100 * (i + 1);
        line.end = line.start + 50;
        line.ext.original = partTexts.at(i);
        if (i == 0) {
            document.primaryPart.dialogs << line;
        } else {
            SubCtx::SubtitlePart part;
            part.dialogs << line;
            document.parts << part;
        }
    }
    // The global language setting is changed along with the document's own languages, and it keeps
    // this value after the call.
    GlobalSettings::instance()->translationProperty = languages;
    return ProjectManage::writeDocumentFile(document, path, 2, true);
}

// Reads a merged file back through the parser chosen for its path. A missing parser or a failed
// parse gives an empty list, which the callers see as a wrong line count.
QList<SubCtx::SubtitleDialog> readLines(const QString& path)
{
    const std::unique_ptr<SubtitleParserBase> reader(SubtitleParserBase::createForFile(path));
    SubCtx::SubtitleData document;
    if (!reader || !reader->parse(QString::fromUtf8(readBytes(path)), document))
        return {};
    // Lines in further parts are moved into the primary part first; otherwise the returned list
    // would miss them.
    document.mergeParts();
    return document.primaryPart.dialogs;
}

// Takes the file URLs that are opened through QDesktopServices, so that a test run starts no
// desktop program. The handler is called by its name "open", so it has to stay a slot with one
// QUrl parameter.
class UrlSink : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl&) {}
};

} // namespace

class TestMergeSubtitleDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void offsetsFollowTheVideos();
    void removeRecomputesWithoutProbing();
    void videoWithoutDurationIsRefused();
    void typeZeroKeepsTimes();
    void otherLanguageDirectionIsRefused();
    void firstAssRowSuppliesStyles();
    void projectPartsAllCount();
    void unreadableInputIsReported();

private:
    void add(const QString& subtitle, const QString& video = {});
    QStringList offsets() const;
    QString merge(const QString& name);

    QTemporaryDir m_dir;
    std::unique_ptr<MergeSubtitleDialog> m_dialog;
    QStringList m_videos;
    // Atomic, so the count stays right even if the dialog runs the probe outside the GUI thread.
    std::atomic<int> m_probes{0};
    QStringList m_boxes;
    // The answer of the save chooser. The handler reads it when it is called, so it has to be set
    // before the merge button is clicked.
    QString m_output;
    // QDesktopServices holds only a pointer to this object, hence a member and not a local of
    // initTestCase().
    UrlSink m_urls;
};

void TestMergeSubtitleDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    // A skip in initTestCase() skips all tests of the class, including those that use no clip.
    if (!mediaToolsPresent({QStringLiteral("ffmpeg")}))
        QSKIP("ffmpeg is needed for the test clips");
    // The lengths give the offsets that the tests expect: 0, then 1, then 1 + 2 = 3 seconds. The
    // 1.5 seconds of the last clip enter no offset, since no row follows it. The growing list
    // numbers the files clip0 to clip2.
    for (const QString& seconds : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1.5")}) {
        const QString path = m_dir.filePath(QStringLiteral("clip%1.mp4").arg(m_videos.size()));
        QVERIFY(makeLavfiMedia(path, {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=" + seconds,
                                      "-c:v", "mpeg4"}));
        m_videos << path;
    }
    for (int i = 0; i < 3; ++i)
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("piece%1.srt").arg(i)), srtFile(QStringLiteral("piece %1").arg(i))));
}

void TestMergeSubtitleDialog::init()
{
    m_boxes.clear();
    m_probes = 0;
    // Boxes are recorded and answered with 0 at once, so none blocks the run, and a test can check
    // both their number and their text.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) { return QStringList{m_output}; });
    m_dialog.reset(new MergeSubtitleDialog);
    // The real duration reader still does the work; the wrapper adds the count that shows how
    // often a video was probed.
    m_dialog->setDurationProbe([this](const QString& path) {
        ++m_probes;
        return MediaTool::mediaDuration(path);
    });
}

void TestMergeSubtitleDialog::cleanup()
{
    // The dialog goes first, while the handlers are still in place. They capture this test object
    // and are cleared afterwards.
    m_dialog.reset();
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
}

// Typed by hand, as a user may: Add then waits for the probe.
void TestMergeSubtitleDialog::add(const QString& subtitle, const QString& video)
{
    m_dialog->findChild<QLineEdit*>(QStringLiteral("subtitleFileEdit"))->setText(subtitle);
    m_dialog->findChild<QLineEdit*>(QStringLiteral("videoFileEdit"))->setText(video);
    m_dialog->on_addButton_clicked();
    // Runs the event loop until the probe has ended. On a timeout the macro returns from this
    // helper only, so the calling test goes on with the failure already recorded.
    QTRY_VERIFY(!m_dialog->isProbing());
}

// The offset texts from column 2, top to bottom. The table is looked up by type without a name,
// which relies on the dialog having a single QTableWidget.
QStringList TestMergeSubtitleDialog::offsets() const
{
    auto* table = m_dialog->findChild<QTableWidget*>();
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, 2)->text();
    return texts;
}

// An output left from an earlier merge is removed first, so it can't pass for a new one. The path
// is returned whether or not the merge wrote a file.
QString TestMergeSubtitleDialog::merge(const QString& name)
{
    m_output = m_dir.filePath(name);
    QFile::remove(m_output);
    m_dialog->on_mergeButton_clicked();
    return m_output;
}

void TestMergeSubtitleDialog::offsetsFollowTheVideos()
{
    // The type is chosen before the first row is added, because the combo is locked as soon as the
    // table has rows.
    m_dialog->findChild<QComboBox*>(QStringLiteral("mergeTypeCombo"))->setCurrentIndex(1);
    for (int i = 0; i < 3; ++i)
        add(m_dir.filePath(QStringLiteral("piece%1.srt").arg(i)), m_videos.at(i));
    QCOMPARE(offsets(), (QStringList{"00:00:00,000", "00:00:01,000", "00:00:03,000"}));
    QCOMPARE(m_probes.load(), 3);
    QVERIFY(!m_dialog->findChild<QComboBox*>(QStringLiteral("mergeTypeCombo"))->isEnabled());

    const QString output = merge(QStringLiteral("merged.zvuml"));
    QVERIFY(readBytes(output).startsWith("\xEF\xBB\xBF"));
    const QList<SubCtx::SubtitleDialog> lines = readLines(output);
    QCOMPARE(lines.size(), 3);
    // The cue of each piece starts at 500 ms, so the second one lands at 1000 + 500 and the third
    // at 3000 + 500.
    QCOMPARE(lines.at(1).start, 1500);
    QCOMPARE(lines.at(2).start, 3500);
    QCOMPARE(m_dialog->mergedFile(), output);
    QVERIFY(m_boxes.isEmpty());
}

void TestMergeSubtitleDialog::removeRecomputesWithoutProbing()
{
    m_dialog->findChild<QComboBox*>(QStringLiteral("mergeTypeCombo"))->setCurrentIndex(1);
    for (int i = 0; i < 3; ++i)
        add(m_dir.filePath(QStringLiteral("piece%1.srt").arg(i)), m_videos.at(i));
    auto* table = m_dialog->findChild<QTableWidget*>();
    table->selectRow(1);
    m_dialog->on_removeButton_clicked();
    // Without the 2 second clip the last row follows the 1 second clip directly, so its offset
    // drops from 3 seconds to 1. The probe count stays at 3, so the known durations were used
    // again.
    QCOMPARE(offsets(), (QStringList{"00:00:00,000", "00:00:01,000"}));
    QCOMPARE(m_probes.load(), 3);
    m_dialog->on_clearButton_clicked();
    QVERIFY(m_dialog->findChild<QComboBox*>(QStringLiteral("mergeTypeCombo"))->isEnabled());
}

// A text file with a video ending has no duration. The row is refused with one box naming the
// file, and the subtitle path stays in its field, so only the video has to be chosen again.
void TestMergeSubtitleDialog::videoWithoutDurationIsRefused()
{
    m_dialog->findChild<QComboBox*>(QStringLiteral("mergeTypeCombo"))->setCurrentIndex(1);
    const QString notVideo = m_dir.filePath(QStringLiteral("notes.mp4"));
    QVERIFY(writeBytes(notVideo, "no video in here"));
    add(m_dir.filePath(QStringLiteral("piece1.srt")), notVideo);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().contains(notVideo));
    QCOMPARE(offsets(), QStringList());
    QCOMPARE(m_dialog->findChild<QLineEdit*>(QStringLiteral("subtitleFileEdit"))->text(),
             m_dir.filePath(QStringLiteral("piece1.srt")));
}

// The type combo is left as it opens and no video is given, so nothing is probed. Both cues keep
// their start of 500 ms and overlap in the merged file.
void TestMergeSubtitleDialog::typeZeroKeepsTimes()
{
    for (int i = 0; i < 2; ++i)
        add(m_dir.filePath(QStringLiteral("piece%1.srt").arg(i)));
    QCOMPARE(offsets(), (QStringList{"00:00:00,000", "00:00:00,000"}));
    QCOMPARE(m_probes.load(), 0);
    const QList<SubCtx::SubtitleDialog> lines = readLines(merge(QStringLiteral("plain.srt")));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).start, 500);
    QCOMPARE(lines.at(1).start, 500);
    QVERIFY(readBytes(m_output).startsWith("\xEF\xBB\xBF"));
}

void TestMergeSubtitleDialog::otherLanguageDirectionIsRefused()
{
    const QString first = m_dir.filePath(QStringLiteral("en-zh.zvuml"));
    const QString second = m_dir.filePath(QStringLiteral("zh-en.zvuml"));
    QVERIFY(writeProject(first, {0, 16, true, false}, {QStringLiteral("a")}));
    QVERIFY(writeProject(second, {16, 0, true, false}, {QStringLiteral("b")}));
    add(first);
    add(second);
    QCOMPARE(offsets().size(), 1);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().startsWith(QStringLiteral("The language direction")));
    // The refused file is accepted once the table is empty, so the check compares it with the rows
    // present and not with a fixed direction.
    m_dialog->on_clearButton_clicked();
    add(second);
    QCOMPARE(offsets().size(), 1);
}

void TestMergeSubtitleDialog::firstAssRowSuppliesStyles()
{
    const QString srt = m_dir.filePath(QStringLiteral("piece0.srt"));
    const QString first = m_dir.filePath(QStringLiteral("first.ass"));
    const QString second = m_dir.filePath(QStringLiteral("second.ass"));
    QVERIFY(writeBytes(first, assFile(QStringLiteral("FirstStyle"), QStringLiteral("one"))));
    QVERIFY(writeBytes(second, assFile(QStringLiteral("SecondStyle"), QStringLiteral("two"))));
    // The SRT row comes first on purpose: the style source is the first ASS row, not the first row
    // of the table.
    add(srt);
    add(first);
    add(second);
    QCOMPARE(m_dialog->styleSourceFile(), first);
    const QString text = QString::fromUtf8(readBytes(merge(QStringLiteral("styled.ass"))));
    QVERIFY2(text.contains(QStringLiteral("Style: FirstStyle,")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Style: SecondStyle,")), qPrintable(text));
}

void TestMergeSubtitleDialog::projectPartsAllCount()
{
    const QString project = m_dir.filePath(QStringLiteral("parts.zvuml"));
    QVERIFY(writeProject(project, {0, 16, true, false}, {QStringLiteral("part one"), QStringLiteral("part two")}));
    add(project);
    add(m_dir.filePath(QStringLiteral("piece0.srt")));
    // Two lines from the two project parts and one from the SRT file.
    QCOMPARE(readLines(merge(QStringLiteral("all.zvuml"))).size(), 3);
}

void TestMergeSubtitleDialog::unreadableInputIsReported()
{
    const QString gone = m_dir.filePath(QStringLiteral("gone.srt"));
    QVERIFY(writeBytes(gone, srtFile(QStringLiteral("soon gone"))));
    add(gone);
    add(m_dir.filePath(QStringLiteral("piece0.srt")));
    // The file goes missing between adding and merging. The merge names it in a box and still
    // writes the one line of the other row.
    QFile::remove(gone);
    merge(QStringLiteral("some.zvuml"));
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().contains(gone));
    QCOMPARE(readLines(m_output).size(), 1);

    m_boxes.clear();
    m_output = m_dir.filePath(QStringLiteral("no/such/folder/out.zvuml"));
    m_dialog->on_mergeButton_clicked();
    // The missing input is still in the table, yet the single box names the output path that can't
    // be written.
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.first().contains(m_output));
    // The first merge of this test did write a file, so an empty result here shows that a failed
    // merge doesn't keep the earlier path.
    QVERIFY(m_dialog->mergedFile().isEmpty());
}

QTEST_MAIN(TestMergeSubtitleDialog)
#include "tst_mergesubtitledialog.moc"
