// The video widget where libmpv cannot be loaded: it says so in the log, plays nothing, and
// takes whatever it is asked afterwards without failing.

#include "player/mpvlibrary.h"
#include "player/mpvwidget.h"
#include "../support/privatemounts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <sys/mount.h>

namespace {

// Qt takes a plain function as message handler, which can carry no state of its own, so the texts
// land here.
QStringList messagesLogged;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messagesLogged << message;
}

// Where the dynamic linker finds the library the player opens.
QString libraryPath()
{
    QProcess ldconfig;
    ldconfig.start(QStringLiteral("/sbin/ldconfig"), {QStringLiteral("-p")});
    if (!ldconfig.waitForFinished())
        return QString();
    // The space closes the name: without it a longer name that begins the same way, such as one
    // with a further version number, would match too.
    const QString soname = QStringLiteral(ZORVUE_MPV_SONAME " ");
    for (const QString& line : QString::fromLocal8Bit(ldconfig.readAllStandardOutput()).split('\n')) {
        if (line.trimmed().startsWith(soname))
            return line.section(QStringLiteral("=> "), 1).trimmed();
    }
    return QString();
}

} // namespace

class TestMpvMissing : public QObject {
    Q_OBJECT

private:
    QTemporaryFile empty;
    QByteArray hidden;

private slots:
    // An empty file mounted over the library, seen by this process only.
    void initTestCase()
    {
        const QString path = libraryPath();
        // The order matters: the namespace is entered once there is a library to hide, so the
        // mount below stays out of the rest of the system, and a QTemporaryFile has no name to
        // mount until it is open.
        if (path.isEmpty() || !enterPrivateMountNamespace() || !empty.open())
            QSKIP("libmpv cannot be hidden from this process");
        const QByteArray library = QFile::encodeName(path);
        if (::mount(QFile::encodeName(empty.fileName()).constData(), library.constData(), nullptr,
                    MS_BIND, nullptr)
            != 0)
            QSKIP("libmpv cannot be hidden from this process");
        // Set after the mount has succeeded, so cleanupTestCase unmounts nothing when the set-up
        // was skipped.
        hidden = library;
    }

    void cleanupTestCase()
    {
        if (!hidden.isEmpty())
            ::umount2(hidden.constData(), MNT_DETACH);
    }

    void playsNothingAndTakesEverything()
    {
        messagesLogged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        {
            MpvWidget widget;
            widget.SetOption("ao", "null");
            widget.LoadFile(QStringLiteral("/nowhere/clip.mp4"));
            QTRY_VERIFY(messagesLogged.contains("could not create mpv context"));
            // Stays false to the end: a read without libmpv drops its callback rather than
            // answering with an empty value.
            bool answered = false;
            widget.readProperty("duration", [&answered](const QVariant&) { answered = true; });
            widget.Volume(50);
            widget.Play();
            widget.FrameStep();
            widget.Seek(1);
            widget.LoadFile(QStringLiteral("/nowhere/other.mp4"));
            QCOMPARE(widget.getPlayState(), Mpv::Idle);
            QVERIFY(!answered);
        }
        // Put back after the inner scope has destroyed the widget, so that what its destructor
        // logs is still recorded and counts towards the single load failure expected below.
        qInstallMessageHandler(previous);
        QVERIFY(!MpvLibrary::get());
        QVERIFY(messagesLogged.filter("libmpv could not be loaded").size() == 1);
    }
};

QTEST_MAIN(TestMpvMissing)
#include "tst_mpvmissing.moc"
