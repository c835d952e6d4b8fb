// Pictures through libmpv's render API under X11: the first frame on screen, full screen and
// back, with and without shared GL contexts.

#include "core/globalsettings.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "mpvread.h"
#include "nullmpvclient.h"
#include "../support/lavfimedia.h"
#include "../support/picturecolours.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const char* const kSharedContextsVariable = "ZORVUE_TEST_SHARE_GL";
// A video frame scaled and converted is only near the colour it was made of.
constexpr int kColourTolerance = 39;

} // namespace

class TestRender : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString clip;
    std::unique_ptr<BakaPlayer> front;

    QImage grab() const { return front->player()->mpvWidget()->grabFramebuffer(); }

    bool waitForColour(const QColor& colour)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 8000) {
            if (coloursNear(middleColour(grab()), colour, kColourTolerance))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("pictures need an X server (xvfb-run)");
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is not installed");
        // The first frame red, every other one green: the grab tells which one is shown.
        clip = dir.filePath("clip.mp4");
        QVERIFY(makeRedFirstFrameClip(clip));
        NullMpvClient::install(true);
    }

    void init()
    {
        front = std::make_unique<BakaPlayer>();
        front->resize(640, 480);
        front->show();
        QVERIFY(QTest::qWaitForWindowExposed(front.get()));
        front->showVideoPage();
    }

    void cleanup() { front.reset(); }

    void opensPausedOnFirstFrame()
    {
        MpvWidget* mpv = front->player()->mpvWidget();
        QCOMPARE(mpv->renderOption(), QString("opengl-cb"));
        QSignalSpy states(mpv, &MpvWidget::playStateChanged);
        front->load(clip);
        QTRY_VERIFY_WITH_TIMEOUT(front->isPaused(), 10000);
        // The page pauses inside the start notification, so only opening and start are compared.
        QList<int> seen;
        for (const QList<QVariant>& arguments : states) {
            const auto state = arguments.at(0).value<Mpv::PlayState>();
            if (state == Mpv::Loaded || state == Mpv::Started)
                seen << int(state);
        }
        QCOMPARE(seen.mid(0, 2), (QList<int>{Mpv::Loaded, Mpv::Started}));
        QVERIFY(mpv->isRenderReady());
        QVERIFY(waitForColour(Qt::red));
        // The reload of the first file and the restart after it keep the first frame.
        QTest::qWait(1600);
        QVERIFY(waitForColour(Qt::red));
        front->seek(1000);
        QVERIFY(waitForColour(QColor(0, 255, 0)));
    }

    void fullScreenKeepsPicture()
    {
        front->load(clip);
        QTest::qWait(1600);
        QTRY_VERIFY_WITH_TIMEOUT(front->isPaused(), 10000);
        QVERIFY(waitForColour(Qt::red));
        for (int round = 0; round < 2; ++round) {
            front->toggleFullScreen();
            QVERIFY(front->isFullScreen());
            QVERIFY(QTest::qWaitForWindowExposed(front->player()->window()));
            QVERIFY(waitForColour(Qt::red));
            if (round == 0)
                front->toggleFullScreen();
            else
                QVERIFY(!front->player()->window()->close());
            QVERIFY(!front->isFullScreen());
            QVERIFY(waitForColour(Qt::red));
        }
        QVERIFY(front->player()->mpvWidget()->isRenderReady());
    }

    // An encrypted copy plays with its key, and the watermark names the user however odd the
    // name: a broken graph would play nothing at all.
    void keyedFileShowsFramesAndWatermark()
    {
        const QString key = "00112233445566778899aabbccddeeff";
        const QString encrypted = dir.filePath("encrypted.mp4");
        QVERIFY(makeLavfiMedia(encrypted, {"-i", clip, "-c", "copy", "-encryption_scheme",
                                           "cenc-aes-ctr", "-encryption_key", key,
                                           "-encryption_kid", "ffeeddccbbaa99887766554433221100"}));
        GlobalSettings::instance()->userLabel =
            QString::fromUtf8("O'Brien: 50%{pts} [x]; y,z \xe5\xbc\xa0\xe4\xb8\x89 (7)");
        const auto screenshotOf = [this](const QString& path, const QString& withKey) {
            front = std::make_unique<BakaPlayer>();
            front->resize(640, 480);
            front->show();
            front->showVideoPage();
            if (!front->load(path, withKey))
                return QImage();
            QTest::qWait(1600);
            QElapsedTimer timer;
            timer.start();
            while (!front->isPaused() && timer.elapsed() < 10000)
                QTest::qWait(20);
            if (!waitForColour(Qt::red))
                return QImage();
            const QString name = withKey.isEmpty() ? "plain" : "keyed";
            front->setScreenshotDirectory(dir.path());
            front->setScreenshotTemplate(name);
            QSignalSpy written(front.get(), &BakaPlayer::screenshotFinished);
            front->screenshot(false);
            if (!written.wait(10000))
                return QImage();
            return QImage(dir.filePath(name + ".jpg"));
        };
        const QImage plain = screenshotOf(clip, QString());
        const QImage keyed = screenshotOf(encrypted, key);
        QVERIFY(!plain.isNull());
        QVERIFY(!keyed.isNull());
        QCOMPARE(keyed.size(), plain.size());
        // The text starts at the top left corner at time 0.
        const QRect corner(0, 0, 120, 30);
        int changed = 0;
        for (int y = corner.top(); y <= corner.bottom(); ++y) {
            for (int x = corner.left(); x <= corner.right(); ++x) {
                const QColor a = plain.pixelColor(x, y);
                const QColor b = keyed.pixelColor(x, y);
                if (qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 60)
                    ++changed;
            }
        }
        QVERIFY2(changed > 50, qPrintable(QString::number(changed)));
        QVERIFY(coloursNear(middleColour(keyed), Qt::red, kColourTolerance));
    }

    // In window mode mpv draws into the widget's own X11 window, which Qt leaves alone, also
    // through full screen and back.
    void windowModeDrawsIntoTheWidget()
    {
        GlobalSettings::instance()->setValue(GlobalSettings::PlayerRenderVideoOptionOne, "gpu");
        front = std::make_unique<BakaPlayer>();
        GlobalSettings::instance()->setValue(GlobalSettings::PlayerRenderVideoOptionOne, "opengl-cb");
        front->resize(640, 480);
        front->show();
        QVERIFY(QTest::qWaitForWindowExposed(front.get()));
        front->showVideoPage();
        MpvWidget* mpv = front->player()->mpvWidget();
        QCOMPARE(mpv->renderOption(), QString("gpu"));
        front->load(clip);
        QTRY_VERIFY_WITH_TIMEOUT(front->isPaused() && front->totalTime() > 0, 10000);
        QCOMPARE(mpvProperty(mpv, "current-vo").toString(), QString("gpu"));
        QVERIFY(!mpv->isRenderReady());
        const auto onScreen = [mpv] {
            return middleColour(mpv->screen()->grabWindow(mpv->winId()).toImage());
        };
        QTRY_VERIFY_WITH_TIMEOUT(coloursNear(onScreen(), Qt::red, kColourTolerance), 8000);
        front->seek(1000);
        QTRY_VERIFY_WITH_TIMEOUT(coloursNear(onScreen(), QColor(0, 255, 0), kColourTolerance), 8000);
        // A repaint by Qt must not cover the picture for good; a loaded X server may show the
        // cleared window for a moment before libmpv draws again.
        front->update();
        mpv->update();
        QTest::qWait(200);
        QTRY_VERIFY_WITH_TIMEOUT(coloursNear(onScreen(), QColor(0, 255, 0), kColourTolerance), 2000);
        for (int round = 0; round < 2; ++round) {
            front->toggleFullScreen();
            QCOMPARE(front->isFullScreen(), round == 0);
            QVERIFY(QTest::qWaitForWindowExposed(mpv->window()));
            QTRY_VERIFY_WITH_TIMEOUT(coloursNear(onScreen(), QColor(0, 255, 0), kColourTolerance), 8000);
        }
    }

    void fullScreenWithSharedContexts()
    {
        if (qEnvironmentVariableIsSet(kSharedContextsVariable))
            QSKIP("this run is the shared one");
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kSharedContextsVariable, "1");
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(), {"fullScreenKeepsPicture"});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().constData());
    }
};

int main(int argc, char** argv)
{
    // The picture tests need the X server that xvfb-run provides, whatever the test default.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsSet(kSharedContextsVariable))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestRender test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_render.moc"
