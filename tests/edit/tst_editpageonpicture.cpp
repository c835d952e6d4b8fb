// The line under the play head drawn on the edit page's video, for SRT and ASS projects, by the
// real libmpv under Xvfb with the program's style sheets, and the picture following an edit as a
// user makes it. ZORVUE_SCREENSHOT_DIR keeps pictures of the page for a look.

#include "../player/nullmpvclient.h"
#include "../support/editpagetesting.h"
#include "../support/lavfimedia.h"
#include "core/common_files.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

class SkippingHost : public RecordingEditPageHost
{
public:
    // The frame index is not needed to draw a line.
    int execDialog(QDialog* dialog) override
    {
        dialog->reject();
        return dialog->result();
    }
};

// Pixels of the lower third that differ between two pictures of the same frame.
int changedBelow(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return -1;
    int changed = 0;
    for (int y = a.height() * 2 / 3; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    }
    return changed;
}

} // namespace

class TestEditPageOnPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lineIsDrawnOnThePicture_data();
    void lineIsDrawnOnThePicture();

private:
    BakaPlayer* player() const { return m_page->findChild<BakaPlayer*>("videoPlayer"); }
    QImage picture() const { return player()->player()->mpvWidget()->grabFramebuffer(); }
    bool waitUntilResting();
    // Waits until the picture, taken again and again, is one that `fits`.
    bool waitForPicture(const std::function<bool(const QImage&)>& fits, QImage& taken);
    bool isAtTwoSecondsPaused() const;

    QTemporaryDir m_dir;
    QString m_clip;
    SkippingHost m_host;
    std::unique_ptr<SubtitleEditPage> m_page;
};

void TestEditPageOnPicture::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("pictures need an X server (xvfb-run)");
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    GlobalSettings::instance()->init();
    NullMpvClient::install(true);
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    m_clip = m_dir.filePath("film.mp4");
    QVERIFY(makeLavfiMedia(m_clip, {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=6",
                                    "-f", "lavfi", "-i", "sine=duration=6", "-c:v", "libx264",
                                    "-g", "25", "-c:a", "aac", "-shortest"}));
}

bool TestEditPageOnPicture::waitUntilResting()
{
    MpvWidget* mpv = player()->player()->mpvWidget();
    return QTest::qWaitFor(
        [this, mpv] {
            return m_page->findChild<QPushButton*>("playPauseButton")->isEnabled()
                && player()->isPaused() && !mpv->isSeeking();
        },
        15000);
}

void TestEditPageOnPicture::lineIsDrawnOnThePicture_data()
{
    QTest::addColumn<int>("subType");
    QTest::newRow("SRT project") << 0;
    QTest::newRow("ASS project") << 1;
}

bool TestEditPageOnPicture::waitForPicture(const std::function<bool(const QImage&)>& fits,
                                           QImage& taken)
{
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(300);
            taken = picture();
            return fits(taken);
        },
        20000);
}

bool TestEditPageOnPicture::isAtTwoSecondsPaused() const
{
    return player()->isPaused() && qAbs(player()->currentTime() - 2000) <= 40;
}

// The picture is taken once bare, with the subtitles hidden; shown again, the line is drawn; an
// edit takes the line off the play head and its undo brings it back, and the picture follows
// each with no reload of the test's own, the player staying where it was, paused.
void TestEditPageOnPicture::lineIsDrawnOnThePicture()
{
    QFETCH(int, subType);
    m_page = std::make_unique<SubtitleEditPage>();
    m_page->setHost(&m_host);
    m_page->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/subtitle_edit.qss")));
    m_page->resize(1500, 950);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    auto* hide = m_page->findChild<QPushButton*>("hideSubtitleButton");
    QVERIFY(hide->isCheckable() && !hide->isChecked());
    hide->click();
    QVERIFY(hide->isChecked());

    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = subType;
    document.languages = TranslationProperty{0, -1, true, false};
    SubCtx::SubtitleDialog line;
    line.start = 1000;
    line.end = 5000;
    line.ext.original = QStringLiteral("Go they a door!");
    if (subType == 1) {
        document.scriptInfo = {{"PlayResX", "640"}, {"PlayResY", "360"}};
        document.styles = {{{"Name", "Sign"}, {"Fontname", "DejaVu Sans"}, {"Fontsize", "36"},
                            {"PrimaryColour", "&H0000FFFF"}, {"Outline", "2"}, {"Alignment", "2"},
                            {"MarginV", "20"}}};
        line.assFields.insert("Style", "Sign");
    }
    document.primaryPart.dialogs = {line};
    const QString project = m_dir.filePath(QStringLiteral("project %1.zvuml").arg(subType));
    putDocument(*m_page, document, project);
    selectLine(*m_page, 0);
    m_page->loadVideo(m_clip, QString());
    // Sought as soon as the player takes it: once it knows the length.
    QVERIFY(QTest::qWaitFor([this] { return player()->totalTime() > 0; }, 15000));
    player()->seek(2000);
    QVERIFY(QTest::qWaitFor([this] { return qAbs(player()->currentTime() - 2000) <= 40; }, 15000));
    QVERIFY(waitUntilResting());

    // The player redraws the frame in its own time: the bare frame is the one that stays.
    QImage bare = picture();
    QImage taken;
    QVERIFY(waitForPicture(
        [&bare](const QImage& now) { return std::exchange(bare, now) == now; }, taken));
    hide->click();
    QImage shown;
    const bool lineDrawn = waitForPicture(
        [&bare](const QImage& now) { return changedBelow(bare, now) > 200; }, shown);
    const QString folder = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QTest::qWait(500);
        m_page->grab().save(QDir(folder).filePath(QStringLiteral("editpage-%1.png").arg(subType)));
        shown.save(QDir(folder).filePath(QStringLiteral("picture-%1.png").arg(subType)));
    }
    QVERIFY2(lineDrawn, qPrintable(QString::number(changedBelow(bare, shown))));

    // "+2.5 s to all lines" leaves no line under the play head; undone, it is back.
    const int drawn = changedBelow(bare, shown);
    shiftAllLines(*m_page, 2500);
    QVERIFY2(waitForPicture([&](const QImage& now) { return changedBelow(bare, now) * 10 < drawn; },
                            taken),
             qPrintable(QStringLiteral("%1 of %2").arg(changedBelow(bare, taken)).arg(drawn)));
    QVERIFY(isAtTwoSecondsPaused());
    m_page->undoStack()->undo();
    QVERIFY2(waitForPicture([&](const QImage& now) { return changedBelow(bare, now) > 200; },
                            taken),
             qPrintable(QString::number(changedBelow(bare, taken))));
    QVERIFY(isAtTwoSecondsPaused());
    m_page.reset();
}

int main(int argc, char** argv)
{
    // The pictures need the test's X server, whatever the test default.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestEditPageOnPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editpageonpicture.moc"
