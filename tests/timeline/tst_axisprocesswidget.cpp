// The timeline tool strip: its form, parameter fields, panel toggles, wheel filter and the
// thumbnail strip around a shot change.

#include "widgets/common_boxes.h"
#include "core/common_paths.h"
#include "media/videoframeinfo.h"
#include "media/videoframeinfoloader.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwavebyframe.h"
#include "timeline/axisprocesswidget.h"

#include "../support/lavfimedia.h"
#include "../support/readonlyfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using Requests = QList<FFmpegDecode::FrameRequest>;

// Drives the tool strip through its public calls and its children's object names. The form tests
// need nothing but widgets, while the thumbnail tests share one clip and its frame index, both
// made once in initTestCase(). Each thumbnail test turns index entries into requests with
// requestsAround(), passes them to showThumbnails() and then reads the image files, the list's
// items or both. Texts of message boxes land in m_boxes, which init() empties, and cleanup()
// removes the shared clip's thumbnail folder, so the next test finds none of its images.
class TestAxisProcessWidget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formHasItsNamesAndDefaults();
    void parameterFieldsRefuseBadEntries_data();
    void parameterFieldsRefuseBadEntries();
    void emptyFieldsReadAsZero();
    void togglesKeepAutoCommitAndAutoAddExclusive();
    void togglesWithoutPanelChangeOnlyButtons();
    void wheelOverScrollBarScrollsNothing();

    void thumbnailSizeAndFolder_data();
    void thumbnailSizeAndFolder();
    void markerComesFirstForFirstFrame();
    void secondCallDecodesNothing();
    void replacedVideoIsExtractedAgain();
    void unwritableFolderUsesTemporaryFolder();
    void extractionFailureShowsBox();
    void noPictureSizeExtractsNothing_data();
    void noPictureSizeExtractsNothing();

private:
    bool makeClip(const QString& path, const QString& colour);
    Requests requestsAround(int shotFrame) const;
    QStringList tooltips(const QListWidget* list) const;

    QTemporaryDir m_dir;
    // Empty when ffmpeg or ffprobe is absent; the thumbnail tests take that as their sign to skip.
    QString m_clip;
    // Index of the shared clip. replacedVideoIsExtractedAgain() and
    // unwritableFolderUsesTemporaryFolder() use it for other files too, which works because those
    // are encoded by the same command or copied from the clip.
    VideoFrameInfo m_index;
    QStringList m_boxes;
};

bool TestAxisProcessWidget::makeClip(const QString& path, const QString& colour)
{
    // One second at 25 frames a second gives the 25 frames that initTestCase() checks. With -g 5
    // keyframes are at most five frames apart, so the six frames requested around frame 10 include
    // at least one.
    return makeLavfiMedia(path, {"-f", "lavfi", "-i", QStringLiteral("color=c=%1:s=160x90:r=25:d=1").arg(colour),
                                 "-c:v", "libx264", "-g", "5"});
}

void TestAxisProcessWidget::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Answers a box with 0 at once and keeps its text, so a failing extraction can't stop the run
    // at a dialog nobody closes.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    // Returning here leaves m_clip empty but does not fail, so the form tests still run on a
    // machine without the tools.
    if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
        return;
    m_clip = m_dir.filePath(QStringLiteral("clip one.mp4"));
    QVERIFY(makeClip(m_clip, QStringLiteral("black")));
    VideoFrameInfoLoader loader;
    // The spy is attached before start(), or a signal sent early would be missed and the wait
    // would run its full 30 seconds.
    QSignalSpy finished(&loader, &VideoFrameInfoLoader::finished);
    loader.start(&m_index, m_clip);
    QVERIFY(finished.wait(30000));
    QCOMPARE(m_index.frameCount(), 25);
}

void TestAxisProcessWidget::init()
{
    m_boxes.clear();
}

void TestAxisProcessWidget::cleanup()
{
    // Runs after each data row as well. noPictureSizeExtractsNothing() relies on it, since it
    // asserts that this folder does not exist. A folder that was never made is no error here.
    QDir(m_dir.filePath(QStringLiteral("clip one-thumb"))).removeRecursively();
}

Requests TestAxisProcessWidget::requestsAround(int shotFrame) const
{
    Requests requests;
    // Three frames before the shot to two after, clamped to the index: shot 10 gives 7 to 12, shot
    // 0 gives 0 to 2.
    for (int frame = qMax(0, shotFrame - 3); frame <= qMin(m_index.frameCount() - 1, shotFrame + 2); ++frame) {
        FFmpegDecode::FrameRequest request;
        static_cast<VideoFrameInfo::Frame&>(request) = m_index.frameAt(frame);
        request.frameNumber = frame;
        requests << request;
    }
    return requests;
}

// Turns the list into text for comparison. The shot change marker is told by its text, a single
// space, and the other items by their tool tips, so one comparison checks the frames, their order
// and the marker's place.
QStringList TestAxisProcessWidget::tooltips(const QListWidget* list) const
{
    QStringList tips;
    for (int i = 0; i < list->count(); ++i)
        tips << (list->item(i)->text() == QLatin1String(" ") ? QStringLiteral("marker") : list->item(i)->toolTip());
    return tips;
}

void TestAxisProcessWidget::formHasItsNamesAndDefaults()
{
    AxisProcessWidget strip;
    // isHidden() is false for a child that merely waits for its unshown parent, so it picks out
    // the buttons hidden on purpose; isVisible() would be false for every button here.
    const QStringList hidden{"hideDialogSettingNewButton", "absorbNewButton", "locateAxisFlagNewButton",
                             "autoCommitBtn", "autoAddDlgBtn", "nextLineAfterCommittedBtn"};
    for (const QString& name : hidden)
        QVERIFY2(strip.findChild<QPushButton*>(name)->isHidden(), qPrintable(name));
    QCOMPARE(strip.findChild<QFrame*>("axisToolFrame")->findChildren<QPushButton*>().size(), 26);
    QVERIFY(strip.findChild<QPushButton*>("scrollWaveBtn")->isChecked());
    QVERIFY(strip.findChild<QPushButton*>("nextLineAfterCommittedBtn")->isChecked());
    QCOMPARE(strip.findChild<QPushButton*>("splitModeNewButton")->toolTip(), QStringLiteral("Split subtitle"));
    QCOMPARE(strip.fadeInOUt(), 12);
    QCOMPARE(strip.fastCut(), 27);
    QCOMPARE(strip.gapFrameInterval(), 4);
    QCOMPARE(strip.thumbNotifyLabel()->parent(), strip.listWidget());
    QCOMPARE(strip.thumbNotifyLabel()->text(),
             QStringLiteral("Click the red shot change line above to generate a preview"));
    QCOMPARE(strip.findChild<QLabel*>("gapNotifyLabel")->text(), QStringLiteral("0 gaps detected"));
    QVERIFY(strip.axisContainer());
    for (const char* name : {"shotDetectButton", "clearanceCheckButton", "eliminateAllButton"})
        QVERIFY2(strip.findChild<QPushButton*>(name), name);
}

void TestAxisProcessWidget::parameterFieldsRefuseBadEntries_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("fade 0") << "fadeInOUtEdit" << "0" << false;
    QTest::newRow("fade 256") << "fadeInOUtEdit" << "256" << false;
    QTest::newRow("fade 010") << "fadeInOUtEdit" << "010" << false;
    QTest::newRow("fade 255") << "fadeInOUtEdit" << "255" << true;
    QTest::newRow("cut 1") << "fastCutEdit" << "1" << true;
    QTest::newRow("cut 300") << "fastCutEdit" << "300" << false;
    QTest::newRow("cut -5") << "fastCutEdit" << "-5" << false;
    QTest::newRow("gap 11") << "gapFrameIntervalEdit" << "11" << false;
    QTest::newRow("gap 10") << "gapFrameIntervalEdit" << "10" << true;
    QTest::newRow("gap 0") << "gapFrameIntervalEdit" << "0" << false;
}

void TestAxisProcessWidget::parameterFieldsRefuseBadEntries()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    AxisProcessWidget strip;
    auto* edit = strip.findChild<QLineEdit*>(field);
    QVERIFY(edit->validator());
    int position = typed.size();
    // Invalid, not Intermediate: a line edit keeps Intermediate text while the user types, so a 0
    // could stay in the field.
    QCOMPARE(edit->validator()->validate(typed, position),
             accepted ? QValidator::Acceptable : QValidator::Invalid);
    edit->clear();
    QTest::keyClicks(edit, typed);
    // Keys pass the validator one by one. For 010 the leading 0 is refused, as the row "fade 0"
    // demands, so the field cannot end up reading 010.
    QCOMPARE(edit->text() == typed, accepted);
}

void TestAxisProcessWidget::emptyFieldsReadAsZero()
{
    AxisProcessWidget strip;
    strip.findChild<QLineEdit*>("fadeInOUtEdit")->clear();
    // setText() bypasses the validator, which is how an entry with spaces gets in; the getter must
    // ignore them. The cleared field reads 0, a value that cannot be typed.
    strip.findChild<QLineEdit*>("gapFrameIntervalEdit")->setText(" 7 ");
    QCOMPARE(strip.fadeInOUt(), 0);
    QCOMPARE(strip.gapFrameInterval(), 7);
}

void TestAxisProcessWidget::togglesKeepAutoCommitAndAutoAddExclusive()
{
    AxisProcessWidget strip;
    auto* panel = new AxisPanelWaveByFrame;
    strip.axisContainer()->setAxisPanel(panel);
    auto* commit = strip.findChild<QPushButton*>("autoCommitBtn");
    auto* add = strip.findChild<QPushButton*>("autoAddDlgBtn");
    auto* scroll = strip.findChild<QPushButton*>("scrollWaveBtn");

    add->click();
    QVERIFY(panel->autoAddDialog());
    // Checking one of the two must uncheck the other and switch off its setting in the panel, not
    // just change the button.
    commit->click();
    QVERIFY(commit->isChecked());
    QVERIFY(!add->isChecked());
    QVERIFY(panel->autoCommit());
    QVERIFY(!panel->autoAddDialog());
    add->click();
    QVERIFY(!commit->isChecked());
    QVERIFY(!panel->autoCommit());
    QVERIFY(panel->autoAddDialog());
    add->click();
    QVERIFY(!panel->autoAddDialog());

    // scrollWaveBtn starts checked, as formHasItsNamesAndDefaults() shows, so the panel is set to
    // match; the first click then unchecks the button and must stop the following.
    panel->setFollowPlayback(true);
    scroll->click();
    QVERIFY(!panel->followPlayback());
    scroll->click();
    QVERIFY(panel->followPlayback());
}

void TestAxisProcessWidget::togglesWithoutPanelChangeOnlyButtons()
{
    AxisProcessWidget strip;
    auto* commit = strip.findChild<QPushButton*>("autoCommitBtn");
    auto* add = strip.findChild<QPushButton*>("autoAddDlgBtn");
    // Exclusion takes effect with a panel. With none set, each button keeps its own state and both
    // end up checked.
    add->click();
    commit->click();
    QVERIFY(add->isChecked());
    QVERIFY(commit->isChecked());
}

void TestAxisProcessWidget::wheelOverScrollBarScrollsNothing()
{
    AxisProcessWidget strip;
    strip.resize(800, 400);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QScrollBar* bar = strip.findChild<QScrollArea*>("scrollArea_2")->verticalScrollBar();
    // Without a scroll range the value would be 0 whatever the wheel did, and the check below
    // would prove nothing.
    QVERIFY(bar->maximum() > 0);
    const QPointF at(bar->width() / 2, bar->height() / 2);
    QWheelEvent wheel(at, bar->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(bar->value(), 0);
    bar->setValue(50);
    QCOMPARE(bar->value(), 50);
}

void TestAxisProcessWidget::thumbnailSizeAndFolder_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("thumbnail");
    // The height is 300 and the width follows the ratio, taken up to an even number: 300 × 1920 /
    // 1080 = 533.3 gives 534, and 300 × 720 / 576 = 375 gives 376.
    QTest::newRow("1920x1080") << 1920 << 1080 << QSize(534, 300);
    QTest::newRow("1280x720") << 1280 << 720 << QSize(534, 300);
    QTest::newRow("720x576") << 720 << 576 << QSize(376, 300);
}

void TestAxisProcessWidget::thumbnailSizeAndFolder()
{
    if (m_clip.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, thumbnail);
    AxisProcessWidget strip;
    // The clip is 160x90 throughout; the size passed here, not that of the file, decides the
    // thumbnail's size and folder.
    strip.showThumbnails(m_clip, width, height, requestsAround(10), 10);

    const QString folder = m_dir.filePath(
        QStringLiteral("clip one-thumb/%1x%2").arg(thumbnail.width()).arg(thumbnail.height()));
    for (int frame = 7; frame <= 12; ++frame)
        QVERIFY(QFileInfo::exists(QStringLiteral("%1/%2.jpg").arg(folder).arg(frame)));
    QCOMPARE(QImage(folder + "/10.jpg").size(), thumbnail);
    QListWidget* list = strip.listWidget();
    QCOMPARE(list->iconSize(), thumbnail);
    QCOMPARE(tooltips(list), QStringList({"#frame 7", "#frame 8", "#frame 9", "marker", "#frame 10",
                                          "#frame 11", "#frame 12"}));
    QListWidgetItem* marker = list->item(3);
    QCOMPARE(marker->background().color(), QColor("#ff0000"));
    QCOMPARE(marker->sizeHint(), QSize(3, 300));
    QCOMPARE(list->item(4)->sizeHint(), thumbnail);
    QVERIFY(strip.thumbNotifyLabel()->isHidden());
}

void TestAxisProcessWidget::markerComesFirstForFirstFrame()
{
    if (m_clip.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    AxisProcessWidget strip;
    strip.showThumbnails(m_clip, 160, 90, requestsAround(0), 0);
    QCOMPARE(tooltips(strip.listWidget()), QStringList({"marker", "#frame 0", "#frame 1", "#frame 2"}));
}

void TestAxisProcessWidget::secondCallDecodesNothing()
{
    if (m_clip.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    AxisProcessWidget strip;
    strip.showThumbnails(m_clip, 1920, 1080, requestsAround(10), 10);
    const QString image = m_dir.filePath(QStringLiteral("clip one-thumb/534x300/10.jpg"));
    const QDateTime written = QFileInfo(image).lastModified();
    // A missing file has an invalid time, and two invalid times could compare equal.
    QVERIFY(written.isValid());
    // Gives a rewritten file a visibly later time; without the pause both could carry the same
    // stamp.
    QTest::qWait(20);
    strip.showThumbnails(m_clip, 1920, 1080, requestsAround(10), 10);
    QCOMPARE(QFileInfo(image).lastModified(), written);
    QCOMPARE(strip.listWidget()->count(), 7);

    // Another size has a folder of its own, so it is decoded afresh while the first size's image
    // stays untouched.
    strip.showThumbnails(m_clip, 720, 576, requestsAround(10), 10);
    QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("clip one-thumb/376x300/10.jpg"))));
    QCOMPARE(QFileInfo(image).lastModified(), written);
}

void TestAxisProcessWidget::replacedVideoIsExtractedAgain()
{
    if (m_clip.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    const QString video = m_dir.filePath(QStringLiteral("replaced.mp4"));
    QVERIFY(makeClip(video, QStringLiteral("black")));
    AxisProcessWidget strip;
    strip.showThumbnails(video, 160, 90, requestsAround(10), 10);
    const QString image = m_dir.filePath(QStringLiteral("replaced-thumb/534x300/10.jpg"));
    // Limits of 50 and 200 leave room for what encoding and JPEG do to black and white. A stale
    // black image would fail the second check.
    QVERIFY(qGray(QImage(image).pixel(80, 45)) < 50);

    // Same path and same thumbnail folder: the images already there must not be reused once the
    // video has changed.
    QVERIFY(makeClip(video, QStringLiteral("white")));
    strip.showThumbnails(video, 160, 90, requestsAround(10), 10);
    QVERIFY(qGray(QImage(image).pixel(80, 45)) > 200);
}

void TestAxisProcessWidget::unwritableFolderUsesTemporaryFolder()
{
    if (m_clip.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    ReadOnlyFolder folder(m_dir.filePath(QStringLiteral("locked")));
    if (!folder.binds())
        QSKIP("no way to make a folder refuse files here");
    const QString video = folder.filePath(QStringLiteral("film.mp4"));
    // The copy has to come before makeReadOnly(), after which the folder takes no new files.
    QVERIFY(QFile::copy(m_clip, video));
    QVERIFY(folder.makeReadOnly());
    AxisProcessWidget strip;
    strip.showThumbnails(video, 160, 90, requestsAround(10), 10);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(QFileInfo::exists(Common::tempPath() + "/film-thumb/534x300/10.jpg"));
    QCOMPARE(strip.listWidget()->count(), 7);
    QVERIFY(folder.makeWritable());
}

void TestAxisProcessWidget::extractionFailureShowsBox()
{
    if (m_clip.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    AxisProcessWidget strip;
    strip.showThumbnails(m_dir.filePath(QStringLiteral("missing.mp4")), 160, 90, requestsAround(10), 10);
    // Comparing the whole list also shows that the failure raises exactly one box, not one per
    // requested frame.
    QCOMPARE(m_boxes, QStringList{"generate thumb image fail"});
    QCOMPARE(strip.listWidget()->count(), 0);
}

void TestAxisProcessWidget::noPictureSizeExtractsNothing_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("no height") << 1920 << 0;
    QTest::newRow("negative width") << -4 << 1080;
}

void TestAxisProcessWidget::noPictureSizeExtractsNothing()
{
    if (m_clip.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    QFETCH(int, width);
    QFETCH(int, height);
    AxisProcessWidget strip;
    strip.showThumbnails(m_clip, width, height, requestsAround(10), 10);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("clip one-thumb"))));
    QCOMPARE(strip.listWidget()->count(), 0);
    QVERIFY(strip.thumbNotifyLabel()->text().contains(QStringLiteral("no picture size")));
}

QTEST_MAIN(TestAxisProcessWidget)
#include "tst_axisprocesswidget.moc"
