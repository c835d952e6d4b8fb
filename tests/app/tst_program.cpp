// Runs the built program the way a user does and reads what it leaves behind.
#include "core/common_paths.h"
#include "core/globalsettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace {

QString todaysLog()
{
    return Common::logPath() + "/" + QDate::currentDate().toString("yyyy-MM-dd") + "_log.txt";
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void startsLogsAndQuitsOnTerminationSignal()
    {
        const QString webCacheRoot = Common::dataRootPath() + GlobalSettings::webCacheDirName();
        QVERIFY(QDir().mkpath(webCacheRoot + "/QtWebEngine"));
        // The browser page's views build the folder anew at start: what was in it must be gone.
        QFile oldWebData(webCacheRoot + "/QtWebEngine/old_web_data");
        QVERIFY(oldWebData.open(QIODevice::WriteOnly));
        oldWebData.close();
        QFile marker(webCacheRoot + "/remove_flag");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();

        // Today's log may hold earlier runs: only what this run adds counts.
        const int logStart = readAll(todaysLog()).size();
        const auto thisRunsLog = [logStart] { return readAll(todaysLog()).mid(logStart); };

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(ZORVUE_PROGRAM_PATH, {"/nowhere/Not There.ZVUML"});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(thisRunsLog().contains("Cost time:"), 60000);
        QVERIFY(!QFile::exists(webCacheRoot + "/remove_flag"));
        QVERIFY(!QFile::exists(webCacheRoot + "/QtWebEngine/old_web_data"));

        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Settings are written on the way out.
        QVERIFY(QFileInfo::exists(Common::dataRootPath() + "/settings.ini"));

        // The signal passes the close event, so the pages are asked for their autosave copies.
        const QString log = thisRunsLog();
        const QStringList expected = {QString(120, '-'), "Program \"zorvue\" start at",
                                      "Version: \"3.1.4\"  git:", "OS: ", "Graphics card: ",
                                      "Cost time:", "SubtitleEditPage::writeAutoSaveCopy"};
        int from = 0;
        for (const QString& line : expected) {
            const int at = log.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable("missing or out of order: " + line + "\n" + log));
            from = at + line.size();
        }
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
