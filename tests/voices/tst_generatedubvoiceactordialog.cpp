// The character table: row states, commits, renames and deletions, the save rules (with a cloud
// task against the stand-in), import and export, and the time slots with their slices cut by
// ffmpeg from audio made by its lavfi sources.

#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/voicesamplelistwidget.h"
#include "project/common_voicecharacters.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "table/subtitletablemodel.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/messagelog.h"
#include "tests/support/readonlyfolder.h"
#include "tests/support/standinsession.h"
#include "tests/support/reviewshot.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QCryptographicHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Dialog = GenerateDubVoiceActorDialog;

namespace {
// Start and end are in milliseconds. Without a character name the line refers to nobody, which
// matters for the question asked before a deletion.
SubCtx::SubtitleDialog line(int start, int end, const QString& character = QString())
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = QStringLiteral("line");
    dialog.character = character;
    return dialog;
}

// Fields not named here keep their defaults.
SubCtx::VoiceCharacter character(const QString& name, const QString& actor = QString(),
                                 const QList<SubCtx::VoiceTrackUploadContent>& samples = {})
{
    SubCtx::VoiceCharacter vc;
    vc.name = name;
    vc.actor.voiceActor = actor;
    vc.track.samples = samples;
    return vc;
}

// A time slot names its video by MD5 and its cut audio by fileMd5. An empty fileMd5 stands for a
// slot without a slice, and an empty url for one that cannot be downloaded.
SubCtx::VoiceTrackUploadContent slot(const QString& videoMd5, int from, int to,
                                     const QString& fileMd5 = QString(), const QString& url = QString())
{
    SubCtx::VoiceTrackUploadContent content;
    content.videoMd5 = videoMd5;
    content.from = from;
    content.to = to;
    content.fileMd5 = fileMd5;
    content.url = url;
    return content;
}
} // namespace

// The dialog runs against a fake service, and handlers answer its message boxes and file choosers,
// so no test waits for a user. load() builds the model and the dialog from lines and characters,
// the test acts on the table, and cleanup() takes both down. The service, the temporary folder and
// the 4 second clip are shared by the whole run.
class TestGenerateDubVoiceActorDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newRowCommitAndRename();
    void validationKeepsEditorsOpen();
    void cancelOfEditedRowKeepsActor();
    void commitOnLeave();
    void deleteAsksForReferencedOnly();
    void saveRules();
    void cloudSavePushes_data();
    void cloudSavePushes();
    void headerSortsAscendingThenDescending();
    void importKeepsUsableSlots();
    void exportWritesTheTable();
    void closeAsksOnlyWithRowsInEdit_data();
    void closeAsksOnlyWithRowsInEdit();
    void timeSlotsAndLabels();
    void cutsSlices_data();
    void cutsSlices();
    void slotBeyondTheAudio();
    void listenAndPlay();
    void samplePreparationFailures_data();
    void samplePreparationFailures();
    void screenshot();

private:
    void load(const QList<SubCtx::SubtitleDialog>& lines, const SubCtx::SubtitleVoiceCharacters& characters,
              const QString& video = QString(), qint64 taskId = -1);
    QLineEdit* editor(int row, int column) const;
    QPushButton* cellButton(int row, const char* name) const;
    int rowState(int row) const;
    QString makeVideo(const QString& name, int seconds);

    FakeService m_service;
    QTemporaryDir m_dir;
    // The dialog gets the address of this string, not a copy, so the member has to exist as long
    // as the dialog does. Slices are kept in a folder next to this path.
    QString m_project;
    std::unique_ptr<SubtitleTableModel> m_model;
    // A QPointer turns null if the dialog is destroyed elsewhere, which keeps the delete in
    // cleanup() valid.
    QPointer<Dialog> m_dialog;
    QStringList m_boxes;
    // Answers for coming boxes, used from the front; true is Yes. When the list is empty the
    // answer is Yes.
    QList<bool> m_answers;
    QString m_chosenFile;
    QString m_video;
};

void TestGenerateDubVoiceActorDialog::initTestCase()
{
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    // The texts are recorded in the order shown, so a test can check both that a box appeared and
    // that none did.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        // Question boxes put Yes last.
        const bool yes = m_answers.isEmpty() ? true : m_answers.takeFirst();
        // The return value is the index of the button. A box with a single button gives 0 whatever
        // the answer, yet it has taken an answer from the list too, so count such boxes when
        // filling m_answers.
        return request.buttons.size() > 1 && yes ? int(request.buttons.size()) - 1 : 0;
    });
    // The path is read when the chooser opens, so setting m_chosenFile just before the import or
    // export is enough.
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) { return QStringList{m_chosenFile}; });
    m_project = m_dir.filePath(QStringLiteral("show.zvuml"));
    m_video = makeVideo(QStringLiteral("clip.mp4"), 4);
    QVERIFY(!m_video.isEmpty());
}

void TestGenerateDubVoiceActorDialog::init()
{
    // Recorded texts, unused answers, replies and logged requests are dropped, because the counts
    // in the tests start from zero. Files in m_dir stay and can be seen by later tests.
    m_boxes.clear();
    m_answers.clear();
    m_service.clearReplies();
    m_service.clearRequests();
}

void TestGenerateDubVoiceActorDialog::cleanup()
{
    // The dialog goes first because it was given a plain pointer to the model.
    delete m_dialog;
    m_model.reset();
}

// Returns an empty string when the media cannot be made, so callers can check the path alone. Both
// sources get the same length.
QString TestGenerateDubVoiceActorDialog::makeVideo(const QString& name, int seconds)
{
    const QString path = m_dir.filePath(name);
    const QString length = QString::number(seconds);
    return makeLavfiMedia(path, {"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=10:duration=" + length,
                                 "-f", "lavfi", "-i", "sine=frequency=440:duration=" + length,
                                 "-shortest", "-c:v", "libx264", "-c:a", "aac"})
        ? path
        : QString();
}

void TestGenerateDubVoiceActorDialog::load(const QList<SubCtx::SubtitleDialog>& lines,
                                           const SubCtx::SubtitleVoiceCharacters& characters,
                                           const QString& video, qint64 taskId)
{
    // Replacing the model frees the old one, so a second load() in one test would leave the first
    // dialog with a dangling pointer. Call it once per test and let cleanup() run in between.
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    document.characters = characters;
    document.videoPath = video;
    m_model->load(document);
    m_dialog = new Dialog(&m_project, nullptr, 0);
    m_dialog->setServerWaitLimit(3000);
    // The model is set before the characters are loaded, since they are part of the document that
    // the model holds.
    m_dialog->setModel(m_model.get());
    m_dialog->loadVoiceCharacters(taskId);
    m_dialog->show();
}

// Null when the cell has no editor open, which the tests use as the sign that editing has ended. A
// caller that writes through the result needs the row to be in edit.
QLineEdit* TestGenerateDubVoiceActorDialog::editor(int row, int column) const
{
    QTableWidget* table = m_dialog->table();
    return qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(row, column)));
}

QPushButton* TestGenerateDubVoiceActorDialog::cellButton(int row, const char* name) const
{
    // The OK and Cancel buttons sit in a cell widget of the edit column. Without that widget, or
    // with an unknown name, the result is null.
    QWidget* cell = m_dialog->table()->cellWidget(row, Dialog::EditColumn);
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

int TestGenerateDubVoiceActorDialog::rowState(int row) const
{
    // The state is kept as item data in the character column, so it moves with its row when the
    // table is sorted.
    return m_dialog->table()->item(row, Dialog::CharacterColumn)->data(Dialog::RowStateRole).toInt();
}

void TestGenerateDubVoiceActorDialog::newRowCommitAndRename()
{
    load({}, {{"Ann", character("Ann", "Alice")}});
    QSignalSpy renames(m_dialog.data(), &Dialog::modifyDialogsVoiceCharacter);
    m_dialog->on_newButton_clicked();
    QCOMPARE(m_dialog->table()->rowCount(), 2);
    // The new row is appended behind Ann, so its index is 1.
    QCOMPARE(rowState(1), int(Dialog::NewRow));
    // No second new row can be started while this one is open; committing it enables the button
    // again.
    QVERIFY(!m_dialog->findChild<QPushButton*>("newButton")->isEnabled());
    editor(1, Dialog::CharacterColumn)->setText("Bea");
    editor(1, Dialog::ActorColumn)->setText("Barbara");
    cellButton(1, "okButton")->click();
    QCOMPARE(rowState(1), int(Dialog::Committed));
    QVERIFY(m_dialog->findChild<QPushButton*>("newButton")->isEnabled());
    // Naming a new character is not a rename. No subtitle line can refer to the old, empty name,
    // so nothing has to be updated.
    QCOMPARE(renames.size(), 0);
    QCOMPARE(m_dialog->characterAt(1).track.cloneEmotion, QStringLiteral("general"));

    m_dialog->table()->selectRow(0);
    m_dialog->on_editButton_clicked();
    QCOMPARE(rowState(0), int(Dialog::Editing));
    editor(0, Dialog::CharacterColumn)->setText("Anna");
    cellButton(0, "okButton")->click();
    QCOMPARE(renames.size(), 1);
    // The signal carries the old name and then the new one, which is what a receiver needs to
    // change the lines that use it.
    QCOMPARE(renames.first(), (QVariantList{"Ann", "Anna"}));
    QVERIFY(m_dialog->saveVoiceCharacters());
    // The keys come back in sorted order, not in row order. Anna has replaced Ann rather than
    // being added beside her.
    QCOMPARE(m_dialog->voiceCharacters().keys(), (QStringList{"Anna", "Bea"}));
    QCOMPARE(m_dialog->voiceCharacters().value("Bea").actor.voiceActor, QStringLiteral("Barbara"));
}

void TestGenerateDubVoiceActorDialog::validationKeepsEditorsOpen()
{
    load({}, {{"Ann", character("Ann")}});
    m_dialog->on_newButton_clicked();
    // The name is still empty, so OK is refused, and the row stays new with its editors open.
    cellButton(1, "okButton")->click();
    QCOMPARE(rowState(1), int(Dialog::NewRow));
    QVERIFY(editor(1, Dialog::CharacterColumn));
    editor(1, Dialog::CharacterColumn)->setText("Ann");
    // Saving tries to commit open rows first. The name Ann is taken by row 0, so the commit fails
    // and the save returns false without closing the editor.
    QVERIFY(!m_dialog->saveVoiceCharacters());
    QVERIFY(editor(1, Dialog::CharacterColumn));
    QCOMPARE(rowState(1), int(Dialog::NewRow));
    // Cancel of a new row removes it.
    cellButton(1, "cancelButton")->click();
    QCOMPARE(m_dialog->table()->rowCount(), 1);
}

void TestGenerateDubVoiceActorDialog::cancelOfEditedRowKeepsActor()
{
    load({}, {{"Ann", character("Ann", "Alice")}});
    m_dialog->table()->selectRow(0);
    m_dialog->on_editButton_clicked();
    editor(0, Dialog::CharacterColumn)->setText("Zed");
    editor(0, Dialog::ActorColumn)->setText("Zoe");
    cellButton(0, "cancelButton")->click();
    // Cancel brings back the old name but keeps the actor typed in: Ann with Zoe. The row also
    // stays in the Editing state although its editors are gone, so the state alone does not tell
    // whether an editor exists.
    QCOMPARE(m_dialog->table()->item(0, Dialog::CharacterColumn)->text(), QStringLiteral("Ann"));
    QCOMPARE(m_dialog->table()->item(0, Dialog::ActorColumn)->text(), QStringLiteral("Zoe"));
    QCOMPARE(rowState(0), int(Dialog::Editing));
    QVERIFY(!editor(0, Dialog::CharacterColumn));
}

void TestGenerateDubVoiceActorDialog::commitOnLeave()
{
    load({}, {{"Ann", character("Ann")}, {"Bob", character("Bob")}});
    m_dialog->table()->selectRow(0);
    m_dialog->on_editButton_clicked();
    editor(0, Dialog::ActorColumn)->setText("Alice");
    // Selecting another row commits the one being left, as if OK had been pressed.
    m_dialog->table()->selectRow(1);
    QCOMPARE(rowState(0), int(Dialog::Committed));
    QCOMPARE(m_dialog->table()->item(0, Dialog::ActorColumn)->text(), QStringLiteral("Alice"));
}

void TestGenerateDubVoiceActorDialog::deleteAsksForReferencedOnly()
{
    // Ann is used by a subtitle line and Bob is not, so Bob goes without a question and Ann does
    // not.
    load({line(0, 1000, "Ann")}, {{"Ann", character("Ann")}, {"Bob", character("Bob")}});
    QSignalSpy renames(m_dialog.data(), &Dialog::modifyDialogsVoiceCharacter);
    m_dialog->table()->selectRow(1);
    m_dialog->on_deleteButton_clicked();
    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(m_dialog->table()->rowCount(), 1);
    m_dialog->table()->selectRow(0);
    // The first answer is No and must leave the row in place; the second attempt gets Yes.
    m_answers = {false};
    m_dialog->on_deleteButton_clicked();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_dialog->table()->rowCount(), 1);
    m_answers = {true};
    m_dialog->on_deleteButton_clicked();
    QCOMPARE(m_dialog->table()->rowCount(), 0);
    QCOMPARE(renames.size(), 1);
    // A deletion is announced as a rename to an empty name, so the lines that used Ann lose their
    // character through the same signal. Bob's deletion sent none, which is why the count is 1.
    QCOMPARE(renames.first(), (QVariantList{"Ann", QString()}));
}

void TestGenerateDubVoiceActorDialog::saveRules()
{
    load({line(0, 1000)}, {{"Ann", character("Ann")}}, m_video);
    QSignalSpy modified(m_dialog.data(), &Dialog::voiceCharactersModified);
    // An unchanged set counts as a successful save but sends no signal.
    QVERIFY(m_dialog->saveVoiceCharacters());
    QCOMPARE(modified.size(), 0);
    // Only the samples changed: announced, nothing pushed (no task here anyway).
    m_dialog->table()->selectRow(0);
    // The slot goes to the selected row, so the selection has to come first. The dialog saves by
    // itself after adding it.
    m_dialog->addTimeSlot(line(0, 1000));
    QCOMPARE(modified.size(), 1);
    // The second argument is the task id that load() passed on; -1 is the value used for no task.
    QCOMPARE(modified.first().at(1).toLongLong(), qint64(-1));
}

void TestGenerateDubVoiceActorDialog::cloudSavePushes_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<bool>("saved");
    QTest::newRow("accepted") << QJsonObject() << true;
    // The refusal is in the body of the reply: a code of 500 and the text that the user is to see.
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "not yours"}} << false;
}

void TestGenerateDubVoiceActorDialog::cloudSavePushes()
{
    QFETCH(QJsonObject, rule);
    QFETCH(bool, saved);
    m_service.setReply("/pc/pushAllCharacters", rule);
    // With a task id, here 42, a save has to reach the service before it counts.
    load({}, {{"Ann", character("Ann", "Alice")}}, QString(), 42);
    QSignalSpy modified(m_dialog.data(), &Dialog::voiceCharactersModified);
    // Writing into the item changes the table without opening an editor, so the save finds a
    // difference but has no row to commit.
    m_dialog->table()->item(0, Dialog::ActorColumn)->setText("Anita");
    QCOMPARE(m_dialog->saveVoiceCharacters(), saved);
    const QJsonArray sent = m_service.requestsTo("/pc/pushAllCharacters");
    QCOMPARE(sent.size(), 1);
    // The request log keeps the posted body under "json", so the checks read what was really sent.
    const QJsonObject body = sent.first().toObject().value("json").toObject();
    QCOMPARE(body.value("taskId").toInt(), 42);
    QCOMPARE(body.value("characters").toArray().first().toObject().value("voiceActor").toString(),
             QStringLiteral("Anita"));
    // A refused push sends no signal, so receivers keep the old set, and the description from the
    // service is shown as the box text.
    QCOMPARE(modified.size(), saved ? 1 : 0);
    QCOMPARE(m_boxes, saved ? QStringList() : QStringList{"not yours"});
    // Unchanged after a successful save: nothing more goes out.
    if (saved) {
        QVERIFY(m_dialog->saveVoiceCharacters());
        QCOMPARE(m_service.requestsTo("/pc/pushAllCharacters").size(), 1);
    }
}

void TestGenerateDubVoiceActorDialog::headerSortsAscendingThenDescending()
{
    load({}, {{"Bob", character("Bob")}, {"Ann", character("Ann")}, {"Cid", character("Cid")}});
    QTableWidget* table = m_dialog->table();
    const auto names = [table] {
        QStringList result;
        for (int row = 0; row < table->rowCount(); ++row)
            result << table->item(row, 0)->text();
        return result;
    };
    // The rows are loaded in name order, so row 0 is Ann. Renaming it to Dan puts the table out of
    // order, which makes the first sort visible.
    table->item(0, 0)->setText("Dan");
    // Emitting the header's signal does the same as a click on the section, without working out
    // its position on screen.
    emit table->horizontalHeader()->sectionClicked(0);
    QCOMPARE(names(), (QStringList{"Bob", "Cid", "Dan"}));
    emit table->horizontalHeader()->sectionClicked(0);
    QCOMPARE(names(), (QStringList{"Dan", "Cid", "Bob"}));
    // Clicking the actor column leaves the order as it is; sorting belongs to the character
    // column.
    emit table->horizontalHeader()->sectionClicked(1);
    QCOMPARE(names(), (QStringList{"Dan", "Cid", "Bob"}));
}

void TestGenerateDubVoiceActorDialog::importKeepsUsableSlots()
{
    const QString videoMd5 = Common::fileMd5(m_video);
    // The slices folder is the project's base name with _Detect added, next to the project:
    // show.zvuml gives show_Detect.
    const QString folder = QFileInfo(m_project).absolutePath() + "/show_Detect";
    QDir().mkpath(folder);
    // Makes names of 32 hex digits, the same form as the MD5 names that real slices have.
    const auto digest = [](const char* text) {
        return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
    };
    const QString heldName = digest("held");
    const QString farName = digest("far");
    QFile held(folder + "/" + heldName + ".flac");
    QVERIFY(held.open(QIODevice::WriteOnly) && held.write("flac") > 0);
    held.close();
    // This slice is not in the folder but can be fetched from the service, so the slot that links
    // to it stays usable.
    m_service.addFile("/slices/far.flac", "far away");
    const QString file = m_dir.filePath("characters.json");
    SubCtx::SubtitleVoiceCharacters exported;
    // Four cases: a slot of the current video, one of another video with its slice on disk, one
    // with a download link, and one with neither. The last cannot be restored and is dropped,
    // which leaves 3 of 4.
    exported.insert("Ann", character("Ann", "Alice",
                                     {slot(videoMd5, 100, 200), slot("other", 300, 400, heldName),
                                      slot("other", 500, 600, farName, m_service.fileUrl() + "/slices/far.flac"),
                                      slot("other", 700, 800, digest("gone"))}));
    QVERIFY(Common::exportVoiceCharacters(file, exported));
    load({}, {{"Bob", character("Bob")}}, m_video);
    QSignalSpy modified(m_dialog.data(), &Dialog::voiceCharactersModified);
    m_chosenFile = file;
    m_dialog->on_importButton_clicked();
    // The import replaces the table: Bob is gone and Ann is the single row.
    QCOMPARE(m_dialog->table()->rowCount(), 1);
    const QList<SubCtx::VoiceTrackUploadContent> kept = m_dialog->sliceListOfRow(0)->timeSlots();
    QCOMPARE(kept.size(), 3);
    QCOMPARE(kept.at(1).fileMd5, heldName);
    QCOMPARE(kept.at(2).fileMd5, farName);
    // The download runs on after the import has returned, so the file has to be waited for.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + "/" + farName + ".flac"), 10000);
    // The finished download saves the table: the set differs from the one loaded.
    QTRY_COMPARE_WITH_TIMEOUT(modified.size(), 1, 5000);
    QCOMPARE(m_dialog->voiceCharacters().keys(), QStringList{"Ann"});
}

void TestGenerateDubVoiceActorDialog::exportWritesTheTable()
{
    load({}, {{"Ann", character("Ann", "Alice", {slot("v", 1, 2, "f")})}});
    m_chosenFile = m_dir.filePath("out.json");
    // The change is in the table but has not been saved, so finding Anita in the file shows that
    // the export reads the table and not the last saved set.
    m_dialog->table()->item(0, Dialog::ActorColumn)->setText("Anita");
    m_dialog->on_exportButton_clicked();
    SubCtx::SubtitleVoiceCharacters read;
    QVERIFY(Common::importVoiceCharacters(m_chosenFile, read));
    QCOMPARE(read.value("Ann").actor.voiceActor, QStringLiteral("Anita"));
    // The slot is written even though its video is not the current one.
    QCOMPARE(read.value("Ann").track.samples.size(), 1);
}

void TestGenerateDubVoiceActorDialog::closeAsksOnlyWithRowsInEdit_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("actor");
    // Three outcomes: a changed table without open editors is saved at once, Yes saves the open
    // row too, and No leaves the loaded set alone.
    QTest::newRow("nothing in edit: saved without asking") << false << true << 0 << "Anita";
    QTest::newRow("in edit, Yes saves") << true << true << 1 << "Anita";
    QTest::newRow("in edit, No keeps the set") << true << false << 1 << "Alice";
}

void TestGenerateDubVoiceActorDialog::closeAsksOnlyWithRowsInEdit()
{
    QFETCH(bool, editing);
    QFETCH(bool, answer);
    QFETCH(int, questions);
    QFETCH(QString, actor);
    load({}, {{"Ann", character("Ann", "Alice")}});
    QSignalSpy closed(m_dialog.data(), &Dialog::windowClosed);
    QSignalSpy modified(m_dialog.data(), &Dialog::voiceCharactersModified);
    m_dialog->table()->selectRow(0);
    if (editing) {
        m_dialog->on_editButton_clicked();
        editor(0, Dialog::ActorColumn)->setText("Anita");
    } else {
        m_dialog->table()->item(0, Dialog::ActorColumn)->setText("Anita");
    }
    // In the row without editing no box appears, so this answer stays unused until init() clears
    // it.
    m_answers = {answer};
    m_dialog->close();
    QCOMPARE(m_boxes.size(), questions);
    // The closing signal is sent once in the three cases, also when the changes are given up.
    QCOMPARE(closed.size(), 1);
    // Without a modified signal the receivers still hold the loaded set, whose actor is Alice.
    // Otherwise the last signal carries the set that counts.
    QCOMPARE(modified.isEmpty() ? QStringLiteral("Alice")
                                : modified.last().first().value<SubCtx::SubtitleVoiceCharacters>()
                                      .value("Ann").actor.voiceActor,
             actor);
}

void TestGenerateDubVoiceActorDialog::timeSlotsAndLabels()
{
    const QString other = makeVideo("other.mp4", 2);
    load({line(1000, 2500)}, {{"Ann", character("Ann", QString(), {slot("elsewhere", 0, 500)})}}, m_video);
    m_dialog->table()->selectRow(0);
    m_dialog->addTimeSlot(line(1000, 2500));
    // The same range of the same video is not added twice: one loaded slot and one new slot make
    // 2.
    m_dialog->addTimeSlot(line(1000, 2500));
    VoiceSampleListWidget* list = m_dialog->sliceListOfRow(0);
    QCOMPARE(list->count(), 2);
    // The same range of another video is a slot of its own.
    QVERIFY(m_dialog->addSliceItem(40, list, slot("elsewhere", 1000, 2500), true));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->height(), 78);
    const auto label = [list](int i) {
        return list->itemWidget(list->item(i))->findChild<QLabel*>("timeLbl");
    };
    // A slot is labelled 0-0 when its MD5 is not that of the current video, as its times mean
    // nothing there. The slot itself keeps its range.
    QCOMPARE(label(0)->text(), QStringLiteral("0-0"));
    QCOMPARE(label(1)->text(), QStringLiteral("00:00:01,000-00:00:02,500"));
    QCOMPARE(label(1)->styleSheet(), QStringLiteral("QLabel{color:#aaaaaa;}"));

    // Another video: every label is read again against its MD5.
    SubCtx::SubtitleData info = m_model->documentInfo();
    info.videoPath = other;
    // The model gets the new path before the signal goes out, so whoever reads the path on the
    // signal finds the new one.
    m_model->setDocumentInfo(info);
    emit m_model->videoFileChanged(other);
    QCOMPARE(m_dialog->currentVideoMd5(), Common::fileMd5(other));
    m_dialog->refreshSliceLabels();
    // The slot that showed its times a moment ago belongs to the first video, so it now reads 0-0.
    QCOMPARE(label(1)->text(), QStringLiteral("0-0"));

    // Removing a slot saves and shrinks the list.
    list->itemWidget(list->item(2))->findChild<QPushButton*>("removeButton")->click();
    QCOMPARE(list->count(), 2);
    // The saved set already has the two slots although the test did not call
    // saveVoiceCharacters(): removing one saves.
    QCOMPARE(m_dialog->voiceCharacters().value("Ann").track.samples.size(), 2);
}

void TestGenerateDubVoiceActorDialog::cutsSlices_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("range");
    // A start of 0 needs no -ss, and in the last row an end equal to the length needs no -to.
    // Between the two, both options are given.
    QTest::newRow("at the start") << 0 << 1500 << "-to 1500ms -y";
    QTest::newRow("inside") << 1000 << 2500 << "-ss 1000ms -to 2500ms -y";
    // -1 is a mark of this table only; the test replaces it with the measured length before the
    // slot is built.
    QTest::newRow("to the end") << 2000 << -1 << "-ss 2000ms -y";
}

void TestGenerateDubVoiceActorDialog::cutsSlices()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, range);
    const QString audio = m_dir.filePath("clip.flac");
    QFile::remove(audio);
    QVERIFY(makeLavfiMedia(audio, {"-f", "lavfi", "-i", "sine=frequency=300:duration=4", "-ar", "16000"}));
    const int duration = MediaTool::mediaDuration(audio);
    // The length is read from the file rather than assumed to be 4000 ms, because -to is left out
    // when the end matches it.
    if (to < 0)
        to = duration;
    // Slices of earlier rows are removed, so the file measured below was cut in this row.
    QDir(QFileInfo(m_project).absolutePath() + "/show_Detect").removeRecursively();
    // The slot starts without a video MD5; makeSlices() fills in both the video and the slice
    // name.
    load({}, {{"Ann", character("Ann", QString(), {slot(QString(), from, to)})}}, m_video);
    // The log has to exist before the cut, since the ffmpeg command line is checked through it.
    MessageLog log;
    QVERIFY(m_dialog->makeSlices(audio));
    const SubCtx::VoiceTrackUploadContent cut = m_dialog->sliceListOfRow(0)->slotAt(0);
    const QString videoMd5 = Common::fileMd5(m_video);
    QCOMPARE(cut.videoMd5, videoMd5);
    // The name comes from the video's MD5 and the range, not from the bytes of the slice, so it
    // can be worked out without reading the file.
    QCOMPARE(cut.fileMd5, Common::audioSliceMd5(videoMd5, from, to, false));
    const QString slice = m_dialog->slicesFolder() + "/" + cut.fileMd5 + ".flac";
    QVERIFY(log.hasLineStartingWith(Common::appDirPath() + "/ffmpeg -i " + audio + " " + range + " " + slice));
    // Durations are in milliseconds. Cuts may end a little off the exact time, hence the margin of
    // 30.
    QVERIFY(qAbs(MediaTool::mediaDuration(slice) - (to - from)) <= 30);
    QCOMPARE(m_dialog->voiceCharacters().value("Ann").track.samples.first().fileMd5, cut.fileMd5);
}

void TestGenerateDubVoiceActorDialog::slotBeyondTheAudio()
{
    const QString audio = m_dir.filePath("short.flac");
    QVERIFY(makeLavfiMedia(audio, {"-f", "lavfi", "-i", "sine=frequency=300:duration=1"}));
    // The slot ends at 3000 ms but the audio is about 1000 ms long. A start inside the audio does
    // not save it: the slot is refused.
    load({}, {{"Ann", character("Ann", QString(), {slot(QString(), 500, 3000)})}}, m_video);
    QVERIFY(!m_dialog->makeSlices(audio));
    // The order matters: first the reason, then the failure of the whole step.
    QCOMPARE(m_boxes, (QStringList{"Create slices range error!", "Create slices failure!"}));
}

void TestGenerateDubVoiceActorDialog::listenAndPlay()
{
    // A stub ffplay records its arguments.
    const QString bin = m_dir.filePath("bin");
    QDir().mkpath(bin);
    const QString record = m_dir.filePath("ffplay.args");
    QFile stub(bin + "/ffplay");
    QVERIFY(stub.open(QIODevice::WriteOnly));
    stub.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(record).toUtf8());
    stub.close();
    // Without the execute permission the script could not be started as a program.
    stub.setPermissions(stub.permissions() | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front of the old PATH, so this ffplay is found before an installed one.
    // The old value is kept to be put back.
    qputenv("PATH", bin.toUtf8() + ":" + path);
    const QString videoMd5 = Common::fileMd5(m_video);
    load({}, {{"Ann", character("Ann", QString(), {slot(videoMd5, 1500, 2250)})}}, m_video);
    VoiceSampleListWidget* list = m_dialog->sliceListOfRow(0);
    QSignalSpy played(m_dialog.data(), &Dialog::playRange);
    // The play button compares with the MD5 known already, as any added slot makes it known.
    list->itemWidget(list->item(0))->findChild<QPushButton*>("playButton")->click();
    QCOMPARE(played.size(), 0);
    // Asking for the MD5 makes the dialog work it out and remember it. After that the same button,
    // which did nothing before, sends playRange.
    m_dialog->currentVideoMd5();
    list->itemWidget(list->item(0))->findChild<QPushButton*>("playButton")->click();
    QCOMPARE(played.size(), 1);
    // The range is sent in milliseconds, as the slot stores it.
    QCOMPARE(played.first(), (QVariantList{1500, 2250}));
    list->itemWidget(list->item(0))->findChild<QPushButton*>("listenButton")->click();
    // The player is a separate process, so its output appears some time after the click. Waiting
    // for a size above zero also covers the moment when the file exists but is still empty.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(record).size() > 0, 5000);
    qputenv("PATH", path);
    QFile args(record);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // -ss is the start, 1500 ms, and -t is a length, not an end: 2250 - 1500 = 750 ms.
    QCOMPARE(QString::fromUtf8(args.readAll()).trimmed(),
             "-i " + m_video + " -ss 00:00:01.500 -t 00:00:00.750 -autoexit -nodisp -seek2any true");
}

void TestGenerateDubVoiceActorDialog::samplePreparationFailures_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("box");
    QTest::newRow("no video") << "no video" << "Please set the video file first!";
    QTest::newRow("video without audio") << "silent" << "Input video file does not contain an audio stream!";
    QTest::newRow("read-only video folder") << "read-only video" << "Error parsing video file!";
    QTest::newRow("slices folder cannot be made") << "read-only project"
                                                  << "Failed to generate temporary directory!";
}

void TestGenerateDubVoiceActorDialog::samplePreparationFailures()
{
    QFETCH(QString, problem);
    QFETCH(QString, box);
    const QString folder = m_dir.filePath("locked");
    ReadOnlyFolder locked(folder);
    QString video = m_video;
    const QString project = m_project;
    if (problem == "no video") {
        video.clear();
    } else if (problem == "silent") {
        video = m_dir.filePath("silent.mp4");
        QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=10:duration=1",
                                       "-c:v", "libx264"}));
    } else {
        // Some accounts, such as root, can write in spite of the folder's permissions. The case
        // cannot be produced there, so the row is skipped.
        if (!locked.binds())
            QSKIP("no folder can refuse writes here");
        if (problem == "read-only video") {
            video = folder + "/locked.mp4";
            QVERIFY(QFile::copy(m_video, video));
        } else {
            // The path is changed before load(), so the dialog sees the locked project from the
            // beginning.
            m_project = folder + "/show.zvuml";
        }
        // The folder is locked after the video has been copied into it; the other way round the
        // copy would fail.
        QVERIFY(locked.makeReadOnly());
    }
    load({line(0, 1000)}, {{"Ann", character("Ann", QString(), {slot(QString(), 0, 1000)})}}, video);
    m_dialog->on_startButton_clicked();
    // Put back before the checks, because a failing QCOMPARE leaves the function at once and later
    // tests would get the locked path.
    m_project = project;
    QCOMPARE(m_boxes, QStringList{box});
    // After a failure the dialog must be ready for another try: the button works again and no run
    // is marked as active.
    QVERIFY(m_dialog->findChild<QPushButton*>("startButton")->isEnabled());
    QVERIFY(!m_dialog->isRunning());
}

void TestGenerateDubVoiceActorDialog::screenshot()
{
    const QString videoMd5 = Common::fileMd5(m_video);
    load({line(1000, 2500, "Ann"), line(3000, 3500, "Bob")},
         {{"Ann", character("Ann", "Alice", {slot(videoMd5, 1000, 2500), slot(videoMd5, 3000, 3500)})},
          {"Bob", character("Bob", "Robert", {slot(videoMd5, 500, 900)})}},
         m_video);
    // With the MD5 known, the slots of this clip can be matched to the current video before the
    // picture is taken.
    m_dialog->currentVideoMd5();
    m_dialog->onStatistical();
    m_dialog->table()->selectRow(0);
    // Gives the event loop time to lay out and paint the window before it is grabbed.
    QTest::qWait(200);
    QVERIFY(keepReviewShot(m_dialog->grab(), QStringLiteral("generatedubvoiceactordialog.png")));
}

QTEST_MAIN(TestGenerateDubVoiceActorDialog)
#include "tst_generatedubvoiceactordialog.moc"
