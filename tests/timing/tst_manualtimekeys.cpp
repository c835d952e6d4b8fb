// The manual timing page's keys and menus: every key of the action table pressed on the page and
// what it changed, two sequences of one key, the clipboard keys, the tag entries following the
// selection, the two switch entries, the player's menu and the tips panel.

#include "../player/recordingmpvapi.h"
#include "../support/editprojectfile.h"
#include "../support/manualtimetesting.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "table/lineeditdialogs.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "timeline/axispanelwave.h"
#include "widgets/common_dialogs.h"
#include "widgets/displayshortcut.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QShortcut>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

using GS = GlobalSettings;
using Key = GS::SettingKey;
using Tags = QList<QPair<QString, QString>>;

// Every key of the action table, in the order the page builds it.
const QList<Key> kActionKeys{
    GS::PlaySubtitleTime, GS::StopSubtitleTime, GS::PlayRange, GS::GotoSubtitleStartTime,
    GS::GotoSubtitleEndTime, GS::NewAfter, GS::NewAfterWithVideoTime, GS::NewBefore,
    GS::InsertMultiLines, GS::ClearTime, GS::ClearContent, GS::Undo, GS::Redo, GS::Delete,
    GS::SaveSubtitle, GS::MergeDialogs, GS::MergeDialogsMultiLine, GS::MergeIdentical,
    GS::MoveTime, GS::SplitSubtitle, GS::FillStartTime, GS::FillEndTime, GS::AlignNextDialog,
    GS::SortByStartTime, GS::SortByEndTime, GS::SortByContent, GS::Tag, GS::CancelTag,
    GS::NextTag, GS::LastTag, GS::PlayPause, GS::StopVideo, GS::ForwardOneSecond,
    GS::ForwardThreeSecond, GS::ForwardOneFrame, GS::BackwardOneSecond, GS::BackwardThreeSecond,
    GS::BackwardOneFrame, GS::IncSpeed10, GS::DecSpeed10, GS::PlayerDoubleSpeed,
    GS::PlayerHalveSpeed, GS::PlayerNormalSpeed, GS::VolumeUp, GS::VolumeDown};

// A distinct sequence per key: four modifier sets over F1 to F12.
QString sequenceFor(int index)
{
    // 48 sequences fit, for the indexes 0 to 47. Index 13 gives 13 / 12 = 1 and 13 % 12 + 1 = 2,
    // so Ctrl+Shift+F2. Function keys with two or more modifiers stay clear of the clipboard keys
    // and of F7, Ctrl+F7, F9 and Ctrl+Z, which some tests bind themselves.
    static const QStringList modifiers{"Ctrl+Alt+", "Ctrl+Shift+", "Alt+Shift+", "Ctrl+Alt+Shift+"};
    return modifiers.at(index / 12) + QStringLiteral("F%1").arg(index % 12 + 1);
}

Key keyNamed(const QString& name)
{
    // An unknown name gives -1 from the meta-enum, which is not in kActionKeys; the index check in
    // everyKeyReachesItsAction() then fails the row.
    return Key(QMetaEnum::fromType<Key>().keyToValue(name.toLatin1().constData()));
}

void press(QWidget* target, const QKeySequence& sequence)
{
    // An element of the sequence is one integer holding key and modifier bits, which keyClick()
    // wants apart. Just the first chord is sent, so a sequence of several chords would not be
    // completed.
    const int key = sequence[0];
    QTest::keyClick(target, Qt::Key(key & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
}

// Matches the whole text with its ampersand: "CancelTag" in the table menu and "&CancelTag" in the
// SubtitleEdit submenu are two different entries. The menu must not be null.
QAction* entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Null when there is no such title or the entry has no menu. entry() and texts() dereference what
// they get, so the title passed here has to exist.
QMenu* submenu(const QMenu* menu, const QString& title)
{
    QAction* action = entry(menu, title);
    return action ? action->menu() : nullptr;
}

// Separators appear as "-", so their place is compared too. Hidden entries are listed like the
// others.
QStringList texts(const QMenu* menu)
{
    QStringList found;
    for (const QAction* action : menu->actions())
        found << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return found;
}

// The line dialogs of the table editor, answered as cancelled and written down.
class RecordingLineDialogs : public LineEditDialogs
{
public:
    // False stands for a cancelled dialog; the result arguments are left untouched, and the lines
    // are expected to stay as they were.
    bool insertMultiLines(QWidget*, InsertMultiLines&) override { return asked("insertMultiLines"); }
    bool offsetTime(QWidget*, int, OffsetTime&) override { return asked("offsetTime"); }
    bool splitSubtitle(QWidget*, const SubCtx::SubExtData&, QList<SubCtx::SubExtData>&) override
    {
        return asked("splitSubtitle");
    }

    // Not owned and dereferenced without a check, so init() points it at m_dialogs before
    // installing the object.
    QStringList* record = nullptr;

private:
    bool asked(const char* name)
    {
        *record << QString::fromLatin1(name);
        return false;
    }
};

} // namespace

// init() stores the key settings and installs the dialog answers but builds no page: a test first
// changes the settings it is about and then calls makePage(), because the menus take their
// shortcuts while the page is built. After that come open(), showActive() where keys are pressed,
// startMedia() where the player matters, and select(). Results are read from the model, the undo
// stack, the menus and the recorded player calls.
class TestManualTimeKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyKeyReachesItsAction_data();
    void everyKeyReachesItsAction();
    void fillKeysNearTheStart_data();
    void fillKeysNearTheStart();
    void speedBoxFollowsTheKeys();
    void twoSequencesOfOneKey();
    void oddSettings_data();
    void oddSettings();
    void clipboardKeys_data();
    void clipboardKeys();
    void tagEntriesFollowSelection();
    void switchEntries_data();
    void switchEntries();
    void subEditCancelTagRemovesTags();
    void tableMenuLayout();
    void playerMenu();
    void tipsPanel();
    void panelSplitMenu();

private:
    template <typename T = QWidget>
    T* child(const char* name) const { return m_page->findChild<T*>(QLatin1String(name)); }
    SubtitleTableView* table() const { return child<SubtitleTableView>("subtitleTable"); }
    SubtitleModelBase* model() const { return table()->subtitleModel(); }
    AxisPanelWave* panel() const { return child<AxisPanelWave>("panel"); }
    BakaPlayer* player() const { return m_page->findChild<BakaPlayer*>(); }
    QUndoStack* undo() const { return m_page->findChild<QUndoStack*>(); }
    QMenu* tableMenu() const { return child<QMenu>("tableContextMenu"); }
    void makePage();
    bool open(const QStringList& originals);
    void select(const QList<int>& rows);
    void startMedia();
    bool showActive();
    // What the fixture watches: the lines, the selection, the undo stack, the save state, the
    // player's calls, the boxes and dialogs asked for.
    QMap<QString, QString> state() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedBoxes> m_boxes;
    ManualTimeProofreadWidget* m_page = nullptr;
    // Set by the factory in makePage(), which gives the object itself away as a unique_ptr; this
    // pointer must not be used once the page is deleted.
    RecordingMpvApi* m_mpv = nullptr;
    ToastRecorder* m_toasts = nullptr;
    QStringList m_dialogs;
    RecordingLineDialogs m_lineDialogs;
};

void TestManualTimeKeys::initTestCase()
{
    initManualTimeTests();
}

void TestManualTimeKeys::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    GS* settings = GS::instance();
    // Writing every key anew also undoes what an earlier test stored for one of them, such as the
    // two sequences for MergeDialogs.
    for (int i = 0; i < kActionKeys.size(); ++i)
        settings->setValue(kActionKeys.at(i), sequenceFor(i));
    // With this off, the Delete key removes lines without a box, as its row in the key table
    // expects.
    settings->setValue(GS::ConfirmWhenRemoveDialogs, QStringLiteral("0"));
    settings->setValue(GS::OffsetTimeTipEnabled, QStringLiteral("0"));
    settings->setValue(GS::ConfirmWhenUpdateAxis, QStringLiteral("0"));
    m_boxes = std::make_unique<ScriptedBoxes>();
    m_dialogs.clear();
    m_lineDialogs.record = &m_dialogs;
    LineEditDialogs::install(&m_lineDialogs);
    Common::setDialogHandler([this](QDialog* dialog) {
        m_dialogs << QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Rejected);
    });
}

void TestManualTimeKeys::cleanup()
{
    // The page goes first, while the handlers are still there for whatever its destruction may
    // ask.
    delete m_page;
    m_page = nullptr;
    m_mpv = nullptr;
    Common::setDialogHandler({});
    LineEditDialogs::install(nullptr);
    m_boxes.reset();
    NullMpvClient::install();
}

void TestManualTimeKeys::makePage()
{
    // Set before the page is built, so that its player gets the recording object. The raw pointer
    // is kept before ownership passes to the caller.
    MpvApi::setFactory([this] {
        auto recording = std::make_unique<RecordingMpvApi>();
        m_mpv = recording.get();
        return recording;
    });
    m_page = new ManualTimeProofreadWidget;
    m_page->resize(1400, 900);
    m_toasts = new ToastRecorder(m_page);
}

bool TestManualTimeKeys::open(const QStringList& originals)
{
    const QString path = m_dir->filePath(QStringLiteral("keys.zvuml"));
    if (!writeEditProject(path, originals, {}, 1))
        return false;
    m_page->openSubtitle(path);
    return model()->rowCount() == originals.size();
}

void TestManualTimeKeys::select(const QList<int>& rows)
{
    QItemSelectionModel* selection = table()->selectionModel();
    selection->clearSelection();
    QAbstractItemModel* items = table()->model();
    // The list must not be empty: its first row becomes current. NoUpdate moves the current index
    // without touching the selection, so select({1, 2}) ends with row 1 current and rows 1 and 2
    // selected.
    selection->setCurrentIndex(items->index(rows.first(), 3), QItemSelectionModel::NoUpdate);
    for (const int row : rows)
        selection->select(items->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TestManualTimeKeys::startMedia()
{
    player()->load(QStringLiteral("/tmp/clip.mp4"));
    // The events of a real start are fed in by hand and handled by direct calls to
    // on_mpv_events(), first the loaded file of 10 seconds, then the restart of playback.
    m_mpv->pushFileLoaded(10);
    MpvWidget* widget = player()->player()->mpvWidget();
    widget->on_mpv_events();
    // libmpv answers the seek the start sent, then restarts playback there.
    m_mpv->pushSimple(MPV_EVENT_PLAYBACK_RESTART);
    widget->on_mpv_events();
    widget->setPlayState(Mpv::Paused);
    // Milliseconds here, seconds in the pushed event: both say 10 s. The position below is
    // likewise set twice, as 5 s and 5000 ms, and the two must agree.
    player()->setTotalTime(10000);
    widget->timeSeconds = 5;
    widget->setMsecsTime(5000);
    // Drops the calls made by loading, so the recorded list begins with what the test itself
    // causes.
    m_mpv->calls.clear();
}

bool TestManualTimeKeys::showActive()
{
    // Qt delivers shortcuts to the active window, so a page that is not shown and active would
    // ignore the key presses.
    m_page->show();
    QApplication::setActiveWindow(m_page);
    return QTest::qWaitForWindowActive(m_page);
}

QMap<QString, QString> TestManualTimeKeys::state() const
{
    QStringList lines;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const SubCtx::SubtitleDialog line = model()->dialogAt(row);
        // A copy is taken because replace() works in place. A line break becomes a slash, so texts
        // merged over two lines read a/a.
        QString original = line.ext.original;
        QString text = QStringLiteral("%1-%2 %3").arg(line.start).arg(line.end).arg(
            original.replace(QLatin1Char('\n'), QLatin1Char('/')));
        if (!line.tags.isEmpty())
            text += QStringLiteral(" #");
        lines << text;
    }
    QStringList selected;
    for (const int row : table()->selectedRows())
        selected << QString::number(row);
    QStringList calls;
    for (const QStringList& call : qAsConst(m_mpv->calls)) {
        // The first word is the kind of call and is cut off; the command words remain, such as
        // "seek 2 absolute+exact".
        const QString words = call.mid(1).join(QLatin1Char(' '));
        // A key reaches the player through its commands; a draw of the picture is none.
        if (call.first() != QLatin1String("observe") && call.first() != QLatin1String("render")
            && !words.startsWith("sub-")
            && !words.startsWith("time-pos") && !words.startsWith("osd"))
            calls << words;
    }
    // The order here does not matter: QMap sorts by name, so differences come out as boxes,
    // current, dialogs, lines, modified, player, toasts, undo. Expected strings in the data have
    // to follow that order. The entry "current" is the current row, a slash and the selected rows;
    // "undo" is index and count.
    return {{"lines", lines.join(QStringLiteral(" | "))},
            {"current", QString::number(table()->currentRow()) + "/" + selected.join(',')},
            {"undo", QStringLiteral("%1/%2").arg(undo()->index()).arg(undo()->count())},
            {"toasts", m_toasts->texts.join(QStringLiteral("; "))},
            {"modified", m_page->isModified() ? "yes" : "no"},
            {"player", calls.join(QStringLiteral("; "))},
            {"boxes", m_boxes->asked.join(QStringLiteral("; "))},
            {"dialogs", m_dialogs.join(QStringLiteral("; "))}};
}

void TestManualTimeKeys::everyKeyReachesItsAction_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("changed");

    // Before each key: lines c, a, a, b (at 1000, 2000, 3000, 4000, 800 ms long), rows 1 and 2
    // selected with row 1 current, rows 0 and 3 tagged, the undo stack at 1 of 2, the page modified,
    // the selection bars at 2100 and 2700 and the player paused at 5 s of 10; the question
    // before clearing texts answered Yes, the line dialogs cancelled.
    QTest::newRow("PlaySubtitleTime") << "PlaySubtitleTime"
                                << "player: ab-loop-a 2; ab-loop-b 3.8; seek 2 absolute+exact; pause 0";
    QTest::newRow("StopSubtitleTime") << "StopSubtitleTime"
                                << "player: ab-loop-a -1; ab-loop-b -1; pause 1";
    // The range is that of the selection bars, so the seek goes to 2.1 and not to the line's start
    // at 2.
    QTest::newRow("PlayRange") << "PlayRange"
                                << "player: seek 2.1 absolute+exact; cycle pause";
    QTest::newRow("GotoSubtitleStartTime") << "GotoSubtitleStartTime"
                                << "player: seek 2 absolute+exact";
    QTest::newRow("GotoSubtitleEndTime") << "GotoSubtitleEndTime"
                                << "player: seek 2.8 absolute+exact";
    // The new line starts at 2800, where row 1 ends, and lasts 1000 ms, even past the next start
    // at 3000. Pushing a command drops the undone one: the stack at 1 of 2 becomes 2 of 2, as in
    // the other editing rows.
    QTest::newRow("NewAfter") << "NewAfter"
                                << "current: 2/2 || lines: 1000-1800 c # | 2000-2800 a | 2800-3800  | 3000-3800 a | 4000-4800 b # || undo: 2/2";
    // Timed from the player at 5000, but put after the current row and not where the time would
    // sort it.
    QTest::newRow("NewAfterWithVideoTime") << "NewAfterWithVideoTime"
                                << "current: 2/2 || lines: 1000-1800 c # | 2000-2800 a | 5000-6000  | 3000-3800 a | 4000-4800 b # || undo: 2/2";
    // Ends at 2000, where the current line starts, and begins 1000 ms earlier, across the first
    // line's 1000 to 1800.
    QTest::newRow("NewBefore") << "NewBefore"
                                << "current: 1/1 || lines: 1000-1800 c # | 1000-2000  | 2000-2800 a | 3000-3800 a | 4000-4800 b # || undo: 2/2";
    QTest::newRow("InsertMultiLines") << "InsertMultiLines"
                                << "dialogs: insertMultiLines";
    QTest::newRow("ClearTime") << "ClearTime"
                                << "lines: 1000-1800 c # | 0-0 a | 0-0 a | 4000-4800 b # || undo: 2/2";
    QTest::newRow("ClearContent") << "ClearContent"
                                << "boxes: Are you sure to clear content? || lines: 1000-1800 c # | 2000-2800  | 3000-3800  | 4000-4800 b # || undo: 2/2";
    // Undoes the tagging of rows 0 and 3, which also selects these rows again; the current row
    // stays 1.
    QTest::newRow("Undo") << "Undo"
                                << "current: 1/0,3 || lines: 1000-1800 c | 2000-2800 a | 3000-3800 a | 4000-4800 b || undo: 0/2";
    // The stack reads 2/2 as after a new command, but the text x shows that the undone edit came
    // back.
    QTest::newRow("Redo") << "Redo"
                                << "lines: 1000-1800 x # | 2000-2800 a | 3000-3800 a | 4000-4800 b # || undo: 2/2";
    QTest::newRow("Delete") << "Delete"
                                << "current: 0/ || lines: 1000-1800 c # | 4000-4800 b # || undo: 2/2";
    QTest::newRow("SaveSubtitle") << "SaveSubtitle"
                                << "modified: no";
    // Start of the first line and end of the last, 2000 to 3800, with the texts joined by a space;
    // the next row joins them by a line break, shown as a slash.
    QTest::newRow("MergeDialogs") << "MergeDialogs"
                                << "current: 1/1 || lines: 1000-1800 c # | 2000-3800 a a | 4000-4800 b # || undo: 2/2";
    QTest::newRow("MergeDialogsMultiLine") << "MergeDialogsMultiLine"
                                << "current: 1/ || lines: 1000-1800 c # | 2000-3800 a/a | 4000-4800 b # || undo: 2/2";
    // Rows 1 and 2 hold the same text, yet 0 are reported as merged and the lines stay as they
    // were. A command is pushed all the same.
    QTest::newRow("MergeIdentical") << "MergeIdentical"
                                << "toasts: 0 Dialogs have been merged || undo: 2/2";
    QTest::newRow("MoveTime") << "MoveTime"
                                << "dialogs: offsetTime";
    QTest::newRow("SplitSubtitle") << "SplitSubtitle"
                                << "dialogs: splitSubtitle";
    // The player's 5000 less the 300 ms advance gives 4700. The line's end is not moved along, so
    // the start comes after the end.
    QTest::newRow("FillStartTime") << "FillStartTime"
                                << "lines: 1000-1800 c # | 4700-2800 a | 3000-3800 a | 4000-4800 b # || undo: 2/2";
    // Filling the end moves on to the next row without selecting it; filling the start stays.
    QTest::newRow("FillEndTime") << "FillEndTime"
                                << "current: 2/ || lines: 1000-1800 c # | 2000-4700 a | 3000-3800 a | 4000-4800 b # || undo: 2/2";
    // One position serves both sides: row 1 ends and row 2 starts at 4700.
    QTest::newRow("AlignNextDialog") << "AlignNextDialog"
                                << "current: 2/ || lines: 1000-1800 c # | 2000-4700 a | 4700-3800 a | 4000-4800 b # || undo: 2/2";
    // The lines are in this order already, so the command is all that changes.
    QTest::newRow("SortByStartTime") << "SortByStartTime"
                                << "undo: 2/2";
    QTest::newRow("SortByEndTime") << "SortByEndTime"
                                << "undo: 2/2";
    // The selection follows its lines: the two a lines move from rows 1 and 2 to 0 and 1.
    QTest::newRow("SortByContent") << "SortByContent"
                                << "current: 0/0,1 || lines: 2000-2800 a | 3000-3800 a | 4000-4800 b # | 1000-1800 c # || undo: 2/2";
    QTest::newRow("Tag") << "Tag"
                                << "lines: 1000-1800 c # | 2000-2800 a # | 3000-3800 a # | 4000-4800 b # || undo: 2/2";
    QTest::newRow("CancelTag") << "CancelTag"
                                << "undo: 2/2";
    // Looks from the current row 1: the next tagged row is 3, the one before it 0.
    QTest::newRow("NextTag") << "NextTag"
                                << "current: 3/3";
    QTest::newRow("LastTag") << "LastTag"
                                << "current: 0/0";
    QTest::newRow("PlayPause") << "PlayPause"
                                << "player: cycle pause";
    QTest::newRow("StopVideo") << "StopVideo"
                                << "player: stop";
    QTest::newRow("ForwardOneSecond") << "ForwardOneSecond"
                                << "player: seek 6 absolute+exact";
    // 5 s plus 3; the backward key gives 5 - 3 = 2.
    QTest::newRow("ForwardThreeSecond") << "ForwardThreeSecond"
                                << "player: seek 8 absolute+exact";
    QTest::newRow("ForwardOneFrame") << "ForwardOneFrame"
                                << "player: speed 100; frame_step";
    QTest::newRow("BackwardOneSecond") << "BackwardOneSecond"
                                << "player: seek 4 absolute+exact";
    QTest::newRow("BackwardThreeSecond") << "BackwardThreeSecond"
                                << "player: seek 2 absolute+exact";
    QTest::newRow("BackwardOneFrame") << "BackwardOneFrame"
                                << "player: frame_back_step";
    QTest::newRow("IncSpeed10") << "IncSpeed10"
                                << "player: set speed 1.1";
    QTest::newRow("DecSpeed10") << "DecSpeed10"
                                << "player: set speed 0.9";
    QTest::newRow("PlayerDoubleSpeed") << "PlayerDoubleSpeed"
                                << "player: set speed 2";
    QTest::newRow("PlayerHalveSpeed") << "PlayerHalveSpeed"
                                << "player: set speed 0.5";
    QTest::newRow("PlayerNormalSpeed") << "PlayerNormalSpeed"
                                << "player: set speed 1";
    // One step up from the stored 25. The player is told twice, and both calls are part of the
    // expected text.
    QTest::newRow("VolumeUp") << "VolumeUp"
                                << "player: volume 26; volume 26";
    QTest::newRow("VolumeDown") << "VolumeDown"
                                << "player: volume 24; volume 24";
}

void TestManualTimeKeys::everyKeyReachesItsAction()
{
    QFETCH(QString, key);
    QFETCH(QString, changed);
    // The player opens the video at the stored volume, which the volume keys step from.
    GS::instance()->setValue(GS::PlayerVolumeNormalizationValue, QStringLiteral("25"));
    makePage();
    QVERIFY(open({"c", "a", "a", "b"}));
    QVERIFY(showActive());
    startMedia();
    // Tagging is the first command, the text edit x the second. Undoing the second leaves the
    // stack at 1 of 2, so both the Undo and the Redo key have something to do.
    select({0, 3});
    m_page->toggleTag();
    emit table()->dialogTextCommitted(0, QStringLiteral("x"));
    undo()->undo();
    select({1, 2});
    panel()->setSelectionRange(2100, 2700);
    m_boxes->answer(QStringLiteral("Are you sure"), kBoxYes);
    // Lets queued work from the preparation finish before the records are cleared, so it cannot
    // appear as an effect of the key.
    QCoreApplication::processEvents();
    m_mpv->calls.clear();
    m_boxes->asked.clear();
    m_toasts->texts.clear();

    const QMap<QString, QString> before = state();
    const int index = kActionKeys.indexOf(keyNamed(key));
    QVERIFY(index >= 0);
    press(m_page, QKeySequence(sequenceFor(index)));
    QCoreApplication::processEvents();
    const QMap<QString, QString> after = state();
    QStringList differences;
    // Just the entries that changed are joined, so anything missing from the expected text is
    // thereby claimed to be unchanged.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            differences << it.key() + ": " + it.value();
    }
    QCOMPARE(differences.join(QStringLiteral(" || ")), changed);
}

void TestManualTimeKeys::fillKeysNearTheStart_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("times"); // of the lines at rows 1 and 2, as the table shows them
    // 100 - 300 = -200 is held at 0. The three values are the start and end of row 1 and the start
    // of row 2.
    QTest::newRow("FillStartTime") << "FillStartTime"
                                   << QStringList{"00:00:00,000", "00:00:02,800", "00:00:03,000"};
    QTest::newRow("FillEndTime") << "FillEndTime"
                                 << QStringList{"00:00:02,000", "00:00:00,000", "00:00:03,000"};
    QTest::newRow("AlignNextDialog") << "AlignNextDialog"
                                     << QStringList{"00:00:02,000", "00:00:00,000", "00:00:00,000"};
}

// The 300 ms advance at 0.1 s stops at the media's start, in one undo step.
void TestManualTimeKeys::fillKeysNearTheStart()
{
    QFETCH(QString, key);
    QFETCH(QStringList, times);
    makePage();
    QVERIFY(open({"c", "a", "a", "b"}));
    QVERIFY(showActive());
    startMedia();
    MpvWidget* widget = player()->player()->mpvWidget();
    widget->timeSeconds = 0.1;
    widget->setMsecsTime(100);
    select({1});
    const int steps = undo()->count();
    press(m_page, QKeySequence(sequenceFor(kActionKeys.indexOf(keyNamed(key)))));
    QCoreApplication::processEvents();
    using Column = SubtitleTableModel::SubtitleTableColumn;
    const QAbstractItemModel* cells = table()->model();
    // The extra parentheses keep the commas of the braces from being read as macro arguments.
    QCOMPARE((QStringList{cells->index(1, Column::FromColumn).data().toString(),
                          cells->index(1, Column::ToColumn).data().toString(),
                          cells->index(2, Column::FromColumn).data().toString()}),
             times);
    // One step even for AlignNextDialog, which changes two lines, so a single undo takes both
    // back.
    QCOMPARE(undo()->count(), steps + 1);
}

// The box shows the speed the player plays at, whichever way it was changed.
void TestManualTimeKeys::speedBoxFollowsTheKeys()
{
    makePage();
    QVERIFY(open({"c", "a"}));
    QVERIFY(showActive());
    startMedia();
    auto* box = child<QComboBox>("speedComboBox");
    const auto pressKey = [this](Key key) {
        press(m_page, QKeySequence(sequenceFor(kActionKeys.indexOf(key))));
    };
    QStringList shown;
    // Halving twice from 1 gives 0.25 and doubling returns to 0.5. The box writes 1.0 where the
    // command sent to the player says 1.
    for (Key key : {GS::PlayerHalveSpeed, GS::PlayerHalveSpeed, GS::PlayerDoubleSpeed,
                    GS::PlayerNormalSpeed, GS::IncSpeed10}) {
        pressKey(key);
        shown << box->currentText();
    }
    QCOMPARE(shown, (QStringList{"0.5", "0.25", "0.5", "1.0", "1.1"}));
    pressKey(GS::PlayerNormalSpeed);
    // Speeds such as 0.25 and 1.1 were shown in between; a speed that left an extra entry in the
    // list would change this count.
    QCOMPARE(box->count(), 5);
    // Shown, not chosen: the player was told each speed once.
    const auto speedsSet = [this] {
        QStringList speeds;
        for (const QStringList& words : m_mpv->callsOf("async")) {
            if (words.value(0) == "set" && words.value(1) == "speed")
                speeds << words.value(2);
        }
        return speeds;
    };
    QCOMPARE(speedsSet(), (QStringList{"0.5", "0.25", "0.5", "1", "1.1", "1"}));
    // A change made in the box itself does go to the player, unlike the updates above that come
    // from the keys.
    box->setCurrentText(QStringLiteral("1.5"));
    QCOMPARE(speedsSet().last(), QStringLiteral("1.5"));
}

void TestManualTimeKeys::twoSequencesOfOneKey()
{
    // Sequences are separated by a semicolon. The setting has to be stored before makePage(), as
    // the menu entry keeps the shortcuts it was built with.
    GS::instance()->setValue(GS::MergeDialogs, QStringLiteral("F7;Ctrl+F7"));
    makePage();
    int bound = 0;
    // A true comparison adds one. Two is the exact count wanted: Qt calls a sequence bound twice
    // in a window ambiguous and does not activate it normally.
    for (const QShortcut* shortcut : m_page->findChildren<QShortcut*>())
        bound += shortcut->key() == QKeySequence(Qt::Key_F7)
            || shortcut->key() == QKeySequence(QStringLiteral("Ctrl+F7"));
    QCOMPARE(bound, 2);
    QAction* merge = entry(submenu(tableMenu(), "Timeline"), "Merge single");
    QVERIFY(merge);
    QCOMPARE(merge->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_F7),
                                                     QKeySequence(QStringLiteral("Ctrl+F7"))}));
    QVERIFY(open({"one", "two", "three"}));
    QVERIFY(showActive());
    select({0, 1});
    press(m_page, QKeySequence(QStringLiteral("Ctrl+F7")));
    QCOMPARE(model()->rowCount(), 2);
    QCOMPARE(undo()->count(), 1);
}

void TestManualTimeKeys::oddSettings_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("f7Merges");

    QTest::newRow("invalid beside valid") << "Bogus+Key;F7" << true;
    QTest::newRow("empty parts") << ";;F7;" << true;
    // With no usable sequence left, the entry exists without F7 and the key leaves the three rows
    // alone.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("only invalid") << "Bogus+Key" << false;
}

// The page is built whatever the settings hold; what is valid in them still works.
void TestManualTimeKeys::oddSettings()
{
    QFETCH(QString, setting);
    QFETCH(bool, f7Merges);
    GS::instance()->setValue(GS::MergeDialogs, setting);
    makePage();
    QAction* merge = entry(submenu(tableMenu(), "Timeline"), "Merge single");
    QVERIFY(merge);
    QCOMPARE(merge->shortcuts().contains(QKeySequence(Qt::Key_F7)), f7Merges);
    QVERIFY(open({"one", "two", "three"}));
    QVERIFY(showActive());
    select({0, 1});
    press(m_page, QKeySequence(Qt::Key_F7));
    QCOMPARE(model()->rowCount(), f7Merges ? 2 : 3);
}

void TestManualTimeKeys::clipboardKeys_data()
{
    QTest::addColumn<QKeySequence>("sequence");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<bool>("copied");

    // The standard bindings depend on the platform, so the number of data rows does too. Of three
    // lines, copying leaves 3, cutting leaves 2 and pasting gives 4.
    for (const QKeySequence& copy : QKeySequence::keyBindings(QKeySequence::Copy))
        QTest::newRow(qPrintable("copy " + copy.toString())) << copy << 3 << true;
    for (const QKeySequence& cut : QKeySequence::keyBindings(QKeySequence::Cut))
        QTest::newRow(qPrintable("cut " + cut.toString())) << cut << 2 << true;
    for (const QKeySequence& paste : QKeySequence::keyBindings(QKeySequence::Paste))
        QTest::newRow(qPrintable("paste " + paste.toString())) << paste << 4 << false;
}

void TestManualTimeKeys::clipboardKeys()
{
    QFETCH(QKeySequence, sequence);
    QFETCH(int, rowsLeft);
    QFETCH(bool, copied);
    makePage();
    QVERIFY(open({"one", "two", "three"}));
    QVERIFY(showActive());
    // Text left from an earlier row could otherwise satisfy the check for "two".
    QApplication::clipboard()->clear();
    select({1});
    // Pasting needs something to paste, so row 1 is copied first.
    if (!copied)
        press(m_page, QKeySequence(QKeySequence::Copy));
    press(m_page, sequence);
    QCOMPARE(model()->rowCount(), rowsLeft);
    if (copied)
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("two")));
    QStringList originals;
    for (int row = 0; row < model()->rowCount(); ++row)
        originals << model()->dialogAt(row).ext.original;
    // How often "two" is left: 3 - 2 = 1 after copying, 4 - 2 = 2 after pasting, 0 after cutting.
    QCOMPARE(originals.count(QStringLiteral("two")), rowsLeft == 2 ? 0 : rowsLeft - 2);
}

void TestManualTimeKeys::tagEntriesFollowSelection()
{
    makePage();
    QVERIFY(open({"one", "two", "three"}));
    select({1});
    m_page->toggleTag();
    QVERIFY(!model()->dialogAt(1).tags.isEmpty());
    QAction* tag = entry(tableMenu(), "Tag");
    QAction* cancelTag = entry(tableMenu(), "CancelTag");
    QVERIFY(tag && cancelTag);
    // The line is tagged, but the entries are adjusted when the menu is asked for, so until then
    // the old state holds.
    QVERIFY(!cancelTag->isVisible());

    // Stands in for a right click. The lines after it run while the menu is open, so it must be
    // opened without blocking.
    emit table()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(tableMenu()->isVisible());
    QVERIFY(cancelTag->isVisible());
    QVERIFY(!tag->isVisible());
    tableMenu()->hide();
    cancelTag->trigger();
    QVERIFY(model()->dialogAt(1).tags.isEmpty());

    select({0, 2});
    emit table()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(tag->isVisible());
    QVERIFY(!cancelTag->isVisible());
    tableMenu()->hide();
    tag->trigger();
    QCOMPARE(model()->dialogAt(0).tags.size(), 1);
    QCOMPARE(model()->dialogAt(2).tags, model()->dialogAt(0).tags);
    // The key toggles: the selection now carries tags, so they go.
    m_page->toggleTag();
    QVERIFY(model()->dialogAt(0).tags.isEmpty());
    QVERIFY(model()->dialogAt(2).tags.isEmpty());
}

void TestManualTimeKeys::switchEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("stored");

    QTest::newRow("scroll lock off") << "Scroll lock" << int(GS::SubtitleTableScrollLock) << "0";
    QTest::newRow("scroll lock on") << "Scroll lock" << int(GS::SubtitleTableScrollLock) << "1";
    QTest::newRow("hide control off") << "&HideControl" << int(GS::VideoControl) << "0";
    QTest::newRow("hide control on") << "&HideControl" << int(GS::VideoControl) << "1";
}

void TestManualTimeKeys::switchEntries()
{
    QFETCH(QString, entry);
    QFETCH(int, setting);
    QFETCH(QString, stored);
    const Key key = Key(setting);
    GS::instance()->setValue(key, stored);
    makePage();
    const QMenu* menu = key == GS::VideoControl ? player()->contextMenu() : tableMenu();
    // The fetched column entry hides the function of that name, hence the leading colons.
    QAction* action = ::entry(menu, entry);
    QVERIFY(action && action->isCheckable());
    QCOMPARE(action->isChecked(), stored == "1");
    action->trigger();
    QCOMPARE(GS::instance()->value(key), stored == "1" ? QStringLiteral("0") : QStringLiteral("1"));
    // The second trigger puts the setting back, so the store ends as it began and both directions
    // are covered.
    action->trigger();
    QCOMPARE(GS::instance()->value(key), stored);
}

void TestManualTimeKeys::subEditCancelTagRemovesTags()
{
    makePage();
    QVERIFY(open({"one", "two"}));
    select({0, 1});
    m_page->toggleTag();
    // This entry carries the shortcut from the settings and is separate from the CancelTag entry
    // that appears and disappears with the selection.
    QAction* cancel = entry(submenu(tableMenu(), "SubtitleEdit"), "&CancelTag");
    QVERIFY(cancel);
    QCOMPARE(cancel->shortcuts(),
             QList<QKeySequence>{QKeySequence(sequenceFor(kActionKeys.indexOf(GS::CancelTag)))});
    cancel->trigger();
    QVERIFY(model()->dialogAt(0).tags.isEmpty());
    QVERIFY(model()->dialogAt(1).tags.isEmpty());
}

void TestManualTimeKeys::tableMenuLayout()
{
    makePage();
    QMenu* menu = tableMenu();
    // Tag and CancelTag are both listed: the two stay in the menu and differ in visibility.
    QCOMPARE(texts(menu), (QStringList{"&Copy", "Paste", "&Delete", "Copy original",
                                       "Copy translation", "-", "Timeline", "SubtitleEdit",
                                       "ToolOption", "Scroll lock", "Tag", "CancelTag"}));
    QCOMPARE(entry(menu, "&Copy")->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(entry(menu, "Paste")->shortcut(), QKeySequence(QKeySequence::Paste));
    QCOMPARE(texts(submenu(menu, "Timeline")),
             (QStringList{"Merge single", "Merge multi", "Remove line breaks", "Merge identical",
                          "&MoveTime", "&SplitSubtitle", "Fps conversion", "Adjust row spacing"}));
    QCOMPARE(texts(submenu(submenu(menu, "Timeline"), "Fps conversion")),
             (QStringList{"23.976FPS to 25FPS", "25FPS to 23.976FPS"}));
    QCOMPARE(texts(submenu(menu, "SubtitleEdit")),
             (QStringList{"&NewBefore", "&NewAfter", "&Insert multi lines", "&Tag", "&CancelTag",
                          "&NextTag", "&LastTag", "&ClearTime", "&ClearContent"}));
    QCOMPARE(texts(submenu(menu, "ToolOption")),
             (QStringList{"&SortByStartTime", "&SortByEndTime", "&SortByContent"}));
    QCOMPARE(texts(submenu(menu, "Copy original")), (QStringList{"Single line", "Multi-line"}));
    QCOMPARE(entry(submenu(menu, "ToolOption"), "&SortByContent")->shortcut(),
             QKeySequence(sequenceFor(kActionKeys.indexOf(GS::SortByContent))));
}

void TestManualTimeKeys::playerMenu()
{
    makePage();
    QMenu* menu = player()->contextMenu();
    QCOMPARE(menu->title(), QStringLiteral("VideoPlay"));
    QCOMPARE(texts(menu),
             (QStringList{"&GotoSubtitleStartTime", "&GotoSubtitleEndTime", "&PlaySubtitleTime",
                          "&StopSubtitleTime", "&IncSpeed10", "&DecSpeed10", "&DoubleSpeed",
                          "&HalveSpeed", "&NormalSpeed", "Full screen/Restore", "&HideControl"}));
    QCOMPARE(entry(menu, "&DoubleSpeed")->shortcut(),
             QKeySequence(sequenceFor(kActionKeys.indexOf(GS::PlayerDoubleSpeed))));
    QVERIFY(entry(menu, "Full screen/Restore")->shortcuts().isEmpty());
    // Menus keep what they were built with; the window shortcuts follow the setting.
    GS::instance()->setValue(GS::PlayerDoubleSpeed, QStringLiteral("F9"));
    QCOMPARE(entry(menu, "&DoubleSpeed")->shortcut(),
             QKeySequence(sequenceFor(kActionKeys.indexOf(GS::PlayerDoubleSpeed))));
    // The setting was changed after the page was built, so one shortcut on F9 shows that the
    // window binding was renewed and not doubled.
    int bound = 0;
    for (const QShortcut* shortcut : m_page->findChildren<QShortcut*>())
        bound += shortcut->key() == QKeySequence(Qt::Key_F9);
    QCOMPARE(bound, 1);
}

void TestManualTimeKeys::tipsPanel()
{
    makePage();
    auto* tips = child<DisplayShortcut>("shortcutWidget");
    auto* grid = qobject_cast<QGridLayout*>(tips->layout());
    QVERIFY(grid);
    QCOMPARE(grid->verticalSpacing(), 1);
    // A missing cell or a widget that is no label gives an empty string, so a changed layout fails
    // a comparison and does not crash.
    const auto textAt = [grid](int row, int column) {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? label->text() : QString();
    };
    const QStringList player{"Play/Pause", "StopVideo", "ForwardOneSecond", "ForwardOneFrame",
                             "BackwardOneSecond", "BackwardOneFrame", "PlaySubtitleTime",
                             "StopSubtitleTime", "PlayRange", "GotoSubtitleStartTime",
                             "GotoSubtitleEndTime"};
    const QStringList editing{"Undo", "Redo", "SaveSubtitle", "Tag/cancelTag", "MergeDialogs",
                              "Fill start time", "Fill end time", "Align next dialog",
                              "NewAfterWithVideoTime"};
    // Names stand in columns 0 and 2 with their keys to the right; entries begin at row 1.
    for (int i = 0; i < player.size(); ++i)
        QCOMPARE(textAt(i + 1, 0), player.at(i));
    for (int i = 0; i < editing.size(); ++i)
        QCOMPARE(textAt(i + 1, 2), editing.at(i));
    QCOMPARE(textAt(1, 1), QKeySequence(sequenceFor(kActionKeys.indexOf(GS::PlayPause)))
                               .toString(QKeySequence::NativeText));
    // Undo is the first editing entry, so its key is at row 1, column 3. The panel was built
    // before this change and must show the new sequence in the platform's own notation.
    GS::instance()->setValue(GS::Undo, QStringLiteral("Ctrl+Z"));
    QCOMPARE(textAt(1, 3), QKeySequence(QStringLiteral("Ctrl+Z")).toString(QKeySequence::NativeText));
}

void TestManualTimeKeys::panelSplitMenu()
{
    makePage();
    QVERIFY(open({"one", "two"}));
    // No block under the flag: no menu.
    panel()->setAxisFlag(500);
    // The flag at 500 lies before the first line, which starts at 1000.
    emit panel()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(!m_page->findChild<QMenu*>(QStringLiteral("panelContextMenu")));

    // 1400 lies inside the first line, 1000 to 1800. The split gives 1000 to 1400 and 1401 to
    // 1800: the second half starts one millisecond later, so the two do not share a time.
    panel()->setAxisFlag(1400);
    emit panel()->customContextMenuRequested(QPoint(5, 5));
    auto* menu = m_page->findChild<QMenu*>(QStringLiteral("panelContextMenu"));
    QVERIFY(menu);
    QCOMPARE(texts(menu), QStringList{"Split dialog"});
    menu->actions().first()->trigger();
    QCOMPARE(model()->rowCount(), 3);
    QCOMPARE(model()->dialogAt(0).end, 1400);
    QCOMPARE(model()->dialogAt(1).start, 1401);
    QCOMPARE(model()->dialogAt(1).end, 1800);
    menu->close();
}

QTEST_MAIN(TestManualTimeKeys)
#include "tst_manualtimekeys.moc"
