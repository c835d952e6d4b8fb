// A player shown before libmpv is loaded, against the real library under X11: its render
// context is made with its core, before the first file opens, and that file shows its frames.

#include "player/bakaplayer.h"
#include "player/mpvlibrary.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "../support/lavfimedia.h"
#include "../support/picturecolours.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Whether the middle of the picture is, by and large, `colour`.
bool middleIs(const QImage& image, const QColor& colour)
{
    return coloursNear(image.pixelColor(image.width() / 2, image.height() / 2), colour, 39);
}

} // namespace

class TestMpvFirstPicture : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString clip;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("pictures need an X server (xvfb-run)");
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is not installed");
        clip = dir.filePath("clip.mp4");
        QVERIFY(makeRedFirstFrameClip(clip));
        QVERIFY2(!MpvLibrary::tried(), "this process has loaded libmpv before its first player");
    }

    void shownBeforeTheLibraryShowsFrames()
    {
        BakaPlayer front;
        front.resize(640, 480);
        front.show();
        QVERIFY(QTest::qWaitForWindowExposed(&front));
        front.showVideoPage();
        MpvWidget* mpv = front.player()->mpvWidget();
        QCOMPARE(mpv->renderOption(), QStringLiteral("opengl-cb"));
        mpv->SetOption("ao", "null");
        mpv->SetOption("hwdec", "no");
        QTRY_VERIFY(mpv->isValid());
        QVERIFY(!MpvLibrary::tried());
        QVERIFY(!mpv->isRenderReady());

        front.load(clip);
        QTRY_VERIFY_WITH_TIMEOUT(front.isPaused(), 10000);
        QVERIFY(mpv->isRenderReady());
        QTRY_VERIFY_WITH_TIMEOUT(middleIs(mpv->grabFramebuffer(), Qt::red), 8000);
        front.seek(1000);
        QTRY_VERIFY_WITH_TIMEOUT(middleIs(mpv->grabFramebuffer(), QColor(0, 255, 0)), 8000);
    }
};

int main(int argc, char** argv)
{
    // The picture needs the X server that xvfb-run provides, whatever the test default.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestMpvFirstPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mpvfirstpicture.moc"
