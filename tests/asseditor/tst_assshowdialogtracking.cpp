#include "tests/asseditor/asseditortesting.h"
#include "tests/support/lavfimedia.h"

#include "ass/glwidget.h"
#include "core/common_paths.h"
#include "widgets/common_boxes.h"
#include "widgets/customprogressdialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace asseditortesting;

namespace {

// Records its arguments one a line, sleeps $TRACK_SLEEP seconds when set, and writes file 1
// (argument 17) from $TRACK_KEYFRAMES.
const char* const kScriptedTracker = R"(#!/bin/sh
printf '%s\n' "$@" > "$TRACK_ARGS"
[ -n "$TRACK_SLEEP" ] && exec sleep "$TRACK_SLEEP"
[ -n "$TRACK_KEYFRAMES" ] && cp "$TRACK_KEYFRAMES" "${17}"
exit 0
)";

QByteArray keyframes(int frames)
{
    QByteArray text = "Adobe After Effects 6.0 Keyframe Data\r\n\tUnits Per Second\t25\r\n"
                      "\tSource Width\t64\r\n\tSource Height\t48\r\n\tSource Pixel Aspect Ratio\t1\r\n"
                      "Position\r\n";
    for (int i = 0; i < frames; ++i)
        text += QByteArray::number(i) + "\t" + QByteArray::number(10 + 4 * i) + "\t20\t0\r\n";
    text += "Rotation\r\n";
    for (int i = 0; i < frames; ++i)
        text += QByteArray::number(i) + "\t0\r\n";
    return text + "End of Keyframe Data\r\n";
}

} // namespace

class TestAssShowDialogTracking : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingOutsideTrackingTool();
    void missingVideoIsRefused();
    void runHandsTrackedLinesToPage();
    void missingResultIsUnknownError();
    void cancelKillsTracker();

private:
    std::unique_ptr<EditorFixture> openFixture(const QString& video);
    void runAndWait(EditorFixture& fixture);

    QTemporaryDir m_folder;
    QString m_video;
    QStringList m_boxes;
};

void TestAssShowDialogTracking::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_video = m_folder.filePath("clip.mp4");
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=2"}));
    const QString tracker = m_folder.filePath("motion_estimation");
    QFile file(tracker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kScriptedTracker);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", m_folder.path().toUtf8() + ":" + qgetenv("PATH"));
    qputenv("TRACK_ARGS", m_folder.filePath("args.txt").toUtf8());
    QFile data(m_folder.filePath("keyframes.txt"));
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write(keyframes(25));
}

void TestAssShowDialogTracking::init()
{
    setLanguages(-1, true);
    m_boxes.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    qputenv("TRACK_KEYFRAMES", m_folder.filePath("keyframes.txt").toUtf8());
}

void TestAssShowDialogTracking::cleanup()
{
    Common::setMessageBoxHandler({});
}

std::unique_ptr<EditorFixture> TestAssShowDialogTracking::openFixture(const QString& video)
{
    const QList<SubCtx::SubtitleDialog> lines{line(1000, 2000, QString(), "{\\pos(960,540)}Hello")};
    auto fixture = std::make_unique<EditorFixture>(lines);
    SubCtx::SubtitleData document = asseditortesting::document(lines);
    document.videoPath = video;
    fixture->model.load(document);
    fixture->open(0);
    fixture->child<QAbstractButton>("subTrackButton")->click();
    return fixture;
}

void TestAssShowDialogTracking::runAndWait(EditorFixture& fixture)
{
    fixture.child<QAbstractButton>("subTrackStartButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_boxes.isEmpty(), 20000);
}

void TestAssShowDialogTracking::nothingOutsideTrackingTool()
{
    auto fixture = openFixture(m_video);
    fixture->child<QAbstractButton>("crossButton")->click();
    fixture->child<QAbstractButton>("subTrackStartButton")->click();
    QTest::qWait(100);
    QVERIFY(m_boxes.isEmpty());
}

void TestAssShowDialogTracking::missingVideoIsRefused()
{
    auto fixture = openFixture(m_folder.filePath("missing.mp4"));
    fixture->child<QAbstractButton>("subTrackStartButton")->click();
    QCOMPARE(m_boxes, QStringList{"Failed to parse input video file!"});
}

void TestAssShowDialogTracking::runHandsTrackedLinesToPage()
{
    auto fixture = openFixture(m_video);
    QSignalSpy added(fixture->editor.get(), &AssShowDialog::addNewLines);
    QSignalSpy tags(fixture->editor.get(), &AssShowDialog::addExtTag);
    runAndWait(*fixture);
    QCOMPARE(m_boxes, QStringList{"Subtitle tracking completed"});

    QFile file(m_folder.filePath("args.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(arguments.size(), 19);
    QVERIFY(arguments.at(0).endsWith("/%d.jpg"));
    QVERIFY(arguments.at(0).startsWith(Common::tempPath() + "/subtrack-"));
    QCOMPARE(arguments.mid(1, 4), (QStringList{"0", "24", "25", "1"}));
    // The seeded square of +-0.125 on a 64 x 48 video.
    QCOMPARE(arguments.mid(5, 8), (QStringList{"28", "21", "36", "21", "36", "27", "28", "27"}));
    // \pos(960,540) of a 1920 x 1080 script is the video's centre.
    QCOMPARE(arguments.mid(13, 3), (QStringList{"example", "32", "24"}));
    QVERIFY(!QDir(arguments.at(0).section('/', 0, -2)).exists());

    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).toInt(), 1);
    const auto lines = added.at(0).at(1).value<QList<SubCtx::SubtitleDialog>>();
    QCOMPARE(lines.size(), 25);
    QCOMPARE(lines.first().start, 1000);
    QCOMPARE(lines.first().end, 1040);
    QCOMPARE(lines.last().end, 1970);
    QVERIFY(lines.first().ext.original.startsWith("{\\frz0.00\\pos(300.00,450.00)}Hello"));
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags.at(0).at(0).value<QList<int>>(), QList<int>{0});
    QCOMPARE(tags.at(0).at(1).value<QColor>(), QColor(57, 159, 253));

    // The next run removes this run's result files.
    const QString firstResult = arguments.at(16);
    QVERIFY(QFile::exists(firstResult));
    m_boxes.clear();
    runAndWait(*fixture);
    QVERIFY(!QFile::exists(firstResult));
}

void TestAssShowDialogTracking::missingResultIsUnknownError()
{
    qputenv("TRACK_KEYFRAMES", "");
    auto fixture = openFixture(m_video);
    QSignalSpy added(fixture->editor.get(), &AssShowDialog::addNewLines);
    runAndWait(*fixture);
    QCOMPARE(m_boxes, QStringList{"Unknown error in subtitle tracking"});
    QVERIFY(added.isEmpty());
    QVERIFY(fixture->child<QAbstractButton>("subTrackStartButton")->isEnabled());
}

void TestAssShowDialogTracking::cancelKillsTracker()
{
    qputenv("TRACK_SLEEP", "60");
    QFile::remove(m_folder.filePath("args.txt"));
    auto fixture = openFixture(m_video);
    QSignalSpy added(fixture->editor.get(), &AssShowDialog::addNewLines);
    auto* start = fixture->child<QAbstractButton>("subTrackStartButton");
    start->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_folder.filePath("args.txt")), 20000);
    auto* progress = fixture->editor->findChild<CustomProgressDialog*>();
    QVERIFY(progress);
    QElapsedTimer clock;
    clock.start();
    progress->cancelButton()->click();
    const qint64 returned = clock.elapsed();
    qunsetenv("TRACK_SLEEP");
    QVERIFY2(returned < 1000, qPrintable(QString::number(returned)));
    QVERIFY(start->isEnabled());
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(added.isEmpty());
    QCOMPARE(fixture->model.rowCount(), 1);
    QVERIFY(QDir(Common::tempPath()).entryList({"subtrack-*"}, QDir::Dirs).isEmpty());
}

QTEST_MAIN(TestAssShowDialogTracking)

#include "tst_assshowdialogtracking.moc"
