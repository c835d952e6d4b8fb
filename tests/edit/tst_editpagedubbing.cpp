// Dubbing from the edit page: what the two workspace buttons check before they open, the voice
// and character a line is given (one undo step, generated audio never deleted), the character
// lists with their keys, renames across parts, the push of an online task's characters and the
// syllable check's rows.

#include "../support/editpagetesthost.h"
#include "../support/editprojectfile.h"
#include "../support/fakeservice.h"
#include "../support/lavfimedia.h"
#include "../support/standinpage.h"

#include "Frames/dubbing/dubbingcontextdialog.h"
#include "Frames/dubbing/dubbingselectdialog.h"
#include "Frames/dubbing/smartdubbing.h"
#include "Frames/voices/generatedubvoiceactordialog.h"
#include "Frames/voices/syllableconsistencydialog.h"
#include "Frames/voices/syllableconsistencymodel.h"
#include "Frames/voices/voicesamplelistwidget.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/localstorage.h"
#include "table/subtitletablemodel.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

using GS = GlobalSettings;
using Lines = QList<SubCtx::SubtitleDialog>;

namespace {

// Lets a test script a dialog before the page first uses it.
class DubbingHost : public EditPageTestHost {
public:
    // The widget is built by EditPageHost's own version, named explicitly, and is handed to the
    // hook before the pointer goes back to the page. Whatever the hook sets is therefore in place
    // when the page makes its first call on the dialog.
    QWidget* createDialogWith(Dialog dialog, QWidget* parent, const DialogArgs& args) override
    {
        QWidget* widget = EditPageHost::createDialogWith(dialog, parent, args);
        if (prepare)
            prepare(widget);
        return widget;
    }
    // Empty unless a test assigns it, so dialogs come out untouched. The host lives as long as the
    // test object, so an assigned hook stays in force for later tests too; it must not capture
    // locals of the test that sets it.
    std::function<void(QWidget*)> prepare;
};

// Builds a character whose actor part is filled and whose track part stays at its defaults. The
// voice string may join a voice and a dialect as "Jenny|||en-US", which the page splits again when
// it writes the line's record.
SubCtx::VoiceCharacter synthetic(const QString& name, int language, const QString& voice,
                                 double speed = 1.0)
{
    SubCtx::VoiceCharacter vc;
    vc.name = name;
    vc.actor.voiceActor = name + QStringLiteral(" actor");
    vc.actor.language = language;
    vc.actor.voice = voice;
    vc.actor.speed = speed;
    return vc;
}

// The counterpart of synthetic(): the track part is filled and the actor part keeps its defaults.
// The md5 given here is what the page later stores as styleCode in the line's clone records.
SubCtx::VoiceCharacter cloned(const QString& name, const QString& voiceId, const QString& md5)
{
    SubCtx::VoiceCharacter vc;
    vc.name = name;
    vc.track.voiceId = voiceId;
    vc.track.cloneUpdateMd5 = md5;
    return vc;
}

// Counts on through the whole run and is never reset, so no two lines made by voicedLine() share a
// key, even between tests or between the parts of one document.
int s_keyNumber = 0;

// Fills dubTrans with recognisable old values, so a test can tell a field that was replaced from
// one that was left alone: "old-code", "old-voice" and 1.2 survive just where the page did not
// write. The other dub and clone records are not touched here.
SubCtx::SubtitleDialog voicedLine(int start, int end, const QString& character)
{
    SubCtx::SubtitleDialog line = testLine(start, end, QStringLiteral("t"), QStringLiteral("o"));
    line.key = QStringLiteral("key-%1").arg(++s_keyNumber);
    line.character = character;
    line.dubTrans.langCode = QStringLiteral("old-code");
    line.dubTrans.voiceCode = QStringLiteral("old-voice");
    line.dubTrans.speed = 1.2;
    return line;
}

int s_fileNumber = 0;

// The dub-target question is remembered for the program run: each test gets files of its own.
QString freshFile()
{
    // The path only has to be new to the page, not to exist: the first call gives
    // /nowhere/dub1.srt, the next /nowhere/dub2.srt.
    return QStringLiteral("/nowhere/dub%1.srt").arg(++s_fileNumber);
}

} // namespace

class TestEditPageDubbing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Made on first need, the workspaces fill the table and hold the video as if made with the
    // page; a page with no need makes none.
    void workspacesMadeOnFirstNeed_data();
    void workspacesMadeOnFirstNeed();
    void noWorkspaceWithoutNeed();
    void workspaceGuards_data();
    void workspaceGuards();
    void dubTargetAskedOncePerFile();
    void workspaceOpensWithVoices();
    void voicesThatCannotLoad_data();
    void voicesThatCannotLoad();
    void mergeFromWorkspace();
    void syntheticVoice_data();
    void syntheticVoice();
    void voiceAndDialectOnEitherPage_data();
    void voiceAndDialectOnEitherPage();
    void cloneRecordStatus_data();
    void cloneRecordStatus();
    void generatedAudioIsKept();
    void manyLinesShareOneCharacter();
    void clearCharacter_data();
    void clearCharacter();
    // Before any list loads the process-wide clone languages.
    void voiceTrackListGuards_data();
    void voiceTrackListGuards();
    void characterListsAndKeys();
    void keysReachThePageNotTheTextBoxes();
    void onlineCharacterPush_data();
    void onlineCharacterPush();
    void renamesAndVoiceIdsAcrossParts();
    void syllableCheckRows_data();
    void syllableCheckRows();

private:
    SubtitleModelBase* model() { return pageModel(*m_page); }
    void select(const QList<int>& rows);
    void loadParts(const Lines& first, const Lines& second);
    // Looks among the workspaces that already exist and returns null when there is none of that
    // mode. It never causes one to be made, unlike the page's dubbingWorkspace(), so tests can use
    // it to observe without disturbing.
    DubbingContextDialog* workspace(int mode) const;
    GenerateDubVoiceActorDialog* actorList() const
    {
        return m_page->findChild<GenerateDubVoiceActorDialog*>();
    }
    void makeOnlineTask(qint64 taskId);
    // The lines of the table's part, then those of the other part.
    Lines allLines();

    FakeService m_service;
    // Shared by all tests of the run and removed with the test object, so files written here need
    // names that do not clash between tests.
    QTemporaryDir m_dir;
    // Path of a two-second tone, left empty when ffmpeg is not present. Tests that need media
    // check it first and fail there rather than at a less clear place later.
    QString m_audio;
    QStringList m_escaped;
    DubbingHost m_host;
    // Replaced before every test and closed after it. A test that needs a blank page closes this
    // one and assigns another, which cleanup() then closes in its place.
    SubtitleEditPage* m_page = nullptr;
};

void TestEditPageDubbing::initTestCase()
{
    QVERIFY(startStandInForPages(m_service, m_escaped, m_dir.path()));
    if (mediaToolsPresent({QStringLiteral("ffmpeg")})) {
        m_audio = m_dir.filePath(QStringLiteral("voice.wav"));
        QVERIFY(makeLavfiMedia(m_audio, {"-f", "lavfi", "-i", "sine=frequency=440:duration=2"}));
    }
}

// Qt Test calls this before every data row as well as before every plain test, so each starts with
// a new page, the lines Ann, Bob, Ann in rows 0 to 2 and a file name not used before.
void TestEditPageDubbing::init()
{
    // The settings are one instance for the whole process. Tests log out, set translationLanguage
    // to -1 or flip dubTargetIsTranslation, so the values they rely on are put back here each
    // time.
    GS* settings = GS::instance();
    settings->setLoggedIn();
    settings->translationProperty = TranslationProperty{0, 16, true, false};
    settings->dubTargetIsTranslation = true;
    m_page = newStandInPage(m_service, m_host);
    loadLines(*m_page, {voicedLine(1000, 2000, "Ann"), voicedLine(3000, 4000, "Bob"),
                        voicedLine(5000, 6000, "Ann")});
    m_page->setCurrentFile(freshFile());
}

void TestEditPageDubbing::cleanup()
{
    closeStandInPage(m_page);
    logOutIfLoggedIn();
    // Checked after the page is closed, so what happens while it closes counts as well. The joined
    // entries become the failure message.
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

// Replaces the selection with whole rows; an empty list leaves nothing selected. The current index
// is not moved by this, which clearCharacter() relies on to test a current line without a
// selection.
void TestEditPageDubbing::select(const QList<int>& rows)
{
    QItemSelectionModel* selection = pageTable(*m_page)->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Puts a document of two parts, 900 and 901, into the page's project data and shows the first in
// the table. The second exists in the project data alone, so a test can see whether a change
// reaches lines that are not on screen.
void TestEditPageDubbing::loadParts(const Lines& first, const Lines& second)
{
    SubCtx::SubtitleData document;
    document.languages = TranslationProperty{0, 16, true, false};
    document.primaryPart.id = QStringLiteral("900");
    document.primaryPart.dialogs = first;
    SubCtx::SubtitlePart part;
    part.id = QStringLiteral("901");
    part.dialogs = second;
    document.parts << part;
    m_page->projectData().loadParts(document, QString());
    m_page->projectData().setCurrentPartIndex(0);
    // The table receives a copy without the further parts, while the project data keeps both. With
    // the parts left in, the table would be handed lines that belong to the part not shown.
    SubCtx::SubtitleData shown = document;
    shown.parts.clear();
    pageTable(*m_page)->loadSubtitleData(shown);
}

DubbingContextDialog* TestEditPageDubbing::workspace(int mode) const
{
    for (auto* candidate : m_page->findChildren<DubbingContextDialog*>()) {
        if (candidate->mode() == mode)
            return candidate;
    }
    return nullptr;
}

// Reads the shown part from the table model, where edits arrive, and part 1 from the project data.
// This fits loadParts(), which makes part 0 the current one. Without a second part the result is
// just the table's rows.
Lines TestEditPageDubbing::allLines()
{
    Lines lines;
    for (int row = 0; row < model()->rowCount(); ++row)
        lines << model()->dialogAt(row);
    ProjectPart other;
    if (m_page->projectData().partAt(1, other))
        lines += other.data.primaryPart.dialogs;
    return lines;
}

// Turns the page's project into one tied to a task: a record is added to local storage, its id
// becomes the local project id, and the page gets the task id and a role. The state is invalidated
// last, once all three fields hold their new values.
void TestEditPageDubbing::makeOnlineTask(qint64 taskId)
{
    LocalStorage::TaskProjectItem task;
    task.name = QStringLiteral("task");
    task.taskId = taskId;
    m_page->projectData().localProjectId = GS::instance()->localStorage()->addTaskProject(task);
    m_page->projectData().taskId = taskId;
    m_page->projectData().editRole = 1;
    m_page->invalidateProjectState();
}

// Four different first needs: a document loaded, a single row inserted, the page shown, and a
// workspace asked for directly. Each must lead to the same result.
void TestEditPageDubbing::workspacesMadeOnFirstNeed_data()
{
    QTest::addColumn<QString>("need");
    for (const char* need : {"open", "insert", "show", "use"})
        QTest::newRow(need) << QString::fromLatin1(need);
}

void TestEditPageDubbing::workspacesMadeOnFirstNeed()
{
    QFETCH(QString, need);
    // The page made by init() already holds lines, and rows coming in are themselves a need. A
    // page without any is required to see the state before the workspaces exist.
    closeStandInPage(m_page);
    m_page = newStandInPage(m_service, m_host);
    const QString video = m_dir.filePath(QStringLiteral("film.mp4"));
    QFile file(video);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Set before any workspace is there to hear of it.
    model()->setVideoFile(video);
    // The precondition of the test: setting the video is not a need in itself. Were a workspace
    // already there, the path check further down would no longer show that a late workspace
    // catches up.
    QVERIFY(m_page->findChildren<DubbingContextDialog*>().isEmpty());
    SubCtx::SubtitleData document;
    document.videoPath = video;
    document.primaryPart.dialogs << testLine(1000, 2000, QStringLiteral("t"));
    if (need == QLatin1String("open"))
        model()->load(document);
    else if (need == QLatin1String("insert"))
        model()->insertDialog(0, document.primaryPart.dialogs.first(), false, QStringLiteral("-1"));
    else if (need == QLatin1String("show"))
        m_page->show();
    else
        QVERIFY(m_page->dubbingWorkspace(1));
    // Both workspaces are made together, whatever the need was. The "use" row asks for mode 1
    // alone and still finds two.
    QCOMPARE(m_page->findChildren<DubbingContextDialog*>().size(), 2);
    for (int mode : {0, 1}) {
        DubbingContextDialog* made = workspace(mode);
        QVERIFY(made);
        // Asking the page again must return the instance that was found, not a second one.
        QCOMPARE(m_page->dubbingWorkspace(mode), made);
        QCOMPARE(made->model(), model());
        QCOMPARE(made->findChild<QLineEdit*>(QStringLiteral("videoPathEdit"))->text(), video);
    }
    // "show" and "use" leave the table empty, so a row is loaded now, with the workspaces already
    // listening. In "open" and "insert" the row came in while they were being made; the voice name
    // below must appear either way.
    if (model()->rowCount() == 0)
        model()->load(document);
    // The synthetic workspace names the voice of every row that comes in.
    QCOMPARE(model()->item(0, SubtitleTableModel::DubAccentColumn)->text(),
             QStringLiteral("unknown"));
    // Counted again because lookups and possibly a load have happened since; none of them may add
    // a workspace.
    QCOMPARE(m_page->findChildren<DubbingContextDialog*>().size(), 2);
}

void TestEditPageDubbing::noWorkspaceWithoutNeed()
{
    closeStandInPage(m_page);
    m_page = newStandInPage(m_service, m_host);
    QVERIFY(!m_page->isDubbingBusy());
    // The busy state is read and changed on a page without workspaces. It has to work from the
    // page's own state, since creating one just to ask it would break the last check.
    m_page->setDubbing(true);
    QVERIFY(m_page->isDubbingBusy());
    m_page->setDubbing(false);
    QVERIFY(!m_page->isDubbingBusy());
    QVERIFY(m_page->findChildren<DubbingContextDialog*>().isEmpty());
}

// Each row breaks one condition and keeps the other, so the expected message can come from that
// condition alone. Both buttons must give the same wording, hence the loop over mode 0 for
// synthetic and 1 for cloned voices.
void TestEditPageDubbing::workspaceGuards_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("message");
    for (int mode : {0, 1}) {
        const QByteArray kind = mode == 0 ? "synthetic: " : "cloned: ";
        QTest::newRow(kind + "logged out") << mode << false << true << "Please login!";
        QTest::newRow(kind + "no subtitle")
            << mode << true << false
            << "Smart dubbing can only be performed after opening subtitles!";
    }
}

void TestEditPageDubbing::workspaceGuards()
{
    QFETCH(int, mode);
    QFETCH(bool, loggedIn);
    QFETCH(bool, withFile);
    QFETCH(QString, message);
    if (!loggedIn)
        GS::instance()->setLoggedOut();
    if (!withFile)
        m_page->setCurrentFile(QString());
    // The slot is called by name, as a click on the button would reach it. Page and test share a
    // thread, so the call has finished when the checks begin.
    QMetaObject::invokeMethod(m_page, mode == 0 ? "on_smartDubbingButton_clicked"
                                                : "on_smartDubbingNewButton_clicked");
    QCOMPARE(m_host.boxes, QStringList{message});
    QCOMPARE(m_host.executed, QStringList());
    // The workspace itself exists, because init() has loaded lines, but its window must not come
    // up. The missing request below shows that the guards act before the voices are asked for.
    QVERIFY(workspace(mode)->window()->isHidden());
    QCOMPARE(m_service.requestsTo("/pc/getDubLanguageCode").size(), 0);
}

void TestEditPageDubbing::dubTargetAskedOncePerFile()
{
    bool dubTranslation = false;
    int answer = QDialog::Accepted;
    // Stands in for the user at every dialog. Both locals are captured by reference, so assigning
    // them between clicks changes what the next dialog answers.
    m_host.onExec = [&](QDialog* dialog) {
        if (auto* select = qobject_cast<DubbingSelectDialog*>(dialog))
            select->setTranslation(dubTranslation);
        return answer;
    };
    const auto click = [this] { QMetaObject::invokeMethod(m_page, "on_smartDubbingNewButton_clicked"); };
    const QStringList asked{"DubbingSelectDialog"};

    click();
    QCOMPARE(m_host.executed, asked);
    // init() set this to true, so false can only come from the answer just given.
    QVERIFY(!GS::instance()->dubTargetIsTranslation);
    QVERIFY(workspace(1)->window()->isVisible());
    // The scripted answer is now the opposite. If the question came up again the setting would
    // turn true; that it stays false, with still one dialog on record, shows that the first answer
    // was remembered.
    dubTranslation = true;
    click();
    QCOMPARE(m_host.executed, asked);
    QVERIFY(!GS::instance()->dubTargetIsTranslation);

    // Another file asks again; a cancel forgets the answer.
    m_page->setCurrentFile(freshFile());
    // The cancelled dialog is the second on record. The next click on the same file shows a third,
    // so a rejection is not stored as an answer, and the accepted one then sets the target to the
    // translation.
    answer = QDialog::Rejected;
    click();
    QCOMPARE(m_host.executed.size(), 2);
    answer = QDialog::Accepted;
    click();
    QCOMPARE(m_host.executed.size(), 3);
    QVERIFY(GS::instance()->dubTargetIsTranslation);

    // Without a translation language the original is dubbed, unasked.
    GS::instance()->translationProperty.translationLanguage = -1;
    // A new file rules out a remembered answer as the reason for the missing question. The count
    // stays at 3 and the target goes from true to false without a dialog.
    m_page->setCurrentFile(freshFile());
    click();
    QCOMPARE(m_host.executed.size(), 3);
    QVERIFY(!GS::instance()->dubTargetIsTranslation);
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageDubbing::workspaceOpensWithVoices()
{
    // With no translation language the dub-target question is skipped, so the opening is not held
    // up by a dialog and the executed list can be expected to stay empty.
    GS::instance()->translationProperty.translationLanguage = -1;
    m_service.setReply("/pc/getDubLanguageCode",
                       {{"data", QJsonArray{QJsonObject{{"voiceCode", "en-US-Jenny"}}}}});
    DubbingContextDialog* synthetic = workspace(0);
    QVERIFY(synthetic);
    // Ticked beforehand so that the check after opening proves something: opening the workspace
    // has to clear it.
    synthetic->dragCheckBox()->setChecked(true);
    auto* tableModel = qobject_cast<SubtitleTableModel*>(model());
    QVERIFY(tableModel);

    QMetaObject::invokeMethod(m_page, "on_smartDubbingButton_clicked");
    QWidget* container = synthetic->window();
    // The workspace sits in a top-level window of its own, so the checks for visible and maximized
    // are made on that container and not on the workspace widget.
    QVERIFY(container != m_page->window());
    QVERIFY(container->isVisible());
    QVERIFY(container->isMaximized());
    QCOMPARE(container->windowTitle(), synthetic->windowTitle());
    QVERIFY(!synthetic->dragCheckBox()->isChecked());
    QCOMPARE(synthetic->model(), model());
    QCOMPARE(synthetic->audioFile(), m_page->currentVideo());
    QCOMPARE(m_service.requestsTo("/pc/getDubLanguageCode").size(), 1);

    // The voices are held: a second opening does not ask for them again.
    container->showMinimized();
    // Pressed while the window is minimized: the same container has to come back up, and the
    // request count has to stay at 1.
    QMetaObject::invokeMethod(m_page, "on_smartDubbingButton_clicked");
    QVERIFY(!container->isMinimized());
    QCOMPARE(m_service.requestsTo("/pc/getDubLanguageCode").size(), 1);
    QCOMPARE(m_host.boxes, QStringList());
    QCOMPARE(m_host.executed, QStringList());
}

void TestEditPageDubbing::voicesThatCannotLoad_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::newRow("server failure") << QJsonObject{{"code", 500}, {"desc", "down"}};
    // The reply hangs for 8000 ms while the test sets the page's wait limit to 2000, so the page
    // gives up long before an answer could come. Both rows expect the same message.
    QTest::newRow("never answered") << QJsonObject{{"hang_ms", 8000}};
}

void TestEditPageDubbing::voicesThatCannotLoad()
{
    QFETCH(QJsonObject, rule);
    GS::instance()->translationProperty.translationLanguage = -1;
    m_page->setServerWaitLimit(2000);
    m_service.setReply("/pc/getDubLanguageCode", rule);
    QMetaObject::invokeMethod(m_page, "on_smartDubbingButton_clicked");
    QCOMPARE(m_host.boxes,
             QStringList{"Sorry, the current network connection is abnormal, please try again later!"});
    QVERIFY(workspace(0)->window()->isHidden());
}

void TestEditPageDubbing::mergeFromWorkspace()
{
    QTableView* view = pageTable(*m_page);
    const int commands = m_page->undoStack()->count();
    // A single row is nothing to merge, so the undo count does not move. The two rows of the next
    // signal make one command and take the table from 3 rows to 2. The signals come from different
    // workspaces, so both have to be connected.
    emit workspace(1)->mergeMultiDub(view, {1});
    QCOMPARE(m_page->undoStack()->count(), commands);
    emit workspace(0)->mergeMultiDub(view, {0, 1});
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    QCOMPARE(model()->rowCount(), 2);
    m_page->undoStack()->undo();
    QCOMPARE(model()->rowCount(), 3);

    m_page->setCurrentFile(QString());
    emit workspace(0)->mergeMultiDub(view, {0, 1});
    QCOMPARE(m_host.boxes, QStringList{"Subtitle file not loaded!"});
    // The index is compared here, not the count. The undone merge stays on the stack for redo, so
    // the count is still one higher than at the start, while the index is back where it was and
    // shows that the refused merge pushed nothing.
    QCOMPARE(m_page->undoStack()->index(), commands);
}

void TestEditPageDubbing::syntheticVoice_data()
{
    QTest::addColumn<bool>("dubTranslation");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("voice");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("langCode");
    QTest::addColumn<QString>("voiceCode");
    QTest::addColumn<double>("newSpeed");
    QTest::addColumn<int>("status");

    // "Jenny|||en-US" is split at the separator: the first half becomes voiceCode, the second
    // langCode. A given speed of 1.0 does not overwrite the line's own 1.2.
    QTest::newRow("voice and dialect") << true << 16 << "Jenny|||en-US" << 1.0 << "en-US" << "Jenny"
                                       << 1.2 << 1;
    // An empty half leaves the old value in place: "|||en-GB" changes langCode and keeps
    // "old-voice". The next row is the mirror case, with a voice and no dialect.
    QTest::newRow("dialect alone") << true << 16 << "|||en-GB" << 1.0 << "en-GB" << "old-voice"
                                   << 1.2 << 1;
    QTest::newRow("voice alone") << true << 16 << "Jenny" << 1.0 << "old-code" << "Jenny" << 1.2
                                 << 1;
    // Both halves are empty, so neither code changes, yet the line still gets status 1: the status
    // follows from the language, not from whether a code was replaced.
    QTest::newRow("only the separator") << true << 16 << "|||" << 1.0 << "old-code"
                                        << "old-voice" << 1.2 << 1;
    // A speed other than 1.0 is taken over, so 1.2 becomes 0.9 here, against the rows above, where
    // 1.0 left it alone.
    QTest::newRow("speed 0.9 replaces") << true << 16 << "Jenny" << 0.9 << "old-code" << "Jenny"
                                        << 0.9 << 1;
    // With language 0 just the character's name reaches the line. Voice, dialect and even the
    // speed of 0.9 are ignored, and the status stays 0.
    QTest::newRow("language 0 only renames") << true << 0 << "Jenny|||en-US" << 0.9 << "old-code"
                                             << "old-voice" << 1.2 << 0;
    // The values land in dubOrigin, which voicedLine() leaves at its defaults, so the expected
    // speed is 1.0 and not the 1.2 of dubTrans.
    QTest::newRow("the original dubbed") << false << 16 << "Jenny|||en-US" << 1.0 << "en-US"
                                         << "Jenny" << 1.0 << 1;
}

void TestEditPageDubbing::syntheticVoice()
{
    QFETCH(bool, dubTranslation);
    QFETCH(int, language);
    QFETCH(QString, voice);
    QFETCH(double, speed);
    QFETCH(QString, langCode);
    QFETCH(QString, voiceCode);
    QFETCH(double, newSpeed);
    QFETCH(int, status);
    GS::instance()->dubTargetIsTranslation = dubTranslation;
    // Taken before the change so that the undo can be compared with the real earlier state of row
    // 1.
    const SubCtx::SubtitleDialog before = model()->dialogAt(1);
    const int commands = m_page->undoStack()->count();
    // From the workspace, as its batch change of a character.
    emit workspace(0)->batchModifyDubCharacter({1, 0}, synthetic("Cid", language, voice, speed), 0);
    // Two rows were changed but a single command was pushed, so one undo takes the whole batch
    // back.
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    for (int row : {0, 1}) {
        const SubCtx::SubtitleDialog line = model()->dialogAt(row);
        // The setting decides which record is written. When the original is dubbed, the check
        // below also makes sure that the translation's record kept its old voice.
        const SubCtx::DubData& record = dubTranslation ? line.dubTrans : line.dubOrigin;
        QCOMPARE(line.character, QStringLiteral("Cid"));
        if (!dubTranslation)
            QCOMPARE(line.dubTrans.voiceCode, QStringLiteral("old-voice"));
        QCOMPARE(record.langCode, langCode);
        QCOMPARE(record.voiceCode, voiceCode);
        QCOMPARE(record.speed, newSpeed);
        QCOMPARE(record.status, status);
    }
    // Row 2 was not in the list. It also carried the same name as row 0, so a change that went by
    // character name instead of by row would show up here.
    QCOMPARE(model()->dialogAt(2).character, QStringLiteral("Ann"));
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(1).character, before.character);
    QCOMPARE(model()->dialogAt(1).dubTrans.voiceCode, before.dubTrans.voiceCode);
}

void TestEditPageDubbing::voiceAndDialectOnEitherPage_data()
{
    QTest::addColumn<bool>("smartDubbingPage");
    QTest::newRow("edit page") << false;
    QTest::newRow("smart dubbing page") << true;
}

// The character list joins a voice and its dialect in that order; each page that hosts a
// workspace reads them back so, and three voices of one dialect stay three voices.
void TestEditPageDubbing::voiceAndDialectOnEitherPage()
{
    QFETCH(bool, smartDubbingPage);
    // Declared outside the branch because host and lines point into it; it has to live until the
    // last check.
    std::unique_ptr<SmartDubbing> smart;
    DubbingContextDialog* host = workspace(0);
    SubtitleModelBase* lines = model();
    if (smartDubbingPage) {
        const QString project = m_dir.filePath(QStringLiteral("voices.zvuml"));
        QVERIFY(writeEditProject(project, {"a", "b", "c"}));
        smart = std::make_unique<SmartDubbing>();
        smart->openSubtitle(project);
        // Waits for the rows instead of reading them at once, as the project may still be loading
        // when openSubtitle() returns. Workspace and model are fetched once the three lines are
        // there.
        QTRY_COMPARE(smart->model()->rowCount(), 3);
        host = smart->workspace();
        lines = smart->model();
    }
    // Three voices that share a dialect. Were the halves read the wrong way round, all three lines
    // would end up with zh-CN as their voice and could no longer be told apart.
    const QStringList voices{"zh-f1", "zh-m1", "zh-f2"};
    for (int row = 0; row < voices.size(); ++row)
        emit host->batchModifyDubCharacter({row}, synthetic(voices.at(row), 16, voices.at(row) + "|||zh-CN"), 0);
    for (int row = 0; row < voices.size(); ++row) {
        const SubCtx::DubData record = lines->dialogAt(row).dubTrans;
        QCOMPARE(record.voiceCode, voices.at(row));
        QCOMPARE(record.langCode, QStringLiteral("zh-CN"));
    }
}

void TestEditPageDubbing::cloneRecordStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("oldVoice");
    QTest::addColumn<QString>("newVoice");
    QTest::addColumn<int>("newStatus");

    // Status 0 and no voice, then "clone-1" is given: the line becomes 1. In the next row a line
    // at 3 changes from "clone-0" to "clone-1" and stays 3. In the last one an empty voice takes 2
    // down to 0.
    QTest::newRow("first voice waits for dubbing") << 0 << "" << "clone-1" << 1;
    QTest::newRow("a dubbed line keeps its state") << 3 << "clone-0" << "clone-1" << 3;
    QTest::newRow("no voice, nothing to dub") << 2 << "clone-0" << "" << 0;
}

void TestEditPageDubbing::cloneRecordStatus()
{
    QFETCH(int, status);
    QFETCH(QString, oldVoice);
    QFETCH(QString, newVoice);
    QFETCH(int, newStatus);
    SubCtx::SubtitleDialog line = voicedLine(1000, 2000, "Ann");
    // Both clone records start out alike, so the loop at the end can expect the same values from
    // each.
    line.cloneTrans.status = line.cloneOrigin.status = status;
    line.cloneTrans.voiceId = line.cloneOrigin.voiceId = oldVoice;
    loadLines(*m_page, {line});
    const SubCtx::DubData synthetic = model()->dialogAt(0).dubTrans;
    // Mode 1 writes the records of the translation and of the original, although init() has set
    // the translation as the target. The character's md5 arrives as styleCode, and the synthetic
    // record must come through unchanged.
    m_page->applyVoiceCharacter({0}, cloned("Cid", newVoice, "md5-1"), 1);
    const SubCtx::SubtitleDialog changed = model()->dialogAt(0);
    for (const SubCtx::DubData& record : {changed.cloneTrans, changed.cloneOrigin}) {
        QCOMPARE(record.voiceId, newVoice);
        QCOMPARE(record.styleCode, QStringLiteral("md5-1"));
        QCOMPARE(record.status, newStatus);
    }
    QCOMPARE(changed.dubTrans.voiceCode, synthetic.voiceCode);
}

void TestEditPageDubbing::generatedAudioIsKept()
{
    const QString audio = m_dir.filePath(QStringLiteral("line1.mp3"));
    QFile file(audio);
    // A real file is written, since the test has to show that it is still on disk after its path
    // has been dropped from the line.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("mp3") == 3);
    file.close();
    SubCtx::SubtitleDialog line = voicedLine(1000, 2000, "Ann");
    // Language and voice are set to what the test then applies, so the first call is truly the
    // same voice. Its speed of 1.0 leaves the line's 1.2, and nothing in the record differs.
    line.dubTrans.lang = 16;
    line.dubTrans.voiceCode = QStringLiteral("Jenny");
    line.dubTrans.text = audio;
    loadLines(*m_page, {line});

    // The same voice again keeps the generated audio.
    m_page->applyVoiceCharacter({0}, synthetic("Ann", 16, "Jenny"), 0);
    QCOMPARE(model()->dialogAt(0).dubTrans.text, audio);
    // Another voice forgets the path; the file, paid for, stays, and an undo finds it again.
    m_page->applyVoiceCharacter({0}, synthetic("Ann", 16, "Jenny", 0.8), 0);
    // The name, language and voice are the same as before; the speed alone went from 1.2 to 0.8.
    // That is enough to make the stored audio outdated.
    QCOMPARE(model()->dialogAt(0).dubTrans.text, QString());
    QVERIFY(QFile::exists(audio));
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(0).dubTrans.text, audio);
    QVERIFY(QFile::exists(audio));
}

void TestEditPageDubbing::manyLinesShareOneCharacter()
{
    Lines lines;
    QList<int> rows;
    // Ten thousand lines of 500 each, starting 1000 apart so that none overlap. The size makes a
    // change that works line by line show itself in the running time of the test.
    for (int i = 0; i < 10000; ++i) {
        lines << voicedLine(i * 1000, i * 1000 + 500, "Ann");
        rows << i;
    }
    loadLines(*m_page, lines);
    const int commands = m_page->undoStack()->count();
    m_page->applyVoiceCharacter(rows, synthetic("Cid", 16, "Jenny|||en-US"), 0);
    // One command for all 10000 rows, so a single undo is enough to bring "Ann" back in the last
    // of them.
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    QCOMPARE(model()->dialogAt(0).character, QStringLiteral("Cid"));
    QCOMPARE(model()->dialogAt(9999).dubTrans.voiceCode, QStringLiteral("Jenny"));
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(9999).character, QStringLiteral("Ann"));
    m_page->applyVoiceCharacter({}, synthetic("Cid", 16, "Jenny"), 0);
    // After the undo the index stands at its starting value. An empty row list that pushed a
    // command would move it one up.
    QCOMPARE(m_page->undoStack()->index(), commands);
}

void TestEditPageDubbing::clearCharacter_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("characters");

    // A selection wins over the current line: rows 2 and 0 are cleared while row 1, the current
    // one, keeps "Bob". Without a selection the current line is cleared instead, and with neither
    // nothing changes.
    QTest::newRow("the selected lines") << QList<int>{2, 0} << 1 << QStringList{"", "Bob", ""};
    QTest::newRow("no selection: the current line") << QList<int>{} << 1
                                                    << QStringList{"Ann", "", "Ann"};
    QTest::newRow("no line at all") << QList<int>{} << -1 << QStringList{"Ann", "Bob", "Ann"};
}

void TestEditPageDubbing::clearCharacter()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, current);
    QFETCH(QStringList, characters);
    SubtitleTableView* table = pageTable(*m_page);
    // Gives all three lines a cloned voice, which sets their status to 1. The character applied
    // has an empty name, so it wipes the names, and the loop below puts them back one line at a
    // time.
    m_page->applyVoiceCharacter({0, 1, 2}, cloned(QString(), "clone-1", "md5"), 1);
    for (int row : {0, 1, 2}) {
        SubCtx::SubtitleDialog line = model()->dialogAt(row);
        line.character = QStringList{"Ann", "Bob", "Ann"}.at(row);
        m_page->pushModifyCommand({row}, {line});
    }
    // The current index comes first, because setting it on a view can also select the row.
    // select() then drops that selection and leaves the current index where it is; the other way
    // round, the case without a selection would not be tested.
    table->setCurrentIndex(current >= 0 ? model()->index(current, 0) : QModelIndex());
    select(selected);
    QMetaObject::invokeMethod(m_page, "on_clearCharacterButton_clicked");
    for (int row : {0, 1, 2}) {
        const SubCtx::SubtitleDialog line = model()->dialogAt(row);
        QCOMPARE(line.character, characters.at(row));
        const bool cleared = line.character.isEmpty();
        QCOMPARE(line.cloneTrans.voiceId.isEmpty(), cleared);
        QCOMPARE(line.cloneOrigin.status, cleared ? 0 : 1);
        // Clearing takes the name and the cloned voice but leaves the synthetic voice, on cleared
        // and kept lines alike.
        QCOMPARE(line.dubTrans.voiceCode, QStringLiteral("old-voice"));
    }
}

void TestEditPageDubbing::characterListsAndKeys()
{
    // Runs for every dialog the page creates. The cast lets just the two character lists through,
    // and the class name then decides which kind of character is preselected, standing in for a
    // user's click in the list.
    m_host.prepare = [](QWidget* widget) {
        if (auto* list = qobject_cast<VoiceCharacterListDialog*>(widget))
            list->setSelectedVoiceCharacter(list->inherits("VoiceTrackListDialog")
                                                ? cloned("Dee", "clone-7", "md5-7")
                                                : synthetic("Cid", 16, "Jenny|||en-US"));
    };
    QVERIFY(!m_audio.isEmpty());
    m_page->loadVideo(m_audio, QString());
    QMetaObject::invokeMethod(m_page, "on_characterListButton_clicked");
    // A guarded pointer, because the page deletes this list later in the test; it turns null then,
    // and the test checks for that.
    QPointer<GenerateDubVoiceActorDialog> actors = actorList();
    QVERIFY(actors && actors->isVisible());
    // -1 stands for a page without an online task; onlineCharacterPush() checks the other case.
    QCOMPARE(actors->taskId(), qint64(-1));
    QCOMPARE(actors->model(), model());

    select({1});
    emit actors->pressKeyS();
    QCOMPARE(model()->dialogAt(1).character, QStringLiteral("Cid"));
    QCOMPARE(model()->dialogAt(1).dubTrans.voiceCode, QStringLiteral("Jenny"));
    SubCtx::VoiceCharacter target;
    target.name = QStringLiteral("Cid");
    // The list needs a row for the character before a time can be added to it. The row selected in
    // the list says who gets the time, the row selected in the page says which line it is taken
    // from.
    actors->addCharacterRow(target, 0);
    actors->table()->selectRow(0);
    emit actors->pressKeyA();
    const QList<SubCtx::VoiceTrackUploadContent> added = actors->sliceListOfRow(0)->timeSlots();
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().from, 3000);
    QVERIFY(model()->documentInfo().characters.contains(QStringLiteral("Cid")));
    // A list that refuses to save changes nothing.
    actors->setSavable(false);
    select({0});
    emit actors->pressKeyS();
    QCOMPARE(model()->dialogAt(0).character, QStringLiteral("Ann"));
    actors->setSavable(true);

    // The filter shows the lines of the character, from the list.
    SubtitleTableView* table = pageTable(*m_page);
    emit actors->filterVoiceCharacter(synthetic("Ann", 0, QString()));
    QCOMPARE((QList<bool>{table->isRowHidden(0), table->isRowHidden(1), table->isRowHidden(2)}),
             (QList<bool>{false, true, false}));

    // The cloned voices' list closes the synthetic one and takes the keys; its first character
    // is selected when it opens.
    model()->setVoiceCharacters({{"Dee", cloned("Dee", "clone-7", "md5-7")}}, false, false);
    QMetaObject::invokeMethod(m_page, "on_cloneTrackButton_clicked");
    // A deferred delete is carried out by the event loop, which does not run between these
    // statements. Sending the posted events by hand lets the old list really go before the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!actors);
    auto* tracks = m_page->findChild<VoiceTrackListDialog*>();
    QVERIFY(tracks && tracks->isVisible());
    select({2});
    emit tracks->pressKeyS();
    QCOMPARE(model()->dialogAt(2).character, QStringLiteral("Dee"));
    QCOMPARE(model()->dialogAt(2).cloneTrans.voiceId, QStringLiteral("clone-7"));
    emit tracks->pressKeyC();
    QCOMPARE(model()->dialogAt(2).character, QString());

    // Once the list reports itself closed its keys do nothing.
    emit tracks->windowClosed();
    select({0});
    const int commands = m_page->undoStack()->count();
    emit tracks->pressKeyS();
    emit tracks->pressKeyC();
    QCOMPARE(m_page->undoStack()->count(), commands);
    QCOMPARE(model()->dialogAt(0).character, QStringLiteral("Ann"));
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageDubbing::keysReachThePageNotTheTextBoxes()
{
    m_page->show();
    // Key events and focus depend on a window that is really shown and active, so the test waits
    // for each step and fails here if the platform does not grant it.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QMetaObject::invokeMethod(m_page, "on_characterListButton_clicked");
    QVERIFY(actorList());
    // Hidden, the list cannot hold the keyboard focus, so the key goes to the page's table. It is
    // not closed, and its keys keep working from the page.
    actorList()->hide();
    QApplication::setActiveWindow(m_page);
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    SubtitleTableView* table = pageTable(*m_page);
    table->setFocus();
    select({0});
    QTest::keyClick(table, Qt::Key_C);
    QCOMPARE(model()->dialogAt(0).character, QString());

    // A text box with the focus takes the plain key as text.
    auto* edit = m_page->findChild<QPlainTextEdit*>("upDialogEdit");
    edit->setFocus();
    select({2});
    QTest::keyClick(edit, Qt::Key_C);
    QCOMPARE(model()->dialogAt(2).character, QStringLiteral("Ann"));
}

void TestEditPageDubbing::voiceTrackListGuards_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("withVideo");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("message");

    // Each row fails one condition and satisfies the others. In the first the video and the
    // configuration are fine, so the login question must be the one box shown.
    QTest::newRow("logged out") << false << true << true << "You should log in first. Log in?";
    QTest::newRow("no video") << true << false << true
                              << "Please open the video file before using this feature!";
    QTest::newRow("no server configuration") << true << true << false
                                             << "Unable to obtain server configuration!";
}

void TestEditPageDubbing::voiceTrackListGuards()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, withVideo);
    QFETCH(bool, configured);
    QFETCH(QString, message);
    if (!loggedIn)
        GS::instance()->setLoggedOut();
    if (withVideo) {
        QVERIFY(!m_audio.isEmpty());
        m_page->loadVideo(m_audio, QString());
    }
    // Makes the request for the supported languages fail. It has an effect only while no list has
    // loaded them in this process, which is why the test is placed ahead of those that open one.
    if (!configured)
        m_service.setReply("/pc/elevenlabsSupportLanguage", {{"code", 500}, {"desc", "down"}});
    QMetaObject::invokeMethod(m_page, "on_cloneTrackButton_clicked");
    QCOMPARE(m_host.boxes, QStringList{message});
    auto* list = m_page->findChild<VoiceTrackListDialog*>();
    // The page may have made the list before it ran into the failed condition, so both no list and
    // a hidden one are accepted. What counts is that none is shown.
    QVERIFY(!list || list->isHidden());
    // Keys of a list that did not open do nothing.
    if (list) {
        select({0});
        emit list->pressKeyC();
        QCOMPARE(model()->dialogAt(0).character, QStringLiteral("Ann"));
    }
}

void TestEditPageDubbing::onlineCharacterPush_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("message");

    // A reply with null data and no error counts as success. An empty expected message marks this
    // row as the one in which the characters are taken over.
    QTest::newRow("pushed") << QJsonObject{{"data", QJsonValue::Null}} << QString();
    // The server's own description is what the user gets to read. A reply that never comes has
    // none, so the last row expects a fixed text.
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "The task is closed"}}
                             << "The task is closed";
    QTest::newRow("never answered") << QJsonObject{{"hang_ms", 8000}}
                                    << "Network abnormal, please try again later";
}

void TestEditPageDubbing::onlineCharacterPush()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QString, message);
    // Done before the list is opened, since the list takes its task id from the page and the test
    // expects to find 77 in it.
    makeOnlineTask(77);
    m_page->setServerWaitLimit(2000);
    m_service.setReply("/pc/pushAllCharacters", rule);
    QMetaObject::invokeMethod(m_page, "on_characterListButton_clicked");
    GenerateDubVoiceActorDialog* list = actorList();
    QVERIFY(list);
    QCOMPARE(list->taskId(), qint64(77));

    SubCtx::SubtitleVoiceCharacters characters;
    characters.insert("Eve", synthetic("Eve", 16, "Jenny"));
    SubCtx::SubtitleDialog line = model()->dialogAt(1);
    line.character = QStringLiteral("Eve");
    // The list hands over the new character map along with the line that uses it. The signal runs
    // its handler to the end, waiting for the server included, so the outcome can be read on the
    // next lines.
    emit list->modifySubDataVoiceCharacters(characters, {line});

    const QJsonArray sent = m_service.requestsTo("/pc/pushAllCharacters");
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = sent.first().toObject().value("json").toObject();
    QCOMPARE(body.value("taskId").toInt(), 77);
    QCOMPARE(body.value("characters").toArray().first().toObject().value("voiceActor").toString(),
             QStringLiteral("Eve actor"));
    const bool pushed = message.isEmpty();
    QCOMPARE(m_host.boxes, pushed ? QStringList() : QStringList{message});
    QCOMPARE(model()->documentInfo().characters.contains("Eve"), pushed);
    QCOMPARE(model()->dialogAt(1).character, pushed ? QStringLiteral("Eve") : QStringLiteral("Bob"));
}

void TestEditPageDubbing::renamesAndVoiceIdsAcrossParts()
{
    // "Ann" appears in both parts and "Bob" in the first alone, so the checks cover a line off
    // screen that must change and a line on screen that must not.
    loadParts({voicedLine(1000, 2000, "Ann"), voicedLine(3000, 4000, "Bob")},
              {voicedLine(8000, 9000, "Ann")});
    SubCtx::SubtitleVoiceCharacters characters;
    characters.insert("Ann", cloned("Ann", "clone-5", "md5-5"));
    model()->setVoiceCharacters(characters, false, false);

    // Two ids are involved. "voice-9" from the call goes to the synthetic record, while the clone
    // record takes "clone-5" from the character stored in the document and moves to status 1.
    // Bob's line keeps empty ids and status 0.
    m_page->onUpdateDialogsVoiceId("Ann", "voice-9");
    for (const SubCtx::SubtitleDialog& line : allLines()) {
        const bool ann = line.character == QLatin1String("Ann");
        QCOMPARE(line.dubTrans.voiceId, ann ? QStringLiteral("voice-9") : QString());
        QCOMPARE(line.cloneOrigin.voiceId, ann ? QStringLiteral("clone-5") : QString());
        QCOMPARE(line.cloneOrigin.status, ann ? 1 : 0);
    }

    // Renamed to nothing, the lines of every part lose the cloned voice too.
    m_page->onModifyDialogsVoiceCharacterName("Ann", QString());
    QStringList names;
    for (const SubCtx::SubtitleDialog& line : allLines()) {
        names << line.character;
        // An empty name marks the lines that were renamed, because no line starts without one.
        if (line.character.isEmpty()) {
            QCOMPARE(line.cloneTrans.voiceId, QString());
            QCOMPARE(line.cloneTrans.status, 0);
        }
    }
    // The last entry comes from part 901, as allLines() puts the other part at the end, so it
    // shows that the rename went beyond the table.
    QCOMPARE(names, (QStringList{"", "Bob", ""}));
}

void TestEditPageDubbing::syllableCheckRows_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("listed");

    QTest::newRow("no selection lists nothing") << QList<int>{} << QList<int>{};
    // The selection is read as a time span from its earliest start to its latest end, 10000 to
    // 20000. Row 1 lies inside and is listed though not selected; row 3 starts at 9000 and row 4
    // ends at 21000, so both stay out.
    QTest::newRow("10 s to 20 s") << QList<int>{2, 0} << QList<int>{0, 1, 2};
    // Row 5 runs from 0 to 0, which gives no span to search, so the selected row itself is listed.
    QTest::newRow("a span of 0 lists the selected") << QList<int>{5} << QList<int>{5};
}

void TestEditPageDubbing::syllableCheckRows()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, listed);
    loadLines(*m_page, {testLine(10000, 12000, "a"), testLine(15000, 16000, "b"),
                        testLine(19000, 20000, "c"), testLine(9000, 11000, "d"),
                        testLine(19500, 21000, "e"), testLine(0, 0, "f")});
    select(selected);
    QMetaObject::invokeMethod(m_page, "on_syllableConsistencyButton_clicked");
    QPointer<SyllableConsistencyDialog> check = m_page->findChild<SyllableConsistencyDialog*>();
    QVERIFY(check && check->isVisible());
    // The check's model may hold the rows in another order than the table. Sorting makes the
    // comparison depend on which rows are listed, not on where.
    const auto listedRows = [&check] {
        QList<int> rows;
        for (int row = 0; row < check->checkModel()->rowCount(); ++row)
            rows << check->checkModel()->rowItem(row)->row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    QCOMPARE(listedRows(), listed);

    // The rows are fixed while it is open; closed, it is gone.
    select({3});
    // A second press with another selection must neither open a second dialog nor change the rows
    // of the first.
    QMetaObject::invokeMethod(m_page, "on_syllableConsistencyButton_clicked");
    QCOMPARE(m_page->findChildren<SyllableConsistencyDialog*>().size(), 1);
    QCOMPARE(listedRows(), listed);
    check->close();
    // Closing schedules the dialog's deletion, and sending the posted events carries it out, so
    // the guarded pointer is null at the end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!check);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the test class, with its Q_OBJECT macro, is declared in a source file and not in a
// header.
QTEST_MAIN(TestEditPageDubbing)
#include "tst_editpagedubbing.moc"
