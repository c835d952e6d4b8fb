// The audio work of the cloned-voice list against the stand-in service and its real worker: the
// audio source, slices, voice registration, trial syntheses, playback and the recognition run.

#include "../support/cues.h"
#include "../support/fakeservice.h"
#include "../support/lavfimedia.h"
#include "../support/standinsession.h"

#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "media/mediatool.h"
#include "net/websocketclient.h"
#include "project/common_voicecharacters.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using GS = GlobalSettings;
using Slot = SubCtx::VoiceTrackUploadContent;

namespace {

// EmotionColumn is not read below; it keeps TimeSlotColumn at 2. The character cell's item holds
// the voice id, the verified flag and the audition clip as item roles, while the time slot cell
// holds a list widget.
enum { CharacterColumn, EmotionColumn, TimeSlotColumn };

// Times are in milliseconds. Since fileMd5 and url are not set, the slot counts as one that has
// not been cut or uploaded; the tests read fileMd5 back to see that a slice was made.
Slot slot(const QString& videoMd5, int from, int to)
{
    Slot result;
    result.videoMd5 = videoMd5;
    result.from = from;
    result.to = to;
    return result;
}

int languageId(const QString& code)
{
    LanguageInfo info;
    LanguageHelper::instance()->findByCode(code, &info);
    return info.id;
}

} // namespace

// The service, the generated video and the settings are set up once and shared by the tests. The
// model and the dialog belong to one test: build() makes them and cleanup() drops them. What a
// test may leave behind on disk or in the service is cleared by init().
class TestVoiceTrackCloning : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void audioSources_data();
    void audioSources();
    void separateTwice();
    void cloneRegistersOnlyChangedSamples();
    void cloneRefused_data();
    void cloneRefused();
    void cloneReplyAfterRowDeleted();
    void sourceSwitchKeepsOtherVideosSlices();
    void trialLine();
    void trialRefusals_data();
    void trialRefusals();
    void trialResult_data();
    void trialResult();
    void playsSlicesThroughPreview();
    void closingDuringRecognitionStops();

private:
    void build(const QList<Slot>& samples, const QString& voiceId = {},
               const QString& updateMd5 = {});
    QTableWidget* table() const { return m_list->findChild<QTableWidget*>("tableWidget"); }
    QPushButton* button(const char* name) const { return m_list->findChild<QPushButton*>(name); }
    QString label(const char* name) const { return m_list->findChild<QLabel*>(name)->text(); }
    Slot slotAt(int row, int index) const;
    QString slicePath(const Slot& slot) const;
    // The folder is the project's name, show, with _Detect added, next to the project file. The
    // tests expect the dialog to put its cut slices there.
    QString slicesFolder() const { return m_dir.filePath("show_Detect"); }
    QStringList ffplayArguments() const;
    void answerSeparations();

    FakeService m_service;
    QTemporaryDir m_dir;
    QTemporaryDir m_tools;
    QString m_project;
    QString m_video;
    QString m_videoMd5;
    QString m_extracted;
    QString m_vocals;
    QByteArray m_audioBytes;
    // Declared before m_list, because members are destroyed in reverse order and the dialog works
    // on a raw pointer to this model.
    std::unique_ptr<SubtitleTableModel> m_model;
    std::unique_ptr<VoiceTrackListDialog> m_list;
    QStringList m_boxes;
    QTimer m_separationAnswer;
};

void TestVoiceTrackCloning::initTestCase()
{
    // The video and the audio samples are generated on the spot, so nothing below can run without
    // these tools.
    QVERIFY(mediaToolsPresent({"ffmpeg", "ffprobe"}));
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GS* settings = GS::instance();
    settings->setValue(GS::UserDataPath, m_tools.path());
    settings->setLoggedIn();
    settings->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    settings->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    for (GS::SettingKey key : {GS::UploadDiscoveryUrl2, GS::UploadDiscoveryUrl3, GS::UploadDiscoveryUrl4})
        settings->setValue(key, QString());
    // The separation result arrives as a push over this socket, so the tests wait here until the
    // service has counted a connection.
    settings->webSocketClient()->open();
    QTRY_VERIFY_WITH_TIMEOUT(m_service.socketCount() >= 1, 10000);
    // Message boxes are recorded instead of shown, so none can block a test waiting for a click.
    // The tests compare m_boxes with the exact list of texts, which also catches a box that
    // appears twice.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    // A stand-in ffplay that records its arguments.
    QFile ffplay(m_tools.filePath("ffplay"));
    QVERIFY(ffplay.open(QIODevice::WriteOnly));
    // Each argument goes on its own line into a file named args beside the script, where
    // ffplayArguments() reads it. Nothing is played.
    ffplay.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n");
    ffplay.close();
    ffplay.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The folder goes in front of the old PATH, so the recording ffplay is found before an
    // installed one, while ffmpeg and ffprobe are still found in the rest.
    qputenv("PATH", QFile::encodeName(m_tools.path()) + ":" + qgetenv("PATH"));

    m_project = m_dir.filePath("show.zvuml");
    m_video = m_dir.filePath("show.mp4");
    // Six seconds cover each slot that gets cut here, the latest ending at 4000 ms.
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", "testsrc2=s=160x90:d=6", "-f", "lavfi",
                                     "-i", "sine=f=440:d=6", "-c:v", "mpeg4", "-shortest"}));
    // A slot can be cut only if its videoMd5 is that of the open video, so the sum is taken from
    // the generated file. It also goes into the expected slice names.
    m_videoMd5 = Common::fileMd5(m_video);
    m_extracted = m_dir.filePath("show.flac");
    m_vocals = m_dir.filePath("show_vocals.flac");
    const QString sample = m_tools.filePath("sample.flac");
    QVERIFY(makeLavfiMedia(sample, {"-f", "lavfi", "-i", "sine=f=330:d=6"}));
    m_audioBytes = Common::readFile(sample);
    // Music and vocals have the same bytes, so a test can't tell them apart by content. It tells
    // the source of a slice by the slice's name.
    m_service.addFile("/sep/music.flac", m_audioBytes);
    m_service.addFile("/sep/voice.flac", m_audioBytes);
    m_service.setReply("/pc/elevenlabsSupportLanguage", {{"data", QJsonArray{"en", "fr"}}});
    QVERIFY(VoiceTrackListDialog::loadServerCfg());
    m_separationAnswer.setInterval(300);
    // The same answer is pushed every 300 ms until cleanup() stops the timer. A single push would
    // have to be timed to the moment the worker starts to wait for it.
    connect(&m_separationAnswer, &QTimer::timeout, this, [this] {
        m_service.push(QJsonObject{
            {"type", 17},
            {"message", QJsonObject{{"status", 1},
                                    {"audio", QJsonArray{QJsonObject{
                                                  {"accompaniment", m_service.fileUrl() + "/sep/music.flac"},
                                                  {"vocals", m_service.fileUrl() + "/sep/voice.flac"}}}}}}});
    });
}

void TestVoiceTrackCloning::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    // clearReplies() has just dropped this reply along with those of the previous test, so it is
    // set again.
    m_service.setReply("/pc/elevenlabsSupportLanguage", {{"data", QJsonArray{"en", "fr"}}});
    m_boxes.clear();
    // Audio left over from an earlier test would change which source the dialog picks, and an old
    // args file would look like a playback that has just taken place.
    for (const QString& path : {m_extracted, m_vocals, m_tools.filePath("args")})
        QFile::remove(path);
    QDir(slicesFolder()).removeRecursively();
}

void TestVoiceTrackCloning::cleanup()
{
    // Without this, answers would go on being pushed into later tests that did not ask for a
    // separation.
    m_separationAnswer.stop();
    // The dialog goes before the model it points to.
    m_list.reset();
    m_model.reset();
}

// Loads a document with two cues and one character, Ann, and opens the list on it. Files that
// decide the audio source are written by the tests before they click. A voiceId makes Ann a
// character that already has a cloned voice.
void TestVoiceTrackCloning::build(const QList<Slot>& samples, const QString& voiceId,
                                  const QString& updateMd5)
{
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {cue(1000, 2000, "first", "erste"),
                                    cue(3000, 4000, "second", "zweite")};
    SubCtx::VoiceCharacter ann;
    ann.name = QStringLiteral("Ann");
    ann.track.cloneEmotion = QStringLiteral("general");
    ann.track.voiceId = voiceId;
    ann.track.cloneUpdateMd5 = updateMd5;
    ann.track.samples = samples;
    document.characters.insert(ann.name, ann);
    document.videoPath = m_video;
    // The original language is English and the translation language is -1, meaning none.
    // trialRefusals() relies on this for its refusal on the translation side.
    document.languages = {languageId("en"), -1, true, false};
    // The spy is made before load(), so the signal can't be missed even if it comes early. The
    // dialog is given the model only once the sorting is done.
    QSignalSpy sorted(m_model.get(), &SubtitleTableModel::innerDlgSorted);
    m_model->load(document);
    QVERIFY(sorted.wait(5000));
    m_list = std::make_unique<VoiceTrackListDialog>(&m_project, nullptr);
    m_list->setModel(m_model.get());
    QVERIFY(m_list->loadVoiceCharacters(-1));
    table()->selectRow(0);
}

// Returns a copy of what the list item holds at this moment, so a waiting check must call it anew
// on each try and not keep an earlier result.
Slot TestVoiceTrackCloning::slotAt(int row, int index) const
{
    auto* list = qobject_cast<QListWidget*>(table()->cellWidget(row, TimeSlotColumn));
    return list->item(index)->data(VoiceTrackListDialog::SliceRole).value<Slot>();
}

// A slice file is named after its slot's fileMd5. For a slot that is not cut yet this gives just
// ".flac", so the tests wait for the name before they look for the file.
QString TestVoiceTrackCloning::slicePath(const Slot& slot) const
{
    return QDir(slicesFolder()).filePath(slot.fileMd5 + ".flac");
}

QStringList TestVoiceTrackCloning::ffplayArguments() const
{
    QStringList lines = QString::fromUtf8(Common::readFile(m_tools.filePath("args"))).split('\n');
    // Removes the empty piece after the last line break, and would also drop an argument that is
    // itself empty.
    lines.removeAll(QString());
    return lines;
}

void TestVoiceTrackCloning::answerSeparations()
{
    m_separationAnswer.start();
}

void TestVoiceTrackCloning::audioSources_data()
{
    QTest::addColumn<bool>("separate");
    QTest::addColumn<bool>("vocalsExist");
    QTest::addColumn<bool>("extractedExists");
    QTest::addColumn<int>("workerRuns"); // -1 no, 0 separation, 1 extraction only
    QTest::addColumn<bool>("fromVocals");
    // Existing vocals save the worker run on both buttons. Plain audio alone does not save it for
    // a separation, as the second row shows, but it is enough for cloning. Cloning without either
    // file only extracts the audio and does not separate it.
    QTest::newRow("separate, vocals there") << true << true << false << -1 << true;
    QTest::newRow("separate, no vocals") << true << false << true << 0 << true;
    QTest::newRow("clone, vocals there") << false << true << true << -1 << true;
    QTest::newRow("clone, plain audio there") << false << false << true << -1 << false;
    QTest::newRow("clone, no audio") << false << false << false << 1 << false;
}

void TestVoiceTrackCloning::audioSources()
{
    QFETCH(bool, separate);
    QFETCH(bool, vocalsExist);
    QFETCH(bool, extractedExists);
    QFETCH(int, workerRuns);
    QFETCH(bool, fromVocals);
    if (vocalsExist)
        QVERIFY(Common::writeFile(m_vocals, m_audioBytes));
    if (extractedExists)
        QVERIFY(Common::writeFile(m_extracted, m_audioBytes));
    answerSeparations();
    build({slot(m_videoMd5, 1000, 2000)});
    QSignalSpy asked(m_list.get(), &VoiceTrackListDialog::eliminateAccomp);
    button(separate ? "separateVoiceButton" : "cloneButton")->click();
    // The name is derived from the video, the range and whether the source is the vocals. A match
    // therefore proves which of the two files the slice was cut from.
    const QString name = Common::audioSliceMd5(m_videoMd5, 1000, 2000, fromVocals);
    QTRY_COMPARE_WITH_TIMEOUT(slotAt(0, 0).fileMd5, name, 60000);
    QVERIFY(QFileInfo::exists(slicePath(slotAt(0, 0))));
    QCOMPARE(asked.size(), workerRuns == -1 ? 0 : 1);
    // The request to the worker carries both target paths and, as its fifth argument, whether to
    // stop after the extraction.
    if (workerRuns != -1) {
        QCOMPARE(asked.first().at(2).toString(), m_extracted);
        QCOMPARE(asked.first().at(3).toString(), m_vocals);
        QCOMPARE(asked.first().at(4).toBool(), workerRuns == 1);
    }
    // After a separation the text is already there once the slice has its name. Cloning still has
    // to register the voice, so its text is waited for.
    if (separate)
        QCOMPARE(label("notifyLabel"), QStringLiteral("Eliminate succeeded!"));
    else
        QTRY_COMPARE(label("notifyLabel2"), QStringLiteral("Cloning Success"));
    QVERIFY(button("separateVoiceButton")->isEnabled());
}

void TestVoiceTrackCloning::separateTwice()
{
    answerSeparations();
    build({slot(m_videoMd5, 0, 1500)});
    QSignalSpy asked(m_list.get(), &VoiceTrackListDialog::eliminateAccomp);
    button("separateVoiceButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(label("notifyLabel"), QStringLiteral("Eliminate succeeded!"), 60000);
    QTRY_VERIFY(QFileInfo::exists(slicePath(slotAt(0, 0))));
    // The time stamp is kept to show that the second click does not cut the slice again.
    const QDateTime cut = QFileInfo(slicePath(slotAt(0, 0))).lastModified();
    // The label is emptied so that the text found later must come from the second click. The short
    // wait gives a rewritten file a different time stamp.
    m_list->findChild<QLabel*>("notifyLabel")->clear();
    QTest::qWait(20);
    button("separateVoiceButton")->click();
    // Checked without waiting: with the vocals and the slice in place, the second click has to
    // finish within click() itself.
    QCOMPARE(label("notifyLabel"), QStringLiteral("Eliminate succeeded!"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(QFileInfo(slicePath(slotAt(0, 0))).lastModified(), cut);
    QCOMPARE(QDir(slicesFolder()).entryList(QDir::Files).size(), 1);
    // The slice lasts as long as its slot.
    const int length = MediaTool::mediaDuration(slicePath(slotAt(0, 0)));
    // The duration may differ by less than 60 ms, so 1441 to 1559 pass.
    QVERIFY2(qAbs(length - 1500) < 60, qPrintable(QString::number(length)));
}

void TestVoiceTrackCloning::cloneRegistersOnlyChangedSamples()
{
    QVERIFY(Common::writeFile(m_extracted, m_audioBytes));
    build({slot(m_videoMd5, 1000, 2000)});
    QSignalSpy voiceIds(m_list.get(), &VoiceTrackListDialog::updateDialogsVoiceId);
    QSignalSpy saved(m_list.get(), &VoiceCharacterListDialog::voiceCharactersModified);
    button("cloneButton")->click();
    QTRY_COMPARE(m_boxes, QStringList{"Success in cloning voice line!"});
    QJsonArray sent = m_service.requestsTo("/pc/registVoice");
    QCOMPARE(sent.size(), 1);
    // Turns the parts of a recorded upload into "name=value" texts in the order sent. A part with
    // a file name shows that name, another part shows its text.
    auto parts = [](const QJsonValue& request) {
        QStringList texts;
        for (const QJsonValue& part : request.toObject().value("parts").toArray()) {
            const QJsonObject object = part.toObject();
            texts << object.value("name").toString() + "="
                         + (object.value("filename").toString().isEmpty()
                                ? object.value("data_text").toString()
                                : object.value("filename").toString());
        }
        return texts;
    };
    const QString first = slotAt(0, 0).fileMd5 + ".flac";
    // An empty voiceCode goes out for a character that has no voice yet. The reply then supplies
    // the id that is checked below.
    QCOMPARE(parts(sent.at(0)), (QStringList{"voiceCode=", "name=Ann", "files=" + first}));
    const QString voiceId = table()->item(0, CharacterColumn)->data(VoiceTrackListDialog::VoiceIdRole).toString();
    QVERIFY(voiceId.startsWith("voice-"));
    QCOMPARE(voiceIds.size(), 1);
    QCOMPARE(voiceIds.first(), (QVariantList{"Ann", voiceId}));
    QCOMPARE(slotAt(0, 0).url, "https://files.invalid/slices/" + first);
    QCOMPARE(label("notifyLabel2"), QStringLiteral("Cloning Success"));
    QVERIFY(!saved.isEmpty());
    QCOMPARE(saved.last().at(0).value<SubCtx::SubtitleVoiceCharacters>().value("Ann").track.voiceId, voiceId);

    // Unchanged samples: nothing is sent.
    m_boxes.clear();
    button("cloneButton")->click();
    // No waiting here, since success is reported within the click when no request is needed.
    QCOMPARE(m_boxes, QStringList{"Success in cloning voice line!"});
    QCOMPARE(m_service.requestsTo("/pc/registVoice").size(), 1);

    // One more slot: cut, and registered again under the old voice id.
    m_boxes.clear();
    m_list->addTimeSlot(cue(3000, 4000, "second", "zweite"));
    button("cloneButton")->click();
    QTRY_COMPARE(m_boxes, QStringList{"Success in cloning voice line!"});
    sent = m_service.requestsTo("/pc/registVoice");
    QCOMPARE(sent.size(), 2);
    // The whole set is sent, not just the added slice, and voiceCode now holds the id from the
    // first registration.
    QCOMPARE(parts(sent.at(1)), (QStringList{"voiceCode=" + voiceId, "name=Ann", "files=" + first,
                                             "files=" + slotAt(0, 1).fileMd5 + ".flac"}));
}

void TestVoiceTrackCloning::cloneRefused_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("otherVideoOnly");
    QTest::addColumn<QString>("box");
    // Code 414 shows the service's own text, while code 500 replaces it with a general one. A
    // reply without an error code but also without a voiceCode counts as a failure too. In the
    // last row the request is not even sent, so its reply stays empty.
    QTest::newRow("414") << QJsonObject{{"code", 414}, {"desc", "Voice limit reached"}} << false
                         << "Voice limit reached";
    QTest::newRow("500") << QJsonObject{{"code", 500}, {"desc", "Busy"}} << false
                         << "Error in cloning voice line!";
    QTest::newRow("no voice id") << QJsonObject{{"data", QJsonObject{{"uploadFileInfo", QJsonObject{}}}}}
                                 << false << "Error in cloning voice line!";
    QTest::newRow("only another video's slot") << QJsonObject{} << true
                                               << "Error in cloning voice line, slice list is empty!";
}

void TestVoiceTrackCloning::cloneRefused()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, otherVideoOnly);
    QFETCH(QString, box);
    QVERIFY(Common::writeFile(m_extracted, m_audioBytes));
    // An empty reply in the table means that the service keeps its default answer.
    if (!reply.isEmpty())
        m_service.setReply("/pc/registVoice", reply);
    build({slot(otherVideoOnly ? QStringLiteral("another video") : m_videoMd5, 1000, 2000)});
    button("cloneButton")->click();
    QTRY_COMPARE(m_boxes, QStringList{box});
    QCOMPARE(label("notifyLabel2"), QStringLiteral("Cloning failure"));
    QCOMPARE(table()->item(0, CharacterColumn)->data(VoiceTrackListDialog::VoiceIdRole).toString(), QString());
    QVERIFY(button("cloneButton")->isEnabled());
    QVERIFY(table()->isEnabled());
    // A slot of another video can't be cut from this one, so it stays in the list as it was,
    // without a file name, and leaves nothing to register.
    if (otherVideoOnly) {
        QCOMPARE(m_service.requestsTo("/pc/registVoice").size(), 0);
        QCOMPARE(slotAt(0, 0).fileMd5, QString());
        QCOMPARE(slotAt(0, 0).videoMd5, QStringLiteral("another video"));
    }
}

void TestVoiceTrackCloning::cloneReplyAfterRowDeleted()
{
    QVERIFY(Common::writeFile(m_extracted, m_audioBytes));
    // The reply is held back for 700 ms, which leaves time to delete the row while the request is
    // under way.
    m_service.setReply("/pc/registVoice", {{"hang_ms", 700}, {"data", QJsonObject{{"voiceCode", "voice-late"}}}});
    build({slot(m_videoMd5, 1000, 2000)});
    QSignalSpy voiceIds(m_list.get(), &VoiceTrackListDialog::updateDialogsVoiceId);
    button("cloneButton")->click();
    QTRY_COMPARE(m_service.requestsTo("/pc/registVoice").size(), 1);
    // Enabled by hand so that the row can be selected and deleted in the middle of the cloning.
    table()->setEnabled(true);
    table()->selectRow(0);
    button("deleteButton")->click();
    QCOMPARE(table()->rowCount(), 0);
    // The button coming back marks the end of the cloning. Only then does it mean something that
    // no box was shown and no voice id was announced for the deleted character.
    QTRY_VERIFY_WITH_TIMEOUT(button("cloneButton")->isEnabled(), 10000);
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(voiceIds.size(), 0);
}

// Vocals appearing after slices were cut from the plain audio: this video's slots are cut again
// from the vocals; a slice of another video, which cannot be cut again, is kept.
void TestVoiceTrackCloning::sourceSwitchKeepsOtherVideosSlices()
{
    QVERIFY(Common::writeFile(m_extracted, m_audioBytes));
    Slot other = slot("another video", 1000, 2000);
    // The slice gets the name it would have if cut from plain audio, and a file under that name,
    // so that it looks like one made while its own video was open.
    other.fileMd5 = Common::audioSliceMd5(other.videoMd5, 1000, 2000, false);
    QVERIFY(QDir().mkpath(slicesFolder()));
    QVERIFY(Common::writeFile(slicePath(other), m_audioBytes));
    build({slot(m_videoMd5, 1000, 2000), other});
    button("cloneButton")->click();
    QTRY_COMPARE(label("notifyLabel2"), QStringLiteral("Cloning Success"));
    // The path is taken before the switch, because the slot gets a new fileMd5 afterwards and the
    // old file could no longer be found through it.
    const QString plain = slicePath(slotAt(0, 0));
    QCOMPARE(slotAt(0, 0).fileMd5, Common::audioSliceMd5(m_videoMd5, 1000, 2000, false));
    QVERIFY(QFileInfo::exists(plain));
    QVERIFY(Common::writeFile(m_vocals, m_audioBytes));
    button("cloneButton")->click();
    QTRY_COMPARE(slotAt(0, 0).fileMd5, Common::audioSliceMd5(m_videoMd5, 1000, 2000, true));
    QVERIFY(QFileInfo::exists(slicePath(slotAt(0, 0))));
    QVERIFY(!QFileInfo::exists(plain));
    QVERIFY(QFileInfo::exists(slicePath(other)));
    QCOMPARE(slotAt(0, 1).videoMd5, other.videoMd5);
    QCOMPARE(slotAt(0, 1).fileMd5, other.fileMd5);
    // Both slices that exist are sent, the new one under its new name.
    QTRY_COMPARE(m_service.requestsTo("/pc/registVoice").size(), 2);
    QStringList sent;
    for (const QJsonValue& part : m_service.requestsTo("/pc/registVoice").at(1).toObject().value("parts").toArray())
        sent << part.toObject().value("filename").toString();
    // The two empty strings are the voiceCode and name parts, which have no file name. The slices
    // follow in the order of the slots.
    QCOMPARE(sent, (QStringList{QString(), QString(), slotAt(0, 0).fileMd5 + ".flac", other.fileMd5 + ".flac"}));
}

void TestVoiceTrackCloning::trialLine()
{
    build({slot(m_videoMd5, 1000, 2000)}, "voice-7");
    table()->item(0, CharacterColumn)->setData(VoiceTrackListDialog::VerifiedRole, true);
    table()->selectRow(0);
    QSignalSpy dubbed(m_list.get(), &VoiceTrackListDialog::dubDialog);
    m_list->findChild<QPlainTextEdit*>("textEdit")->setPlainText("  first  ");
    // The setting is shared by the whole run. It is put back right after the click, ahead of the
    // checks, because a failed check leaves the function at once.
    GS::instance()->dubTargetIsTranslation = false;
    button("auditionNewButton")->click();
    GS::instance()->dubTargetIsTranslation = true;
    QCOMPARE(dubbed.size(), 1);
    // The trial is not a row of the subtitle table: it comes with -1 and brings its own text,
    // trimmed from "  first  " to "first". Only the record for the original side is filled, and
    // the one for the translation keeps status 0.
    QCOMPARE(dubbed.first().at(0).toInt(), -1);
    const auto line = dubbed.first().at(1).value<SubCtx::SubtitleDialog>();
    QCOMPARE(line.ext.original, QStringLiteral("first"));
    QCOMPARE(line.ext.translation, QString());
    const SubCtx::DubData& record = line.cloneOrigin;
    QCOMPARE(record.lang, languageId("en"));
    QCOMPARE(record.langCode, QStringLiteral("en"));
    QCOMPARE(record.voiceId, QStringLiteral("voice-7"));
    QCOMPARE(record.styleCode, QString());
    QCOMPARE(record.status, 1);
    QCOMPARE(record.duration, 0);
    QCOMPARE(line.cloneTrans.status, 0);
    QCOMPARE(label("notifyLabel2"), QStringLiteral("Synthesis..."));
    QVERIFY(!button("auditionNewButton")->isEnabled());
}

void TestVoiceTrackCloning::trialRefusals_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    // The text is fine here; the refusal comes from the missing translation language. The second
    // row has a language but only blanks, which count as empty.
    QTest::newRow("no translation language") << 1 << "erste"
                                             << "Clone voice does not support the current language!";
    QTest::newRow("empty text") << 0 << "   " << "The current dubbing text is empty, please reselect!";
}

void TestVoiceTrackCloning::trialRefusals()
{
    QFETCH(int, side);
    QFETCH(QString, text);
    QFETCH(QString, box);
    build({slot(m_videoMd5, 1000, 2000)}, "voice-7");
    table()->item(0, CharacterColumn)->setData(VoiceTrackListDialog::VerifiedRole, true);
    m_list->findChild<QComboBox*>("transCombo")->setCurrentIndex(side);
    m_list->findChild<QPlainTextEdit*>("textEdit")->setPlainText(text);
    QSignalSpy dubbed(m_list.get(), &VoiceTrackListDialog::dubDialog);
    button("auditionNewButton")->click();
    QCOMPARE(m_boxes, QStringList{box});
    QCOMPARE(dubbed.size(), 0);
}

void TestVoiceTrackCloning::trialResult_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("serial");
    QTest::newRow("success") << 0 << QString() << QString() << "S-1";
    // Code 2 also clears the document's serial number, while code 4 keeps it and shows the text
    // that came with it.
    QTest::newRow("order error") << 2 << QString() << "Failed to generate temporary dubbing file"
                                 << QString();
    QTest::newRow("service text") << 4 << "Text too long" << "Text too long" << "S-1";
}

void TestVoiceTrackCloning::trialResult()
{
    QFETCH(int, code);
    QFETCH(QString, error);
    QFETCH(QString, box);
    QFETCH(QString, serial);
    build({slot(m_videoMd5, 1000, 2000)}, "voice-7");
    m_model->setDubSerialNo("S-1");
    table()->item(0, CharacterColumn)->setData(VoiceTrackListDialog::VerifiedRole, true);
    m_list->findChild<QPlainTextEdit*>("textEdit")->setPlainText("first");
    QSignalSpy saved(m_list.get(), &VoiceCharacterListDialog::voiceCharactersModified);
    button("auditionNewButton")->click();
    // The dialog gets only the bare file name, so the clip is put where that name leads for this
    // project. The result is then handed over directly, without a real synthesis.
    const QString clip = Common::dubbingFilePath(m_project, "trial.wav");
    QVERIFY(QDir().mkpath(QFileInfo(clip).absolutePath()));
    QVERIFY(Common::writeFile(clip, m_audioBytes));
    m_list->auditonComple(code, error, "trial.wav", 900);
    QCOMPARE(m_boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(m_model->documentInfo().dubSerialNo, serial);
    QVERIFY(button("auditionNewButton")->isEnabled());
    const QString audition = table()->item(0, CharacterColumn)->data(VoiceTrackListDialog::CloneAuditionRole).toString();
    if (code != 0) {
        QCOMPARE(label("notifyLabel2"), QStringLiteral("Synthesis failed"));
        QCOMPARE(audition, QString());
        return;
    }
    QCOMPARE(label("notifyLabel2"), QStringLiteral("Successfully synthesized"));
    QCOMPARE(audition, clip);
    QVERIFY(!saved.isEmpty());
    QCOMPARE(saved.last().at(0).value<SubCtx::SubtitleVoiceCharacters>().value("Ann").track.cloneAudition, clip);
    // Waited for, because the player is a separate process that writes its arguments in its own
    // time.
    QTRY_COMPARE(ffplayArguments(), (QStringList{"-i", clip, "-autoexit", "-nodisp"}));
}

void TestVoiceTrackCloning::playsSlicesThroughPreview()
{
    // The slot starts past one minute to check the time format: 61000 ms becomes 00:01:01.000, and
    // the length of 62500 - 61000 = 1500 ms becomes 00:00:01.500. No slice was cut, so the video
    // itself is played. It is shorter than that, but the recording ffplay does not open it.
    build({slot(m_videoMd5, 61000, 62500)});
    auto* list = qobject_cast<QListWidget*>(table()->cellWidget(0, TimeSlotColumn));
    list->itemWidget(list->item(0))->findChild<QPushButton*>("listenButton")->click();
    QTRY_COMPARE(ffplayArguments(), (QStringList{"-i", m_video, "-ss", "00:01:01.000", "-t",
                                                 "00:00:01.500", "-autoexit", "-nodisp",
                                                 "-seek2any", "true"}));
}

void TestVoiceTrackCloning::closingDuringRecognitionStops()
{
    QVERIFY(Common::writeFile(m_extracted, m_audioBytes));
    build({slot(m_videoMd5, 1000, 2000), slot(m_videoMd5, 3000, 4000)});
    // The dialog deletes itself on closing, so m_list must give up ownership or it would be
    // deleted a second time. The QPointer turns null when that happens.
    QPointer<VoiceTrackListDialog> list(m_list.release());
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    QTimer closer;
    closer.setInterval(50);
    bool closed = false;
    // The click below does not return until the recognition ends, so the closing has to come from
    // a timer that fires during the run. It waits until the run has sent its request, so that the
    // dialog is closed in the middle of the work and not before it.
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* recognition = list->findChild<GenerateDubVoiceActorDialog*>();
        if (!closed && recognition && recognition->isRunning()
            && !m_service.requestsTo("/pc/doSpeakerDiarization").isEmpty()) {
            closed = true;
            list->close();
        }
    });
    closer.start();
    list->findChild<QPushButton*>("dialogRecogniitionButton")->click();
    closer.stop();
    QVERIFY(closed);
    // The deletion may follow only when control is back in the event loop, so it is waited for.
    QTRY_VERIFY(!list);
    // The joined run audio is gone with the run.
    QCOMPARE(QDir(Common::tempPath()).entryList({"*.wav"}, QDir::Files), QStringList());
}

QTEST_MAIN(TestVoiceTrackCloning)
#include "tst_voicetrackcloning.moc"
