// The sub-task dialog: the trimmed record, the empty-name message, browsing and drops by kind.

#include "Frames/cloud/subtaskeditdialog.h"
#include "tests/support/lavfimedia.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Fills the dialog through setSubTask(), its browse buttons or synthetic drop events, then reads
// the edits and the record from subTask(). Message boxes and file choosers are answered by
// handlers installed once for the run, which note each request and let the tests go on without a
// user. The notes are cleared before each test, while the queue of chosen files is used up by the
// chooser handler itself.
class TestSubTaskEditDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void okTrimsAndNeedsAName_data();
    void okTrimsAndNeedsAName();
    void browsingFillsTheEdit();
    void drops_data();
    void drops();

private:
    QTemporaryDir m_dir;
    QStringList m_boxes;
    QList<Common::FileChooserRequest> m_requests;
    QStringList m_chosen;
};

void TestSubTaskEditDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        // Title and text are joined with a bar, so an expected string that starts with the bar
        // also proves that the title is empty.
        m_boxes << request.title + QLatin1Char('|') + request.text;
        return 0;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
        m_requests << request;
        // Each call takes the next queued path. An empty queue returns an empty list, as if
        // nothing had been chosen.
        return m_chosen.isEmpty() ? QStringList() : QStringList{m_chosen.takeFirst()};
    });
}

void TestSubTaskEditDialog::init()
{
    m_boxes.clear();
    m_requests.clear();
}

void TestSubTaskEditDialog::okTrimsAndNeedsAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("spaces only") << "   " << false;
    QTest::newRow("padded") << " Part 2 " << true;
}

void TestSubTaskEditDialog::okTrimsAndNeedsAName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    SubTaskEditDialog dialog;
    dialog.setSubTask({name, QStringLiteral(" /v/a.mp4 "), QStringLiteral("\t/s/a.srt ")});
    // The edit shows the name with its spaces. Trimming happens when the record is read or OK is
    // pressed, not when it is set.
    QCOMPARE(dialog.findChild<QLineEdit*>("subTaskNameEdit")->text(), name);
    dialog.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(m_boxes, accepted ? QStringList() : QStringList{"|The task name should not be empty!"});
    // Holds for the refused row too: three spaces are read back as an empty name.
    QCOMPARE(dialog.subTask().name, name.trimmed());
    QCOMPARE(dialog.subTask().video, QStringLiteral("/v/a.mp4"));
    QCOMPARE(dialog.subTask().subtitle, QStringLiteral("/s/a.srt"));
}

void TestSubTaskEditDialog::browsingFillsTheEdit()
{
    SubTaskEditDialog dialog;
    // The first path goes to the video button and the second to the subtitle button, so the order
    // of the clicks matters. The second is a list with one empty path, which must leave the edit
    // empty.
    m_chosen << QStringLiteral("/media/clip.mkv") << QString();
    dialog.findChild<QPushButton*>("videoBrowseButton")->click();
    dialog.findChild<QPushButton*>("subtitleBrowseButton")->click();
    QCOMPARE(dialog.findChild<QLineEdit*>("videoEdit")->text(), QStringLiteral("/media/clip.mkv"));
    QVERIFY(dialog.findChild<QLineEdit*>("subtitleEdit")->text().isEmpty());
    QCOMPARE(m_requests.size(), 2);
    QVERIFY(m_requests.at(0).filter.contains("*.mkv"));
    QVERIFY(m_requests.at(1).filter.contains("*.ssa"));
    QVERIFY(m_requests.at(0).caption.isEmpty() && m_requests.at(0).directory.isEmpty());
}

void TestSubTaskEditDialog::drops_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("edit"); // empty: nothing changes
    QTest::newRow("video") << "clip.mp4" << "videoEdit";
    // Has the same extension as the video row but holds just a sound track, so the extension alone
    // cannot decide.
    QTest::newRow("audio only") << "voice.mp4" << "";
    // This file and the PDF are never created on disk. Their names are enough for the outcome.
    QTest::newRow("project") << "part.zvuml" << "subtitleEdit";
    QTest::newRow("document") << "notes.pdf" << "";
}

void TestSubTaskEditDialog::drops()
{
    QFETCH(QString, file);
    QFETCH(QString, edit);
    const QString path = m_dir.filePath(file);
    if (file == "clip.mp4" || file == "voice.mp4") {
        // Only the two mp4 rows need real media, so the other rows still run where ffmpeg is not
        // installed.
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is needed to make the media");
        const QStringList source = file == "clip.mp4"
            ? QStringList{"-f", "lavfi", "-i", "color=c=black:s=64x48:d=1", "-pix_fmt", "yuv420p"}
            : QStringList{"-f", "lavfi", "-i", "sine=d=1"};
        if (!QFileInfo::exists(path))
            QVERIFY(makeLavfiMedia(path, source));
    }
    SubTaskEditDialog dialog;
    dialog.setSubTask({QStringLiteral("kept"), QString(), QString()});
    QMimeData data;
    // The second file would suit the subtitle edit, yet that edit must not receive it in any row:
    // the first file alone counts, even when it is refused.
    data.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(m_dir.filePath("second.srt"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers both events straight to the dialog, without a platform drag. The events
    // just point to the mime data, which therefore has to outlive them.
    QCoreApplication::sendEvent(&dialog, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &drop);
    // Both edits are checked in each row: the named one holds the path and the other stays empty.
    // With no name given, both must be empty.
    for (const char* name : {"videoEdit", "subtitleEdit"})
        QCOMPARE(dialog.findChild<QLineEdit*>(name)->text(), edit == QLatin1String(name) ? path : QString());
    QCOMPARE(dialog.findChild<QLineEdit*>("subTaskNameEdit")->text(), QStringLiteral("kept"));
}

QTEST_MAIN(TestSubTaskEditDialog)
#include "tst_subtaskeditdialog.moc"
