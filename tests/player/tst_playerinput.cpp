// The player front end against the real libmpv with unusual input: stream URLs, files without
// picture or sound, keyed files with the watermark, and loads, unloads and closes that land
// inside the 100 ms restart and the 1000 ms reload of the front end.

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "mpvread.h"
#include "nullmpvclient.h"
#include "../support/lavfimedia.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kKey = QStringLiteral("00112233445566778899aabbccddeeff");

int count(const QSignalSpy& spy, Mpv::PlayState state)
{
    int n = 0;
    for (const QList<QVariant>& arguments : spy)
        n += arguments.at(0).value<Mpv::PlayState>() == state ? 1 : 0;
    return n;
}

} // namespace

class TestPlayerInput : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<BakaPlayer> front;

    MpvWidget* mpv() const { return front->player()->mpvWidget(); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // What libmpv itself has open and whether it holds it paused, beside what the front end says.
    QString mpvPath() const { return mpvProperty(mpv(), "path").toString(); }
    bool mpvPaused() const { return mpvProperty(mpv(), "pause").toBool(); }
    bool mpvPlaysSound() const { return mpvProperty(mpv(), "current-tracks/audio/id").isValid(); }

    // Until the front end stands paused on an opened file of known length.
    bool settlesPaused()
    {
        return QTest::qWaitFor(
            [this] { return front->isPaused() && front->totalTime() > 0 && mpvPaused(); }, 10000);
    }

    // Opens the file past the reload of the first file.
    bool open(const QString& file, const QString& key = QString())
    {
        if (!front->load(file, key))
            return false;
        QTest::qWait(1500);
        return settlesPaused();
    }

private slots:
    void initTestCase()
    {
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is not installed");
        const QStringList video{"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=3"};
        const QStringList sound{"-f", "lavfi", "-i", "sine=duration=3"};
        QVERIFY(makeLavfiMedia(path("both.mp4"), video + sound
                                                     + QStringList{"-c:v", "libx264", "-c:a", "aac",
                                                                   "-shortest", "-movflags",
                                                                   "+faststart"}));
        QVERIFY(makeLavfiMedia(path("other.mp4"), video + QStringList{"-c:v", "libx264"}));
        QVERIFY(makeLavfiMedia(path("picture.mp4"), video + QStringList{"-c:v", "libx264"}));
        QVERIFY(makeLavfiMedia(path("sound.m4a"), sound + QStringList{"-c:a", "aac"}));
        for (const char* name : {"both", "picture"}) {
            const QString plain = path(name) + ".mp4";
            QVERIFY(makeLavfiMedia(path(name) + "-keyed.mp4",
                                   {"-i", plain, "-c", "copy", "-encryption_scheme", "cenc-aes-ctr",
                                    "-encryption_key", kKey, "-encryption_kid",
                                    "ffeeddccbbaa99887766554433221100"}));
        }
        NullMpvClient::install();
    }

    void init() { front = std::make_unique<BakaPlayer>(); }
    void cleanup() { front.reset(); }

    void filesWithoutPictureOrSound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sound");
        QTest::newRow("without sound") << "picture.mp4" << false;
        QTest::newRow("without picture") << "sound.m4a" << true;
    }

    void filesWithoutPictureOrSound()
    {
        QFETCH(QString, name);
        QFETCH(bool, sound);
        QVERIFY(open(path(name)));
        QVERIFY(qAbs(front->totalTime() - 3000) < 100);
        QCOMPARE(mpvPlaysSound(), sound);
        front->play();
        QTRY_VERIFY_WITH_TIMEOUT(front->currentTime() > 300, 5000);
        QVERIFY(front->isPlaying());
        QVERIFY(!mpvPaused());
    }

    // libmpv plays the sound by its own track choice as long as the graph has no audio pad; a
    // graph that named the audio track would keep a keyed file without sound from opening.
    void watermarkKeepsTheSound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sound");
        QTest::newRow("with sound") << "both-keyed.mp4" << true;
        QTest::newRow("without sound") << "picture-keyed.mp4" << false;
    }

    void watermarkKeepsTheSound()
    {
        QFETCH(QString, name);
        QFETCH(bool, sound);
        GlobalSettings::instance()->userLabel = QStringLiteral("Ann (42)");
        QVERIFY(open(path(name), kKey));
        QVERIFY(mpvProperty(mpv(), "lavfi-complex").toString().contains("drawtext"));
        QCOMPARE(mpvPlaysSound(), sound);
        // libmpv gives "no" track as a flag.
        QCOMPARE(mpvProperty(mpv(), "aid") == QVariant(false), !sound);
        front->play();
        QTRY_VERIFY_WITH_TIMEOUT(front->currentTime() > 300, 5000);
        if (sound)
            QVERIFY(mpvProperty(mpv(), "audio-pts").toDouble() > 0.2);
    }

    void streamUrlOpensPaused()
    {
        if (!mediaToolsPresent({"python3"}))
            QSKIP("python3 is not installed");
        QProcess server;
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start("python3", {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                 "--directory", dir.path()});
        QVERIFY(server.waitForStarted());
        QString banner;
        const QRegularExpression portPattern("port (\\d+)");
        QElapsedTimer timer;
        timer.start();
        while (!portPattern.match(banner).hasMatch() && timer.elapsed() < 10000) {
            server.waitForReadyRead(100);
            banner += QString::fromUtf8(server.readAll());
        }
        const QString port = portPattern.match(banner).captured(1);
        QVERIFY2(!port.isEmpty(), qPrintable(banner));
        const QString url = QStringLiteral("http://127.0.0.1:%1/both.mp4").arg(port);
        QVERIFY(open(url));
        QCOMPARE(mpvPath(), url);
        QVERIFY(qAbs(front->totalTime() - 3000) < 100);
        // A subtitle file is attached only to a local file.
        const int tracks = mpvProperty(mpv(), "track-list/count").toInt();
        QVERIFY(Common::writeFile(path("lines.srt"), "1\n00:00:00,000 --> 00:00:02,000\nHello\n"));
        front->setSubtitleFile(path("lines.srt"));
        QCOMPARE(mpvProperty(mpv(), "track-list/count").toInt(), tracks);
        front->seek(2000);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(front->currentTime() - 2000) < 5, 5000);
        front->closeMedia();
        server.kill();
        server.waitForFinished();
    }

    // A file that never starts is not opened again and again.
    void unreachableUrlStopsOnce()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        QSignalSpy states(mpv(), &MpvWidget::playStateChanged);
        QSignalSpy loaded(front.get(), &BakaPlayer::loaded);
        QVERIFY(front->load(QStringLiteral("http://127.0.0.1:%1/none.mp4").arg(port)));
        QTest::qWait(2500);
        QVERIFY(count(states, Mpv::Stopped) >= 1);
        // The reload of the first file is the only second attempt.
        QVERIFY(loaded.size() <= 2);
        QCOMPARE(count(states, Mpv::Started), 0);
        QVERIFY(front->isStopped() || mpv()->getPlayState() == Mpv::Idle);
    }

    // A server that takes the connection and never answers must not hold the window.
    void silentServerBlocksNothing()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> held;
        connect(&silent, &QTcpServer::newConnection, this,
                [&] { held << silent.nextPendingConnection(); });
        QVERIFY(front->load(QStringLiteral("http://127.0.0.1:%1/slow.mp4").arg(silent.serverPort())));
        QTRY_VERIFY_WITH_TIMEOUT(!held.isEmpty(), 5000);
        QElapsedTimer timer;
        timer.start();
        front->closeMedia();
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        timer.restart();
        front.reset();
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    }

    // The reload of the first file opens whatever file is current when it fires.
    void loadInsideTheReloadWindow()
    {
        QVERIFY(front->load(path("both.mp4")));
        QTest::qWait(200);
        QVERIFY(front->load(path("other.mp4")));
        QTest::qWait(1500);
        QVERIFY(settlesPaused());
        QCOMPARE(mpvPath(), path("other.mp4"));
        QCOMPARE(front->currentFile(), path("other.mp4"));
    }

    // The reload fires after a close as well: the file is open again, held paused, while the
    // front end counts as unloaded.
    void closeMediaInsideTheReloadWindow()
    {
        QVERIFY(front->load(path("both.mp4")));
        QTest::qWait(200);
        front->closeMedia();
        QTest::qWait(1500);
        QVERIFY(settlesPaused());
        QVERIFY(!front->isLoaded());
        QCOMPARE(mpvPath(), path("both.mp4"));
    }

    void againInsideTheRestartWindow_data()
    {
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loaded");
        // The restart 100 ms after the stop reopens the stopped file whatever happened meanwhile;
        // only a close inside the stopped handler prevents it.
        QTest::newRow("unload") << "unload" << "both.mp4" << false;
        QTest::newRow("closeMedia") << "closeMedia" << "both.mp4" << false;
        QTest::newRow("load") << "load" << "other.mp4" << true;
    }

    void againInsideTheRestartWindow()
    {
        QFETCH(QString, again);
        QFETCH(QString, file);
        QFETCH(bool, loaded);
        QVERIFY(open(path("both.mp4")));
        QSignalSpy stops(front.get(), &BakaPlayer::stopped);
        // Right after the stop has been handled, well before the restart is due.
        QMetaObject::Connection once;
        once = connect(front.get(), &BakaPlayer::stopped, this, [&] {
            disconnect(once);
            QTimer::singleShot(0, this, [&] {
                if (again == "unload")
                    front->unload();
                else if (again == "closeMedia")
                    front->closeMedia();
                else
                    front->load(path("other.mp4"));
            });
        });
        front->unload();
        QTRY_COMPARE_WITH_TIMEOUT(stops.size(), 1, 5000);
        QTest::qWait(300);
        QVERIFY(settlesPaused());
        QCOMPARE(mpvPath(), path(file));
        QCOMPARE(front->isLoaded(), loaded);
        QCOMPARE(stops.size(), 1);
    }
};

QTEST_MAIN(TestPlayerInput)
#include "tst_playerinput.moc"
