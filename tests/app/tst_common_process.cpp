/*
 * Runs real programs through Common::runProcess and Common::runProcessWithEnv and checks the
 * returned text and exit code. Both report trouble in band: a fixed text replaces the output, and
 * the code is -1 for a failed start or -2 for a timeout. They differ on stderr, which runProcess
 * leaves out and runProcessWithEnv returns when stdout is empty. The tests need a Unix system with
 * /proc, /bin/sh and a few basic tools.
 */
#include "core/common_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

class TestCommonProcess : public QObject {
    Q_OBJECT

private slots:
    void runProcess_data();
    void runProcess();
    void failedStart();
    void timeoutKillsChild();
    void pendingEventsRunFirst();
    void runProcessWithEnv_data();
    void runProcessWithEnv();
};

namespace {

// Children of this process still present in the process table (zombies included).
QStringList childCommands()
{
    QStringList commands;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process can end between the listing and this open, and not every folder here belongs
        // to a process.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...
        const QString text = QString::fromUtf8(stat.readAll());
        // The name in parentheses may itself hold spaces or parentheses, so fields are counted
        // from the last one. For "42 (sleep) S 7 1", the list is S, 7, 1, and index 1 is the
        // parent's id.
        const QStringList after = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (after.size() > 1 && after.at(1) == self)
            commands << text.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    }
    return commands;
}

} // namespace

void TestCommonProcess::runProcess_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    // The umlaut checks that arguments and output keep text beyond ASCII.
    QTest::newRow("echo") << QStringLiteral("/bin/echo") << QStringList{QStringLiteral("hello wörld")}
                          << QStringLiteral("hello wörld\n") << 0;
    // A nonzero exit is no error text: stdout comes back as usual and the code tells of the
    // failure.
    QTest::newRow("failing program keeps its output")
        << QStringLiteral("/bin/sh") << QStringList{QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3")}
        << QStringLiteral("out\n") << 3;
    QTest::newRow("stderr only is not returned")
        << QStringLiteral("/bin/sh") << QStringList{QStringLiteral("-c"), QStringLiteral("echo err >&2")}
        << QString() << 0;
}

void TestCommonProcess::runProcess()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    // A start value that no row expects shows that the code was really written.
    int code = 12345;
    QCOMPARE(Common::runProcess(program, arguments, 30000, &code), output);
    QCOMPARE(code, exitCode);
    // The same output must come back with a timeout of -1 and without a place for the exit code.
    QCOMPARE(Common::runProcess(program, arguments, -1), output);
}

void TestCommonProcess::failedStart()
{
    int code = 0;
    QCOMPARE(Common::runProcess(QStringLiteral("/nonexistent/zorvue-tool"), {}, 30000, &code),
             QStringLiteral("Fail started"));
    QCOMPARE(code, -1);
    // Reset so that the -1 of the first call cannot pass for the result of the second.
    code = 0;
    QCOMPARE(Common::runProcessWithEnv(QStringLiteral("/nonexistent/zorvue-tool"), {},
                                       QProcessEnvironment::systemEnvironment(), QString(), 30000, &code),
             QStringLiteral("Fail started"));
    QCOMPARE(code, -1);
}

void TestCommonProcess::timeoutKillsChild()
{
    // No sleep may be left from before, or the checks after the timeouts would mean nothing.
    QVERIFY(!childCommands().contains(QStringLiteral("sleep")));
    int code = 0;
    // The program would run 30 seconds but gets 300 milliseconds.
    QCOMPARE(Common::runProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, 300, &code),
             QStringLiteral("Fail finished"));
    QCOMPARE(code, -2);
    // Zombies are listed too, so the child must have been killed and also waited for by the time
    // the call returns.
    QVERIFY(!childCommands().contains(QStringLiteral("sleep")));

    code = 0;
    QCOMPARE(Common::runProcessWithEnv(QStringLiteral("/bin/sleep"), {QStringLiteral("30")},
                                       QProcessEnvironment::systemEnvironment(), QString(), 300, &code),
             QStringLiteral("Fail finished"));
    QCOMPARE(code, -2);
    QVERIFY(!childCommands().contains(QStringLiteral("sleep")));
}

void TestCommonProcess::pendingEventsRunFirst()
{
    bool ran = false;
    // A queued call runs only when events are processed, and nothing here does that except
    // runProcess.
    QMetaObject::invokeMethod(this, [&ran] { ran = true; }, Qt::QueuedConnection);
    Common::runProcess(QStringLiteral("/bin/true"), {}, 30000);
    QVERIFY(ran);
}

void TestCommonProcess::runProcessWithEnv_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("output");
    // The script writes to stderr alone. It shows the variable and the working folder; %1 stands
    // for the folder, whose name is known only at run time.
    QTest::newRow("stderr when stdout is empty")
        << QStringLiteral("printf '%s|%s' \"$ZORVUE_PROBE\" \"$(pwd -P)\" >&2")
        << QStringLiteral("probe value|%1");
    // Once there is any stdout, stderr is dropped.
    QTest::newRow("stdout first") << QStringLiteral("printf out; printf err >&2") << QStringLiteral("out");
}

void TestCommonProcess::runProcessWithEnv()
{
    QFETCH(QString, script);
    QFETCH(QString, output);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Starts empty rather than as a copy of the system environment, so PATH has to be added by
    // hand.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ZORVUE_PROBE"), QStringLiteral("probe value"));
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    int code = -7;
    // pwd -P prints the path with symbolic links resolved, so the expected folder must be
    // canonical as well.
    QCOMPARE(Common::runProcessWithEnv(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, environment,
                                       folder.path(), 30000, &code),
             output.contains(QLatin1String("%1")) ? output.arg(QDir(folder.path()).canonicalPath()) : output);
    QCOMPARE(code, 0);
}

QTEST_GUILESS_MAIN(TestCommonProcess)
#include "tst_common_process.moc"
