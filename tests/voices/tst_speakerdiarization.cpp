// The speaker diarization run of the character table against the stand-in service: the files
// that reach the upload host, the request, the pushed result and what the run does with it.

#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/voicesamplelistwidget.h"
#include "core/common_paths.h"
#include "document/subctx_time.h"
#include "media/mediatool.h"
#include "net/websocketclient.h"
#include "table/subtitletablemodel.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/standinsession.h"
#include "widgets/common_boxes.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using Dialog = GenerateDubVoiceActorDialog;
using GS = GlobalSettings;

namespace {
// Times are in milliseconds: 62345 is written to the items file as 00:01:02,345. Without a
// character the line counts as unassigned, so a run may give it one.
SubCtx::SubtitleDialog line(int start, int end, const QString& character = QString())
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.character = character;
    return dialog;
}

// One entry of a pushed result. `index` counts from 1 through the lines in start order, not
// through table rows, and `assigned` 0 marks an item whose avatar must not be put on its line.
QJsonObject result(int index, const QString& avatar, int assigned = 1)
{
    return {{"index", index}, {"avatar", avatar}, {"result", assigned}};
}

// Lower-case hex, so it can be compared directly with the `md5` field that the service notes for
// each upload.
QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
} // namespace

// The cases share one service, one video and one web socket. `init` clears the replies and the
// request log but not what the upload host already holds, so a case that needs a fresh upload has
// to use line times that no earlier case used.
class TestSpeakerDiarization : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void plainRunAddsSpeakers();
    void secondRunSkipsUploads();
    void badResults_data();
    void badResults();
    void refusedRequest_data();
    void refusedRequest();
    void stopDuringWait_data();
    void stopDuringWait();
    void otherRunsPushIsIgnored();
    void lineDeletedDuringWait();
    void sampleRun();
    void closeDuringRun();

private:
    // Must run before a case touches `m_dialog` or `m_model`, since `cleanup` leaves both null.
    void load(const QList<SubCtx::SubtitleDialog>& lines, const SubCtx::SubtitleVoiceCharacters& characters);
    // Pushes `message` as a type-22 event every 200 ms while the run waits.
    void answerWith(const QJsonObject& message);
    QJsonObject pushed(const QJsonArray& results, int code = 1) const;
    QStringList uploadedMd5s();

    FakeService m_service;
    QTemporaryDir m_dir;
    // The dialog is given a pointer to this string, so the string has to outlive it; `cleanup`
    // deletes the dialog after each case.
    QString m_project;
    QString m_video;
    std::unique_ptr<SubtitleTableModel> m_model;
    // A QPointer because `closeDuringRun` lets the dialog delete itself. The pointer is null by
    // then, and the `delete` in `cleanup` does nothing.
    QPointer<Dialog> m_dialog;
    // Texts of the message boxes since `init`, in the order shown. An empty list is how a case
    // proves that a run ended without a complaint.
    QStringList m_boxes;
    // Plays the service's side while `on_startButton_clicked` is still on the stack. Each case
    // connects its own slot, and the timer fires because the run keeps events going while it
    // waits.
    QTimer m_answer;
};

void TestSpeakerDiarization::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GS* settings = GS::instance();
    settings->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    settings->webSocketClient()->open();
    // The result of a run comes as a push, so the socket has to be connected before the first
    // case; a push with no socket open would reach nobody.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
    // Answers each box with its last button and notes the text, so that no box blocks the
    // unattended run.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return int(request.buttons.size()) - 1;
    });
    m_project = m_dir.filePath("show.zvuml");
    m_video = m_dir.filePath("talk.mp4");
    // Four seconds of picture and tone. The sample case cuts its slices out of this audio, so its
    // slots and lines have to stay below 4000 ms.
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=10:duration=4",
                                     "-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-shortest",
                                     "-c:v", "libx264", "-c:a", "aac"}));
    m_answer.setInterval(200);
}

void TestSpeakerDiarization::init()
{
    // The slots of the case before captured its message or even its local variables. Unless they
    // are disconnected here, they would fire next to the new case's slot and answer its run as
    // well.
    m_answer.stop();
    m_answer.disconnect();
    m_boxes.clear();
    m_service.clearReplies();
    m_service.clearRequests();
    // Only the first discovery address leads to the service and the other three are emptied, so an
    // upload has no other host to turn to. Set anew for each case.
    GS::instance()->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        GS::instance()->setValue(key, QString());
}

// The order matters: first the timer, whose slots use the dialog, then the dialog, which works on
// the raw model pointer, and the model last.
void TestSpeakerDiarization::cleanup()
{
    m_answer.stop();
    delete m_dialog;
    m_model.reset();
}

// Builds the model from the lines and characters and opens a dialog on it. The model is filled
// before the dialog sees it, and the dialog is shown because `closeDuringRun` tests for a visible
// window.
void TestSpeakerDiarization::load(const QList<SubCtx::SubtitleDialog>& lines,
                                  const SubCtx::SubtitleVoiceCharacters& characters)
{
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    document.characters = characters;
    document.videoPath = m_video;
    m_model->load(document);
    m_dialog = new Dialog(&m_project, nullptr, 0);
    m_dialog->setServerWaitLimit(5000);
    m_dialog->setModel(m_model.get());
    m_dialog->loadVoiceCharacters(-1);
    m_dialog->show();
}

// The outer `type` marks the kind of event and the run's own data lies one level deeper in
// `message`. Code 1 is the success the cases rely on; 7 serves as a failure.
QJsonObject TestSpeakerDiarization::pushed(const QJsonArray& results, int code) const
{
    return {{"type", 22}, {"message", QJsonObject{{"code", code}, {"results", results}}}};
}

// Nothing is pushed until the request is logged, as the run could not be waiting for it yet. The
// log lasts for the whole case, so a second run in the same case meets pushes from its start.
void TestSpeakerDiarization::answerWith(const QJsonObject& message)
{
    connect(&m_answer, &QTimer::timeout, this, [this, message] {
        if (!m_service.requestsTo("/pc/doSpeakerDiarization").isEmpty())
            m_service.push(message);
    });
    m_answer.start();
}

// One entry per upload, audio and items alike, so the cases look for a hash with `contains` and
// not at a fixed place.
QStringList TestSpeakerDiarization::uploadedMd5s()
{
    QStringList md5s;
    for (const QJsonValue& upload : m_service.uploads())
        md5s << upload.toObject().value("md5").toString();
    return md5s;
}

void TestSpeakerDiarization::plainRunAddsSpeakers()
{
    SubCtx::VoiceCharacter ann;
    ann.name = "Ann";
    ann.actor.voiceActor = "Alice";
    // Loaded out of order on purpose: by start time item 1 is Ann's line at 0, item 2 the line at
    // 3000 and item 3 the one at 62345. Matching results to rows would put spk-1 on the line at
    // 3000.
    load({line(3000, 3500), line(0, 500, "Ann"), line(62345, 63000)}, {{"Ann", ann}});
    QSignalSpy applied(m_dialog.data(), &Dialog::modifySubDataVoiceCharacters);
    QSignalSpy notes(m_dialog.data(), &Dialog::notify);
    answerWith(pushed({result(1, "spk-1"), result(2, "spk-2"), result(3, "spk-1", 0)}));
    // Returns only when the run is over; the timer's pushes are delivered inside this call. That
    // is why the state can be checked right after it.
    m_dialog->on_startButton_clicked();
    QVERIFY(!m_dialog->isRunning());
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(applied.size(), 1);
    const auto vcs = applied.first().at(0).value<SubCtx::SubtitleVoiceCharacters>();
    // spk-1 joins the characters although no line takes it: item 1 keeps Ann and item 3 has
    // `result` 0. Ann's own entry, voice actor included, has to survive the merge.
    QCOMPARE(vcs.keys(), (QStringList{"Ann", "spk-1", "spk-2"}));
    QCOMPARE(vcs.value("Ann").actor.voiceActor, QStringLiteral("Alice"));
    // The line of item 1 had a character and keeps it; item 3 was not assigned.
    const auto lines = applied.first().at(1).value<QList<SubCtx::SubtitleDialog>>();
    // The second argument carries the changed lines only, here one of three.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().start, 3000);
    QCOMPARE(lines.first().character, QStringLiteral("spk-2"));
    QCOMPARE(m_dialog->table()->rowCount(), 3);
    QCOMPARE(m_dialog->findChild<QLabel*>("notifyLabel")->text(), QStringLiteral("Identification completed"));
    QCOMPARE(notes.size(), 3);

    // The items file as uploaded: BOM, compact JSON, indexes in start order.
    const QByteArray items =
        "\xEF\xBB\xBF{\"subtitle_items\":[{\"end_time\":\"00:00:00,500\",\"index\":1,\"start_time\":\"00:00:00,000\"},"
        "{\"end_time\":\"00:00:03,500\",\"index\":2,\"start_time\":\"00:00:03,000\"},"
        "{\"end_time\":\"00:01:03,000\",\"index\":3,\"start_time\":\"00:01:02,345\"}]}";
    // A hash leaves no tolerance: a missing BOM, a blank after a colon or another key order would
    // give different bytes and fail here.
    QVERIFY(uploadedMd5s().contains(md5(items)));
    const QJsonArray request = m_service.requestsTo("/pc/doSpeakerDiarization");
    QCOMPARE(request.size(), 1);
    const QJsonObject body = request.first().toObject().value("json").toObject();
    QCOMPARE(body.value("sub_md5").toString(), md5(items));
    QCOMPARE(body.value("score").toInt(), 31);
    // The temporary files of the run are gone.
    QCOMPARE(QDir(Common::tempPath()).entryList({"temp_genActor_*"}, QDir::Files), QStringList());
}

// Both runs send the same document, so its audio and items have the same hashes. The second run
// finds them held and goes straight to the request.
void TestSpeakerDiarization::secondRunSkipsUploads()
{
    load({line(0, 500)}, {});
    answerWith(pushed({result(1, "spk-1")}));
    m_dialog->on_startButton_clicked();
    const int uploads = m_service.requestsTo("/speaker_diarization/upload", "upload").size();
    // The audio is held already from the run before; the items of this document are new.
    QVERIFY(uploads >= 1);
    // The log is not cleared between the runs, so the counts add up: an unchanged upload count
    // means nothing new was sent, while two requests mean one for each run.
    m_dialog->on_startButton_clicked();
    QCOMPARE(m_service.requestsTo("/speaker_diarization/upload", "upload").size(), uploads);
    QCOMPARE(m_service.requestsTo("/pc/doSpeakerDiarization").size(), 2);
}

// Each row is answered to a document of three lines. `applied` is the number of times the dialog
// hands on changes: 0 for a result refused as a whole, 1 for one that is used in part.
void TestSpeakerDiarization::badResults_data()
{
    QTest::addColumn<QJsonObject>("message");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("applied");
    const QStringList error{"Speaker diarization check error!"};
    // The single entry is valid in itself, yet one result for three items makes the run refuse
    // everything instead of applying what came.
    QTest::newRow("fewer results") << pushed({result(1, "a")}) << error << 0;
    QTest::newRow("failure pushed") << pushed({}, 7) << error << 0;
    // Three entries for three lines pass the count check. The one without an index and the one
    // with index 9 are then passed over, so only "c" gets into the characters.
    QTest::newRow("no index, index out of range, repeated")
        << pushed({QJsonObject{{"avatar", "a"}, {"result", 1}}, result(9, "b"), result(1, "c")})
        << QStringList() << 1;
}

void TestSpeakerDiarization::badResults()
{
    QFETCH(QJsonObject, message);
    QFETCH(QStringList, boxes);
    QFETCH(int, applied);
    load({line(0, 500), line(1000, 1500), line(2000, 2500)}, {});
    QSignalSpy modified(m_dialog.data(), &Dialog::modifySubDataVoiceCharacters);
    answerWith(message);
    m_dialog->on_startButton_clicked();
    QCOMPARE(m_boxes, boxes);
    QCOMPARE(modified.size(), applied);
    // The refused rows recorded no signal, and `first()` on an empty spy is not allowed.
    if (applied) {
        const auto vcs = modified.first().at(0).value<SubCtx::SubtitleVoiceCharacters>();
        QCOMPARE(vcs.keys(), QStringList{"c"});
    }
}

void TestSpeakerDiarization::refusedRequest_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QStringList>("boxes");
    // Two boxes in this order: the service's own reason first, then the dialog's note on which
    // call failed.
    QTest::newRow("refused") << QJsonObject{{"code", 403}, {"desc", "no minutes left"}}
                             << QStringList{"no minutes left", "Call doSpeakerDiarization fail!"};
    // The audio is held from the runs before, the subtitle items are new.
    QTest::newRow("upload host refuses the items")
        << QJsonObject() << QStringList{"Upload subtitle fail!"};
}

// An empty rule stands for a failing upload host, any other is the reply to the request itself.
// The line ends at 900 in the row with two boxes and at 800 in the row with one, so the items file
// differs between them.
void TestSpeakerDiarization::refusedRequest()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QStringList, boxes);
    if (rule.isEmpty())
        m_service.setReply("/speaker_diarization/upload", QJsonObject{{"http_status", 500}, {"raw_body", "no"}},
                           "upload");
    else
        m_service.setReply("/pc/doSpeakerDiarization", rule);
    // Another audio each row, so the upload host holds nothing yet.
    load({line(0, boxes.size() * 100 + 700)}, {});
    m_dialog->on_startButton_clicked();
    QCOMPARE(m_boxes, boxes);
    // After a failure the button must be usable again, or the user could not retry.
    QVERIFY(m_dialog->findChild<QPushButton*>("startButton")->isEnabled());
}

void TestSpeakerDiarization::stopDuringWait_data()
{
    QTest::addColumn<QString>("waitedFor");
    QTest::newRow("the result") << "/pc/doSpeakerDiarization";
    QTest::newRow("an upload") << "/speaker_diarization/upload";
}

// Whatever the run waits for, the Stop ends it at once and the progress line says so, here and
// in the window that shows the run's notes.
void TestSpeakerDiarization::stopDuringWait()
{
    QFETCH(QString, waitedFor);
    // The path alone decides the row: it picks the log to watch, the reply that hangs and the
    // count of requests expected at the end.
    const bool upload = waitedFor.contains("upload");
    if (upload)
        m_service.setReply(waitedFor, QJsonObject{{"hang_ms", 8000}}, "upload");
    // Another audio than the other rows', so the upload host holds nothing yet.
    load({line(0, upload ? 1900 : 500)}, {});
    QSignalSpy modified(m_dialog.data(), &Dialog::modifySubDataVoiceCharacters);
    QSignalSpy notes(m_dialog.data(), &Dialog::notify);
    // Acts only once the awaited request has reached the service, so the Stop hits the run in the
    // middle of that wait. A failing QVERIFY in here leaves just this slot, not the test function.
    connect(&m_answer, &QTimer::timeout, this, [this, waitedFor, upload] {
        if (m_service.requestsTo(waitedFor, upload ? "upload" : "api").isEmpty())
            return;
        // A second press during the run does nothing.
        m_dialog->on_startButton_clicked();
        QVERIFY(m_dialog->isRunning());
        m_dialog->findChild<QPushButton*>("doStopButton")->click();
    });
    m_answer.start();
    QElapsedTimer clock;
    clock.start();
    m_dialog->on_startButton_clicked();
    // The hanging upload would take 8000 ms, so finishing under 4000 shows that the Stop broke off
    // the wait and did not sit it out.
    QVERIFY(clock.elapsed() < 4000);
    QCOMPARE(modified.size(), 0);
    QVERIFY(!m_dialog->isRunning());
    QCOMPARE(m_dialog->findChild<QLabel*>("notifyLabel")->text(), QStringLiteral("Identification terminated"));
    QCOMPARE(notes.last().first().toString(), QStringLiteral("Identification terminated"));
    QCOMPARE(m_boxes, QStringList());
    // Stopped in the upload, the run never gets as far as the request. Stopped while waiting for
    // the result, it has sent exactly one, which also shows that the second press started nothing.
    QCOMPARE(m_service.requestsTo("/pc/doSpeakerDiarization").size(), upload ? 0 : 1);
}

// The foreign push names another audio and carries code 7, which would raise the error box if the
// run took it for its own. The run's own push names no audio and is accepted.
void TestSpeakerDiarization::otherRunsPushIsIgnored()
{
    load({line(0, 500)}, {});
    QSignalSpy modified(m_dialog.data(), &Dialog::modifySubDataVoiceCharacters);
    QJsonObject other = pushed({});
    // QJsonObject hands out copies, so the inner message is taken out, changed and put back.
    QJsonObject message = other.value("message").toObject();
    message.insert("audioMd5", "0123456789abcdef0123456789abcdef");
    message.insert("code", 7);
    other.insert("message", message);
    int pushes = 0;
    // Captures `pushes` and `other` by reference. `cleanup` stops the timer before events run
    // again, so the slot does not fire once they are gone.
    connect(&m_answer, &QTimer::timeout, this, [&] {
        if (m_service.requestsTo("/pc/doSpeakerDiarization").isEmpty())
            return;
        // Pushes 1 and 2 are foreign and from the third on they are the run's own, so the run can
        // end only after it has passed over two.
        m_service.push(++pushes < 3 ? other : pushed({result(1, "spk")}));
    });
    m_answer.start();
    m_dialog->on_startButton_clicked();
    QVERIFY(pushes >= 3);
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(modified.size(), 1);
}

// The items were numbered when the request went out. With the line at 1000 removed during the
// wait, index 3 still has to find the line at 2000, and index 2 must reach none.
void TestSpeakerDiarization::lineDeletedDuringWait()
{
    load({line(0, 500), line(1000, 1500), line(2000, 2500)}, {});
    QSignalSpy modified(m_dialog.data(), &Dialog::modifySubDataVoiceCharacters);
    connect(&m_answer, &QTimer::timeout, this, [this] {
        if (m_service.requestsTo("/pc/doSpeakerDiarization").isEmpty())
            return;
        // The timer may tick again before the run ends; without this check a later tick would
        // remove another line.
        if (m_model->rowCount() == 3)
            m_model->removeRows(1, 1);
        m_service.push(pushed({result(1, "a"), result(2, "b"), result(3, "c")}));
    });
    m_answer.start();
    m_dialog->on_startButton_clicked();
    QCOMPARE(modified.size(), 1);
    QList<int> starts;
    for (const SubCtx::SubtitleDialog& changed : modified.first().at(1).value<QList<SubCtx::SubtitleDialog>>())
        starts << changed.start;
    QCOMPARE(starts, (QList<int>{0, 2000}));
}

void TestSpeakerDiarization::sampleRun()
{
    // Whatever an earlier run left is removed, so that finding the file afterwards proves this run
    // extracted the audio.
    QFile::remove(m_dir.filePath("talk.flac"));
    const QString videoMd5 = Common::fileMd5(m_video);
    // A slot refers to its video by hash, so the hash is taken from the real file; the range is in
    // milliseconds.
    const auto sample = [&videoMd5](int from, int to) {
        SubCtx::VoiceTrackUploadContent slot;
        slot.videoMd5 = videoMd5;
        slot.from = from;
        slot.to = to;
        return slot;
    };
    SubCtx::VoiceCharacter ann;
    ann.name = "Ann";
    ann.track.voiceId = "voice-ann";
    ann.track.cloneUpdateMd5 = "update-ann";
    ann.track.samples = {sample(0, 1000)};
    SubCtx::VoiceCharacter bob;
    bob.name = "Bob";
    bob.track.samples = {sample(2000, 3000)};
    // Ann's slot covers exactly the line at 0 and Bob's the one at 2000, which lets the run tie
    // those lines to their characters without the service.
    load({line(0, 1000, "Cid"), line(1000, 2000), line(2000, 3000), line(3000, 3900)},
         {{"Ann", ann}, {"Bob", bob}});
    QSignalSpy project(m_dialog.data(), &Dialog::modifyProjectData);
    // Each answer tests a rule: items 1 and 3 contradict the slots and lose, item 2 is taken over,
    // and item 4 names someone outside the character table and changes nothing.
    answerWith(pushed({result(1, "Bob"), result(2, "Ann"), result(3, "Ann"), result(4, "Nobody")}));
    m_dialog->on_startButton_clicked();
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(m_dialog->sampleMode(), 1);
    QVERIFY(QFileInfo::exists(m_dir.filePath("talk.flac")));
    QCOMPARE(project.size(), 1);
    QList<QPair<int, QString>> assigned;
    for (const SubCtx::SubtitleDialog& changed : project.first().first().value<QList<SubCtx::SubtitleDialog>>())
        assigned << qMakePair(changed.start, changed.character);
    // Item 2 by the service; the slots' own lines by their characters, whatever they had.
    QCOMPARE(assigned, (QList<QPair<int, QString>>{{1000, "Ann"}, {0, "Ann"}, {2000, "Bob"}}));
    const SubCtx::SubtitleDialog first = project.first().first().value<QList<SubCtx::SubtitleDialog>>().first();
    // An assigned line also takes over its character's cloned voice: the voice id, and the update
    // hash as style code.
    QCOMPARE(first.cloneTrans.voiceId, QStringLiteral("voice-ann"));
    QCOMPARE(first.cloneOrigin.styleCode, QStringLiteral("update-ann"));
    QCOMPARE(first.cloneTrans.status, 1);
    // The samples went to the service and the subtitle items name them.
    QCOMPARE(m_service.requestsTo("/pc/uploadAvatarVoice").size(), 2);
    const VoiceSampleListWidget* slices = m_dialog->sliceListOfRow(0);
    QVERIFY(VoiceSampleListWidget::sliceExists(slices->slotAt(0), m_dialog->slicesFolder()));

    // The items as uploaded name each character's samples where they lie behind the audio.
    const auto lengthOf = [this](int row) {
        const SubCtx::VoiceTrackUploadContent cut = m_dialog->sliceListOfRow(row)->slotAt(0);
        return MediaTool::mediaDuration(VoiceSampleListWidget::slicePath(m_dialog->slicesFolder(), cut.fileMd5));
    };
    const int audio = MediaTool::mediaDuration(m_dir.filePath("talk.flac"));
    // The samples are laid end to end after the audio. With 4000 ms of audio and slices of 1000
    // each, Ann would lie at 4000 to 5000 and Bob at 5000 to 6000.
    const int annEnd = audio + lengthOf(0);
    const int bobEnd = annEnd + lengthOf(1);
    const auto time = [](int ms) { return SubCtx::timeToString(ms, ","); };
    QByteArray items = "\xEF\xBB\xBF{\"samples\":[";
    // %1 is used twice, as Ann's end and as Bob's start, since the two samples touch.
    items += QStringLiteral("{\"avatar\":\"Ann\",\"end_time\":\"%1\",\"start_time\":\"%2\"},"
                            "{\"avatar\":\"Bob\",\"end_time\":\"%3\",\"start_time\":\"%1\"}],")
                 .arg(time(annEnd), time(audio), time(bobEnd))
                 .toUtf8();
    items += "\"subtitle_items\":[";
    QStringList entries;
    // The lines follow each other every 1000 ms; only the last ends early, at 3900.
    for (int i = 0; i < 4; ++i)
        entries << QStringLiteral("{\"end_time\":\"%1\",\"index\":%2,\"start_time\":\"%3\"}")
                       .arg(time(i == 3 ? 3900 : (i + 1) * 1000))
                       .arg(i + 1)
                       .arg(time(i * 1000));
    items += entries.join(',').toUtf8() + "]}";
    QVERIFY(uploadedMd5s().contains(md5(items)));
}

// Closing the window in the middle of a run has to end the run, let the dialog delete itself and
// report the closing once.
void TestSpeakerDiarization::closeDuringRun()
{
    load({line(0, 500)}, {});
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy closed(m_dialog.data(), &Dialog::windowClosed);
    connect(&m_answer, &QTimer::timeout, this, [this] {
        // Ticks go on after the close: the first test covers a dialog already deleted, the second
        // one that is closed but still unwinding its run.
        if (m_dialog && m_dialog->isVisible() && !m_service.requestsTo("/pc/doSpeakerDiarization").isEmpty())
            m_dialog->close();
    });
    m_answer.start();
    QPointer<Dialog> dialog = m_dialog;
    // Started from the event loop, so that this function goes on to the wait below and does not
    // itself sit inside the call of a dialog that is about to be deleted.
    QTimer::singleShot(0, dialog, [dialog] { dialog->on_startButton_clicked(); });
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, 10000);
    // The spy keeps what it recorded after its sender is gone, so the count can still be read
    // here.
    QCOMPARE(closed.size(), 1);
}

QTEST_MAIN(TestSpeakerDiarization)
#include "tst_speakerdiarization.moc"
