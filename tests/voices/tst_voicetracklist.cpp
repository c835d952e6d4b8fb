// The cloned-voice character list: row editing, emotions, time slots, saves and pushes, the
// process-wide clone languages and the voice-id check against the stand-in service, and the end
// of its worker's thread.

#include "../support/cues.h"
#include "../support/toasttexts.h"
#include "../support/fakeservice.h"
#include "../support/standinsession.h"

#include "Frames/dubbing/dubbingworker.h"
#include "Frames/voices/emotionitemdelegate.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "project/common_voicecharacters.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using Characters = SubCtx::SubtitleVoiceCharacters;
using Slot = SubCtx::VoiceTrackUploadContent;

namespace {

// Column numbers of the dialog's table, as the helpers below pass them to item(), cellWidget() and
// index(). They must follow the order in which the dialog lays out its columns, since these calls
// take plain integers: a shifted number would give another cell's widget or a null pointer.
// StatisticsColumn holds the place that makes EditColumn 5.
enum { CharacterColumn, EmotionColumn, TimeSlotColumn, AuditionColumn, StatisticsColumn, EditColumn };

// The actor is derived from the name, so "Ann" gets "Ann actor" and a pushed body can be matched
// to its character. An empty voiceId keeps the character out of the voice-id request, as Cid shows
// in voiceIdCheck.
SubCtx::VoiceCharacter character(const QString& name, const QString& emotion = "general",
                                 const QString& voiceId = {}, QList<Slot> samples = {})
{
    SubCtx::VoiceCharacter result;
    result.name = name;
    result.actor.voiceActor = name + QStringLiteral(" actor");
    result.track.cloneEmotion = emotion;
    result.track.voiceId = voiceId;
    result.track.samples = std::move(samples);
    return result;
}

// Times are in milliseconds: 1000 to 2000 is labelled 00:00:01,000-00:00:02,000. videoMd5 ties the
// slot to a video by content instead of by path, and fileMd5 names the slice file, empty while
// there is none.
Slot slot(const QString& videoMd5, int from, int to, const QString& fileMd5 = {})
{
    Slot result;
    result.videoMd5 = videoMd5;
    result.from = from;
    result.to = to;
    result.fileMd5 = fileMd5;
    return result;
}

// Waits in a separation until released, deaf to stops, like an engine stuck in a long step.
class StuckWorker : public DubbingWorker {
public:
    // The state is borrowed, not owned. It must outlive the worker's thread, so the test that
    // passes a local variable has to wait for the thread to finish before it returns.
    StuckWorker(const QString* path, int mode, std::atomic<int>* state)
        : DubbingWorker(path, mode), m_state(state)
    {
    }
    // Runs in the worker's thread. The state goes from 0 (not entered) to 1 (waiting here) to 2
    // (released by the test). As the loop never returns to the thread's event loop, a quit request
    // has no effect until the release.
    void onEliminateVocals(QString, int, QString, bool) override
    {
        m_state->store(1);
        while (m_state->load() == 1)
            QThread::msleep(5);
    }

private:
    // Written by the worker's thread and the test's thread, hence atomic.
    std::atomic<int>* m_state;
};

} // namespace

class TestVoiceTrackList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // First: the clone languages are process-wide.
    void cloneLanguagesUnknownCodeAskedAgain();
    void rowStates();
    void renameEmitsOnce();
    void timeSlotsOfVideos();
    void removingSlotSaves();
    void trialTextFollowsSlot();
    void emotionKeysRoundTrip();
    void savePushRules_data();
    void savePushRules();
    void voiceIdCheck_data();
    void voiceIdCheck();
    void deleteAsksForReferenced();
    void characterHeaderSorts();
    void importKeepsUsableSlots();
    void destroyWhileWorkerWaits();

private:
    // The default taskId of -1 stands for no task: a save then stays local and pushes nothing.
    void build(const Characters& characters, qint64 taskId = -1);
    // Widgets are looked up by object name at each call, because cleanup destroys the dialog
    // between tests and a kept pointer would dangle. Renaming a widget in the dialog makes these
    // helpers return null.
    QTableWidget* table() const { return m_list->findChild<QTableWidget*>("tableWidget"); }
    QPushButton* button(const char* name) const { return m_list->findChild<QPushButton*>(name); }
    // Null when the row has no slot list; slotLabels and the tests use the result unchecked, so
    // the row must exist.
    QListWidget* slices(int row) const
    {
        return qobject_cast<QListWidget*>(table()->cellWidget(row, TimeSlotColumn));
    }
    QStringList slotLabels(int row) const;
    void typeName(int row, const QString& text);

    FakeService m_service;
    QTemporaryDir m_dir;
    // The dialog is given the address of this string, not a copy, so the string has to live as
    // long as the dialog. Members are destroyed in reverse order, which keeps that true.
    QString m_project;
    QString m_video;
    QString m_videoMd5;
    std::unique_ptr<SubtitleTableModel> m_model;
    // Declared after the model it points to, so that it is destroyed first.
    std::unique_ptr<VoiceTrackListDialog> m_list;
    // Texts of the message boxes raised since init; its size tells how many times the user was
    // asked or warned.
    QStringList m_boxes;
    // 1 answers Yes, other values answer No.
    int m_boxAnswer = 0;
    // What the file chooser returns. init leaves it alone, so a test that opens a chooser sets it
    // first.
    QStringList m_chosenFiles;
};

void TestVoiceTrackList::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    GlobalSettings::instance()->setLoggedIn();
    // Stands in for the modal box, which would block the test. It records the text and returns the
    // index of the button whose label starts with the wanted word: for the buttons "Yes" and "No"
    // and an answer of 0, that is index 1.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        for (int i = 0; i < request.buttons.size(); ++i) {
            if (request.buttons.at(i).text.startsWith(m_boxAnswer == 1 ? "Yes" : "No"))
                return i;
        }
        // A box without the wanted button gets its first one, so a plain message is dismissed too.
        return 0;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return m_chosenFiles;
    });
    // Just a path: no project file is written. The base name "show" matters, as
    // importKeepsUsableSlots puts its slices into "show_Detect" beside it.
    m_project = m_dir.filePath("show.zvuml");
    m_video = m_dir.filePath("show.mp4");
    QFile video(m_video);
    QVERIFY(video.open(QIODevice::WriteOnly));
    video.write("not really a video, but it has a digest");
    // Closed before hashing, since buffered bytes may not have reached the disk yet and the digest
    // would then be that of a shorter file.
    video.close();
    m_videoMd5 = Common::fileMd5(m_video);
}

// Qt Test calls this before each test function and each data row, so request and box counts start
// from zero for each row and no prepared reply leaks into the next.
void TestVoiceTrackList::init()
{
    m_service.clearRequests();
    m_service.clearReplies();
    m_boxes.clear();
    m_boxAnswer = 0;
}

void TestVoiceTrackList::cleanup()
{
    // The dialog holds a pointer to the model and has to go first.
    m_list.reset();
    m_model.reset();
}

void TestVoiceTrackList::cleanupTestCase()
{
    GlobalSettings::instance()->setLoggedOut();
}

void TestVoiceTrackList::build(const Characters& characters, qint64 taskId)
{
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    QList<SubCtx::SubtitleDialog> lines{cue(1000, 2000, "first", "erste"),
                                        cue(3000, 4000, "second", "zweite"),
                                        cue(5000, 6000, "third", "dritte")};
    // Ann speaks the first and third lines and nobody the second. Deleting Ann therefore touches
    // lines of the document, while deleting Bob does not.
    lines[0].character = QStringLiteral("Ann");
    lines[2].character = QStringLiteral("Ann");
    document.primaryPart.dialogs = lines;
    document.characters = characters;
    document.videoPath = m_video;
    // The spy is connected before load() because the model reports the end of its sorting by
    // signal. Going on earlier would let the dialog look for lines that are not in place yet.
    QSignalSpy sorted(m_model.get(), &SubtitleTableModel::innerDlgSorted);
    m_model->load(document);
    QVERIFY(sorted.wait(5000));
    m_list = std::make_unique<VoiceTrackListDialog>(&m_project, nullptr);
    m_list->setModel(m_model.get());
    // Loading fails while the clone languages cannot be read. The first test leaves them loaded
    // for the process, so later tests need no reply for them.
    QVERIFY(m_list->loadVoiceCharacters(taskId));
}

// The time is shown by a widget set on the list item, not by the item's own text, so the label has
// to be fetched from that widget.
QStringList TestVoiceTrackList::slotLabels(int row) const
{
    QStringList texts;
    QListWidget* list = slices(row);
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemWidget(list->item(i))->findChild<QLabel*>("timeLbl")->text();
    return texts;
}

void TestVoiceTrackList::typeName(int row, const QString& text)
{
    // The name cell has an editor widget while its row is in edit, so the check below also proves
    // that the row was opened. The text stays uncommitted until a save or a move of the selection.
    auto* editor = qobject_cast<QLineEdit*>(
        table()->indexWidget(table()->model()->index(row, CharacterColumn)));
    QVERIFY(editor);
    editor->setText(text);
}

void TestVoiceTrackList::cloneLanguagesUnknownCodeAskedAgain()
{
    // One unknown code spoils the whole reply: "en" alone is not kept, loading fails and the list
    // stays empty.
    m_service.setReply("/pc/elevenlabsSupportLanguage", {{"data", QJsonArray{"en", "xx-nowhere"}}});
    m_model = std::make_unique<SubtitleTableModel>();
    m_list = std::make_unique<VoiceTrackListDialog>(&m_project, nullptr);
    m_list->setModel(m_model.get());
    QVERIFY(!m_list->loadVoiceCharacters(-1));
    QVERIFY(VoiceTrackListDialog::supportedCloneLanguages().isEmpty());
    // Two calls that found no usable list made two requests, so a failure is not remembered.
    QCOMPARE(m_service.requestsTo("/pc/elevenlabsSupportLanguage").size(), 2);
    m_service.setReply("/pc/elevenlabsSupportLanguage", {{"data", QJsonArray{"en", "fr"}}});
    QVERIFY(m_list->loadVoiceCharacters(-1));
    const QList<LanguageInfo> languages = VoiceTrackListDialog::supportedCloneLanguages();
    QCOMPARE(languages.size(), 2);
    QCOMPARE(languages.at(0).code, QStringLiteral("en"));
    // Loaded once for the process.
    QVERIFY(m_list->loadVoiceCharacters(-1));
    // The third request is the one that succeeded. The calls after it were answered from the list
    // kept for the process.
    QCOMPARE(m_service.requestsTo("/pc/elevenlabsSupportLanguage").size(), 3);
}

void TestVoiceTrackList::rowStates()
{
    build({{"Ann", character("Ann")}});
    // The row's state is stored as an integer on the item of the character column, not on the
    // row's widgets.
    auto role = [this](int row) {
        return table()->item(row, CharacterColumn)->data(VoiceTrackListDialog::RowStateRole).toInt();
    };
    // A new row is appended already in edit, and saving by button is blocked until it is confirmed
    // or cancelled.
    button("newButton")->click();
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(role(1), int(VoiceTrackListDialog::NewInEdit));
    QVERIFY(!button("saveButton")->isEnabled());
    QCOMPARE(table()->item(1, EmotionColumn)->text(), EmotionItemDelegate::labelOfKey("general"));
    auto* okButton = table()->cellWidget(1, EditColumn)->findChild<QPushButton*>("okButton");
    // OK with an empty name is refused with a toast, and the row stays in edit instead of being
    // dropped.
    okButton->click();
    QCOMPARE(toastTexts(m_list.get()), QStringList{"Character cannot be empty!"});
    QCOMPARE(role(1), int(VoiceTrackListDialog::NewInEdit));
    // A new row has no committed values to return to, so cancelling removes it.
    table()->cellWidget(1, EditColumn)->findChild<QPushButton*>("cancelButton")->click();
    QCOMPARE(table()->rowCount(), 1);
    QVERIFY(button("saveButton")->isEnabled());
    // Cancel on an edited row gives the committed name back and keeps the row.
    table()->selectRow(0);
    button("editButton")->click();
    QCOMPARE(role(0), int(VoiceTrackListDialog::EditingExisting));
    typeName(0, "Changed");
    table()->cellWidget(0, EditColumn)->findChild<QPushButton*>("cancelButton")->click();
    QCOMPARE(table()->item(0, CharacterColumn)->text(), QStringLiteral("Ann"));
    QCOMPARE(role(0), int(VoiceTrackListDialog::Committed));
    // The cell's widget may be removed by a deferred delete, which takes effect later. Pending
    // deletions are therefore sent until the cell is empty.
    QVERIFY(!table()->cellWidget(0, EditColumn) || QTest::qWaitFor([this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !table()->cellWidget(0, EditColumn);
    }));
    QCOMPARE(m_list->selectedVoiceCharacter().name, QStringLiteral("Ann"));
    table()->clearSelection();
    // Without a selection the dialog returns a default character, recognisable by its empty name.
    QCOMPARE(m_list->selectedVoiceCharacter().name, QString());
}

void TestVoiceTrackList::renameEmitsOnce()
{
    build({{"Ann", character("Ann")}});
    QSignalSpy renamed(m_list.get(), &VoiceTrackListDialog::modifyDialogsVoiceCharacter);
    button("newButton")->click();
    typeName(1, "Bea");
    // Saving also commits the row still in edit, so Bea needs no click on OK.
    QVERIFY(m_list->saveVoiceCharacters());
    QCOMPARE(renamed.size(), 0); // a new row is no rename
    table()->selectRow(0);
    button("editButton")->click();
    typeName(0, "Anna");
    // Moving the selection away commits the row in edit.
    table()->selectRow(1);
    QCOMPARE(renamed.size(), 1);
    // The arguments are the old name and the new one, which a listener needs to rewrite the lines
    // of the document.
    QCOMPARE(renamed.first(), (QVariantList{"Ann", "Anna"}));
    QVERIFY(m_list->saveVoiceCharacters());
    // The rename was reported when the row was committed, so the save that follows must not report
    // it again.
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(m_list->voiceCharacters().keys(), (QStringList{"Anna", "Bea"}));
}

void TestVoiceTrackList::timeSlotsOfVideos()
{
    build({{"Ann", character("Ann", "general", {}, {slot("other-video", 1000, 2000)})}});
    // A slot of another video has no meaningful position in this one, so it is labelled 0-0
    // although it stores 1000 to 2000.
    QCOMPARE(slotLabels(0), QStringList{"0-0"});
    table()->selectRow(0);
    const SubCtx::SubtitleDialog line = m_model->dialogAt(0);
    // Same times but another video: a slot of its own; twice on this video: one slot.
    m_list->addTimeSlot(line);
    m_list->addTimeSlot(line);
    QCOMPARE(slices(0)->count(), 2);
    QCOMPARE(slotLabels(0), (QStringList{"0-0", "00:00:01,000-00:00:02,000"}));
    // The complete slot travels with the list item under SliceRole; the label is derived from it.
    // Adding a line fills in the current video's digest and leaves the slice digest empty.
    const Slot added = slices(0)->item(1)->data(VoiceTrackListDialog::SliceRole).value<Slot>();
    QCOMPARE(added.videoMd5, m_videoMd5);
    QVERIFY(added.fileMd5.isEmpty());
    // Without a slice file the time is grey.
    auto* label = slices(0)->itemWidget(slices(0)->item(1))->findChild<QLabel*>("timeLbl");
    QCOMPARE(label->styleSheet(), QStringLiteral("QLabel{color:#aaaaaa;}"));
    // Two slots make the list 52 pixels high; removingSlotSaves finds 40 for an empty one.
    QCOMPARE(slices(0)->height(), 52);
    QVERIFY(button("cloneButton")->isEnabled());
    // The slot was saved with the character.
    QCOMPARE(m_list->voiceCharacters().value("Ann").track.samples.size(), 2);
    // Only the current video's slot plays.
    QSignalSpy played(m_list.get(), &VoiceTrackListDialog::playRange);
    // Both buttons are clicked, but the one on the other video's slot must emit nothing, which
    // leaves one signal for two clicks.
    for (int i = 0; i < 2; ++i)
        slices(0)->itemWidget(slices(0)->item(i))->findChild<QPushButton*>("playButton")->click();
    QCOMPARE(played.size(), 1);
    QCOMPARE(played.first(), (QVariantList{1000, 2000}));
}

void TestVoiceTrackList::removingSlotSaves()
{
    build({{"Ann", character("Ann", "general", {}, {slot(m_videoMd5, 1000, 2000)})}});
    QSignalSpy modified(m_list.get(), &VoiceTrackListDialog::voiceCharactersModified);
    QVERIFY(button("cloneButton")->isEnabled());
    // One click removes the slot and saves the character, without the save button. The signal
    // carries the whole list with the slot already gone.
    slices(0)->itemWidget(slices(0)->item(0))->findChild<QPushButton*>("removeButton")->click();
    QCOMPARE(slices(0)->count(), 0);
    QCOMPARE(modified.size(), 1);
    QVERIFY(modified.first().at(0).value<Characters>().value("Ann").track.samples.isEmpty());
    // Cloning needs a sample: the button was enabled with one slot and is disabled with none.
    QVERIFY(!button("cloneButton")->isEnabled());
    QCOMPARE(slices(0)->height(), 40);
}

void TestVoiceTrackList::trialTextFollowsSlot()
{
    // The slots have the times of the second and third lines. The dialog finds the text by these
    // times, so 3000 to 4000 gives "second".
    build({{"Ann", character("Ann", "general", {}, {slot(m_videoMd5, 3000, 4000),
                                                     slot(m_videoMd5, 5000, 6000)})}});
    auto* trial = m_list->findChild<QPlainTextEdit*>("textEdit");
    auto* slotsCombo = m_list->findChild<QComboBox*>("timeSlotCombo");
    auto* side = m_list->findChild<QComboBox*>("transCombo");
    QCOMPARE(slotsCombo->count(), 2);
    QCOMPARE(trial->toPlainText(), QStringLiteral("second"));
    slotsCombo->setCurrentIndex(1);
    QCOMPARE(trial->toPlainText(), QStringLiteral("third"));
    // Switching the side takes the translation of the slot already chosen, "dritte", and does not
    // go back to the first slot.
    side->setCurrentIndex(1);
    QCOMPARE(trial->toPlainText(), QStringLiteral("dritte"));
}

void TestVoiceTrackList::emotionKeysRoundTrip()
{
    // "whispering" is not among the offered emotions. It is shown as it stands and must survive a
    // save, or loading and saving a project would lose it.
    build({{"Ann", character("Ann", "happy")}, {"Bob", character("Bob", "whispering")}});
    QCOMPARE(table()->item(0, EmotionColumn)->text(), EmotionItemDelegate::labelOfKey("happy"));
    QCOMPARE(table()->item(1, EmotionColumn)->text(), QStringLiteral("whispering"));
    QSignalSpy modified(m_list.get(), &VoiceTrackListDialog::voiceCharactersModified);
    table()->selectRow(0);
    button("editButton")->click();
    auto* emotion = qobject_cast<QComboBox*>(
        table()->indexWidget(table()->model()->index(0, EmotionColumn)));
    QVERIFY(emotion);
    QCOMPARE(emotion->count(), 6);
    QCOMPARE(emotion->currentText(), EmotionItemDelegate::labelOfKey("happy"));
    // Index 3 is the emotion with the key "sad". The key is what gets saved, not the label shown
    // in the box.
    emotion->setCurrentIndex(3);
    QVERIFY(m_list->saveVoiceCharacters());
    const Characters saved = modified.first().at(0).value<Characters>();
    QCOMPARE(saved.value("Ann").track.cloneEmotion, QStringLiteral("sad"));
    QCOMPARE(saved.value("Bob").track.cloneEmotion, QStringLiteral("whispering"));
}

// "change" picks the action, an empty "reply" leaves the service's default answer in place,
// "pushes" counts the expected requests and "saved" is the expected result of the save.
void TestVoiceTrackList::savePushRules_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<qint64>("taskId");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("pushes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("nothing") << "" << qint64(7) << QJsonObject() << 0 << true;
    // A slot changes the saved list, yet it causes no push even with a task.
    QTest::newRow("only a slot") << "slot" << qint64(7) << QJsonObject() << 0 << true;
    QTest::newRow("rename, no task") << "rename" << qint64(-1) << QJsonObject() << 0 << true;
    QTest::newRow("rename pushed") << "rename" << qint64(7) << QJsonObject() << 1 << true;
    QTest::newRow("push refused") << "rename" << qint64(7)
                                  << QJsonObject{{"code", 500}, {"desc", "The task is closed"}}
                                  << 1 << false;
    // A code the dialog does not know must count as a failure just like a plain refusal.
    QTest::newRow("push answers unknown")
        << "rename" << qint64(7) << QJsonObject{{"code", 4711}, {"desc", "What?"}} << 1 << false;
}

void TestVoiceTrackList::savePushRules()
{
    QFETCH(QString, change);
    QFETCH(qint64, taskId);
    QFETCH(QJsonObject, reply);
    QFETCH(int, pushes);
    QFETCH(bool, saved);
    if (!reply.isEmpty())
        m_service.setReply("/pc/pushAllCharacters", reply);
    build({{"Ann", character("Ann")}, {"Bob", character("Bob")}}, taskId);
    QSignalSpy modified(m_list.get(), &VoiceTrackListDialog::voiceCharactersModified);
    // Bob is changed and Ann left alone, so the body below can show that unchanged characters are
    // sent as well.
    table()->selectRow(1);
    if (change == "slot") {
        // addTimeSlot saves by itself, so this branch makes no save call.
        m_list->addTimeSlot(m_model->dialogAt(1));
    } else if (change == "rename") {
        button("editButton")->click();
        typeName(1, "Bo");
        QCOMPARE(m_list->saveVoiceCharacters(), saved);
    } else {
        QVERIFY(m_list->saveVoiceCharacters());
    }
    const QJsonArray sent = m_service.requestsTo("/pc/pushAllCharacters");
    QCOMPARE(sent.size(), pushes);
    if (pushes) {
        const QJsonObject body = sent.first().toObject().value("json").toObject();
        QCOMPARE(body.value("taskId").toInt(), 7);
        // The push carries the whole list: Ann at 0 and the renamed Bo at 1.
        QCOMPARE(body.value("characters").toArray().at(1).toObject().value("characterName").toString(),
                 QStringLiteral("Bo"));
        QCOMPARE(body.value("characters").toArray().at(0).toObject().value("voiceActor").toString(),
                 QStringLiteral("Ann actor"));
    }
    // Listeners hear of a change once the push has succeeded. A refused rename gives 0 signals and
    // one message box, and an unchanged list gives 0 of both.
    QCOMPARE(modified.size(), change.isEmpty() || !saved ? 0 : 1);
    QCOMPARE(m_boxes.size(), saved ? 0 : 1);
    if (!saved) {
        // A later save tries again.
        m_service.setReply("/pc/pushAllCharacters", {});
        QVERIFY(m_list->saveVoiceCharacters());
        QCOMPARE(m_service.requestsTo("/pc/pushAllCharacters").size(), 2);
        QCOMPARE(modified.size(), 1);
    }
    // Saved again without change: nothing.
    QVERIFY(m_list->saveVoiceCharacters());
    QCOMPARE(modified.size(), change.isEmpty() ? 0 : 1);
}

void TestVoiceTrackList::voiceIdCheck_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("checked");
    // The reply lists the ids the service knows. voice-b is in it and stays; voice-a is missing
    // and gets cleared.
    QTest::newRow("one unknown") << QJsonObject{{"data", QJsonArray{"voice-b"}}} << true;
    // This row and those after it give no usable list. They must not be read as "no id is known",
    // which would wipe the voices of all characters.
    QTest::newRow("data not a list") << QJsonObject{{"data", "voice-b"}} << false;
    QTest::newRow("data missing") << QJsonObject{{"data", QJsonValue::Null}} << false;
    QTest::newRow("failed") << QJsonObject{{"code", 500}, {"desc", "down"}} << false;
    QTest::newRow("late and empty") << QJsonObject{{"hang_ms", 1500}} << false;
}

void TestVoiceTrackList::voiceIdCheck()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, checked);
    // The play button depends on an existing audition file; its content does not matter here.
    const QString audition = m_dir.filePath("ann-audition.wav");
    QFile file(audition);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    file.close();
    SubCtx::VoiceCharacter ann = character("Ann", "general", "voice-a");
    ann.track.cloneAudition = audition;
    ann.track.cloneUpdateMd5 = QStringLiteral("md5-a");
    m_service.setReply("/pc/checkVoiceCode", reply);
    // Cid has no voice id and must not appear in the request, which carries the other two joined
    // by a comma.
    build({{"Ann", ann}, {"Bob", character("Bob", "general", "voice-b")},
           {"Cid", character("Cid")}});
    // The list checks by itself soon after loading.
    QTRY_COMPARE(m_service.requestsTo("/pc/checkVoiceCode").size(), 1);
    const QJsonArray sent = m_service.requestsTo("/pc/checkVoiceCode");
    QCOMPARE(FakeService::field(sent.first(), "form", "voiceCodes"), QStringLiteral("voice-a,voice-b"));
    auto* play = table()->cellWidget(0, AuditionColumn)->findChild<QPushButton*>("auditionButton");
    // The reply arrives through the event loop, so the button is polled. Clearing Ann's voice
    // takes her audition away and disables the button.
    QTRY_COMPARE(play->isEnabled(), !checked);
    // Asked again: verified sets need no request, unverified ones ask once more.
    QCOMPARE(m_list->verifyVoiceCodes(), checked);
    // A finished check leaves the count at 1. A failed one is not remembered, so the call above
    // raises it to 2.
    QCOMPARE(m_service.requestsTo("/pc/checkVoiceCode").size(), checked ? 1 : 2);
    // The audition file stays on disk even when the character loses its reference to it.
    QVERIFY(QFile::exists(audition));
    QCOMPARE(play->isEnabled(), !checked);
    QVERIFY(m_list->saveVoiceCharacters());
    const Characters now = m_list->voiceCharacters();
    // Voice id, audition and update digest belong together: an unknown id clears all three, a
    // failed check leaves all three.
    QCOMPARE(now.value("Ann").track.voiceId, checked ? QString() : QStringLiteral("voice-a"));
    QCOMPARE(now.value("Ann").track.cloneAudition, checked ? QString() : audition);
    QCOMPARE(now.value("Ann").track.cloneUpdateMd5, checked ? QString() : QStringLiteral("md5-a"));
    QCOMPARE(now.value("Bob").track.voiceId, QStringLiteral("voice-b"));
    // A finished check marks Cid as verified too, although there was no id to ask about.
    for (const QString name : {"Ann", "Bob", "Cid"})
        QCOMPARE(now.value(name).track.verified, checked);
}

void TestVoiceTrackList::deleteAsksForReferenced()
{
    build({{"Ann", character("Ann")}, {"Bob", character("Bob")}});
    QSignalSpy renamed(m_list.get(), &VoiceTrackListDialog::modifyDialogsVoiceCharacter);
    // Two lines name Ann, so the dialog asks first. The answer prepared by init is No, and both
    // rows stay.
    table()->selectRow(0);
    button("deleteButton")->click();
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(m_boxes.size(), 1);
    m_boxAnswer = 1;
    button("deleteButton")->click();
    QCOMPARE(table()->rowCount(), 1);
    // A deletion is reported as a rename to an empty name, which tells the listener which lines
    // lose their character.
    QCOMPARE(renamed.first(), (QVariantList{"Ann", QString()}));
    // Not referenced: no question.
    table()->selectRow(0);
    button("deleteButton")->click();
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(m_boxes.size(), 2);
}

void TestVoiceTrackList::characterHeaderSorts()
{
    build({{"Bob", character("Bob")}, {"Ann", character("Ann")}, {"Cid", character("Cid")}});
    const auto names = [this] {
        QStringList result;
        for (int row = 0; row < table()->rowCount(); ++row)
            result << table()->item(row, CharacterColumn)->text();
        return result;
    };
    // Emitting the header's signal stands in for a mouse click. The first one sorts upwards, the
    // next one turns the order round.
    emit table()->horizontalHeader()->sectionClicked(CharacterColumn);
    QCOMPARE(names(), (QStringList{"Ann", "Bob", "Cid"}));
    emit table()->horizontalHeader()->sectionClicked(CharacterColumn);
    QCOMPARE(names(), (QStringList{"Cid", "Bob", "Ann"}));
    // The slot lists move with their rows.
    QVERIFY(slices(0));
}

void TestVoiceTrackList::importKeepsUsableSlots()
{
    build({{"Ann", character("Ann")}});
    // Slices are looked up by digest in this folder. An empty file is enough, because its presence
    // is what counts.
    QDir().mkpath(m_dir.filePath("show_Detect"));
    const QString kept = QStringLiteral("0123456789abcdef0123456789abcdef");
    QFile sliceFile(m_dir.filePath("show_Detect/" + kept + ".flac"));
    QVERIFY(sliceFile.open(QIODevice::WriteOnly));
    sliceFile.close();
    const QString path = m_dir.filePath("import.json");
    // The first slot belongs to the current video and is kept without a slice. The second is from
    // another video but has its file; the third has neither and is dropped, so 3 slots become 2.
    QVERIFY(Common::exportVoiceCharacters(
        path, {{"Dee", character("Dee", "sad", "voice-d",
                                 {slot(m_videoMd5, 1000, 2000), slot("other", 3000, 4000, kept),
                                  slot("other", 5000, 6000, "fedcba9876543210fedcba9876543210")})}}));
    m_chosenFiles = QStringList{path};
    button("importButton")->click();
    // The import replaces the list: Ann is gone and Dee is the one row left.
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(slices(0)->count(), 2);
    QVERIFY(m_list->saveVoiceCharacters());
    const auto samples = m_list->voiceCharacters().value("Dee").track.samples;
    QCOMPARE(samples.size(), 2);
    QCOMPARE(samples.at(1).fileMd5, kept);
}

void TestVoiceTrackList::destroyWhileWorkerWaits()
{
    std::atomic<int> state{0};
    // The dialog creates its worker while it is constructed, so the factory is set just before and
    // reset right after, which gives later dialogs the normal worker again.
    DubbingWorker::setFactory([&state](const QString* path, int mode) {
        return new StuckWorker(path, mode, &state);
    });
    m_list = std::make_unique<VoiceTrackListDialog>(&m_project, nullptr);
    DubbingWorker::setFactory({});
    QPointer<QThread> thread = m_list->workerThread();
    // Queued, so that the slot runs in the worker's thread. A direct call would wait in this
    // thread for a release that comes further down.
    QMetaObject::invokeMethod(m_list->worker(), "onEliminateVocals", Qt::QueuedConnection,
                              Q_ARG(QString, m_video), Q_ARG(int, 0), Q_ARG(QString, QString()),
                              Q_ARG(bool, false));
    QTRY_COMPARE(state.load(), 1);
    QSignalSpy finished(thread.data(), &QThread::finished);
    m_list.reset();
    // Destruction came back while the worker still waits: the thread was left to itself.
    QVERIFY(thread);
    QVERIFY(thread->isRunning());
    // A parented thread would be deleted along with the dialog, and Qt aborts the program when a
    // running QThread is destroyed. It has to be detached before the dialog goes.
    QCOMPARE(thread->parent(), nullptr);
    state.store(2);
    QVERIFY(finished.wait(5000));
    // With no owner left the thread object has to delete itself after finishing, which the
    // QPointer shows by turning null.
    QTRY_VERIFY(!thread);
}

QTEST_MAIN(TestVoiceTrackList)
#include "tst_voicetracklist.moc"
