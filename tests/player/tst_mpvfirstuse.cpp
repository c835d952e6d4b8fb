// The video widget made before libmpv is loaded, against the real library: it loads nothing
// until it is asked to play, and then plays as one made with its core would.

#include "player/mpvlibrary.h"
#include "player/mpvwidget.h"
#include "mpvread.h"
#include "../support/lavfimedia.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestMpvFirstUse : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString clip;

private slots:
    void initTestCase()
    {
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is not installed");
        clip = dir.filePath("clip.mp4");
        QVERIFY(makeTestClip(clip, 3));
        QVERIFY2(!MpvLibrary::tried(), "this process has loaded libmpv before its first player");
    }

    void setUpBeforeTheLibraryPlaysWithIt()
    {
        MpvWidget widget;
        // Neither picture nor sound nor hardware decoding, so any machine plays it; each
        // replaces what the widget set up on its own before.
        widget.SetOption("vo", "null");
        widget.SetOption("ao", "null");
        widget.SetOption("hwdec", "no");
        // Paused on its first frame, the file keeps its audio output open to be asked about.
        widget.SetOption("pause", "yes");
        QVERIFY(!MpvLibrary::tried());

        widget.LoadFile(clip);
        // Another player asked for and gone while the library loads.
        {
            MpvWidget gone;
            gone.LoadFile(clip);
        }
        QTRY_COMPARE_WITH_TIMEOUT(widget.getPlayState(), Mpv::Started, 10000);
        QVERIFY(MpvLibrary::get());
        QVERIFY(qAbs(widget.getFileInfo().length - 3.0) < 0.1);
        QCOMPARE(mpvProperty(&widget, "options/hwdec").toString(), QStringLiteral("no"));
        QTRY_COMPARE_WITH_TIMEOUT(mpvProperty(&widget, "current-ao").toString(),
                                  QStringLiteral("null"), 10000);
    }

    // Made once the library is there, a player has its core at once.
    void madeAfterTheLibraryPlays()
    {
        MpvWidget widget;
        widget.SetOption("vo", "null");
        widget.SetOption("ao", "null");
        widget.LoadFile(clip);
        QTRY_VERIFY_WITH_TIMEOUT(widget.getPlayState() == Mpv::Started, 10000);
    }
};

QTEST_MAIN(TestMpvFirstUse)
#include "tst_mpvfirstuse.moc"
