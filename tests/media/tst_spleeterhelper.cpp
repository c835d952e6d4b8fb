// Vocal separation through the stand-in service (upload, the outcome over the push channel, the
// downloads and their names), and the ffmpeg range replacement and mix, checked by decoding what
// they wrote.

#include "core/globalsettings.h"
#include "core/mediataskterminater.h"
#include "media/audiosamplefile.h"
#include "media/mediatool.h"
#include "media/spleeterhelper.h"
#include "net/websocketclient.h"
#include "tests/support/standinsession.h"
#include "tests/support/lavfimedia.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

using GS = GlobalSettings;

namespace {

// Root mean square of the difference between two sounds over the samples [from, to). 0 means
// identical, and a constant difference of 0.1 gives 0.1. The caller has to keep `from` below `to`,
// since the sum is divided by their distance, and `to` within both vectors, which are indexed
// without a check.
double rms(const std::vector<double>& a, const std::vector<double>& b, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(to - from));
}

// Returns the first entry of the loaded samples, or an empty vector when the file does not load.
std::vector<double> samplesOf(const QString& path)
{
    AudioSampleFile file;
    return file.load(path) ? file.samples.front() : std::vector<double>();
}

} // namespace

// The separation calls block the test, yet the service's answer has to be pushed meanwhile. That
// works because separate() lets events run while it waits: m_answer lives in the same thread and
// fires inside that wait.
class TestSpleeterHelper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void separationDownloadsEveryWantedFile_data();
    void separationDownloadsEveryWantedFile();
    void existingFileIsKept();
    void failedOutcomes_data();
    void failedOutcomes();
    void heldFileIsNotUploadedAgain();
    void stopWhileWaiting();
    void outcomeForAnotherFileIgnored();
    void replaceRange_data();
    void replaceRange();
    void replaceLeavesFolderAlone();
    void failedReplaceKeepsFile();
    void mixes_data();
    void mixes();
    void mixJobs_data();
    void mixJobs();

private:
    QString audio(const QString& name);
    // Answers every wait for an outcome with `message` until the separation returns.
    void answerWith(const QJsonObject& message);
    QJsonObject outcome(int status, int versions);

    FakeService m_service;
    QTemporaryDir m_dir;
    QTimer m_answer;
    // Goes into the bytes of each input file, so that no two calls of audio() give files with the
    // same MD5. Otherwise a file could count as already held by the service, and the upload that
    // stopWhileWaiting() watches for would not take place.
    int m_audioCount = 0;
};

// The order matters: the service is started and put into use before the socket opens, so that the
// socket connects to it.
void TestSpleeterHelper::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GS* settings = GS::instance();
    settings->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    settings->webSocketClient()->open();
    // Outcomes travel over this socket, so no test may push before the service has counted the
    // connection.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
    // Three versions are served, so outcome() can name at most three that download. The bodies
    // differ by index, which lets a test tell from the content which file it got.
    for (int i = 0; i < 3; ++i) {
        m_service.addFile(QStringLiteral("/sep/music%1.flac").arg(i), "music " + QByteArray::number(i));
        m_service.addFile(QStringLiteral("/sep/voice%1.flac").arg(i), "voice " + QByteArray::number(i));
    }
    m_answer.setInterval(300);
}

// Qt Test calls this before every test function and every data row. Some handlers of m_answer
// capture locals of a test by reference, and a tick after that test has returned would touch dead
// variables. Disconnecting also keeps an old outcome from being pushed next to the new one.
void TestSpleeterHelper::init()
{
    m_answer.stop();
    m_answer.disconnect();
    m_service.clearReplies();
    m_service.clearRequests();
    GS::instance()->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        GS::instance()->setValue(key, QString());
}

QString TestSpleeterHelper::audio(const QString& name)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("sound " + QByteArray::number(++m_audioCount)) < 0)
        return {};
    return path;
}

// Builds the message that the service pushes about a separation. In these tests status 1 is
// success, 2 is still working, and 0 and 3 are failures. `versions` is the number of accompaniment
// and vocal pairs, numbered from 0.
QJsonObject TestSpleeterHelper::outcome(int status, int versions)
{
    QJsonArray audio;
    for (int i = 0; i < versions; ++i)
        audio.append(QJsonObject{{"accompaniment", m_service.fileUrl() + QStringLiteral("/sep/music%1.flac").arg(i)},
                                 {"vocals", m_service.fileUrl() + QStringLiteral("/sep/voice%1.flac").arg(i)}});
    return {{"type", 17}, {"message", QJsonObject{{"status", status}, {"audio", audio}}}};
}

// The push is repeated because the moment at which the helper begins to wait is not known here: it
// may have to upload first. The message is captured by value, since the handler lives on after
// this call returns.
void TestSpleeterHelper::answerWith(const QJsonObject& message)
{
    connect(&m_answer, &QTimer::timeout, this, [this, message] { m_service.push(message); });
    m_answer.start();
}

static QString md5Of(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}

void TestSpleeterHelper::separationDownloadsEveryWantedFile_data()
{
    QTest::addColumn<bool>("accompaniment");
    QTest::addColumn<int>("vocalMode");
    QTest::addColumn<QStringList>("music");
    QTest::addColumn<QStringList>("voices");
    QTest::newRow("both kinds, every vocal") << true << 2 << QStringList{"song_music0.flac", "song_music1.flac"}
                                            << QStringList{"song_voice0.flac", "song_voice1.flac"};
    QTest::newRow("first vocal only") << false << 1 << QStringList() << QStringList{"song_voice0.flac"};
    QTest::newRow("accompaniment only") << true << 0 << QStringList{"song_music0.flac", "song_music1.flac"}
                                        << QStringList();
}

void TestSpleeterHelper::separationDownloadsEveryWantedFile()
{
    QFETCH(bool, accompaniment);
    QFETCH(int, vocalMode);
    QFETCH(QStringList, music);
    QFETCH(QStringList, voices);
    QTemporaryDir out;
    const QString input = audio(QStringLiteral("song.flac"));
    bool stop = false;
    SpleeterHelper helper(&stop, QSharedPointer<MediaTaskTerminater>(new MediaTaskTerminater));
    answerWith(outcome(1, 2));
    QString error;
    const SpleeterHelper::SeparationResult result =
        helper.separate(input, md5Of(input), out.filePath("song_music.flac"), out.filePath("song_voice.flac"),
                        accompaniment, vocalMode, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto named = [&](const QStringList& names) {
        QStringList paths;
        for (const QString& name : names)
            paths << QDir::toNativeSeparators(out.filePath(name));
        return paths;
    };
    QCOMPARE(result.first, named(music));
    QCOMPARE(result.second, named(voices));
    if (!voices.isEmpty()) {
        QFile first(result.second.first());
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("voice 0"));
    }
    QVERIFY(!m_service.uploads().isEmpty());
}

// A file that already bears a target name is not downloaded over, yet it is listed in the result.
// The next version is still fetched: two paths come back, the first with the old content and the
// second with "music 1".
void TestSpleeterHelper::existingFileIsKept()
{
    QTemporaryDir out;
    QFile kept(out.filePath("clip_music0.flac"));
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    kept.close();
    const QString input = audio(QStringLiteral("clip.flac"));
    bool stop = false;
    SpleeterHelper helper(&stop, QSharedPointer<MediaTaskTerminater>(new MediaTaskTerminater));
    answerWith(outcome(1, 2));
    QString error;
    const auto result = helper.separate(input, md5Of(input), out.filePath("clip_music.flac"), QString(), true, 0, error);
    QCOMPARE(result.first.size(), 2);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
    QFile next(result.first.at(1));
    QVERIFY(next.open(QIODevice::ReadOnly));
    QCOMPARE(next.readAll(), QByteArray("music 1"));
}

// The first two rows carry two complete versions, so the status alone has to decide. The last
// reports success but holds no version, which counts as a failure too, with the same text even
// though only vocals were asked for.
void TestSpleeterHelper::failedOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("versions");
    QTest::addColumn<bool>("accompaniment");
    QTest::newRow("status 3") << 3 << 2 << true;
    QTest::newRow("status 0") << 0 << 2 << true;
    QTest::newRow("no accompaniment, vocals wanted") << 1 << 0 << false;
}

void TestSpleeterHelper::failedOutcomes()
{
    QFETCH(int, status);
    QFETCH(int, versions);
    QFETCH(bool, accompaniment);
    const QString input = audio(QStringLiteral("failing.flac"));
    bool stop = false;
    SpleeterHelper helper(&stop, QSharedPointer<MediaTaskTerminater>(new MediaTaskTerminater));
    // "Still working" first: it keeps the wait going.
    int pushes = 0;
    connect(&m_answer, &QTimer::timeout, this, [&] {
        // Pushes 1 and 2 say status 2; from the third on the row's own outcome is sent.
        m_service.push(++pushes < 3 ? outcome(2, 0) : outcome(status, versions));
    });
    m_answer.start();
    QString error;
    const auto result = helper.separate(input, md5Of(input), m_dir.filePath("a.flac"), m_dir.filePath("v.flac"),
                                        accompaniment, 2, error);
    QVERIFY(pushes >= 3);
    QCOMPARE(error, QStringLiteral("Server failed to detach accompaniment"));
    QVERIFY(result.first.isEmpty() && result.second.isEmpty());
}

// The same file, with the same MD5, is separated twice. The first run has to add an upload and the
// second must not; the one comparison at the end covers both.
void TestSpleeterHelper::heldFileIsNotUploadedAgain()
{
    const QString input = audio(QStringLiteral("twice.flac"));
    QTemporaryDir out;
    for (int run = 0; run < 2; ++run) {
        const int uploadsBefore = m_service.uploads().size();
        bool stop = false;
        SpleeterHelper helper(&stop, QSharedPointer<MediaTaskTerminater>(new MediaTaskTerminater));
        answerWith(outcome(1, 1));
        QString error;
        // Each run has its own output name, since the second would otherwise meet an existing
        // file.
        helper.separate(input, md5Of(input), out.filePath(QStringLiteral("r%1.flac").arg(run)), QString(), true, 0,
                        error);
        // init() does not run between the rounds, so the handler is taken off here; otherwise the
        // second round would push twice per tick.
        m_answer.stop();
        m_answer.disconnect();
        QCOMPARE(m_service.uploads().size() == uploadsBefore, run == 1);
    }
}

// A stop is no failure: both lists are empty and so is the error text, unlike in failedOutcomes().
void TestSpleeterHelper::stopWhileWaiting()
{
    const QString input = audio(QStringLiteral("stopped.flac"));
    bool stop = false;
    QSharedPointer<MediaTaskTerminater> terminater(new MediaTaskTerminater);
    SpleeterHelper helper(&stop, terminater);
    // Stopped once the file is up, while the outcome is awaited.
    const int uploadsBefore = m_service.uploads().size();
    connect(&m_answer, &QTimer::timeout, this, [&] {
        if (m_service.uploads().size() == uploadsBefore)
            return;
        // The flag is set before the signal, so that whatever terminate() wakes already finds it
        // set.
        stop = true;
        emit terminater->terminate();
    });
    m_answer.start();
    QString error;
    const auto result =
        helper.separate(input, md5Of(input), m_dir.filePath("s.flac"), m_dir.filePath("sv.flac"), true, 2, error);
    QVERIFY(result.first.isEmpty() && result.second.isEmpty());
    QVERIFY(error.isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir.filePath("s0.flac")));
}

// A push that names another file's MD5 is not this separation's outcome.
void TestSpleeterHelper::outcomeForAnotherFileIgnored()
{
    QTemporaryDir out;
    const QString input = audio(QStringLiteral("mine.flac"));
    bool stop = false;
    SpleeterHelper helper(&stop, QSharedPointer<MediaTaskTerminater>(new MediaTaskTerminater));
    int pushes = 0;
    connect(&m_answer, &QTimer::timeout, this, [&] {
        // Pushes 1 and 2 report a failure under a foreign MD5 and would end the wait with an error
        // if they were taken. From the third on the status is 1 and the MD5 is this file's. The
        // other tests push outcomes without an MD5, and those are accepted.
        QJsonObject event = outcome(++pushes < 3 ? 3 : 1, 1);
        QJsonObject message = event.value("message").toObject();
        message.insert("md5", pushes < 3 ? QStringLiteral("0123456789abcdef0123456789abcdef") : md5Of(input));
        event.insert("message", message);
        m_service.push(event);
    });
    m_answer.start();
    QString error;
    const auto result = helper.separate(input, md5Of(input), out.filePath("mine_music.flac"), QString(), true, 0, error);
    QVERIFY(pushes >= 3);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(result.first, QStringList{QDir::toNativeSeparators(out.filePath("mine_music0.flac"))});
}

// Besides the plain case, the rows cover a range with nothing to keep before it, after it, or on
// either side.
void TestSpleeterHelper::replaceRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("middle") << 1000 << 2000;
    QTest::newRow("from the start") << 0 << 1500;
    QTest::newRow("to the end") << 2000 << 3000;
    QTest::newRow("whole file") << 0 << 3000;
}

// The music keeps its own sound outside the range and takes the other file's inside it.
void TestSpleeterHelper::replaceRange()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QTemporaryDir dir;
    const QString music = dir.filePath("music's.wav");
    const QString source = dir.filePath("input.wav");
    QVERIFY(makeLavfiMedia(music, {"-f", "lavfi", "-i", "sine=f=440:r=16000:d=3", "-c:a", "pcm_s16le"}));
    QVERIFY(makeLavfiMedia(source, {"-f", "lavfi", "-i", "sine=f=1250:r=16000:d=3", "-c:a", "pcm_s16le"}));
    const std::vector<double> before = samplesOf(music);
    const std::vector<double> other = samplesOf(source);
    QCOMPARE(SpleeterHelper::replaceAudioRange(start, end, 3000, music, source), music);
    const std::vector<double> after = samplesOf(music);
    QVERIFY(qAbs(int(after.size()) - int(before.size())) <= 400);
    // At 16000 samples per second a millisecond is 16 samples, so 1000 to 2000 ms is samples 16000
    // to 32000. With the seam of 320 samples, or 20 ms, left out on both sides, the middle row
    // compares 0 to 15680, 16320 to 31680, and 32320 to the end.
    const size_t from = size_t(start) * 16;
    const size_t to = size_t(end) * 16;
    // A few milliseconds at each seam belong to neither file exactly.
    const size_t seam = 320;
    // size_t has no negative values: with a start of 0, from - seam would wrap to a huge number.
    // There is nothing before the range to compare then.
    if (from > seam)
        QVERIFY(rms(after, before, 0, from - seam) < 0.01);
    // Both files are read at the same indexes, so the piece has to come from the same time in the
    // source, not from its beginning.
    QVERIFY(rms(after, other, from + seam, qMin(to, after.size()) - seam) < 0.01);
    if (to + seam < after.size())
        QVERIFY(rms(after, before, to + seam, qMin(after.size(), before.size())) < 0.01);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QCOMPARE(left, (QStringList{"input.wav", "music's.wav"}));
}

// The pieces and their list are scratch of the temporary folder: a list of the user's beside
// the file stays as it was, and nothing else appears there.
void TestSpleeterHelper::replaceLeavesFolderAlone()
{
    QTemporaryDir dir;
    // Apostrophe, brackets, blank and percent sign can each have a meaning of their own in
    // quoting, wildcards or numbered file names.
    const QString folder = dir.filePath("it's [mine] 100%");
    QVERIFY(QDir().mkpath(folder));
    const QString music = folder + "/music.flac";
    const QString source = folder + "/input.wav";
    QVERIFY(makeLavfiMedia(music, {"-f", "lavfi", "-i", "sine=f=440:r=16000:d=3"}));
    QVERIFY(makeLavfiMedia(source, {"-f", "lavfi", "-i", "sine=f=1250:r=16000:d=3"}));
    const QByteArray users = "file 'my own list'\n";
    QFile list(folder + "/concat.txt");
    QVERIFY(list.open(QIODevice::WriteOnly) && list.write(users) == users.size());
    list.close();
    QCOMPARE(SpleeterHelper::replaceAudioRange(1000, 2000, 3000, music, source), music);
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(), users);
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"concat.txt", "input.wav", "music.flac"}));
    const int length = MediaTool::mediaDuration(music);
    QVERIFY2(qAbs(length - 3000) < 30, qPrintable(QString::number(length)));
}

// An empty string tells the caller of the failure, and the music has to be byte for byte what it
// was. The original may therefore be replaced only once the new sound is complete.
void TestSpleeterHelper::failedReplaceKeepsFile()
{
    QTemporaryDir dir;
    const QString music = dir.filePath("music.wav");
    const QString broken = dir.filePath("broken.wav");
    QVERIFY(makeLavfiMedia(music, {"-f", "lavfi", "-i", "sine=f=440:r=16000:d=3"}));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not audio") > 0);
    file.close();
    QFile before(music);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    // Closed so that no open handle stands in the way of a replacement on Windows, and so that the
    // later open reads from the beginning again.
    before.close();
    QCOMPARE(SpleeterHelper::replaceAudioRange(1000, 2000, 3000, music, broken), QString());
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"broken.wav", "music.wav"}));
}

// `streams` names the kinds of stream expected in the output, in any order; an empty one means
// that the mix has to be refused. That is the case for a subtitle without a video to draw it into,
// and for a subtitle file of an unsupported kind.
void TestSpleeterHelper::mixes_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("streams");
    QTest::newRow("both tracks, video, SRT") << true << true << "lines.srt" << "video,audio";
    QTest::newRow("both tracks, video") << true << true << "" << "video,audio";
    QTest::newRow("one track, video, ASS") << false << true << "lines.ass" << "audio,video";
    QTest::newRow("both tracks") << true << false << "" << "audio";
    QTest::newRow("one track copied") << false << false << "" << "audio";
    QTest::newRow("subtitle without video") << true << false << "lines.srt" << "";
    QTest::newRow("subtitle of another kind") << true << true << "lines.txt" << "";
}

void TestSpleeterHelper::mixes()
{
    QFETCH(bool, second);
    QFETCH(bool, video);
    QFETCH(QString, subtitle);
    QFETCH(QString, streams);
    QTemporaryDir dir;
    const QString voice = dir.filePath("voice.wav");
    const QString music = dir.filePath("music.wav");
    const QString picture = dir.filePath("picture's.mp4");
    QVERIFY(makeLavfiMedia(voice, {"-f", "lavfi", "-i", "sine=f=440:r=16000:d=2"}));
    QVERIFY(makeLavfiMedia(music, {"-f", "lavfi", "-i", "sine=f=660:r=16000:d=2"}));
    QVERIFY(makeLavfiMedia(picture, {"-f", "lavfi", "-i", "testsrc2=s=160x90:d=2", "-c:v", "mpeg4"}));
    QString subtitlePath;
    if (!subtitle.isEmpty()) {
        subtitlePath = dir.filePath(subtitle);
        QFile file(subtitlePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // lines.txt gets SRT text too, so its refusal rests on the name and not on the content.
        file.write(subtitle.endsWith("ass")
                       ? "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontsize\nStyle: Default,20\n\n"
                         "[Events]\nFormat: Layer, Start, End, Style, Text\nDialogue: 0,0:00:00.00,0:00:01.00,Default,Hi\n"
                       : "1\n00:00:00,000 --> 00:00:01,000\nHi\n");
    }
    const QString output = dir.filePath(video ? "out.mp4" : "out.wav");
    int reports = 0;
    const QString made = SpleeterHelper::mixOutput(output, voice, second ? music : QString(), video ? picture : QString(),
                                                   subtitlePath, QString(), [&](int code, const QString&) {
                                                       reports += code == 0 ? 1 : 0;
                                                   });
    if (streams.isEmpty()) {
        QVERIFY(made.isEmpty());
        return;
    }
    QCOMPARE(made, output);
    QProcess probe;
    // Prints one stream kind per line. The order follows the mapping of the job, hence both lists
    // are sorted before they are compared.
    probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", output});
    QVERIFY(probe.waitForFinished(30000));
    QStringList kinds = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList expected = streams.split(',');
    kinds.sort();
    expected.sort();
    QCOMPARE(kinds, expected);
}

// The expected jobs are the arguments joined with |, each path replaced by a short upper-case
// name. The video comes after the audio inputs, so its index follows their number: 2:v after two,
// 1:v after one. With audio alone the filter has no labels and no -map, as ffmpeg then puts its
// single output into the file by itself. An empty job stands for an empty argument list, both for
// a plain copy and for a refused mix.
void TestSpleeterHelper::mixJobs_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("job");
    // With normalize=0 and weights of 1 the tracks are added as they are: 0.25 and 0.5 give 0.75.
    // By default the filter would scale them down.
    const QString amix = "amix=inputs=2:duration=longest:dropout_transition=0:weights='1 1':normalize=0";
    QTest::newRow("both, video, subtitle")
        << QStringList{"a1", "a2", "v", "s.ass"}
        << "-i|A1|-i|A2|-i|V|-filter_complex|[0][1]" + amix + "[mixout];[2:v]subtitles='S.ASS'[v]|-map|[mixout]|-map|[v]|-y|O";
    QTest::newRow("both, video") << QStringList{"a1", "a2", "v"}
                                 << "-i|A1|-i|A2|-i|V|-filter_complex|[0][1]" + amix + "[mixout]|-map|[mixout]|-map|2:v|-y|O";
    QTest::newRow("one, video, subtitle") << QStringList{"a2", "v", "s.ass"}
                                          << "-i|A2|-i|V|-filter_complex|[1:v]subtitles='S.ASS'[v]|-map|0|-map|[v]|-y|O";
    QTest::newRow("one, video") << QStringList{"a1", "v"} << "-i|A1|-i|V|-map|0|-map|1:v|-y|O";
    QTest::newRow("both") << QStringList{"a1", "a2"} << "-i|A1|-i|A2|-filter_complex|" + amix + "|-y|O";
    QTest::newRow("one: a copy, no job") << QStringList{"a1"} << "";
    QTest::newRow("subtitle without video") << QStringList{"a1", "a2", "s.ass"} << "";
    QTest::newRow("no audio") << QStringList{"v", "s.ass"} << "";
}

void TestSpleeterHelper::mixJobs()
{
    QFETCH(QStringList, present);
    QFETCH(QString, job);
    QTemporaryDir dir;
    QMap<QString, QString> paths;
    // All four paths are filled, but only the files named in `present` exist, so an input has to
    // be judged by its file and not by whether a path was given.
    for (const QString& name : {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("v"), QStringLiteral("s.ass")}) {
        paths[name] = dir.filePath(name);
        if (present.contains(name)) {
            QFile file(paths[name]);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        }
    }
    QString written =
        SpleeterHelper::mixArguments(dir.filePath("o"), paths["a1"], paths["a2"], paths["v"], paths["s.ass"], "")
            .join('|');
    // Longest names first, so that no path is cut into by a shorter one.
    for (const QString& name : {QStringLiteral("s.ass"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("v")})
        written.replace(paths[name], name.toUpper());
    written.replace(dir.filePath("o"), "O");
    QCOMPARE(written, job);
}

QTEST_GUILESS_MAIN(TestSpleeterHelper)
#include "tst_spleeterhelper.moc"
