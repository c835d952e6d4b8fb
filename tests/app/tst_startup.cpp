/*
 * Tests the decisions StartUp makes around the start of the program: scaling, the project file on
 * the command line, termination signals, the OpenGL driver and translations. Some functions are
 * judged by their return value, others by what they leave in the process, such as an environment
 * variable, a quit event loop or a child process. The tests run under a plain QCoreApplication,
 * which realOpenGlProbeLeavesThisProcessAlone relies on. terminationBeforeTheEventLoopIsKept has
 * to run before the other signal test, since it expects that no termination has been requested
 * yet.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
        // At 1200 wide this screen is narrower than the refused full HD one, so the height must
        // count too.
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
        // The path arrives split at its spaces. The arguments after the program name have to be
        // joined with single spaces again, giving /home/a b/My Film.zvuml.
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

    // Start-up processes events before the event loop runs; a signal handled there must still
    // end the program, so it is remembered for the caller.
    void terminationBeforeTheEventLoopIsKept()
    {
        QVERIFY(!StartUp::terminationRequested());
        StartUp::quitOnTerminationSignals();
        ::raise(SIGTERM);
        // Polls while processing events, as the request need not be visible the moment raise()
        // returns.
        QTRY_VERIFY(StartUp::terminationRequested());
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
        // The zero timer fires only once exec() is running, so the signal meets a live event loop.
        QTimer::singleShot(0, [signalNumber] { ::raise(signalNumber); });
        bool timedOut = false;
        QTimer::singleShot(10000, [&timedOut] {
            timedOut = true;
            QCoreApplication::quit();
        });
        // quit() from the timeout also makes exec() return 0, so only timedOut tells the two
        // endings apart.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
    }

    void openGlDriverChoice_data()
    {
        QTest::addColumn<int>("probe");
        QTest::addColumn<QByteArray>("softwareVariable");
        QTest::newRow("hardware works") << int(Probe::Works) << QByteArray();
        QTest::newRow("hardware fails") << int(Probe::Fails) << QByteArray("1");
        QTest::newRow("probe hangs past its limit") << int(Probe::Hangs) << QByteArray();
        QTest::newRow("probe crashes") << int(Probe::Crashes) << QByteArray();
    }
    void openGlDriverChoice()
    {
        QFETCH(int, probe);
        QFETCH(QByteArray, softwareVariable);
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
        // Only a probe that answers false selects software rendering. The callback sleeps or
        // aborts on purpose, which the test survives only if chooseOpenGlDriver runs it in a child
        // process. Afterwards waitpid would return 0 for a child still running and its pid for one
        // not yet reaped; -1 means none is left.
        StartUp::chooseOpenGlDriver(
            [probe] {
                if (probe == int(Probe::Hangs))
                    ::sleep(60);
                if (probe == int(Probe::Crashes))
                    ::abort();
                return probe == int(Probe::Works);
            },
            300);
        QCOMPARE(qgetenv("LIBGL_ALWAYS_SOFTWARE"), softwareVariable);
        // qgetenv() gives an empty array for an unset variable as well as for an empty one, so
        // being unset is checked separately.
        QCOMPARE(qEnvironmentVariableIsSet("LIBGL_ALWAYS_SOFTWARE"), !softwareVariable.isEmpty());
        // The probe child is gone, killed or reaped: nothing is left to wait for.
        QCOMPARE(::waitpid(-1, nullptr, WNOHANG), -1);
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    }

    void realOpenGlProbeLeavesThisProcessAlone()
    {
        // Whatever the driver decides, the probe's own application lives in the child only.
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
        QCoreApplication* const application = QCoreApplication::instance();
        StartUp::chooseOpenGlDriver();
        QCOMPARE(QCoreApplication::instance(), application);
        QVERIFY(!qobject_cast<QGuiApplication*>(application));
        const QByteArray choice = qgetenv("LIBGL_ALWAYS_SOFTWARE");
        QVERIFY2(choice.isEmpty() || choice == "1", choice.constData());
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    }

    void translationsGiveTheKeysWords()
    {
        {
            // translate() returns the key itself when no translator knows it. The underscore in
            // new_project thus gives away a missing translation, and the same fallback after this
            // block shows that the translators are gone.
            QObject owner;
            StartUp::installTranslations(&owner);
            const QString newProject =
                QCoreApplication::translate("SubtitleEditPage", "new_project");
            QVERIFY2(!newProject.contains(QLatin1Char('_')), qPrintable(newProject));
            const QString textFilter = QCoreApplication::translate("Application", "TextFileFilter");
            QVERIFY2(textFilter.contains("(*.txt)"), qPrintable(textFilter));
        }
        // The translators go with their owner.
        QCOMPARE(QCoreApplication::translate("SubtitleEditPage", "new_project"),
                 QStringLiteral("new_project"));
    }

private:
    enum class Probe { Works, Fails, Hangs, Crashes };
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
