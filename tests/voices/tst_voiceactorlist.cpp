// The synthetic-voice character list: its rows, saves, renames, deletions, chooser, auditions
// through a dubbing worker on its thread, line counts and the dialect trees of its host.

#include "../support/cues.h"
#include "../support/standinspeech.h"
#include "../support/toasttexts.h"

#include "Frames/dubbing/dubbingworker.h"
#include "Frames/voices/voiceactorlistdialog.h"
#include "project/common_voicecharacters.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QtTest>

#include <memory>

using Characters = SubCtx::SubtitleVoiceCharacters;

namespace {

// These are the column positions of the dialog's "tableWidget" and must keep its order. The enum
// is unscoped so the names pass as plain column numbers to item() and cellWidget(); the data rows
// that stream one into an int column cast it explicitly.
enum { NameColumn, ActorColumn, LanguageColumn, DialectColumn, VoiceColumn, StyleColumn,
       SpeedColumn, VolumeColumn, PitchColumn, AuditionColumn, StatisticsColumn };

// Positions count from 1, because entry 0 of the language combo is "No dubbing required". Position
// 1 therefore reads knownLanguages().at(0), and 0 must not be passed, since it would read index
// -1.
int languageId(int position)
{
    return LanguageHelper::instance()->knownLanguages().at(position - 1).id;
}

// A node without children is a leaf, such as a style or a voice that has no styles.
DubSpeakerInfo node(const QString& code, const QString& name, QList<DubSpeakerInfo> children = {})
{
    DubSpeakerInfo info;
    info.code = code;
    info.name = name;
    info.children = std::move(children);
    return info;
}

// Two dialects; the first with two voices, the second voice with two styles.
QList<DubSpeakerInfo> tree()
{
    // Codes and display names differ on purpose, so an assertion can tell which of the two a cell,
    // a saved character or an applied one holds. "Voice three" exists only under the second
    // dialect and has no styles.
    return {node("d1", "Dialect one",
                 {node("v1", "Voice one", {node("s1", "Plain")}),
                  node("v2", "Voice two", {node("s2", "Calm"), node("s3", "Cheerful")})}),
            node("d2", "Dialect two", {node("v3", "Voice three")})};
}

// Fills a character in its stored form: language is a combo position, accent a dialect index,
// voice and style are display names. The defaults mean no dubbing (0) and no dialect (-1). Speed,
// volume and pitch keep the defaults of the type, which the tests rely on for a speed of 1.0.
SubCtx::VoiceCharacter character(const QString& name, int language = 0, int accent = -1,
                                 const QString& voice = {}, const QString& style = {})
{
    SubCtx::VoiceCharacter result;
    result.name = name;
    result.actor.voiceActor = name + QStringLiteral(" actor");
    result.actor.language = language;
    result.actor.accent = accent;
    result.actor.voice = voice;
    result.actor.style = style;
    result.actor.audition = QStringLiteral("Hello from ") + name;
    return result;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, with init() before and
// cleanup() after each one, and also around each row of a test that has a matching _data slot.
// Most tests call build() to get a fresh model and list, then drive the list through its widgets,
// found by object name.
class TestVoiceActorList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsShowStoredVoices();
    void validationToasts_data();
    void validationToasts();
    void newRowNeedsName();
    void renameAtSave();
    void deleteAsksForReferenced_data();
    void deleteAsksForReferenced();
    void chooserChecksOne();
    void selectedCharacterForms();
    void languageChangeGoesThroughQueue();
    void silentHostStillShowsRows();
    void auditionThroughWorker();
    void countsFollowDocument();
    void exportKeepsLaterDuplicate();
    void importReplacesRows();
    void manyOddCharactersKept();

private:
    void build(const Characters& characters, const QList<SubCtx::SubtitleDialog>& lines = {});
    QTableWidget* table() const { return m_list->findChild<QTableWidget*>("tableWidget"); }
    // Gives null where the cell holds no combo box, so it fits only the language and dialect
    // columns.
    QComboBox* combo(int row, int column) const
    {
        return qobject_cast<QComboBox*>(table()->cellWidget(row, column));
    }
    QLineEdit* edit(int row, int column) const
    {
        return qobject_cast<QLineEdit*>(table()->cellWidget(row, column));
    }
    QPushButton* button(const char* name) const { return m_list->findChild<QPushButton*>(name); }

    QTemporaryDir m_dir;
    std::unique_ptr<SubtitleTableModel> m_model;
    // Declared after the model, so it is destroyed first; cleanup() follows the same order.
    std::unique_ptr<VoiceActorListDialog> m_list;
    // The host's known trees, keyed by language id and not by combo position. The list receives
    // the address of this map, so it has to outlive the list.
    VoiceActorListDialog::DubInfoMap m_trees;
    QList<int> m_requested;
    // False makes the host record a request without answering it, which lets a test deliver the
    // tree itself, late or twice.
    bool m_answer = true;
    QStringList m_boxes;
    // Only 1 answers Yes; the -1 set by init() and a 0 both answer No.
    int m_boxAnswer = -1;
    // What the next file chooser returns. init() doesn't clear it, so a test sets it right before
    // it clicks import or export.
    QStringList m_chosenFiles;
};

void TestVoiceActorList::initTestCase()
{
    // Both handlers stand in for real dialogs, which would block the run waiting for a user. They
    // are installed once and capture this, while the answers they give are read from the members
    // at each call.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        // The condition on m_boxAnswer sits in the loop header, so for other answers the loop ends
        // at once and the search for a No button follows.
        for (int i = 0; i < request.buttons.size() && m_boxAnswer == 1; ++i) {
            if (request.buttons.at(i).text.startsWith(QLatin1String("Yes")))
                return i;
        }
        for (int i = 0; i < request.buttons.size(); ++i) {
            if (request.buttons.at(i).text.startsWith(QLatin1String("No")))
                return i;
        }
        // A box with neither a Yes nor a No button, such as a plain message, is closed with its
        // first button.
        return 0;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest&) {
        return m_chosenFiles;
    });
}

void TestVoiceActorList::init()
{
    // Only the first language has a tree by default. For other languages m_trees.value() gives an
    // empty list, so the host answers but offers no dialects.
    m_trees = {{languageId(1), tree()}};
    m_requested.clear();
    m_answer = true;
    m_boxes.clear();
    m_boxAnswer = -1;
    // This setting is global, so it is set again before each test. The audition test depends on
    // it: it expects the spoken text in ext.translation and the voice in dubTrans.
    GlobalSettings::instance()->dubTargetIsTranslation = true;
}

void TestVoiceActorList::cleanup()
{
    // The list goes first because it was given a bare pointer to the model.
    m_list.reset();
    m_model.reset();
}

// The test is the list's host: it answers each tree request from its map, or never.
void TestVoiceActorList::build(const Characters& characters,
                               const QList<SubCtx::SubtitleDialog>& lines)
{
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    document.characters = characters;
    // The spy has to exist before load(). Its wait() counts only signals that arrive while it
    // runs, so the sort is expected to finish through the event loop and not inside load().
    QSignalSpy sorted(m_model.get(), &SubtitleTableModel::innerDlgSorted);
    m_model->load(document);
    if (!lines.isEmpty())
        QVERIFY(sorted.wait(5000));
    m_list = std::make_unique<VoiceActorListDialog>(nullptr);
    m_list->setModel(m_model.get());
    m_list->setDubInfoMap(&m_trees);
    // The connection is made before the characters are loaded, since loading can already ask for
    // trees. The answer is given inside the signal, so the list must cope with applyDubInfo()
    // being called before its own emit returns.
    connect(m_list.get(), &VoiceActorListDialog::requestDubInfo, this, [this](int lang) {
        m_requested << lang;
        if (m_answer)
            m_list->applyDubInfo(lang, m_trees.value(lang));
    });
    m_list->loadVoiceCharacters(-1);
}

void TestVoiceActorList::rowsShowStoredVoices()
{
    // The three rows cover a full voice, no dubbing, and a language position far outside the list.
    // Rows appear in name order, so Ann is row 0, Bob row 1 and Cid row 2.
    build({{"Ann", character("Ann", 1, 0, "Voice two", "Cheerful")}, {"Bob", character("Bob")},
           {"Cid", character("Cid", 100000, 7, "Lost")}});
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(combo(0, LanguageColumn)->currentIndex(), 1);
    QCOMPARE(combo(0, DialectColumn)->count(), 2);
    QCOMPARE(combo(0, DialectColumn)->currentText(), QStringLiteral("Dialect one"));
    // The stored name is resolved to a code through the tree: "Voice two" under dialect 0 gives
    // v2, and its style "Cheerful" gives s3. The cell keeps the code in its user role beside the
    // visible text.
    QCOMPARE(table()->item(0, VoiceColumn)->data(Qt::UserRole).toString(), QStringLiteral("v2"));
    QCOMPARE(table()->item(0, StyleColumn)->data(Qt::UserRole).toString(), QStringLiteral("s3"));
    QCOMPARE(edit(0, SpeedColumn)->text(), QStringLiteral("1.00"));
    QCOMPARE(edit(0, SpeedColumn)->placeholderText(), QStringLiteral("0.1-N"));
    // "No dubbing required": no dialects, no codes.
    QCOMPARE(combo(1, LanguageColumn)->currentText(), QStringLiteral("No dubbing required"));
    QCOMPARE(combo(1, DialectColumn)->count(), 0);
    // A position outside the language list chooses nothing and asks for nothing, and a save
    // keeps what the character had.
    QCOMPARE(combo(2, LanguageColumn)->currentIndex(), -1);
    // Ann's tree is already in the map given to the list, so loading her row needs no request; Bob
    // and Cid have no language to ask for.
    QVERIFY(m_requested.isEmpty());
    QSignalSpy modified(m_list.get(), &VoiceActorListDialog::voiceCharactersModified);
    QVERIFY(m_list->saveVoiceCharacters());
    QCOMPARE(modified.size(), 0);
    QCOMPARE(m_list->voiceCharacters().value("Cid").actor.language, 100000);
    QCOMPARE(m_list->voiceCharacters().value("Cid").actor.accent, 7);
}

void TestVoiceActorList::validationToasts_data()
{
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("toast");
    const QString same = QStringLiteral("The current list contains the same character, please add again!");
    // A column of -1 means that no rate field is edited. A row without a toast text expects the
    // save to succeed.
    QTest::newRow("empty name") << QString() << -1 << QString() << QStringLiteral("Name cannot be empty!");
    QTest::newRow("same name") << QStringLiteral("Ann") << -1 << QString() << same;
    // The lower limit for speed is 0.1, so 0.05 is refused, while 0.15 in the last row is
    // accepted.
    QTest::newRow("speed too low") << "Bob" << int(SpeedColumn) << "0.05" << QStringLiteral("0.1-N");
    QTest::newRow("pitch incomplete") << "Bob" << int(PitchColumn) << "1." << QStringLiteral("0.1-N");
    QTest::newRow("volume empty") << "Bob" << int(VolumeColumn) << "" << QStringLiteral("0.1-N");
    // Volume may be zero, unlike speed, although a refused volume shows the same "0.1-N" text.
    QTest::newRow("volume zero") << "Bob" << int(VolumeColumn) << "0.00" << QString();
    QTest::newRow("two decimals") << "Bob" << int(SpeedColumn) << "0.15" << QString();
}

void TestVoiceActorList::validationToasts()
{
    QFETCH(QString, secondName);
    QFETCH(int, column);
    QFETCH(QString, rate);
    QFETCH(QString, toast);
    build({{"Ann", character("Ann")}, {"Bob", character("Bob")}});
    table()->item(1, NameColumn)->setText(secondName);
    if (column >= 0)
        edit(1, column)->setText(rate);
    QSignalSpy modified(m_list.get(), &VoiceActorListDialog::voiceCharactersModified);
    QCOMPARE(m_list->saveVoiceCharacters(), toast.isEmpty());
    QCOMPARE(toastTexts(m_list.get()), toast.isEmpty() ? QStringList() : QStringList{toast});
    // The signal is expected only when the save succeeds and something changed. "volume zero"
    // gives 1, while "same name" gives 0 because the save stops at the toast.
    QCOMPARE(modified.size(), toast.isEmpty() && column >= 0 ? 1 : 0);
}

void TestVoiceActorList::newRowNeedsName()
{
    build({{"Ann", character("Ann")}});
    button("newButton")->click();
    QCOMPARE(table()->rowCount(), 2);
    // Import stays disabled while the new row is unsaved and comes back after the successful save
    // below.
    QVERIFY(!button("importButton")->isEnabled());
    QVERIFY(button("saveButton")->isEnabled());
    QSignalSpy modified(m_list.get(), &VoiceActorListDialog::voiceCharactersModified);
    QVERIFY(!m_list->saveVoiceCharacters());
    QCOMPARE(toastTexts(m_list.get()), QStringList{"Name cannot be empty!"});
    // The new row becomes the current one by itself: typing in the name field fills its name cell
    // without a row being selected here.
    QTest::keyClicks(m_list->findChild<QLineEdit*>("nameEdit"), "Zed");
    QCOMPARE(table()->item(1, NameColumn)->text(), QStringLiteral("Zed"));
    QVERIFY(m_list->saveVoiceCharacters());
    QVERIFY(button("importButton")->isEnabled());
    // The spy was already listening during the refused save, so a count of 1 also shows that the
    // refusal emitted nothing.
    QCOMPARE(modified.size(), 1);
    // The signal carries the whole set, Ann included, and not just the added character.
    const auto saved = modified.first().at(0).value<Characters>();
    QCOMPARE(saved.keys(), (QStringList{"Ann", "Zed"}));
    QCOMPARE(saved.value("Zed").actor.language, 0);
    QCOMPARE(saved.value("Zed").actor.speed, 1.0);
}

void TestVoiceActorList::renameAtSave()
{
    QList<SubCtx::SubtitleDialog> lines{cue(0, 1000, "a"), cue(2000, 3000, "b")};
    lines[1].character = QStringLiteral("Ann");
    build({{"Ann", character("Ann")}}, lines);
    QCOMPARE(m_list->referencedNames(), QStringList{"Ann"});
    QSignalSpy renamed(m_list.get(), &VoiceActorListDialog::modifyDialogsVoiceCharacter);
    QSignalSpy modified(m_list.get(), &VoiceActorListDialog::voiceCharactersModified);
    table()->selectRow(0);
    auto* nameEdit = m_list->findChild<QLineEdit*>("nameEdit");
    QCOMPARE(nameEdit->text(), QStringLiteral("Ann"));
    // The key is appended to "Ann", giving "Anna". Typing alone must not rename anything in the
    // lines; the rename is sent at the save, as old name and new name.
    QTest::keyClick(nameEdit, 'a');
    QCOMPARE(renamed.size(), 0);
    QVERIFY(m_list->saveVoiceCharacters());
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.first(), (QVariantList{"Ann", "Anna"}));
    QCOMPARE(m_list->referencedNames(), QStringList{"Anna"});
    QCOMPARE(modified.size(), 1);
    // Saved again without edits: no rename, but still changed against the set as loaded.
    QVERIFY(m_list->saveVoiceCharacters());
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(modified.size(), 2);
}

void TestVoiceActorList::deleteAsksForReferenced_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("renames");
    // A No at the first question ends the deletion: Bob isn't asked about and no row goes. With
    // Yes each of the two referenced characters gets its own question and its own rename.
    QTest::newRow("no keeps the rest") << 0 << QStringList{"Ann", "Bob", "Cid"} << 0;
    QTest::newRow("yes deletes both") << 1 << QStringList{"Cid"} << 2;
}

void TestVoiceActorList::deleteAsksForReferenced()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    QFETCH(int, renames);
    QList<SubCtx::SubtitleDialog> lines{cue(0, 1000, "a"), cue(2000, 3000, "b")};
    lines[0].character = QStringLiteral("Ann");
    lines[1].character = QStringLiteral("Bob");
    build({{"Ann", character("Ann")}, {"Bob", character("Bob")}, {"Cid", character("Cid")}},
          lines);
    m_boxAnswer = answer;
    QSignalSpy renamed(m_list.get(), &VoiceActorListDialog::modifyDialogsVoiceCharacter);
    // In this mode the second selectRow() adds to the selection; otherwise it could replace the
    // first row and only Bob would be deleted.
    table()->setSelectionMode(QAbstractItemView::MultiSelection);
    table()->selectRow(0);
    table()->selectRow(1);
    button("deleteButton")->click();
    QStringList names;
    for (int row = 0; row < table()->rowCount(); ++row)
        names << table()->item(row, NameColumn)->text();
    QCOMPARE(names, left);
    QCOMPARE(m_boxes.size(), answer == 1 ? 2 : 1);
    QVERIFY(m_boxes.first().startsWith("The current character has been referenced.  Are you"));
    QCOMPARE(renamed.size(), renames);
    if (renames)
        QCOMPARE(renamed.first(), (QVariantList{"Ann", QString()}));
    // The working set changes only at the next save.
    QCOMPARE(m_list->voiceCharacters().size(), 3);
}

void TestVoiceActorList::chooserChecksOne()
{
    SubCtx::SubtitleData document;
    document.characters = {{"Ann", character("Ann", 1, 0)}, {"Bob", character("Bob")}};
    // This constructor takes the document directly and makes a reduced, two-column list for
    // picking one character, so build() with its model and tree host isn't needed.
    VoiceActorListDialog chooser(document, nullptr, QStringLiteral("filter character"));
    QCOMPARE(chooser.windowTitle(), QStringLiteral("filter character"));
    auto* rows = chooser.findChild<QTableWidget*>("tableWidget");
    QCOMPARE(rows->columnCount(), 2);
    QCOMPARE(chooser.findChild<QPushButton*>("saveButton")->text(), QStringLiteral("Ok"));
    QCOMPARE(chooser.selectedVoiceCharacter().name, QString());
    chooser.checkVoiceCharacter("Ann");
    // Ann was checked through the method and Bob through his cell. Checking the second must clear
    // the first, whichever way each was set.
    rows->item(1, NameColumn)->setCheckState(Qt::Checked);
    QCOMPARE(rows->item(0, NameColumn)->checkState(), Qt::Unchecked);
    const SubCtx::VoiceCharacter chosen = chooser.selectedVoiceCharacter();
    QCOMPARE(chosen.name, QStringLiteral("Bob"));
    QCOMPARE(chosen.actor.voiceActor, QStringLiteral("Bob actor"));
    QCOMPARE(chosen.actor.language, 0);
    chooser.findChild<QPushButton*>("saveButton")->click();
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
}

void TestVoiceActorList::selectedCharacterForms()
{
    SubCtx::VoiceCharacter ann = character("Ann", 1, 0, "Voice two", "Calm");
    // No column shows this value, so it checks that data without a cell survives both applying and
    // saving.
    ann.track.voiceId = QStringLiteral("clone-7");
    build({{"Ann", ann}});
    QCOMPARE(m_list->selectedVoiceCharacter().name, QString());
    table()->selectRow(0);
    // The new speed is not saved yet, but selectedVoiceCharacter() must already return it, because
    // it reads the row and not the stored set.
    edit(0, SpeedColumn)->setText("1.25");
    // Applied to lines: ids and codes.
    const SubCtx::VoiceCharacter applied = m_list->selectedVoiceCharacter();
    QCOMPARE(applied.actor.language, languageId(1));
    // An applied voice joins the voice code and its dialect code with "|||", here v2 and d1.
    QCOMPARE(applied.actor.voice, QStringLiteral("v2|||d1"));
    QCOMPARE(applied.actor.style, QStringLiteral("s2"));
    QCOMPARE(applied.actor.speed, 1.25);
    QCOMPARE(applied.track.voiceId, QStringLiteral("clone-7"));
    // Stored: positions and display names.
    QVERIFY(m_list->saveVoiceCharacters());
    const SubCtx::VoiceActor stored = m_list->voiceCharacters().value("Ann").actor;
    QCOMPARE(stored.language, 1);
    QCOMPARE(stored.accent, 0);
    QCOMPARE(stored.voice, QStringLiteral("Voice two"));
    QCOMPARE(stored.style, QStringLiteral("Calm"));
    QCOMPARE(m_list->voiceCharacters().value("Ann").track.voiceId, QStringLiteral("clone-7"));
}

void TestVoiceActorList::languageChangeGoesThroughQueue()
{
    // The tree is in the map before the list is built, yet the language change below still asks
    // the host. Only loading takes a known tree straight from the map.
    m_trees.insert(languageId(2), {node("e1", "Other dialect", {node("w1", "Other voice")})});
    build({{"Ann", character("Ann", 1, 0, "Voice one", "Plain")}, {"Bob", character("Bob")}});
    table()->selectRow(1);
    m_answer = false;
    combo(1, LanguageColumn)->setCurrentIndex(2);
    // The single entry comes from Bob's change; loading Ann added none.
    QCOMPARE(m_requested, QList<int>{languageId(2)});
    // Another language's tree and a second answer are not for this row.
    m_list->applyDubInfo(languageId(3), tree());
    QCOMPARE(combo(1, DialectColumn)->count(), 0);
    m_list->applyDubInfo(languageId(2), m_trees.value(languageId(2)));
    // Had this second answer been taken, the dialect would read "Dialect one".
    m_list->applyDubInfo(languageId(2), tree());
    QCOMPARE(combo(1, DialectColumn)->currentText(), QStringLiteral("Other dialect"));
    auto* voices = m_list->findChild<QListWidget*>("voiceList");
    QCOMPARE(voices->count(), 1);
    // No voice was picked: when the tree arrives, the first dialect and its first voice are chosen
    // for the selected row.
    QCOMPARE(table()->item(1, VoiceColumn)->text(), QStringLiteral("Other voice"));
    // The dialect of the selected row chooses its voices, the first one current.
    table()->selectRow(0);
    combo(0, DialectColumn)->setCurrentIndex(1);
    QCOMPARE(table()->item(0, VoiceColumn)->text(), QStringLiteral("Voice three"));
    QCOMPARE(table()->item(0, VoiceColumn)->data(Qt::UserRole).toString(), QStringLiteral("v3"));
    combo(0, DialectColumn)->setCurrentIndex(0);
    // Row 1 of the voice list is "Voice two". Choosing it makes its first style, "Calm", current,
    // and the style list then moves to "Cheerful", s3.
    voices->setCurrentRow(1);
    QCOMPARE(table()->item(0, StyleColumn)->text(), QStringLiteral("Calm"));
    m_list->findChild<QListWidget*>("styleList")->setCurrentRow(1);
    QCOMPARE(table()->item(0, StyleColumn)->data(Qt::UserRole).toString(), QStringLiteral("s3"));
    // Back to "No dubbing required": no voice, no dialects.
    combo(0, LanguageColumn)->setCurrentIndex(0);
    QCOMPARE(table()->item(0, VoiceColumn)->text(), QString());
    QCOMPARE(combo(0, DialectColumn)->count(), 0);
}

void TestVoiceActorList::silentHostStillShowsRows()
{
    // With an empty map and no answers, the rows have to be shown from their stored values alone.
    m_trees.clear();
    m_answer = false;
    Characters characters;
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("Actor %1").arg(i);
        characters.insert(name, character(name, 1, 1, "Voice three"));
    }
    characters.insert("Plain", character("Plain", 2, -1));
    build(characters);
    QCOMPARE(table()->rowCount(), 4);
    // Three rows wait for the same tree but it is asked for once, and nothing has been asked yet
    // for the language of "Plain".
    QCOMPARE(m_requested, QList<int>{languageId(1)});
    QSignalSpy modified(m_list.get(), &VoiceActorListDialog::voiceCharactersModified);
    // The dialect combos have no entries to read here, so a save must keep the stored accent 1
    // instead of replacing it with "none chosen".
    QVERIFY(m_list->saveVoiceCharacters());
    QCOMPARE(modified.size(), 0);
    QCOMPARE(m_list->voiceCharacters().value("Actor 0").actor.accent, 1);
    // The tree arriving late gives the waiting rows their dialects and codes.
    m_list->applyDubInfo(languageId(1), tree());
    // One answer serves the waiting rows of that language. Row 2 is "Actor 2", whose accent 1
    // selects the second dialect and whose "Voice three" then resolves to v3.
    QCOMPARE(combo(2, DialectColumn)->currentText(), QStringLiteral("Dialect two"));
    QCOMPARE(table()->item(2, VoiceColumn)->data(Qt::UserRole).toString(), QStringLiteral("v3"));
}

void TestVoiceActorList::auditionThroughWorker()
{
    FakeService service;
    QVERIFY(startSpeechStandIn(service));
    QVERIFY(speakTone(service, m_dir.path(), 1200));
    QThread thread;
    QString project = m_dir.filePath("show.zvuml");
    DubbingWorker* worker = DubbingWorker::create(&project, 0);
    worker->moveToThread(&thread);
    // The worker lives in the thread, so it is deleted there when the thread finishes and not from
    // the test.
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();
    build({{"Ann", character("Ann", 1, 0, "Voice one", "Plain")},
           {"Bob", character("Bob", 1, 0, "Voice two")}, {"Mute", character("Mute")}});
    // The two objects live in different threads, so both connections are queued and the request
    // and its completion pass through event loops.
    connect(m_list.get(), &VoiceActorListDialog::dubDialog, worker, &DubbingWorker::onDubDialog);
    connect(worker, &DubbingWorker::dubDialogComplete, m_list.get(),
            &VoiceActorListDialog::auditonComple);
    QSignalSpy asked(m_list.get(), &VoiceActorListDialog::dubDialog);
    QSignalSpy played(m_list.get(), &VoiceActorListDialog::playSound);
    auto* audition = button("auditionButton");
    table()->selectRow(0);
    audition->click();
    QCOMPARE(asked.size(), 1);
    QVERIFY(!audition->isEnabled());
    const auto line = asked.first().at(1).value<SubCtx::SubtitleDialog>();
    // An audition is no line of the document, which the index -1 marks; the late completion
    // further down uses 4 and is not taken for it.
    QCOMPARE(asked.first().at(0).toInt(), -1);
    QCOMPARE(line.ext.translation, QStringLiteral("Hello from Ann"));
    QCOMPARE(line.dubTrans.lang, languageId(1));
    QCOMPARE(line.dubTrans.langCode, QStringLiteral("d1"));
    QCOMPARE(line.dubTrans.voiceCode, QStringLiteral("v1"));
    QCOMPARE(line.dubTrans.styleCode, QStringLiteral("s1"));
    // The status goes from 1 in the request to 3 in the finished clip.
    QCOMPARE(line.dubTrans.status, 1);
    // The completion is queued to this thread, so it can't arrive before wait() runs the event
    // loop and be missed.
    QVERIFY(played.wait(5000));
    QVERIFY(audition->isEnabled());
    const auto heard = played.first().at(0).value<SubCtx::SubtitleDialog>();
    QCOMPARE(heard.dubTrans.status, 3);
    // In the finished clip this field holds the name of the sound file, built from the voice
    // settings and the spoken text, and not the text itself.
    QCOMPARE(heard.dubTrans.text, DubbingWorker::dubClipKey(heard.dubTrans, "Hello from Ann") + ".wav");
    QCOMPARE(heard.dubTrans.duration, 1200);
    const QJsonArray requests = service.requestsTo("/pc/textToSpeech");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(FakeService::field(requests.first(), "form", "text"), QStringLiteral("Hello from Ann"));
    QCOMPARE(FakeService::field(requests.first(), "form", "languageCode"), QStringLiteral("d1"));
    QCOMPARE(FakeService::field(requests.first(), "form", "voiceCode"), QStringLiteral("v1"));
    QCOMPARE(FakeService::field(requests.first(), "form", "styleCode"), QStringLiteral("s1"));
    // A completion nobody waits for is ignored.
    m_list->auditonComple(4, QStringLiteral("late"), QString(), 0);
    QVERIFY(m_boxes.isEmpty());
    // A voice the service refuses: its message, buttons back.
    service.setReply("/pc/textToSpeech", {{"code", 402}, {"desc", "No voice"}});
    table()->selectRow(1);
    audition->click();
    QTRY_VERIFY(audition->isEnabled());
    QCOMPARE(m_boxes, QStringList{"No voice"});
    QCOMPARE(FakeService::field(service.requestsTo("/pc/textToSpeech").last(), "form", "voiceCode"),
             QStringLiteral("v2"));
    // "No dubbing required" asks nothing.
    table()->selectRow(2);
    audition->click();
    // The two requests are Ann's and Bob's; the click on "Mute" added none.
    QCOMPARE(asked.size(), 2);
    // The thread has to end before the function returns, because the worker uses the address of
    // the local project string and a running QThread must not be destroyed.
    thread.quit();
    thread.wait();
}

void TestVoiceActorList::countsFollowDocument()
{
    QList<SubCtx::SubtitleDialog> lines{cue(0, 1000, "a"), cue(2000, 3000, "b"),
                                        cue(4000, 5000, "c")};
    lines[0].character = lines[2].character = QStringLiteral("Ann");
    build({{"Ann", character("Ann")}, {"Bob", character("Bob")}}, lines);
    // The count is a label inside a composite cell widget that also holds the "view" button, so it
    // is read from the widget and not from a table item.
    const auto counts = [this] {
        QStringList texts;
        for (int row = 0; row < table()->rowCount(); ++row)
            texts << table()->cellWidget(row, StatisticsColumn)->findChild<QLabel*>()->text();
        return texts;
    };
    QCOMPARE(counts(), (QStringList{"0", "0"}));
    m_list->onStatistical();
    QCOMPARE(counts(), (QStringList{"0", "0"})); // hidden: no count
    m_list->show();
    m_list->onStatistical();
    QCOMPARE(counts(), (QStringList{"2", "0"}));
    SubCtx::SubtitleDialog changed = m_model->dialogAt(1);
    changed.character = QStringLiteral("Bob");
    m_model->updateDialog(1, changed);
    m_list->onStatistical();
    QCOMPARE(counts(), (QStringList{"2", "1"}));
    QCOMPARE(m_list->referencedNames(), (QStringList{"Ann", "Bob"}));
    // The row's "view" asks to filter by the saved name.
    QSignalSpy filter(m_list.get(), &VoiceActorListDialog::filterVoiceCharacter);
    table()->cellWidget(1, StatisticsColumn)->findChild<QPushButton*>()->click();
    QCOMPARE(filter.size(), 1);
    QCOMPARE(filter.first().at(0).value<SubCtx::VoiceCharacter>().name, QStringLiteral("Bob"));
}

void TestVoiceActorList::exportKeepsLaterDuplicate()
{
    build({{"Ann", character("Ann")}, {"Bob", character("Bob")}});
    // The duplicate name is only in the table and is not saved. Export writes the rows as they
    // stand, without the duplicate check of a save, and the later row with the same name wins.
    table()->item(1, NameColumn)->setText("Ann");
    table()->item(1, ActorColumn)->setText("Second");
    const QString path = m_dir.filePath("characters.json");
    m_chosenFiles = QStringList{path};
    button("exportButton")->click();
    Characters written;
    // Reading the file back with the importer also checks that export and import agree on the
    // format.
    QVERIFY(Common::importVoiceCharacters(path, written));
    QCOMPARE(written.keys(), QStringList{"Ann"});
    QCOMPARE(written.value("Ann").actor.voiceActor, QStringLiteral("Second"));
}

void TestVoiceActorList::importReplacesRows()
{
    build({{"Ann", character("Ann")}});
    const QString path = m_dir.filePath("import.json");
    QVERIFY(Common::exportVoiceCharacters(path, {{"Bob", character("Bob", 1, 1, "Voice three")},
                                                 {"Cid", character("Cid")}}));
    m_chosenFiles = QStringList{path};
    button("importButton")->click();
    // Two rows and not three: the import replaces Ann instead of merging with her.
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(table()->item(0, NameColumn)->text(), QStringLiteral("Bob"));
    QCOMPARE(combo(0, DialectColumn)->currentText(), QStringLiteral("Dialect two"));
    // A file that is not a character list leaves the rows.
    QFile bad(m_dir.filePath("bad.json"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // This is valid JSON but holds numbers where characters are expected, so it tests the check of
    // the content and not just the parser.
    bad.write("[1, 2]");
    bad.close();
    m_chosenFiles = QStringList{bad.fileName()};
    button("importButton")->click();
    QCOMPARE(table()->rowCount(), 2);
    // The exact list also shows that the first, good import opened no box.
    QCOMPARE(m_boxes, QStringList{"The file format you imported is incorrect"});
}

// Unusual names and many characters load and save back unchanged.
void TestVoiceActorList::manyOddCharactersKept()
{
    Characters characters;
    for (int i = 0; i < 2000; ++i) {
        // The number is padded to four digits, so 7 gives "Actor 0007" and name order equals
        // number order.
        const QString name = QStringLiteral("Actor %1").arg(i, 4, 10, QLatin1Char('0'));
        // The languages cycle through positions 1 to 3 and the accents through 0 and 1, so i = 5
        // gives language 3, accent 1. Most of these voices can't be found: languages 2 and 3 get
        // empty trees, and in language 1 "Voice three" isn't under accent 0. The save must still
        // keep what was stored.
        characters.insert(name, character(name, 1 + i % 3, i % 2, "Voice three"));
    }
    // The names test the "|||" that joins voice codes, a name of blanks only, which doesn't count
    // as empty, and a length of 300.
    for (const QString& name : {QStringLiteral("a|||b"), QStringLiteral("  "), QString(300, 'x')})
        characters.insert(name, character(name, 1, 0, "Voice one", "Plain"));
    build(characters);
    QCOMPARE(table()->rowCount(), characters.size());
    QSignalSpy modified(m_list.get(), &VoiceActorListDialog::voiceCharactersModified);
    QVERIFY(m_list->saveVoiceCharacters());
    QCOMPARE(modified.size(), 0);
    QVERIFY(m_list->voiceCharacters() == characters);
}

QTEST_MAIN(TestVoiceActorList)
#include "tst_voiceactorlist.moc"
