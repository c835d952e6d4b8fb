// The one-shot video tools against the real ffmpeg: a video from audio and subtitles, the MKV
// to MP4 remux and the audio track replacement.

#include "../support/lavfimedia.h"
#include "../support/manualtimetesting.h"
#include "Frames/video/audiocompressdialog.h"
#include "Frames/video/mkvtomp4dialog.h"
#include "Frames/video/replaceaudiodialog.h"
#include "core/common_paths.h"
#include "widgets/colorbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Extra options go in before the path. A probe that fails or takes more than 30 s gives an empty
// object, and lookups in it yield empty strings, zeros and empty arrays.
QJsonObject probe(const QString& path, const QStringList& extra = {})
{
    QProcess ffprobe;
    ffprobe.start(Common::toolPath("ffprobe"),
                  QStringList{"-v", "quiet", "-show_streams", "-show_format", "-of", "json"} + extra
                      + QStringList{path});
    ffprobe.waitForFinished(30000);
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

// An index past the last stream gives an empty object, so a comparison with an expected codec name
// fails cleanly.
QJsonObject stream(const QJsonObject& report, int index)
{
    return report.value("streams").toArray().at(index).toObject();
}

// ffprobe writes the duration as a JSON string, so it has to pass through toString; reading it as
// a number directly would give 0. A missing value gives 0 too.
double duration(const QJsonObject& report)
{
    return report.value("format").toObject().value("duration").toString().toDouble();
}

// A failed QVERIFY leaves this helper and marks the test as failed, but the caller goes on. The
// file closes on return, so the text is on disk before a dialog reads it.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A dialog's run ends with this line in its log.
bool waitForLine(QPlainTextEdit* log, const QStringList& endings)
{
    // 600 rounds of 100 ms make a limit of about 60 s. qWait keeps the event loop turning, without
    // which the process output would not reach the log.
    for (int i = 0; i < 600; ++i) {
        // Callers can pass the failure line as well, so a failed run ends the wait at once and not
        // after the full minute.
        for (const QString& ending : endings) {
            if (log->toPlainText().contains(ending))
                return true;
        }
        QTest::qWait(100);
    }
    return false;
}

} // namespace

// initTestCase builds three inputs that later tests share: a tone, a subtitle and an MKV film.
// Results go into the same folder, which is removed with the object, so output names must not
// clash with the inputs.
class TestOneShotVideoTools : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString audio;
    QString subtitle;
    QString mkv;

    template <typename T>
    static T* child(QWidget* owner, const char* name)
    {
        return owner->findChild<T*>(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
            QSKIP("ffmpeg and ffprobe are needed");
        audio = folder.filePath("tone's [a],b.m4a");
        QVERIFY(makeLavfiMedia(audio, {"-f", "lavfi", "-i", "sine=duration=2:sample_rate=22050", "-c:a", "aac", "-b:a", "128k"}));
        // Quotes, brackets and commas in the path reach the filter intact.
        subtitle = folder.filePath("it's [sub],1.srt");
        writeText(subtitle, "1\n00:00:00,200 --> 00:00:00,900\nfirst\n\n2\n00:00:01,000 --> 00:00:01,500\nlast\n");
        mkv = folder.filePath("film.mkv");
        // Vorbis sound makes the MP4 conversion visible: the video can be copied, but the sound
        // has to come out as AAC.
        QVERIFY(makeLavfiMedia(mkv, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=2", "-f",
                                     "lavfi", "-i", "sine=duration=2", "-c:v", "libx264", "-c:a", "libvorbis"}));
    }

    void colorSource_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QString>("source");
        QTest::newRow("orange") << QColor(255, 128, 0) << false << "color=c=#ff8000:s=1280x720";
        // Transparency puts @0.0 after the color and adds format=rgba, since without an alpha
        // channel the opacity would have nowhere to go.
        QTest::newRow("transparent") << QColor(Qt::black) << true << "color=c=#000000@0.0:s=1280x720,format=rgba";
    }
    void colorSource()
    {
        QFETCH(QColor, color);
        QFETCH(bool, transparent);
        QFETCH(QString, source);
        QCOMPARE(AudioCompressDialog::colorSource(color, 1280, 720, transparent), source);
    }

    void subtitleSpanKeepsSixDigits()
    {
        const QString path = folder.filePath("long.srt");
        writeText(path, "1\n01:02:00,000 --> 01:02:03,456\nline\n");
        // 1 h 2 min 3.456 s is 3723.456 s, and six significant digits leave 3723.46. The figure is
        // the end time of the last line, not its length of 3.456 s.
        QCOMPARE(AudioCompressDialog::subtitleSpanSeconds(path), QStringLiteral("3723.46"));
        const QString empty = folder.filePath("empty.srt");
        writeText(empty, "");
        QCOMPARE(AudioCompressDialog::subtitleSpanSeconds(empty), QString());
    }

    void audioCompressRefusals_data()
    {
        QTest::addColumn<QString>("audioPath");
        QTest::addColumn<QString>("subtitlePath");
        QTest::addColumn<QString>("outputPath");
        QTest::addColumn<QString>("toast");
        QTest::newRow("no input") << "" << "" << "out.mp4" << "Please input a audio file or a subtitle file!";
        // The output holds a single blank, which must count as empty. x.srt is not written here,
        // so this toast also shows that the output is checked before the subtitle's lines.
        QTest::newRow("no output") << "" << "x.srt" << " " << "Please input a output file!";
        QTest::newRow("no lines") << "" << "empty.srt" << "out.mp4" << "The subtitle file has no lines!";
    }
    void audioCompressRefusals()
    {
        QFETCH(QString, audioPath);
        QFETCH(QString, subtitlePath);
        QFETCH(QString, outputPath);
        QFETCH(QString, toast);
        writeText(folder.filePath("empty.srt"), "");
        AudioCompressDialog dialog;
        ToastRecorder toasts(&dialog);
        child<QLineEdit>(&dialog, "audioFileEdit")->setText(audioPath);
        child<QLineEdit>(&dialog, "subtitleFileEdit")->setText(subtitlePath.isEmpty() ? subtitlePath
                                                                                    : folder.filePath(subtitlePath));
        // Set last, because the output name follows the audio field, and setting that afterwards
        // could replace the name under test.
        child<QLineEdit>(&dialog, "outputFileEdit")->setText(outputPath);
        QSignalSpy started(dialog.work(), &FFmpegWork::outputed);
        child<QPushButton>(&dialog, "startCompressButton")->click();
        QCOMPARE(toasts.texts, QStringList{toast});
        QCOMPARE(started.size(), 0);
    }

    void opaqueVideoWithAudioAndSubtitles()
    {
        AudioCompressDialog dialog;
        child<QLineEdit>(&dialog, "audioFileEdit")->setText(audio);
        // The output name follows the audio file.
        QCOMPARE(child<QLineEdit>(&dialog, "outputFileEdit")->text(), folder.filePath("tone's [a],b_BlankVideo.mp4"));
        child<QLineEdit>(&dialog, "subtitleFileEdit")->setText(subtitle);
        child<QSpinBox>(&dialog, "videoWidthSpin")->setValue(320);
        child<QSpinBox>(&dialog, "videoHeightSpin")->setValue(240);
        QSignalSpy finished(dialog.work(), &FFmpegWork::finished);
        child<QPushButton>(&dialog, "startCompressButton")->click();
        // The second click comes while the first run is going and must not start another; the
        // single finished signal below proves it.
        child<QPushButton>(&dialog, "startCompressButton")->click();
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.size(), 1);
        auto* log = child<QPlainTextEdit>(&dialog, "outputInfoEdit");
        QVERIFY2(log->toPlainText().endsWith("Compress completed."), qPrintable(log->toPlainText().right(600)));
        const QJsonObject report = probe(folder.filePath("tone's [a],b_BlankVideo.mp4"));
        QCOMPARE(stream(report, 0).value("codec_name").toString(), QStringLiteral("h264"));
        QCOMPARE(stream(report, 1).value("codec_name").toString(), QStringLiteral("aac"));
        // The plain picture has no length of its own, so the video must follow the 2 s tone. The
        // margin allows for frame and audio packet borders.
        QVERIFY2(qAbs(duration(report) - 2.0) < 0.2, qPrintable(QString::number(duration(report))));
    }

    void transparentVideoWithSubtitlesOnly()
    {
        AudioCompressDialog dialog;
        child<QLineEdit>(&dialog, "subtitleFileEdit")->setText(subtitle);
        const QString output = folder.filePath("clear.mov");
        child<QLineEdit>(&dialog, "outputFileEdit")->setText(output);
        child<QSpinBox>(&dialog, "videoWidthSpin")->setValue(160);
        child<QSpinBox>(&dialog, "videoHeightSpin")->setValue(90);
        child<QCheckBox>(&dialog, "transparentBgCheck")->setChecked(true);
        QSignalSpy finished(dialog.work(), &FFmpegWork::finished);
        child<QPushButton>(&dialog, "startCompressButton")->click();
        QVERIFY(finished.wait(60000));
        const QJsonObject report = probe(output);
        // PNG frames in a MOV container can hold an alpha channel, and rgba confirms that it
        // survived. Without an audio file there is one stream, lasting until the last cue ends at
        // 1.5 s.
        QCOMPARE(stream(report, 0).value("codec_name").toString(), QStringLiteral("png"));
        QCOMPARE(stream(report, 0).value("pix_fmt").toString(), QStringLiteral("rgba"));
        QCOMPARE(report.value("streams").toArray().size(), 1);
        QVERIFY2(qAbs(duration(report) - 1.5) < 0.15, qPrintable(QString::number(duration(report))));
    }

    void mkvBecomesMp4()
    {
        ScriptedBoxes boxes;
        // The answer has to be ready before chooseFile, since the question comes from there and a
        // yes starts the conversion without a click on the convert button.
        boxes.answer("It's a mkv file, convert?", kBoxYes);
        MkvToMp4Dialog dialog;
        dialog.chooseFile(mkv);
        auto* log = child<QPlainTextEdit>(&dialog, "outputEdit");
        QVERIFY(waitForLine(log, {"Convert completed!", "Convert failed!"}));
        QVERIFY2(log->toPlainText().endsWith("Convert completed!"), qPrintable(log->toPlainText().right(600)));
        const QString output = folder.filePath("film_mp4.mp4");
        // -count_packets makes ffprobe read the whole file and fill in nb_read_packets. The same
        // codec and packet count on both sides indicate that the video stream was copied in full.
        const QJsonObject source = probe(mkv, {"-count_packets"});
        const QJsonObject copy = probe(output, {"-count_packets"});
        QCOMPARE(stream(copy, 0).value("codec_name"), stream(source, 0).value("codec_name"));
        QCOMPARE(stream(copy, 0).value("nb_read_packets"), stream(source, 0).value("nb_read_packets"));
        QCOMPARE(stream(copy, 1).value("codec_name").toString(), QStringLiteral("aac"));
        QCOMPARE(MkvToMp4Dialog::convertArguments("in", "out").at(5), QStringLiteral("libfdk_aac"));
        // A leading dash would make ffmpeg take the name for an option; the ./ in front keeps it a
        // path.
        QCOMPARE(MkvToMp4Dialog::convertArguments("-in.mkv", "-out.mp4"),
                 QStringList({"-i", "./-in.mkv", "-c:v", "copy", "-c:a", "libfdk_aac", "-y", "./-out.mp4"}));
    }

    void mp4NamedMkvIsNotConverted()
    {
        const QString disguised = folder.filePath("really mp4.MKV");
        // The container is MP4 while the suffix says MKV. The dialog has to judge by content, so
        // it reports an MP4 and the convert button starts nothing.
        QVERIFY(makeLavfiMedia(disguised, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=1",
                                           "-c:v", "libx264", "-f", "mp4"}));
        ScriptedBoxes boxes;
        MkvToMp4Dialog dialog;
        dialog.chooseFile(disguised);
        QTRY_COMPARE(boxes.asked, QStringList{"It's already a mp4 file, no need to convert."});
        QVERIFY(!dialog.isMkvFile());
        child<QPushButton>(&dialog, "convertButton")->click();
        QVERIFY(!dialog.work()->isRunning());
    }

    void mkvOutputName()
    {
        // The last suffix alone is replaced; the earlier dot stays part of the name.
        QCOMPARE(MkvToMp4Dialog::outputPath("/v/some.film.mkv"), QStringLiteral("/v/some.film_mp4.mp4"));
    }

    void replaceAudioMapsFirstStreams()
    {
        ReplaceAudioDialog dialog;
        auto* start = child<QPushButton>(&dialog, "startButton");
        auto* stop = child<QPushButton>(&dialog, "stopButton");
        child<QLineEdit>(&dialog, "videoEdit")->setText(mkv);
        child<QLineEdit>(&dialog, "audioEdit")->setText(audio);
        const QString output = folder.filePath("muxed [x].mkv");
        child<QLineEdit>(&dialog, "outputEdit")->setText(output);
        // The overload is named because QProcess::finished can have more than one signature. The
        // spy is in place before the start, as a quick run could otherwise end unseen.
        QSignalSpy finished(dialog.process(), qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
        start->click();
        start->click();
        QVERIFY(!start->isEnabled());
        QVERIFY(stop->isEnabled());
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.size(), 1);
        QVERIFY(child<QPlainTextEdit>(&dialog, "processOutputEdit")->toPlainText().endsWith("Replace completed."));
        QVERIFY(start->isEnabled());
        QVERIFY(!stop->isEnabled());
        const QJsonObject report = probe(output);
        // Stream 0 must be the film's video and stream 1 the new tone; the film's own sound is
        // left out, so there are two streams and not three.
        QCOMPARE(report.value("streams").toArray().size(), 2);
        QCOMPARE(stream(report, 0).value("codec_name"), stream(probe(mkv), 0).value("codec_name"));
        // The replacement sound is the only one at 22050 Hz; the video's own runs at 44100 Hz.
        QCOMPARE(stream(report, 1).value("sample_rate").toString(), QStringLiteral("22050"));
        QCOMPARE(ReplaceAudioDialog::replaceArguments("v", "a", "o"),
                 QStringList({"-i", "./v", "-i", "./a", "-map", "0:0", "-map", "1:0", "-y", "./o"}));
        // Typed names that look like options or protocols stay file names.
        QCOMPARE(ReplaceAudioDialog::replaceArguments("-v.mp4", "a:b.wav", "/abs/-o.mp4"),
                 QStringList({"-i", "./-v.mp4", "-i", "./a:b.wav", "-map", "0:0", "-map", "1:0", "-y",
                              "/abs/-o.mp4"}));
    }

    void replaceAudioRefusesEmptyFields()
    {
        ScriptedBoxes boxes;
        ReplaceAudioDialog dialog;
        child<QLineEdit>(&dialog, "videoEdit")->setText(mkv);
        // Audio and output are still empty, and one box covers them both; no process may have been
        // started.
        child<QPushButton>(&dialog, "startButton")->click();
        QCOMPARE(boxes.asked, QStringList{"Please input file path!"});
        QCOMPARE(dialog.process()->state(), QProcess::NotRunning);
    }

    // Without ffmpeg on the path nothing reports a finish; the buttons still come back.
    void missingFfmpegLeavesTheButtonsUsable()
    {
        const QByteArray path = qgetenv("PATH");
        // The temporary folder holds no ffmpeg, so the process cannot be started at all.
        qputenv("PATH", folder.path().toLocal8Bit());
        ReplaceAudioDialog dialog;
        child<QLineEdit>(&dialog, "videoEdit")->setText(mkv);
        child<QLineEdit>(&dialog, "audioEdit")->setText(audio);
        child<QLineEdit>(&dialog, "outputEdit")->setText(folder.filePath("never.mp4"));
        child<QPushButton>(&dialog, "startButton")->click();
        // Put back before the checks, because a failing one returns from the test at once and
        // would leave the changed path in force.
        qputenv("PATH", path);
        QTRY_VERIFY(child<QPushButton>(&dialog, "startButton")->isEnabled());
        QVERIFY(!child<QPushButton>(&dialog, "stopButton")->isEnabled());
        const QString log = child<QPlainTextEdit>(&dialog, "processOutputEdit")->toPlainText();
        // Code 0 is QProcess::FailedToStart, so the error handling itself has to write the closing
        // line and release the buttons.
        QCOMPARE(log, QStringLiteral("errorOccurred, code:0\nReplace error."));
    }
};

QTEST_MAIN(TestOneShotVideoTools)
#include "tst_oneshotvideotools.moc"
