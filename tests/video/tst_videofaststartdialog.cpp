// The fast-start window: the index moved before the media data, the three runs of the precise
// modes, what a stop deletes, and the final count of failed files.

#include "Frames/video/videofaststartdialog.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/manualtimetesting.h"
#include "tests/support/stubffmpeg.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The types of the file's top-level boxes, in file order.
QStringList topLevelBoxes(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty list, in which indexOf() finds nothing and returns -1.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList types;
    while (!file.atEnd()) {
        // A box starts with its size as four big-endian bytes, followed by four characters for its
        // type.
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            break;
        quint64 size = qFromBigEndian<quint32>(head.constData());
        types << QString::fromLatin1(head.mid(4, 4));
        qint64 headerSize = 8;
        // Size 1 means that the real size follows as a 64-bit number, which makes the header 16
        // bytes long.
        if (size == 1) {
            size = qFromBigEndian<quint64>(file.read(8).constData());
            headerSize = 16;
        } else if (size == 0) {
            // Size 0 means that the box reaches to the end of the file, so no other can follow.
            break;
        }
        // The size counts the header, which has already been read. For a box of 32 bytes at the
        // start of the file the position is 8, and 8 + 32 - 8 leads to the next box at 32.
        if (!file.seek(file.pos() + qint64(size) - headerSize))
            break;
    }
    return types;
}

// Returns void because QVERIFY leaves the function with a bare return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file reads as empty, which fails a comparison with any expected text.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Some tests run the real ffmpeg on generated clips and look at the boxes of the result. Others
// put a StubFFmpeg in its place to count calls, hold one back or make them fail. The message boxes
// go to a ScriptedBoxes object, which is made before the dialog and keeps the texts in order.
class TestVideoFastStartDialog : public QObject {
    Q_OBJECT

    template <typename T>
    static T* child(QWidget* page, const char* name)
    {
        return page->findChild<T*>(QLatin1String(name));
    }

    // The batch is over when its closing box appears. Tests with failed files use this helper too,
    // and their box has a second line, so the count has to match on part of the text. It must be
    // exactly 1, so use a fresh ScriptedBoxes for each batch.
    static void process(VideoFastStartDialog& dialog, ScriptedBoxes& boxes)
    {
        child<QPushButton>(&dialog, "processButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(boxes.count(QStringLiteral("Process completed!")) == 1, 60000);
    }

    // Every progress text the label shows, once each, in order.
    static void recordMessages(VideoFastStartDialog& dialog, QStringList& messages)
    {
        auto* label = child<QLabel>(&dialog, "msgLabel");
        // Output arrives many times during one file; comparing with the last entry keeps a single
        // message for it. The label is the context object, so the connection ends with it.
        QObject::connect(dialog.job(), &FFmpegWork::outputed, label, [label, &messages] {
            if (!label->text().isEmpty() && (messages.isEmpty() || messages.last() != label->text()))
                messages << label->text();
        });
    }

private slots:
    void initTestCase() { GlobalSettings::instance()->init(); }

    void derivedNames()
    {
        // Only the last suffix is split off, and its case is kept: a.b.mp4 becomes a.b, _faststart
        // and .mp4.
        QCOMPARE(VideoFastStartDialog::outputPath(QStringLiteral("/v/a.b.mp4")), QStringLiteral("/v/a.b_faststart.mp4"));
        QCOMPARE(VideoFastStartDialog::outputPath(QStringLiteral("/v/A.MP4")), QStringLiteral("/v/A_faststart.MP4"));
        // Output, temporary video and temporary audio all lie beside the input, so their names
        // must differ. For a.mov they are a_faststart.mov, a_tmp_faststart.mov and
        // a_faststart.wav.
        QCOMPARE(VideoFastStartDialog::temporaryVideoPath(QStringLiteral("/v/a.mov")),
                 QStringLiteral("/v/a_tmp_faststart.mov"));
        QCOMPARE(VideoFastStartDialog::temporaryAudioPath(QStringLiteral("/v/a.mov")), QStringLiteral("/v/a_faststart.wav"));
    }

    void emptyListCompletesAtOnce()
    {
        ScriptedBoxes boxes;
        VideoFastStartDialog dialog;
        child<QPushButton>(&dialog, "processButton")->click();
        // No waiting here: with nothing to do, the closing box comes up inside click().
        QCOMPARE(boxes.asked, QStringList{"Process completed!"});
    }

    void unchangedMovesTheIndexFirst()
    {
        if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        QStringList inputs;
        // Covers a name with a space and both suffixes.
        for (const char* name : {"one.mp4", "two two.mp4", "three.mov"}) {
            inputs << dir.filePath(QLatin1String(name));
            QVERIFY(makeLavfiMedia(inputs.last(), {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2",
                                                   "-c:v", "libx264"}));
        }
        // Confirms that ffmpeg puts the index behind the media data by default. Without this the
        // check of the outputs would prove nothing.
        QVERIFY(topLevelBoxes(inputs.first()).indexOf(QStringLiteral("moov"))
                > topLevelBoxes(inputs.first()).indexOf(QStringLiteral("mdat")));
        ScriptedBoxes boxes;
        VideoFastStartDialog dialog;
        for (const QString& input : inputs)
            dialog.addFile(input);
        QStringList messages;
        recordMessages(dialog, messages);
        process(dialog, boxes);
        // The counter runs over the files of the batch, and a file that needs one run gives one
        // message.
        QCOMPARE(messages, (QStringList{"(1/3)Processing one.mp4 ...", "(2/3)Processing two two.mp4 ...",
                                        "(3/3)Processing three.mov ..."}));
        QCOMPARE(boxes.asked, QStringList{"Process completed!"});
        for (const QString& input : inputs) {
            // The result is a new file beside the input, so the input's own box order plays no
            // part here.
            const QStringList boxesOfOutput = topLevelBoxes(VideoFastStartDialog::outputPath(input));
            QVERIFY(boxesOfOutput.contains(QStringLiteral("mdat")));
            QVERIFY(boxesOfOutput.indexOf(QStringLiteral("moov")) < boxesOfOutput.indexOf(QStringLiteral("mdat")));
        }
        QVERIFY(child<QPushButton>(&dialog, "processButton")->isEnabled());
    }

    void preciseModeRunsThreeSteps()
    {
        if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
            QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        // The upper-case suffix must still count as MP4: three runs are expected below, while a
        // suffix such as mkv gets one. The format is named in the ffmpeg call, so it does not hang
        // on the suffix.
        const QString input = dir.filePath(QStringLiteral("clip.MP4"));
        QVERIFY(makeLavfiMedia(input, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2", "-f",
                                       "lavfi", "-i", "sine=duration=2", "-c:v", "libx264", "-c:a", "aac",
                                       "-shortest", "-f", "mp4"}));
        ScriptedBoxes boxes;
        VideoFastStartDialog dialog;
        dialog.addFile(input);
        child<QComboBox>(&dialog, "precisionCmb")->setCurrentIndex(1);
        // Counts ffmpeg runs, not files: one file in a precise mode makes three. The spy must be
        // in place before the batch starts.
        QSignalSpy runs(dialog.job(), &FFmpegWork::finished);
        process(dialog, boxes);
        QCOMPARE(runs.size(), 3);
        QCOMPARE(boxes.asked, QStringList{"Process completed!"});
        const QString log = child<QPlainTextEdit>(&dialog, "outputEdit")->toPlainText();
        // The command lines are read from the dialog's log; the keyframe options belong to the
        // mode chosen by index 1.
        QVERIFY(log.contains(QLatin1String("-force_key_frames source -g 5 -sc_threshold 0")));
        QVERIFY(log.contains(QLatin1String("-vcodec libx264")));
        // Both intermediate files have to be gone once the batch is complete.
        QVERIFY(!QFile::exists(VideoFastStartDialog::temporaryAudioPath(input)));
        QVERIFY(!QFile::exists(VideoFastStartDialog::temporaryVideoPath(input)));
        const QStringList boxesOfOutput = topLevelBoxes(VideoFastStartDialog::outputPath(input));
        QVERIFY(boxesOfOutput.indexOf(QStringLiteral("moov")) < boxesOfOutput.indexOf(QStringLiteral("mdat")));
    }

    void stopDeletesOnlyWhatTheBatchWrote()
    {
        StubFFmpeg ffmpeg;
        ffmpeg.setOutput("partial");
        // Keeps the second call from finishing, so the stop below arrives in the middle of the
        // three steps.
        ffmpeg.hold(2);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("a.mp4"));
        writeFile(input, "input");
        const QString earlier = VideoFastStartDialog::outputPath(input);
        // A result from before this batch, under the very name the batch would write at the end.
        writeFile(earlier, "made last week");
        ScriptedBoxes boxes;
        // Stopping asks for confirmation, so the answer has to be set before the stop button is
        // clicked.
        boxes.answer(QStringLiteral("Are you sure to stop?"), kBoxYes);
        VideoFastStartDialog dialog;
        dialog.addFile(input);
        child<QComboBox>(&dialog, "precisionCmb")->setCurrentIndex(0);
        QSignalSpy runs(dialog.job(), &FFmpegWork::finished);
        child<QPushButton>(&dialog, "processButton")->click();
        // The list cannot be cleared while a batch is running.
        QVERIFY(!child<QPushButton>(&dialog, "clearButton")->isEnabled());
        QTRY_COMPARE(ffmpeg.callCount(), 2);
        // Waits until there is something to delete; otherwise the check after the stop could pass
        // without a file ever having been written.
        QTRY_VERIFY(QFile::exists(VideoFastStartDialog::temporaryAudioPath(input)));
        child<QPushButton>(&dialog, "stopButton")->click();
        // The stopped run reports its end as well, which makes two; the third step is not started.
        QTRY_COMPARE(runs.size(), 2);
        // Retried, because the file may be removed slightly after the run has ended.
        QTRY_VERIFY(!QFile::exists(VideoFastStartDialog::temporaryAudioPath(input)));
        // The batch had not reached its last step, so this file is not its own work and must
        // survive with its old content.
        QCOMPARE(readFile(earlier), QByteArray("made last week"));
        QCOMPARE(readFile(input), QByteArray("input"));
        QVERIFY(child<QPushButton>(&dialog, "clearButton")->isEnabled());
        QVERIFY(child<QLabel>(&dialog, "msgLabel")->text().isEmpty());
    }

    // The first number is an index in the precision combo and the second the ffmpeg runs it causes
    // per file: index 5 remuxes in one run, index 2 takes three.
    void failuresAreCounted_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("runsPerFile");
        QTest::newRow("unchanged") << 5 << 1;
        QTest::newRow("precise") << 2 << 3;
    }
    void failuresAreCounted()
    {
        QFETCH(int, precision);
        QFETCH(int, runsPerFile);
        StubFFmpeg ffmpeg;
        ffmpeg.setOutput("broken");
        ffmpeg.setExitCode(1);
        QTemporaryDir dir;
        const QStringList inputs{dir.filePath(QStringLiteral("a.mp4")), dir.filePath(QStringLiteral("b.mov"))};
        for (const QString& input : inputs)
            writeFile(input, "input");
        ScriptedBoxes boxes;
        VideoFastStartDialog dialog;
        for (const QString& input : inputs)
            dialog.addFile(input);
        child<QComboBox>(&dialog, "precisionCmb")->setCurrentIndex(precision);
        process(dialog, boxes);
        // A failed step stops neither the remaining steps nor the next file: two files in a
        // precise mode give 2 * 3 = 6 calls.
        QCOMPARE(ffmpeg.callCount(), 2 * runsPerFile);
        // Failures are counted per file, not per run, so six failed runs still read as 2 files.
        QCOMPARE(boxes.asked, QStringList{"Process completed!\n2 files failed."});
        // Checked for the three-step modes alone: there a failed file must leave no output behind.
        if (runsPerFile == 3) {
            for (const QString& input : inputs)
                QVERIFY(!QFile::exists(VideoFastStartDialog::outputPath(input)));
        }
    }

    void otherSuffixesAreOnlyRemuxed()
    {
        StubFFmpeg ffmpeg;
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("a.mkv"));
        writeFile(input, "input");
        ScriptedBoxes boxes;
        VideoFastStartDialog dialog;
        dialog.addFile(input);
        // The same index takes several steps for an MP4 in stopDeletesOnlyWhatTheBatchWrote. For
        // mkv the choice has no effect, and a single copying run is made.
        child<QComboBox>(&dialog, "precisionCmb")->setCurrentIndex(0);
        process(dialog, boxes);
        QCOMPARE(ffmpeg.callCount(), 1);
        // Recorded calls are numbered from 1. Both codecs are copied, so nothing is encoded again.
        QCOMPARE(ffmpeg.arguments(1), (QStringList{"-i", input, "-vcodec", "copy", "-acodec", "copy", "-movflags",
                                                   "faststart", "-y", VideoFastStartDialog::outputPath(input)}));
    }

    void missingFFmpegFinishesTheBatch()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("a.mp4"));
        writeFile(input, "input");
        const QByteArray path = qgetenv("PATH");
        // The search path now holds nothing but the folder with a.mp4, so no ffmpeg can be found
        // there.
        qputenv("PATH", QFile::encodeName(dir.path()));
        ScriptedBoxes boxes;
        VideoFastStartDialog dialog;
        dialog.addFile(input);
        process(dialog, boxes);
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the changed PATH to the tests that follow.
        qputenv("PATH", path);
        // A program that cannot be started counts as a failed file, and the batch still reaches
        // its closing box.
        QCOMPARE(boxes.asked, QStringList{"Process completed!\n1 files failed."});
    }

    void dropsAddMp4AndMovFilesAndFolders()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub/deeper")));
        for (const char* name : {"sub/x.mp4", "sub/y.MOV", "sub/z.mkv", "sub/deeper/w.mp4", "v.mkv", "u.mov"})
            writeFile(dir.filePath(QLatin1String(name)), "x");
        VideoFastStartDialog dialog;
        auto* list = child<QListWidget>(&dialog, "fileList");
        QMimeData data;
        // A folder, a file of another type, and the same movie twice in one drop.
        data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("sub"))),
                      QUrl::fromLocalFile(dir.filePath(QStringLiteral("v.mkv"))),
                      QUrl::fromLocalFile(dir.filePath(QStringLiteral("u.mov"))),
                      QUrl::fromLocalFile(dir.filePath(QStringLiteral("u.mov")))});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Item views take drag and drop on their viewport, so the events are sent there and not to
        // the list itself.
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &drop);
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << QFileInfo(list->item(i)->text()).fileName();
        // Sorted, so that the order in which the folder is read does not matter.
        texts.sort();
        // The folder gives x.mp4 and y.MOV, whatever the case of the suffix, but not w.mp4 one
        // level deeper. The mkv files are left out, and u.mov is listed twice because drops are
        // not checked for duplicates.
        QCOMPARE(texts, (QStringList{"u.mov", "u.mov", "x.mp4", "y.MOV"}));
    }
};

QTEST_MAIN(TestVideoFastStartDialog)
#include "tst_videofaststartdialog.moc"
