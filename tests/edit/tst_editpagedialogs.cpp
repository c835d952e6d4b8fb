// The edit page's child dialogs: each made once and hidden, and what the page does with the
// results they send back. The tests emit the dialogs' signals and read the table and the undo
// stack; every box goes through a recording host.

#include "../support/editpagetesthost.h"

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/conflicttermsdialog.h"
#include "Frames/checker/consistencycheckdialog.h"
#include "Frames/cloud/filetransfernotifydialog.h"
#include "Frames/ocr/grabvideosubtitlewidget.h"
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "Frames/linedialogs/findreplacedialog.h"
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "Frames/linedialogs/lookupworddialog.h"
#include "Frames/linedialogs/playercontroldialog.h"
#include "Frames/ocr/grabvideosubtitledialog.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/termbase/termconflictprocessdialog.h"
#include "Frames/termbase/termscheckdialog.h"
#include "Frames/termbase/termscheckwidget.h"
#include "Frames/termbase/typocheckdialog.h"
#include "Frames/video/unitconversiondialog.h"
#include "table/subtitletablemodel.h"
#include "widgets/wordshighlightdialog.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

using Lines = QList<SubCtx::SubtitleDialog>;
using Ops = QStack<QPair<QString, QVariant>>;

// Compared word for word with the toasts the host records, so a changed wording in the page has to
// be changed here too.
constexpr const char* kLockedToast = "Operation failed. The caption is locked.";

// Searches the page's children at every depth and gives null both when there is no T and when
// there are several. A non-null result therefore proves that exactly one exists. Callers that
// dereference the result directly rely on that.
template <typename T>
T* only(QObject& page)
{
    const QList<T*> found = page.findChildren<T*>();
    return found.size() == 1 ? found.first() : nullptr;
}

// Makes six lines, rows 0 to 5, whatever the name says. Row i starts at i * 1000 ms and lasts 1500
// ms, so neighbours overlap by 500 ms: row 2 runs from 2000 to 3500 while row 3 starts at 3000.
// The overlap test needs this, and many expected values below, such as 2500 for the end of row 1,
// come from it.
Lines fiveLines()
{
    Lines lines;
    for (int i = 0; i < 6; ++i)
        lines << testLine(i * 1000, i * 1000 + 1500, QStringLiteral("t%1").arg(i),
                          QStringLiteral("o%1").arg(i));
    return lines;
}

SubCtx::SpellWord spellWord(int type, const QString& word)
{
    SubCtx::SpellWord spelled;
    spelled.type = type;
    spelled.word = word;
    return spelled;
}

// Lists the words of the original before those of the translation. The expected lists in
// spellMarkResets_data() are written in this order.
QStringList spellWords(const SubCtx::SubtitleDialog& line)
{
    QStringList words;
    for (const SubCtx::SpellWord& word : line.ext.originalSpelling + line.ext.translationSpelling)
        words << word.word;
    return words;
}

// Puts one word of type 3 on each side, next to a word of type 1 in the original and one of type 2
// in the translation. A reset of the term decisions must take both type 3 words and leave the
// others, and a reset of the spelling decisions must do the reverse.
SubCtx::SubtitleDialog markedLine(int start)
{
    SubCtx::SubtitleDialog line = testLine(start, start + 900, "t", "o");
    line.ext.originalSpelling = {spellWord(3, "termO"), spellWord(1, "spellO")};
    line.ext.translationSpelling = {spellWord(2, "spellT"), spellWord(3, "termT")};
    return line;
}

} // namespace

// Each test, and each data row of a test, runs between init() and cleanup() and so gets its own
// page holding the lines of fiveLines(). The tests emit a dialog's signal themselves, as if the
// user had acted in it, and then read the model, the undo stack and the host's records. Settings
// are the exception: they live in a singleton that outlasts the page.
class TestEditPageDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachDialogIsMadeOnceAndHidden();
    void lineEditorTexts_data();
    void lineEditorTexts();
    void lineEditorTimes_data();
    void lineEditorTimes();
    void lineEditorStyles_data();
    void lineEditorStyles();
    void lineEditorAddsAndRemovesLines();
    void lineEditorUndoRedoAndPicture();
    void previewOfSrtRendersNothing();
    void lockIconsFollowTheLocks();
    void editorTakesTheContentLockWheneverMade_data();
    void editorTakesTheContentLockWheneverMade();
    void audioTracksOfProbe_data();
    void audioTracksOfProbe();
    void videoUnloadClearsTracks();
    void playerControlIntervalIsKept();
    void overlapElimination_data();
    void overlapElimination();
    void reverseSwapsTexts();
    void spellMarkResets_data();
    void spellMarkResets();
    void beforeCheckStoresTheShownPart();
    void wordLookupAddress_data();
    void wordLookupAddress();
    void chineseConversionLocks_data();
    void chineseConversionLocks();
    void termPanelTargets();
    void matchedTermTexts();
    void conflictTermsRunModally();
    void maskEditorModes();
    void pictureEditorInsert_data();
    void pictureEditorInsert();
    void recognitionDialogGetsVideoAndTimes();
    void resetsAndNotices();

private:
    SubtitleModelBase* model() { return pageModel(*m_page); }
    // Writes both flags at once, so a false argument also takes off a lock set earlier. It changes
    // the model only and emits none of the page's lock signals; tests that need those emit them
    // themselves.
    void setLock(bool time, bool content)
    {
        SubCtx::SubtitleLock lock;
        lock.lockTime = time;
        lock.lockContent = content;
        model()->setSubtitleLock(lock);
    }

    // Handed to catchRealBoxes() once for the whole run and looked at after every test. Any entry
    // fails the test that has just ended.
    QStringList m_escaped;
    // The page keeps a pointer to this object, so init() assigns a fresh value into it instead of
    // making another host. The address stays the same while the records of the previous test are
    // dropped.
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
};

// Runs once, before the first init(), so the settings are ready by the time a page is built.
void TestEditPageDialogs::initTestCase()
{
    GlobalSettings::instance()->init();
    catchRealBoxes(m_escaped);
}

// The translation property sits in the settings singleton and would carry over from one test to
// the next, so it is put back to its default here. The host is set before the lines are loaded, so
// whatever the loading reports already goes to the host.
void TestEditPageDialogs::init()
{
    GlobalSettings::instance()->translationProperty = TranslationProperty();
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    loadLines(*m_page, fiveLines(), 1);
}

// The page is deleted before the list is checked, so a box raised while the page is being
// destroyed counts against the test as well.
void TestEditPageDialogs::cleanup()
{
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

// Works in two passes. The first calls each accessor twice and watches the number of dialogs under
// the page; the second looks up the complete set by type, which also covers the dialogs that have
// no entry in the first list.
void TestEditPageDialogs::eachDialogIsMadeOnceAndHidden()
{
    // The costly ones wait for their first use, and a second use finds the same one.
    const QList<std::function<QWidget*()>> onFirstUse{
        [this] { return m_page->assShowDialog(); },
        [this] { return m_page->assPictureEditDialog(); },
        [this] { return m_page->findReplaceDialog(); },
        [this] { return m_page->playerControlDialog(); },
        [this] { return m_page->checkErrorDialog(); },
        [this] { return m_page->typoCheckDialog(); },
        [this] { return m_page->termsCheckDialog(); },
        [this] { return m_page->termConflictProcessDialog(); },
        [this] { return m_page->unitConversionDialog(); },
        [this] { return m_page->grabVideoSubtitleDialog(); }};
    // Counts at every depth, so dialogs nested in other dialogs are included.
    const auto dialogCount = [this] { return m_page->findChildren<QDialog*>().size(); };
    // The order of the list matters: an entry fails if an earlier one has already made its dialog,
    // because the count then does not grow. The count may grow by more than one, since a dialog
    // can bring children of its own, but the second call must return the same pointer and add
    // nothing.
    for (const auto& use : onFirstUse) {
        const int before = dialogCount();
        QWidget* made = use();
        const int after = dialogCount();
        QVERIFY2(after > before, made->metaObject()->className());
        QCOMPARE(use(), made);
        QCOMPARE(dialogCount(), after);
    }
    // A type that is missing and a type that was made twice both show up here as null.
    const QList<QWidget*> dialogs{
        only<AssShowDialog>(*m_page),         only<FindReplaceDialog>(*m_page),
        only<LookupWordDialog>(*m_page),      only<ChineseConversionDialog>(*m_page),
        only<JumpTimeDialog>(*m_page),        only<PlayerControlDialog>(*m_page),
        only<CheckErrorDialog>(*m_page),      only<WordsHighlightDialog>(*m_page),
        only<ConsistencyCheckDialog>(*m_page), only<TypoCheckDialog>(*m_page),
        only<TermsCheckDialog>(*m_page),      only<MatchedTermDialog>(*m_page),
        only<TermConflictProcessDialog>(*m_page), only<ConflictTermsDialog>(*m_page),
        only<AssMaskEditDialog>(*m_page),     only<AssPictureEditDialog>(*m_page),
        only<UnitConversionDialog>(*m_page),  only<GrabVideoSubtitleDialog>(*m_page),
        only<LocateLineDialog>(*m_page),      only<FileTransferNotifyDialog>(*m_page)};
    for (int i = 0; i < dialogs.size(); ++i) {
        // The null check comes first and reports the position in the list, because a null entry
        // has no class name to print for the next check.
        QVERIFY2(dialogs.at(i), qPrintable(QString::number(i)));
        QVERIFY2(dialogs.at(i)->isHidden(), dialogs.at(i)->metaObject()->className());
        QCOMPARE(dialogs.at(i)->parentWidget(), m_page);
    }
    // This dialog must not take the focus from the window the user is typing in when it appears.
    QVERIFY(only<MatchedTermDialog>(*m_page)->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(m_page->matchedTermDialog(), only<MatchedTermDialog>(*m_page));
    QVERIFY(!m_page->toolbarButton("close_video")->isEnabled());
}

// The row column is the row sent with the signal, while the expected texts are those of row 2 in
// every case. The number of commands is what the undo stack should hold afterwards, so 0 means the
// edit was refused or changed nothing.
void TestEditPageDialogs::lineEditorTexts_data()
{
    QTest::addColumn<bool>("contentLock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("expectedTranslation");
    QTest::addColumn<QString>("expectedOriginal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("commands");

    // The strings hold a backslash followed by N, the line break of ASS, and the model must store
    // a real newline: a\Nb becomes a, newline, b.
    QTest::newRow("line breaks") << false << 2 << "a\\Nb" << "c\\Nd" << "a\nb" << "c\nd" << false
                                 << 1;
    QTest::newRow("made vertical") << false << 2 << "t2" << "o2" << "t2" << "o2" << true << 1;
    // The original is sent as o2, just as it is stored, so the content lock lets the translation
    // and the vertical flag through.
    QTest::newRow("translation alone under the lock")
        << true << 2 << "new" << "o2" << "new" << "o2" << true << 1;
    // One changed original refuses the whole edit: the translation stays t2 although it could have
    // been changed by itself.
    QTest::newRow("original under the lock") << true << 2 << "new" << "changed" << "t2" << "o2"
                                             << false << 0;
    QTest::newRow("unchanged") << false << 2 << "t2" << "o2" << "t2" << "o2" << false << 0;
    // Row -1 must change no line. The vertical value given here goes into the edited line that is
    // sent, but the result is not compared with it because no command is expected.
    QTest::newRow("no row") << false << -1 << "x" << "y" << "t2" << "o2" << true << 0;
}

void TestEditPageDialogs::lineEditorTexts()
{
    QFETCH(bool, contentLock);
    QFETCH(int, row);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, expectedTranslation);
    QFETCH(QString, expectedOriginal);
    QFETCH(bool, vertical);
    QFETCH(int, commands);

    setLock(false, contentLock);
    auto* editor = m_page->assShowDialog();
    // A copy of row 2 carries the attributes, also in the case that sends row -1. The texts travel
    // as separate arguments, so the copy still holds the old ones when the signal goes out.
    SubCtx::SubtitleDialog edited = model()->dialogAt(2);
    if (vertical) {
        edited.vertical = true;
        edited.ext.vertAttr = {{QStringLiteral("an"), 7}};
    }
    // The editor may already have asked for frames when it was made, so only the requests added
    // after this point are compared.
    const int requestsBefore = editor->frameRequests().size();
    emit editor->modifyCurrentRow(row, translation, original, edited);

    QCOMPARE(model()->dialogAt(2).ext.translation, expectedTranslation);
    QCOMPARE(model()->dialogAt(2).ext.original, expectedOriginal);
    QCOMPARE(m_page->undoStack()->count(), commands);
    // A refusal under the lock must be announced, and an edit that goes through under the lock
    // must not be.
    QCOMPARE(m_host.toasts.contains(kLockedToast), contentLock && commands == 0);
    // Exactly one new request is expected in every case, including the refused edit, the unchanged
    // one and the one without a row.
    QCOMPARE(editor->frameRequests().mid(requestsBefore), (QList<QPair<bool, bool>>{{true, false}}));
    // A missing attribute reads as 0 through toInt(), which is the expected value for a line that
    // was not made vertical. Undo must take back the vertical flag together with the texts, since
    // both belong to one command.
    if (commands) {
        QCOMPARE(model()->dialogAt(2).vertical, vertical);
        QCOMPARE(model()->dialogAt(2).ext.vertAttr.value("an").toInt(), vertical ? 7 : 0);
        m_page->undoStack()->undo();
        QCOMPARE(model()->dialogAt(2).ext.translation, QStringLiteral("t2"));
        QVERIFY(!model()->dialogAt(2).vertical);
    }
}

// Row 1 is the target and runs from 1000 to 2500. The last case sends just these times, so it is
// no change at all, and the time lock has no reason to complain.
void TestEditPageDialogs::lineEditorTimes_data()
{
    QTest::addColumn<bool>("timeLock");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("commands");

    QTest::newRow("moved") << false << 1100 << 2200 << 1;
    QTest::newRow("moved under the lock") << true << 1100 << 2200 << 0;
    QTest::newRow("same times under the lock") << true << 1000 << 2500 << 0;
}

void TestEditPageDialogs::lineEditorTimes()
{
    QFETCH(bool, timeLock);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, commands);

    setLock(timeLock, false);
    emit m_page->assShowDialog()->modifyCurrentRowTime(1, start, end);
    QCOMPARE(m_page->undoStack()->count(), commands);
    QCOMPARE(model()->dialogAt(1).start, commands ? start : 1000);
    QCOMPARE(model()->dialogAt(1).end, commands ? end : 2500);
    // The toast is expected only when the lock stops a real change. A start of 1000 marks the case
    // where the times are the same, which must stay silent.
    QCOMPARE(m_host.toasts.contains(kLockedToast), timeLock && start != 1000);
}

// The type packs two numbers: the upper 16 bits give the kind of style and the lower 16 bits the
// id of a ruby item. For example (3 << 16) | 4 is kind 3 for item 4, while 1 << 16 is kind 1 with
// no item.
void TestEditPageDialogs::lineEditorStyles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("styles");
    QTest::addColumn<int>("commands");

    const QVariantMap fields{{QStringLiteral("Style"), QStringLiteral("Top")},
                             {QStringLiteral("Layer"), 2}};
    const QVariantMap ruby{{QStringLiteral("ruby_fs"), 30}};
    QTest::newRow("ASS fields") << (1 << 16) << fields << 1;
    // The empty map is a marker: the test replaces it with the fields the line already has, which
    // it can read only once the line is loaded. Writing the same fields again must not add a
    // command.
    QTest::newRow("the line's own ASS fields") << (1 << 16) << QVariantMap() << 0;
    QTest::newRow("vertical attributes") << (2 << 16) << QVariantMap{{"an", 9}} << 1;
    QTest::newRow("ruby item") << ((3 << 16) | 4) << ruby << 1;
    // The line has a ruby item with id 4 only, so id 5 finds no target and must leave item 4
    // without attributes.
    QTest::newRow("missing ruby item") << ((3 << 16) | 5) << ruby << 0;
    // Kind 7 still records one command, yet the ASS fields, the vertical attributes and the ruby
    // attributes must all stay as they were.
    QTest::newRow("other kind") << (7 << 16) << fields << 1;
}

// Sends one style edit to a line with a ruby item and checks all three places a style can land in,
// so an edit that reaches the wrong one fails as well.
void TestEditPageDialogs::lineEditorStyles()
{
    QFETCH(int, type);
    QFETCH(QVariantMap, styles);
    QFETCH(int, commands);

    SubCtx::SubtitleDialog line = testLine(0, 900, "t", "o");
    SubExtRubyItem item;
    // The id in the item and the key in setItems() agree, and both match the low bits of the ruby
    // case in the data.
    item.id = 4;
    item.text = QStringLiteral("かな");
    line.ext.ruby.setItems({{4, item}});
    line.hasRuby = true;
    loadLines(*m_page, {line}, 1);
    const SubCtx::SubtitleDialog before = model()->dialogAt(0);
    if (styles.isEmpty())
        styles = before.assFields;
    // One tag edit goes along with every signal, but only the vertical and ruby kinds may store
    // it, so tagPropertyEdits ends with one entry for them and with none for the others.
    Ops ops;
    ops.push(qMakePair(QStringLiteral("fs"), QVariant(30)));

    emit m_page->assShowDialog()->modifyCurrentRowStyle(0, styles, ops, type);

    QCOMPARE(m_page->undoStack()->count(), commands);
    const SubCtx::SubtitleDialog after = model()->dialogAt(0);
    const int kind = type >> 16;
    QCOMPARE(after.assFields, kind == 1 ? styles : before.assFields);
    // The first branch holds only if the kind fits and a command is expected; otherwise the value
    // from before the signal has to be found again.
    QCOMPARE(after.ext.vertAttr, kind == 2 && commands ? styles : before.ext.vertAttr);
    QCOMPARE(after.ext.ruby.items().value(4).attributes,
             kind == 3 && commands ? styles : QVariantMap());
    QCOMPARE(after.tagPropertyEdits.size(), (kind == 2 || kind == 3) && commands ? 1 : 0);
    if (commands) {
        m_page->undoStack()->undo();
        QCOMPARE(model()->dialogAt(0).assFields, before.assFields);
        QCOMPARE(model()->dialogAt(0).ext.ruby.items(), before.ext.ruby.items());
    }
}

// Goes through the refusals first and the real edits last: no project, then the content lock, then
// an empty request, then adding and removing. The toasts are compared as a whole list, which also
// shows that the case without a project raised none.
void TestEditPageDialogs::lineEditorAddsAndRemovesLines()
{
    auto* editor = m_page->assShowDialog();
    const Lines added{testLine(9000, 9500, "new a"), testLine(9600, 9900, "new b")};

    // With -1 as the last argument the page counts as having no project. Each of the two signals
    // then leads to a message followed by the new project dialog, which makes four entries in the
    // recorded boxes.
    loadLines(*m_page, fiveLines(), 1, -1);
    emit editor->addNewLines(1, added);
    emit editor->removeLines({0});
    QCOMPARE(m_host.boxes, (QStringList{"Please create the project first!", "new project dialog",
                                        "Please create the project first!",
                                        "new project dialog"}));
    QCOMPARE(model()->rowCount(), 6);

    loadLines(*m_page, fiveLines(), 1);
    setLock(false, true);
    emit editor->addNewLines(1, added);
    emit editor->removeLines({0});
    QCOMPARE(model()->rowCount(), 6);
    QCOMPARE(m_host.toasts, (QStringList{kLockedToast, kLockedToast}));

    setLock(false, false);
    // An empty list of rows must not leave a command behind, or the user would get an undo step
    // that does nothing.
    emit editor->removeLines({});
    QCOMPARE(m_page->undoStack()->count(), 0);
    // The lines go in at row 1 in the order given: new a at 1, new b at 2, and the old t1 moves
    // from 1 to 3.
    emit editor->addNewLines(1, added);
    QCOMPARE(model()->rowCount(), 8);
    QCOMPARE(model()->dialogAt(1).ext.translation, QStringLiteral("new a"));
    QCOMPARE(model()->dialogAt(2).ext.translation, QStringLiteral("new b"));
    QVERIFY(model()->dialogTags(1).isEmpty());
    // Removes just the two rows that were added, so t1 is back at row 1. Both go in one command,
    // and a single undo brings the count from 6 to 8.
    emit editor->removeLines({1, 2});
    QCOMPARE(model()->rowCount(), 6);
    QCOMPARE(model()->dialogAt(1).ext.translation, QStringLiteral("t1"));
    m_page->undoStack()->undo();
    QCOMPARE(model()->rowCount(), 8);
}

// The editor has no undo stack of its own in this path: its undo and redo signals must move the
// page's stack, seen in the start of row 0 going from 10 to 0 and back to 10.
void TestEditPageDialogs::lineEditorUndoRedoAndPicture()
{
    auto* editor = m_page->assShowDialog();
    emit editor->modifyCurrentRowTime(0, 10, 20);
    emit editor->tryUndo();
    QCOMPARE(model()->dialogAt(0).start, 0);
    emit editor->tryRedo();
    QCOMPARE(model()->dialogAt(0).start, 10);

    QSignalSpy picture(m_page, &SubtitleEditPage::tryOpenImage2Ass);
    emit editor->tryOpenPicture();
    QCOMPARE(picture.count(), 1);
}

// Sends a frame request for two kinds of document, told apart by the last argument of loadLines().
// With 0 the request must end without an image and without a message; with 1 it gets as far as
// looking for a video frame.
void TestEditPageDialogs::previewOfSrtRendersNothing()
{
    auto* editor = m_page->assShowDialog();
    loadLines(*m_page, fiveLines(), 0);
    emit editor->requestFrame(CsriWrapper::Libass, 1000, QSize(640, 360), true, true);
    QVERIFY(editor->subtitleImage().isNull());
    QVERIFY(m_host.toasts.isEmpty());

    // With no grabbed frame the preview says so and renders over an empty background.
    loadLines(*m_page, fiveLines(), 1);
    emit editor->requestFrame(CsriWrapper::VsFilterMod, 1000, QSize(640, 360), false, true);
    QCOMPARE(m_host.toasts, QStringList{"Please make sure video loaded."});
}

// Emits the page's lock signals and reads the header icons. Each lock must mark its own column
// only: the time lock leaves the text column bare until the content lock is set too. The editor
// follows the content lock in both directions.
void TestEditPageDialogs::lockIconsFollowTheLocks()
{
    AssShowDialog* editor = m_page->assShowDialog();
    QStandardItem* from = model()->horizontalHeaderItem(SubtitleTableModel::FromColumn);
    QStandardItem* text = model()->horizontalHeaderItem(SubtitleTableModel::DialogColumn);
    QVERIFY(from && text);
    emit m_page->setTimeLock(true);
    QVERIFY(!from->icon().isNull());
    QVERIFY(text->icon().isNull());
    emit m_page->setContentLock(true);
    QVERIFY(!text->icon().isNull());
    QVERIFY(editor->contentLocked());
    emit m_page->setTimeLock(false);
    emit m_page->setContentLock(false);
    QVERIFY(from->icon().isNull());
    QVERIFY(text->icon().isNull());
    QVERIFY(!editor->contentLocked());
}

// Both orders are tried for both values, because the editor gets the lock in two ways: through the
// signal if it already exists, or while it is being made if it does not.
void TestEditPageDialogs::editorTakesTheContentLockWheneverMade_data()
{
    QTest::addColumn<bool>("madeFirst");
    QTest::addColumn<bool>("locked");
    QTest::newRow("made, then locked") << true << true;
    QTest::newRow("locked, then made") << false << true;
    QTest::newRow("made, then unlocked") << true << false;
    QTest::newRow("unlocked, then made") << false << false;
}

void TestEditPageDialogs::editorTakesTheContentLockWheneverMade()
{
    QFETCH(bool, madeFirst);
    QFETCH(bool, locked);
    // Starts from the opposite value, so the final state cannot be right just because it was there
    // from the beginning.
    setLock(false, !locked);
    emit m_page->setContentLock(!locked);
    if (madeFirst)
        m_page->assShowDialog();
    // As the lock entry of the table menu does it: the document's lock, then the signal.
    setLock(false, locked);
    emit m_page->setContentLock(locked);
    QCOMPARE(m_page->assShowDialog()->contentLocked(), locked);
}

// Tracks are numbered from 1 among the audio streams alone, whatever index the stream has in the
// file: the audio stream at index 2, behind a video and a subtitle stream, becomes track 1.
void TestEditPageDialogs::audioTracksOfProbe_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("one audio stream at index 2")
        << R"({"streams":[{"index":0,"codec_type":"video"},{"index":1,"codec_type":"subtitle"},
              {"index":2,"codec_type":"audio","codec_name":"aac"}]})"
        << true << QStringList{"Audio track 1: aac"} << QList<int>{1};
    QTest::newRow("two audio streams")
        << R"({"streams":[{"codec_type":"audio","codec_name":"opus"},
              {"codec_type":"audio","codec_name":"ac3"}]})"
        << true << QStringList{"Audio track 1: opus", "Audio track 2: ac3"} << QList<int>{1, 2};
    // Streams without any audio count as a valid answer with an empty list, while an empty stream
    // array and text that is not JSON make the function return false.
    QTest::newRow("video only") << R"({"streams":[{"codec_type":"video"}]})" << true
                                << QStringList() << QList<int>();
    QTest::newRow("no streams") << R"({"streams":[]})" << false << QStringList() << QList<int>();
    QTest::newRow("not JSON") << "Input #0, garbage" << false << QStringList() << QList<int>();
}

void TestEditPageDialogs::audioTracksOfProbe()
{
    QFETCH(QString, probe);
    QFETCH(bool, listed);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, numbers);

    // The list starts with an entry that belongs to no probe. After a successful call it must be
    // gone, which shows that the function replaces the content instead of adding to it.
    QList<QPair<QString, int>> tracks{{"kept", 9}};
    QCOMPARE(SubtitleEditPage::audioTracksOfProbe(probe, tracks), listed);
    // For a refused probe only the return value is checked.
    if (!listed)
        return;
    QStringList gotTexts;
    QList<int> gotNumbers;
    for (const auto& track : tracks) {
        gotTexts << track.first;
        gotNumbers << track.second;
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotNumbers, numbers);
}

// Compares the two video signals: loading without probe information must not touch the track list
// or the close button, while unloading clears the list, the button and the current video.
void TestEditPageDialogs::videoUnloadClearsTracks()
{
    auto* control = m_page->playerControlDialog();
    auto* combo = control->findChild<QComboBox*>(QStringLiteral("audioTrackCombo"));
    QVERIFY(combo);
    control->setAudioTracks({{"Audio track 1: aac", 1}});
    // No video is really open in this test, so the button is switched on by hand to give the later
    // signals something to change.
    m_page->toolbarButton("close_video")->setEnabled(true);

    // A video without probe information leaves the choices and the buttons alone.
    emit m_page->videoFileLoaded(QStringLiteral("/no/probe.mp4"));
    QCOMPARE(combo->count(), 1);
    QVERIFY(m_page->toolbarButton("close_video")->isEnabled());

    emit m_page->videoFileUnloaded();
    QCOMPARE(combo->count(), 0);
    QVERIFY(!m_page->toolbarButton("close_video")->isEnabled());
    QVERIFY(m_page->currentVideo().isEmpty());
}

// The interval is sent as the number 125 and read back from the settings as text.
void TestEditPageDialogs::playerControlIntervalIsKept()
{
    emit m_page->playerControlDialog()->timeUpdateChanged(true, 125);
    QCOMPARE(GlobalSettings::instance()->value(GlobalSettings::NoticeIntervalOne),
             QStringLiteral("125"));
}

// A listed row shortens the row before it to 1 ms before its own start. For rows 3 and 5, which
// start at 3000 and 5000, row 2 goes from 3500 to 2999 and row 4 from 5500 to 4999, while the
// listed rows keep their ends.
void TestEditPageDialogs::overlapElimination_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("ends");
    QTest::addColumn<int>("commands");

    const QList<int> unchanged{1500, 2500, 3500, 4500, 5500, 6500};
    // Row 0 has no row before it, so no end changes, yet the request still leaves one command on
    // the stack. An empty request leaves none.
    QTest::newRow("first row only") << QList<int>{0} << unchanged << 1;
    QTest::newRow("rows 3 and 5") << QList<int>{3, 5} << QList<int>{1500, 2500, 2999, 4500, 4999,
                                                                    6500}
                                  << 1;
    QTest::newRow("none") << QList<int>() << unchanged << 0;
}

// Reads the ends of all rows, so a change to a row that was not meant is caught as well. Several
// rows are handled in one command, and undo and redo are followed on row 2.
void TestEditPageDialogs::overlapElimination()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, ends);
    QFETCH(int, commands);

    emit m_page->checkErrorDialog()->eliminateOverlapRows(rows);
    QList<int> got;
    for (int row = 0; row < model()->rowCount(); ++row)
        got << model()->dialogAt(row).end;
    QCOMPARE(got, ends);
    QCOMPARE(m_page->undoStack()->count(), commands);
    if (commands) {
        m_page->undoStack()->undo();
        QCOMPARE(model()->dialogAt(2).end, 3500);
        m_page->undoStack()->redo();
        QCOMPARE(model()->dialogAt(2).end, ends.at(2));
    }

    // Starts again from overlapping lines, since the first part may have shortened row 2 already.
    // Under the time lock its end must then stay at 3500.
    loadLines(*m_page, fiveLines(), 1);
    setLock(true, false);
    emit m_page->checkErrorDialog()->eliminateOverlapRows({3});
    QCOMPARE(model()->dialogAt(2).end, 3500);
    QCOMPARE(m_host.toasts, QStringList{kLockedToast});
}

// The rows are given out of order on purpose and must both be swapped within one command, so one
// undo restores them together. Row 2 lies between them and must be left alone.
void TestEditPageDialogs::reverseSwapsTexts()
{
    auto* checker = m_page->checkErrorDialog();
    emit checker->reverseSubtitleRequested({4, 1});
    QCOMPARE(model()->dialogAt(1).ext.translation, QStringLiteral("o1"));
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("t1"));
    QCOMPARE(model()->dialogAt(4).ext.translation, QStringLiteral("o4"));
    QCOMPARE(model()->dialogAt(2).ext.translation, QStringLiteral("t2"));
    QCOMPARE(m_page->undoStack()->count(), 1);
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(4).ext.translation, QStringLiteral("t4"));

    setLock(false, true);
    emit checker->reverseSubtitleRequested({0});
    QCOMPARE(model()->dialogAt(0).ext.translation, QStringLiteral("t0"));
    QCOMPARE(m_host.toasts, QStringList{kLockedToast});
}

// With true the words of type 3 go and those of types 1 and 2 stay; with false it is the other way
// round.
void TestEditPageDialogs::spellMarkResets_data()
{
    QTest::addColumn<bool>("resetTerm");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("term decisions") << true << QStringList{"spellO", "spellT"};
    QTest::newRow("spelling decisions") << false << QStringList{"termO", "termT"};
}

// A reset has to reach the lines in the model and also the stored lines of the other parts of the
// project. Three parts are set up: the shown one, one with a marked line of its own and one
// without lines.
void TestEditPageDialogs::spellMarkResets()
{
    QFETCH(bool, resetTerm);
    QFETCH(QStringList, kept);

    loadLines(*m_page, {markedLine(0), markedLine(1000)}, 1);
    ProjectData& project = m_page->projectData();
    // The shown part is stored without lines here; its two marked lines are in the model.
    ProjectPart shown;
    shown.id = 1;
    ProjectPart other;
    other.id = 2;
    other.data.primaryPart.dialogs = {markedLine(5000)};
    ProjectPart empty;
    empty.id = 3;
    project.appendParts({shown, other, empty});
    project.setCurrentPartIndex(0);
    // The log already has entries from setting up the project, so its size is kept and only later
    // entries are read at the end.
    const int logged = project.modifiedLogSize();
    // Setting up leaves the page possibly modified. Clearing the flag now means that a true value
    // later comes from the reset.
    m_page->setModified(false, false);

    QSignalSpy answered(m_page, &SubtitleEditPage::resetSpellRejectAndIgnoreSucc);
    auto* terms = m_page->termsCheckDialog();
    emit terms->resetSpellRejectAndIgnore(resetTerm);

    QCOMPARE(answered.count(), 1);
    QVERIFY(terms->widget()->isRunning()); // the answered reset checks again
    QCOMPARE(spellWords(model()->dialogAt(0)), kept);
    QCOMPARE(spellWords(model()->dialogAt(1)), kept);
    QCOMPARE(spellWords(project.partList().at(1).data.primaryPart.dialogs.first()), kept);
    // The reset is not an undo step, although it changes lines and marks the page as modified.
    QCOMPARE(m_page->undoStack()->count(), 0);
    QVERIFY(m_page->isModified());
    // The second value of a log entry is the index of the part. Parts 0 and 1 had marks to lose
    // and must be logged; part 2 has no lines and must not be.
    QList<int> markedParts;
    for (const auto& entry : project.modifiedLog().mid(logged))
        markedParts << entry.second;
    QCOMPARE(markedParts, (QList<int>{0, 1}));

    // The spelling check's reset reaches the same operation; a second pass changes nothing.
    emit m_page->typoCheckDialog()->signalResetSpellRejectAndIgnore(resetTerm);
    QCOMPARE(spellWords(model()->dialogAt(0)), kept);
}

// A check that spans several parts reads the stored documents, so the lines being shown must be
// written into their part first. Whether that happened is seen from the number of stored lines.
void TestEditPageDialogs::beforeCheckStoresTheShownPart()
{
    auto* checker = m_page->checkErrorDialog();
    ProjectData& project = m_page->projectData();
    SubCtx::SubtitleData shownDocument = model()->documentInfo();
    // The document's id as text matches the number 11 of the part, and the second part is paired
    // in the same way with 12. This links the shown document to its part.
    shownDocument.primaryPart.id = QStringLiteral("11");
    ProjectPart first;
    first.id = 11;
    first.data = shownDocument;
    project.appendPart(first);
    model()->setDocumentInfo(shownDocument);

    // With one part the stored document stays as it was.
    checker->runCheck();
    QVERIFY(project.partList().first().data.primaryPart.dialogs.isEmpty());

    ProjectPart second;
    second.id = 12;
    second.data.primaryPart.id = QStringLiteral("12");
    project.appendPart(second);
    // With a second part present, the same call now stores the six shown lines in the first part.
    // The second part must stay empty, since its lines are not the ones on screen.
    checker->runCheck();
    QCOMPARE(project.partList().first().data.primaryPart.dialogs.size(), 6);
    QVERIFY(project.partList().last().data.primaryPart.dialogs.isEmpty());
}

// The first parameter is joined with a question mark, or with an ampersand if the base already has
// a query. The keyword is encoded twice: the space in "a b" becomes %20 and its percent sign then
// becomes %25, giving a%2520b. A task id of -1 leaves the taskId parameter out.
void TestEditPageDialogs::wordLookupAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<qint64>("taskId");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no task") << "https://words.test/q" << qint64(-1)
                             << "https://words.test/q?from=en&to=cn&keyword=a%2520b&isShowSub=1";
    QTest::newRow("task, base with query")
        << "https://words.test/q?v=2" << qint64(42)
        << "https://words.test/q?v=2&from=en&to=cn&keyword=a%2520b&isShowSub=1&taskId=42";
}

void TestEditPageDialogs::wordLookupAddress()
{
    QFETCH(QString, base);
    QFETCH(qint64, taskId);
    QFETCH(QString, expected);

    // The base address is read from the settings and the task id from the project, so both are set
    // before the signal is sent.
    GlobalSettings::instance()->setValue(GlobalSettings::QueryWordsUrl, base);
    m_page->projectData().taskId = taskId;
    QSignalSpy navigated(m_page, &SubtitleEditPage::navigate);
    QSignalSpy switched(m_page, &SubtitleEditPage::switchTab);
    emit only<LookupWordDialog>(*m_page)->detailRequested("a b", "en", "cn");
    QCOMPARE(navigated.count(), 1);
    QCOMPARE(navigated.first().first().toString(), expected);
    // The lookup must also bring the right tab to the front, and do so once.
    QCOMPARE(switched.count(), 1);
    QCOMPARE(switched.first().first().value<ZORVU::MainWindowTab>(), ZORVU::MainWindowTab(3));
}

// A lock counts only if the field it guards really changes, so a new translation passes under both
// locks. If a guarded field does change, the whole line is refused, the translation included.
void TestEditPageDialogs::chineseConversionLocks_data()
{
    QTest::addColumn<bool>("timeLock");
    QTest::addColumn<bool>("contentLock");
    QTest::addColumn<bool>("changeTimes");
    QTest::addColumn<bool>("changeOriginal");
    QTest::addColumn<bool>("applied");

    QTest::newRow("translation under both locks") << true << true << false << false << true;
    QTest::newRow("original under the content lock") << false << true << false << true << false;
    QTest::newRow("times under the time lock") << true << false << true << false << false;
    QTest::newRow("everything unlocked") << false << false << true << true << true;
}

void TestEditPageDialogs::chineseConversionLocks()
{
    QFETCH(bool, timeLock);
    QFETCH(bool, contentLock);
    QFETCH(bool, changeTimes);
    QFETCH(bool, changeOriginal);
    QFETCH(bool, applied);

    setLock(timeLock, contentLock);
    // Built from the stored line, so everything not changed below equals what the page already has
    // and cannot set off a lock.
    SubCtx::SubtitleDialog converted = model()->dialogAt(3);
    converted.ext.translation = QStringLiteral("繁體");
    if (changeTimes)
        converted.start += 10;
    if (changeOriginal)
        converted.ext.original = QStringLiteral("簡體");
    emit only<ChineseConversionDialog>(*m_page)->dialogModifyRequested(3, converted);

    QCOMPARE(model()->dialogAt(3).ext.translation,
             applied ? QStringLiteral("繁體") : QStringLiteral("t3"));
    QCOMPARE(m_page->undoStack()->count(), applied ? 1 : 0);
    // An applied line is also selected in the table; a refused one is not selected and leaves a
    // toast instead.
    QCOMPARE(pageTable(*m_page)->selectedRows().contains(3), applied);
    QCOMPARE(m_host.toasts.isEmpty(), applied);
}

// Fills the list of term bases and the terms table by hand and then asks for a term in a base that
// is not listed and for one that is.
void TestEditPageDialogs::termPanelTargets()
{
    auto* list = m_page->findChild<QListWidget*>(QStringLiteral("termBaseList"));
    auto* termsTable = m_page->findChild<QTableView*>(QStringLiteral("termsTable"));
    auto* panelButton = m_page->findChild<QToolButton*>(QStringLiteral("smartBaseButton"));
    for (qint64 id : {7, 8}) {
        auto* item = new QListWidgetItem(list);
        auto* widget = new QWidget;
        // The page recognises a list entry by this property of its widget, so the id has to be set
        // on the widget and not on the item.
        widget->setProperty("termBaseId", id);
        list->setItemWidget(item, widget);
    }
    QStandardItemModel terms;
    for (qint64 termId : {100, 200, 300}) {
        auto* cell = new QStandardItem(QString::number(termId));
        // The term id is looked up under this role; the text of the cell is only for display.
        cell->setData(termId, Qt::UserRole + 1);
        terms.appendRow(cell);
    }
    termsTable->setModel(&terms);
    panelButton->setChecked(false);
    auto* matched = only<MatchedTermDialog>(*m_page);

    // An unknown base must leave the panel closed.
    emit matched->targetTerm(99, 200);
    QVERIFY(!panelButton->isChecked());
    QCOMPARE(m_page->termBaseListItemById(99), nullptr);

    // Base 8 is the second entry of the list and term 200 the second row of the table, so both
    // must end at row 1, with the panel opened.
    emit matched->targetTerm(8, 200);
    QVERIFY(panelButton->isChecked());
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(m_page->termBaseListItemById(8), list->item(1));
    QCOMPARE(termsTable->selectionModel()->selectedRows().value(0).row(), 1);
    // The model is local to this test, so the table is made to let go of it before it is
    // destroyed.
    termsTable->setModel(nullptr);
}

// Appending always goes to the end, giving abZ. Inserting goes to the cursor, which is put at
// position 1, between a and b, so the dash lands there and the text becomes a-bZ.
void TestEditPageDialogs::matchedTermTexts()
{
    QPlainTextEdit* edit = m_page->translationEdit();
    edit->setPlainText(QStringLiteral("ab"));
    auto* matched = only<MatchedTermDialog>(*m_page);
    emit matched->appendToTranslationRequested(QStringLiteral("Z"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("abZ"));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(1);
    edit->setTextCursor(cursor);
    emit matched->insertToCursorRequested(QStringLiteral("-"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("a-bZ"));
}

// The host records the class name of a dialog instead of running it, so the test does not block.
// The base id and the term must have been passed on to the dialog that resolves the conflict.
void TestEditPageDialogs::conflictTermsRunModally()
{
    TBCtx::Term term;
    term.id = 5;
    term.originalText = QStringLiteral("Tom");
    emit only<ConflictTermsDialog>(*m_page)->conflictTermProcessRequested(3, term);
    QCOMPARE(m_host.executed, QStringList{"TermConflictProcessDialog"});
    auto* process = m_page->termConflictProcessDialog();
    QCOMPARE(process->baseId(), qint64(3));
    QCOMPARE(process->term().originalText, QStringLiteral("Tom"));
}

// One editor is taken through a chain of states, and the row counts build on each other: 6 after
// modifying, 7 and 8 after creating, then 1 in a new empty document. Steps cannot be moved without
// changing the expected numbers.
void TestEditPageDialogs::maskEditorModes()
{
    auto* mask = only<AssMaskEditDialog>(*m_page);
    SubtitleTableView* table = pageTable(*m_page);

    // Hidden, the editor does not follow the table.
    table->selectSingleRow(1);
    emit table->curDialogChanged(1);
    // Row 1 starts at 1000, so a start of 0 shows that the hidden editor did not take the row
    // over.
    QCOMPARE(mask->maskSettings().start, 0);

    mask->show();
    emit table->curDialogChanged(2);
    QCOMPARE(mask->maskSettings().start, 2000);
    QCOMPARE(mask->maskSettings().end, 3500);
    QVERIFY(mask->createButton()->isVisible());
    QVERIFY(!mask->modifyButton()->isVisible());

    // A line the editor wrote, read back on the script's own size, is written again unchanged.
    const QString maskLine = QStringLiteral(
        "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&H000000&\\1a&H00&\\clip(0, 0, 384, 288)}"
        "m 10 20 l 109 20 109 69 10 69{\\p0}");
    mask->loadMaskLine(maskLine, 384, 288, 384, 288);
    // Modify writes into the current row, so row 2 is overwritten and the count stays 6. The line
    // also gets layer -1.
    table->selectSingleRow(2);
    mask->modifyButton()->click();
    QCOMPARE(model()->rowCount(), 6);
    QCOMPARE(model()->dialogAt(2).ext.original, maskLine);
    QCOMPARE(model()->dialogAt(2).assFields.value(QStringLiteral("Layer")).toString(),
             QStringLiteral("-1"));

    mask->show();
    // Create adds a row after the current one: the new line is at row 3 and row 2 keeps the line
    // written before. Together with the modification this makes two commands.
    mask->createButton()->click();
    QCOMPARE(model()->rowCount(), 7);
    QCOMPARE(model()->dialogAt(2).ext.original, maskLine);
    QCOMPARE(model()->dialogAt(3).ext.original, maskLine);
    QCOMPARE(m_page->undoStack()->count(), 2);

    // No current row: the new line goes after the last; an empty table takes it at row 0.
    table->setCurrentIndex(QModelIndex());
    mask->show();
    mask->createButton()->click();
    QCOMPARE(model()->rowCount(), 8);
    QCOMPARE(model()->dialogAt(7).ext.original, maskLine);
    loadLines(*m_page, {}, 1);
    mask->show();
    mask->createButton()->click();
    QCOMPARE(model()->rowCount(), 1);

    // Under the content lock the create button must add no row and must leave the same toast as
    // the other edits.
    setLock(false, true);
    mask->show();
    mask->createButton()->click();
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(m_host.toasts, QStringList{kLockedToast});

    // Switching to the line editor must close this one as a rejected dialog, so the signal is
    // counted along with the editor being hidden.
    QSignalSpy toEditor(mask, &QDialog::rejected);
    mask->show();
    emit mask->switchToAssEditRequested();
    QCOMPARE(toEditor.count(), 1);
    QVERIFY(mask->isHidden());
}

// The two drawings are full ASS dialogue lines separated by a carriage return and a newline. A
// bare drawing or SVG text is no dialogue line, so it adds no row.
void TestEditPageDialogs::pictureEditorInsert_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("contentLock");
    QTest::addColumn<int>("added");

    const QString drawing = QStringLiteral(
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\p1}m 0 0 l 10 0 10 10{\\p0}\r\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\p1}m 0 0 l 5 0 5 5{\\p0}");
    QTest::newRow("two drawings") << drawing << false << 2;
    QTest::newRow("nothing parsable") << QStringLiteral("m 0 0 l 10 0\n<svg/>") << false << 0;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("content lock") << drawing << true << 0;
}

void TestEditPageDialogs::pictureEditorInsert()
{
    QFETCH(QString, text);
    QFETCH(bool, contentLock);
    QFETCH(int, added);

    setLock(false, contentLock);
    auto* picture = m_page->assPictureEditDialog();
    picture->setAssText(text);
    // Without a current row the drawings go to the top of the table, unlike a mask line, which
    // goes after the last row.
    pageTable(*m_page)->setCurrentIndex(QModelIndex());
    emit picture->sendInsertCommand();
    QCOMPARE(model()->rowCount(), 6 + added);
    QCOMPARE(m_page->undoStack()->count(), added ? 1 : 0);
    // The first drawing starts at 0:00:01.00, which is 1000 ms. Row 0 of the loaded lines starts
    // at 0, so finding 1000 there proves where the new lines went. Both drawings share one
    // command.
    if (added)
        QCOMPARE(model()->dialogAt(0).start, 1000);
}

// The dialog is filled with values of an earlier video first. Loading another one must replace the
// file and set the end time from 9 back to 0; the later request must leave the start time at 0 and
// not at the old 5.
void TestEditPageDialogs::recognitionDialogGetsVideoAndTimes()
{
    GrabVideoSubtitleWidget* grab = m_page->grabVideoSubtitleDialog()->widget();
    grab->setVideoFile(QStringLiteral("/old.mp4"));
    grab->setStartTime(5);
    grab->setEndTime(9);
    emit m_page->videoFileLoaded(QStringLiteral("/new.mp4"));
    QCOMPARE(grab->videoFile(), m_page->currentVideo());
    QCOMPARE(grab->endTime(), 0);
    emit grab->fillStartTimeRequested();
    QCOMPARE(grab->startTime(), 0);
}

void TestEditPageDialogs::resetsAndNotices()
{
    auto* consistency = only<ConsistencyCheckDialog>(*m_page);
    auto* typo = m_page->typoCheckDialog();
    // Both dialogs name their result table the same, so each search starts from its own dialog and
    // not from the page.
    auto* results = consistency->findChild<QTableWidget*>(QStringLiteral("resultTable"));
    auto* spellingResults = typo->findChild<QTableWidget*>(QStringLiteral("resultTable"));
    results->setRowCount(3);
    spellingResults->setRowCount(2);
    // Emitting the signal clears the results of both checks but leaves the lines in the model,
    // which is why row 4 can still be edited below.
    emit m_page->subtitleFileUnloaded();
    QCOMPARE(results->rowCount(), 0);
    QCOMPARE(spellingResults->rowCount(), 0);

    emit typo->chkProjectPermission();
    // The answer has to be there as soon as the signal returns; the test does not wait for it.
    QVERIFY(typo->projectPermission());

    // The spelling check's edited line goes the line editor's way, locks included.
    SubCtx::SubtitleDialog line = model()->dialogAt(4);
    // The row and the texts come in the same order as in the line editor's signal. The original is
    // sent unchanged, so only the translation of row 4 differs.
    emit typo->saveSubtitleToProject(4, QStringLiteral("fixed"), QStringLiteral("o4"), line);
    QCOMPARE(model()->dialogAt(4).ext.translation, QStringLiteral("fixed"));

    emit consistency->dialogRowSelected(3);
    QCOMPARE(pageTable(*m_page)->selectedRows(), QList<int>{3});

    emit m_page->appendFileTransferPageError(QStringLiteral("a.mp4"), QStringLiteral("gone"));
    QCOMPARE(only<FileTransferNotifyDialog>(*m_page)->errors(),
             (QList<QPair<QString, QString>>{{"a.mp4", "gone"}}));
}

// The test class is declared in a source file, so the moc output included below is needed for its
// slots to be found and run.
QTEST_MAIN(TestEditPageDialogs)
#include "tst_editpagedialogs.moc"
