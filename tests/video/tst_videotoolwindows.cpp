// The video tool windows drawn with the program's style sheets and a clip loaded: each one
// paints its own panel, and the pictures are kept when a folder is named for them.

#include "Frames/video/videoconvertpage.h"
#include "Frames/video/videocutpage.h"
#include "Frames/video/videoextractpage.h"
#include "Frames/video/videofaststartdialog.h"
#include "Frames/video/videoinfopage.h"
#include "Frames/video/videotoolpage.h"
#include "core/common_files.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/manualtimetesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Builds six video windows in turn, loads the shared clip into all but the plain tool page, grabs
// each as an image and requires more than four distinct sampled colours, so a blank or flat window
// fails. initTestCase runs once and prepares what the data rows share: the clip, the application
// style sheet and the translator. The row name selects the window to build and also names the
// saved picture.
class TestVideoToolWindows : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString clip;
    QTranslator translator;

    // Samples every seventh pixel each way, so a 640 x 360 image costs 92 x 52 lookups. A null
    // image has no rows and gives 0, which fails the caller's check.
    static int distinctColours(const QImage& image)
    {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        }
        return colours.size();
    }

private slots:
    void initTestCase()
    {
        initManualTimeTests();
        NullMpvClient::install(true);
        // A skip raised here skips every test function, since none can run without the clip.
        if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("ffmpeg is not installed");
        // The space in the name makes each window that loads the clip cope with one in the path.
        clip = dir.filePath(QStringLiteral("sample clip.mp4"));
        QVERIFY(makeLavfiMedia(clip, {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=6", "-f",
                                      "lavfi", "-i", "sine=duration=6", "-c:v", "libx264", "-c:a", "aac",
                                      "-shortest"}));
        qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
        // The tile descriptions are keys; the program shows their English translation.
        QVERIFY(translator.load(QStringLiteral(":/translations/zorvue_en")));
        // Installed before any window exists, because text translated during construction is
        // looked up at that moment.
        QCoreApplication::installTranslator(&translator);
    }

    void windowPaintsItsPanel_data()
    {
        QTest::addColumn<QString>("window");
        // These names must match the comparisons in the test; one that matches none falls through
        // to the media information page.
        for (const char* name : {"tool page", "cut", "extraction", "conversion", "fast start", "media information"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void windowPaintsItsPanel()
    {
        QFETCH(QString, window);
        // Owns the window on every exit, including the early return of a failed check, so each
        // branch hands its pointer over before anything can fail.
        std::unique_ptr<QWidget> shown;
        if (window == QLatin1String("tool page")) {
            shown = std::make_unique<VideoToolPage>();
            shown->resize(1600, 900);
        } else if (window == QLatin1String("cut")) {
            auto* page = new VideoCutPage;
            shown.reset(page);
            page->openByType(clip);
            // Runs the event loop until the clip's length is known; only then is the divide button
            // clicked.
            QTRY_VERIFY(page->duration() > 0);
            page->findChild<QPushButton*>(QStringLiteral("divideButton"))->click();
        } else if (window == QLatin1String("extraction")) {
            auto* page = new VideoExtractPage;
            shown.reset(page);
            // Connected before addVideo so that no emission is missed; the wait then allows 20
            // seconds.
            QSignalSpy appended(page, &VideoExtractPage::videoAppended);
            page->addVideo(clip);
            QVERIFY(appended.wait(20000));
        } else if (window == QLatin1String("conversion")) {
            auto* page = new VideoConvertPage;
            shown.reset(page);
            page->setVideoFile(clip);
        } else if (window == QLatin1String("fast start")) {
            auto* dialog = new VideoFastStartDialog;
            shown.reset(dialog);
            dialog->addFile(clip);
        } else {
            auto* page = new VideoInfoPage;
            shown.reset(page);
            page->loadMediaFile(clip);
        }
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        // Events keep running during the wait, and the cut window gets longer for its player to
        // draw.
        QTest::qWait(window == QLatin1String("cut") ? 1500 : 200);
        const QImage picture = shown->grab().toImage();
        QVERIFY(distinctColours(picture) > 4);
        const QString folder = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
        // "fast start" is saved as fast_start.png. The folder must already exist, as save creates
        // none and its failure fails the row.
        if (!folder.isEmpty())
            QVERIFY(picture.save(QDir(folder).filePath(window.replace(QLatin1Char(' '), QLatin1Char('_')) + ".png")));
    }

    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(&translator);
        qApp->setStyleSheet(QString());
    }
};

int main(int argc, char** argv)
{
    // The cut window's player draws through the X server that xvfb-run provides.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The platform variable is read while this object is constructed, so it has to be set earlier.
    QApplication app(argc, argv);
    TestVideoToolWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videotoolwindows.moc"
