/*
 * Reads the dynamic section and the undefined symbols of the binary that holds
 * FFmpegLibrary::load, and fails if either names an FFmpeg library or function. Each row gives a
 * tool, its arguments and a pattern that must not occur in its output.
 */
#include "media/ffmpeglibrary.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <dlfcn.h>

// The FFmpeg libraries and all they depend on are loaded when a media file is first read, never
// with the program: a link to them, or one call that bypasses the table, loads them at every start.
class TestFFmpegLibrary : public QObject {
    Q_OBJECT

private slots:
    void notLinkedToTheProgram_data();
    void notLinkedToTheProgram();
};

namespace {

// Finds the file through the address of a function inside it, so no build path is needed. Symbolic
// links are resolved; the result is empty if the lookup fails.
QString coreLibraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FFmpegLibrary::load), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

} // namespace

void TestFFmpegLibrary::notLinkedToTheProgram_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("forbidden");

    QTest::newRow("needed libraries") << "readelf" << QStringList{"--dynamic", "--wide"}
                                      << R"(\(NEEDED\).*\[lib(avformat|avcodec|avutil|swscale)\.)";
    // Finds direct calls even where no library is recorded as needed: a line such as "U
    // av_frame_alloc" matches.
    QTest::newRow("undefined functions") << "nm" << QStringList{"--dynamic", "--undefined-only"}
                                         << R"(^\s*U (av|avcodec|avformat|avsubtitle|sws)_\w+)";
}

void TestFFmpegLibrary::notLinkedToTheProgram()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, forbidden);

    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        QSKIP("The binary tools are not installed");
    const QString library = coreLibraryPath();
    QVERIFY2(!library.isEmpty(), "The program's library was not found");

    QProcess listing;
    listing.start(program, arguments << library);
    QVERIFY(listing.waitForFinished());
    QCOMPARE(listing.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(listing.readAllStandardOutput());
    // With empty output the pattern could not match and the test would pass without having checked
    // anything.
    QVERIFY(!output.isEmpty());
    // Lets ^ match at the start of each line, not just at the start of the output.
    const QRegularExpression pattern(forbidden, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = pattern.match(output);
    QVERIFY2(!found.hasMatch(), qPrintable(found.captured(0)));
}

QTEST_GUILESS_MAIN(TestFFmpegLibrary)
#include "tst_ffmpeglibrary.moc"
