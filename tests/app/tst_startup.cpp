#include "app/startup.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <csignal>

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void highDpiScaling_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("automatic, full HD") << 0 << QSize(1920, 1080) << false;
        QTest::newRow("automatic, 2560 wide") << 0 << QSize(2560, 1440) << true;
        QTest::newRow("automatic, portrait 2000 high") << 0 << QSize(1200, 2000) << true;
        QTest::newRow("automatic, no screen") << 0 << QSize() << false;
        QTest::newRow("off, 4K") << 1 << QSize(3840, 2160) << false;
        QTest::newRow("on, small") << 2 << QSize(800, 600) << true;
        QTest::newRow("unknown mode") << 7 << QSize(3840, 2160) << false;
    }
    void highDpiScaling()
    {
        QFETCH(int, mode);
        QFETCH(QSize, screen);
        QFETCH(bool, wanted);
        QCOMPARE(StartUp::highDpiScalingWanted(mode, screen), wanted);
    }

    void projectFileArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{"zorvue"} << QString();
        QTest::newRow("quoted path with spaces, capital suffix")
            << QStringList{"zorvue", "/home/a b/My Film.ZVUML"} << "/home/a b/My Film.ZVUML";
        QTest::newRow("unquoted path with spaces")
            << QStringList{"zorvue", "/home/a", "b/My", "Film.zvuml"} << "/home/a b/My Film.zvuml";
        QTest::newRow("subtitle file") << QStringList{"zorvue", "/tmp/film.srt"} << QString();
        QTest::newRow("suffix only in the folder")
            << QStringList{"zorvue", "/tmp/x.zvuml/film.ass"} << QString();
    }
    void projectFileArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QCOMPARE(StartUp::projectFileArgument(arguments), file);
    }

    void terminationSignalEndsTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void terminationSignalEndsTheEventLoop()
    {
        QFETCH(int, signalNumber);
        StartUp::quitOnTerminationSignals();
        QTimer::singleShot(0, [signalNumber] { ::raise(signalNumber); });
        bool timedOut = false;
        QTimer::singleShot(10000, [&timedOut] {
            timedOut = true;
            QCoreApplication::quit();
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
    }

    void openGlProbeAnswersWithoutHanging()
    {
        // Whatever the driver, the probe comes back and leaves this process intact.
        StartUp::hardwareOpenGlWorks();
        QVERIFY(QCoreApplication::instance());
    }
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
