// The current line in the editor strip: which box holds which text, loading the line into the
// boxes and time fields, and committing what is typed there as one undoable command under the
// document's content and time locks.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/cloud/setuplockpassworddialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/playersubtitle.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "document/subctx_lines.h"
#include "core/languagehelper.h"
#include "document/common_dialogtext.h"
#include "document/subctx_time.h"
#include "formats/assparser.h"
#include "formats/subtitlelinguistbase.h"
#include "formats/subtitleparserbase.h"
#include "net/inputlockpassworddialog.h"
#include "table/modifysubtitlecommand.h"
#include "table/typingcommand.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_views.h"

#include <QAction>
#include <QEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Keeps the strip's two text boxes and three time fields in step with the table's current line,
// both ways. Loading copies the line to m_stripLine and fills the fields; committing takes what
// differs from m_stripLine, applies it to the model's present line and pushes a command. That push
// reloads the strip, and the round ends because equal texts are left alone. m_lineLoading and
// m_boxFillQueued mark boxes that are being filled or still hold the line before. The time and
// content locks can refuse a commit, and the last methods also build the preview text for the
// renderers.
const QString kAssLineBreak = QStringLiteral("\\N");
constexpr int kAssFormat = 1;

// Commits the strip when one of its fields loses focus, whatever else the page filters.
class FocusOutCommit : public QObject
{
public:
    FocusOutCommit(QObject* parent, std::function<void()> commit)
        : QObject(parent)
        , m_commit(std::move(commit))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The commit runs before the field itself handles the event, which is then passed on and
        // not swallowed.
        if (event->type() == QEvent::FocusOut)
            m_commit();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_commit;
};

bool isFirstLanguage(int languageId)
{
    return languageId == 4 || languageId == 5;
}

// The box text with its typed ASS line breaks turned into line feeds; the cursor position
// follows the text it stood behind.
QString withLineFeeds(const QString& text, int& cursorPosition)
{
    // Each break shrinks from two characters to one, so the cursor goes back by one for every
    // break before it. In ab\Ncd a cursor behind the c moves from 5 to 4 and still stands behind
    // the c.
    const int before = QStringView(text).left(cursorPosition).count(kAssLineBreak);
    cursorPosition -= before;
    QString converted = text;
    converted.replace(kAssLineBreak, QStringLiteral("\n"));
    return converted;
}

constexpr int kLongText = 4000;

bool isLongText(const QString& text)
{
    return text.size() > kLongText;
}

// A box lays out a paragraph whole as it is set, and a long one was laid out again once the
// scroll bar it needs showed and narrowed the box. With the bar shown first, it is laid out once,
// at the width it keeps; the bar stays, since the text needs it.
void setBoxText(QPlainTextEdit* box, const QString& text)
{
    // The box's textChanged is held back, or onEditBoxTextChanged would run while the other box
    // may still hold the line before. fillBoxes announces the change once that can no longer
    // mislead.
    const QSignalBlocker blocker(box);
    // Only a bar shown as needed is switched and put back; a box with another policy keeps it.
    const bool barFirst = isLongText(text)
        && box->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (barFirst)
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setPlainText(text);
    if (barFirst)
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace

void SubtitleEditPage::initCurrentLine()
{
    auto* commitOnFocusOut = new FocusOutCommit(this, [this] { tryCommitDialogEdit(); });
    for (QWidget* field : {static_cast<QWidget*>(ui->fromEdit), static_cast<QWidget*>(ui->toEdit),
                           static_cast<QWidget*>(ui->subTitleDuration),
                           static_cast<QWidget*>(ui->upDialogEdit),
                           static_cast<QWidget*>(ui->downDialogEdit)})
        field->installEventFilter(commitOnFocusOut);
    ui->upDialogEdit->setOwnerPage(this);
    ui->downDialogEdit->setOwnerPage(this);
    updateEditBoxTitles();

    connectEditBox(ui->upDialogEdit);
    connectEditBox(ui->downDialogEdit);
    // Whatever command changed the current line, the strip shows it.
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] {
        // Any move of the stack other than a typing push, an undo for example, starts a new
        // session, so later TypingCommands carry a different session number.
        if (!m_pushingTyping)
            ++m_typingSession;
        // Clearing the stack signals too, although no line has changed, and is skipped here.
        // Undoing to the start is not, since the undone commands still count.
        if (m_undoStack->count() > 0)
            loadCurrentLineToEditors();
    });
    // TypingCommand gets the milliseconds passed since this start as its time.
    m_typingClock.start();
    // The cursor enters the lower box at its start and, going back, the upper box at its end, as
    // if the two were one text.
    connect(ui->upDialogEdit, &DialogTextEdit::moveToNextCtrl, this, [this] {
        ui->downDialogEdit->setFocus(Qt::OtherFocusReason);
        QTextCursor cursor = ui->downDialogEdit->textCursor();
        cursor.setPosition(0);
        ui->downDialogEdit->setTextCursor(cursor);
    });
    connect(ui->downDialogEdit, &DialogTextEdit::moveToPrevCtrl, this, [this] {
        ui->upDialogEdit->setFocus(Qt::OtherFocusReason);
        ui->upDialogEdit->moveCursor(QTextCursor::End);
    });
    connect(ui->upDialogEdit, &SidebarEdit::fontSizeChange, ui->downDialogEdit,
            &SidebarEdit::onFontSizeChange);
    connect(ui->downDialogEdit, &SidebarEdit::fontSizeChange, ui->upDialogEdit,
            &SidebarEdit::onFontSizeChange);

    connect(ui->fromEdit, &SignedTimeEdit::valueChanged, this, &SubtitleEditPage::startTimeChanged);
    connect(ui->toEdit, &SignedTimeEdit::valueChanged, this, &SubtitleEditPage::endTimeChanged);
    connect(ui->subTitleDuration, &SignedTimeEdit::valueChanged, this,
            &SubtitleEditPage::subTitleDurationChanged);
    ui->fromEdit->reset();
    ui->toEdit->reset();
    updateEditBoxLanguages();

    m_timeLockAction = new QAction(tr("time lock"), this);
    m_contentLockAction = new QAction(tr("content lock"), this);
    for (QAction* action : {m_timeLockAction, m_contentLockAction}) {
        action->setCheckable(true);
        // updateLockButtons blocks this signal when it sets the check marks, so putting a mark
        // back does not ask for the password again.
        connect(action, &QAction::toggled, this, [this, action](bool checked) {
            onLockActionToggled(action == m_timeLockAction, checked);
        });
    }
}

void SubtitleEditPage::connectEditBox(DialogTextEdit* box)
{
    connect(box, &DialogTextEdit::tryUndo, m_undoStack, &QUndoStack::undo);
    connect(box, &DialogTextEdit::tryRedo, m_undoStack, &QUndoStack::redo);
    connect(box, &DialogTextEdit::onKeyPressCtrlAndNumber, this,
            [this, box](int num) { insertMatchedTerm(box, num); });
    connect(box, &DialogTextEdit::onFocus, this, [this, box] { m_symbolTargetEdit = box; });
    const auto refuseTooLong = [this] { showMessage(tr("This line is too long to edit here.")); };
    // A cut box is read-only because of its length, so that is tested first and told to the user;
    // other read-only boxes go on to tryEditRuby.
    connect(box, &DialogTextEdit::tryEditReadOnly, this, [this, box, refuseTooLong] {
        if (boxIsCut(box))
            refuseTooLong();
        else
            tryEditRuby();
    });
    connect(box, &DialogTextEdit::pasteTooLong, this, refuseTooLong);
    connect(box, &QPlainTextEdit::textChanged, this, &SubtitleEditPage::onEditBoxTextChanged);
    connect(box, &DialogTextEdit::textSelectCompleted, this,
            &SubtitleEditPage::onDialogEditSelectCompleted);
}

void SubtitleEditPage::onEditBoxTextChanged()
{
    // A line being loaded has its long texts counted once, when both boxes hold them.
    if (!m_lineLoading) {
        updateEditBoxTitles();
        // What is typed becomes an undo command; the stack keeps the page's modified state.
        markEdited(true);
    }
    if (m_matchedTermDialog->isVisible())
        matchTermsForEditBoxes();
    // The sending box tells commitStrip where the typing happened, which lets the change go in as
    // a TypingCommand.
    commitStrip(ui->subtitleTable->currentRow(), qobject_cast<const QPlainTextEdit*>(sender()));
}

void SubtitleEditPage::onCurDialogChanged(int row)
{
    // What was typed belongs to the line the strip was loaded from, never to the new one.
    if (m_stripRow != row) {
        // This must come before the load, which overwrites m_stripLine and the boxes with the new
        // line.
        commitStrip(m_stripRow);
        ++m_typingSession;
    }
    m_lineLoading = true;
    loadCurrentLineToEditors();
    // Filling a box puts its cursor back to the start, so while a fill is waiting the move to the
    // end waits with it.
    if (m_boxFillQueued)
        m_cursorToEndAfterFill = true;
    else
        m_lastFocusedEdit->moveCursor(QTextCursor::End);
    m_lineLoading = false;
    if (ui->videoAutoSeekButton->isChecked() && row >= 0
        && row < ui->subtitleTable->subtitleModel()->rowCount()) {
        ui->videoPlayer->seek(ui->subtitleTable->subtitleModel()->dialogAt(row).start);
        ui->videoPlayer->pause();
    }
    refreshCurrentLineTerms();
}

bool SubtitleEditPage::stripShowsRow(int row) const
{
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (row < 0 || row >= model->rowCount())
        return false;
    // The row number alone does not identify a line. If the strip was loaded from row 5 and row 2
    // is then removed, row 5 holds another line; its key differs, and the strip's text is not
    // written into it.
    const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
    return line && line->key == m_stripLine.key;
}

void SubtitleEditPage::loadCurrentLineToEditors()
{
    const int row = ui->subtitleTable->currentRow();
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (row < 0 || row >= model->rowCount()) {
        clearStrip();
        return;
    }
    const SubCtx::SubtitleDialog line = model->dialogAt(row);
    m_stripRow = row;
    // From here on a field that differs from this copy counts as typed.
    m_stripLine = line;
    // Both flags must be set before updateStripReadOnly and fillBoxes, which read them.
    m_originalCut = DialogTextEdit::isTooLongToLayOut(line.ext.original);
    m_translationCut = DialogTextEdit::isTooLongToLayOut(line.ext.translation);
    updateStripReadOnly();
    setTimeFields(line.start, line.end);

    fillBoxes();
}

QString SubtitleEditPage::stripTextOf(const QPlainTextEdit* box) const
{
    return box == translationEdit() ? m_stripLine.ext.translation : m_stripLine.ext.original;
}

bool SubtitleEditPage::boxIsCut(const QPlainTextEdit* box) const
{
    return box == translationEdit() ? m_translationCut : m_originalCut;
}

// A cut text ends in a line of its own that says so, since the box cannot show where it stops.
QString SubtitleEditPage::boxTextOf(const QPlainTextEdit* box) const
{
    const QString text = stripTextOf(box);
    if (!boxIsCut(box))
        return text;
    // The note becomes part of what the box holds, so the box's content must not be committed;
    // commitStrip skips a cut box for that reason. The count is that of the whole text.
    return DialogTextEdit::startOf(text) + QLatin1Char('\n')
        + tr("[…] Only the start of this line is shown: it has %1 characters.")
              .arg(text.size());
}

// Laying out a long text takes long, so it waits for the next turn of the event loop: the edit
// that made the line and each box's layout are stretches of their own, and a quicker change of
// line wins, since a fill shows the line the strip holds when it runs.
void SubtitleEditPage::fillBoxes()
{
    bool longFilled = false;
    bool waiting = false;
    QList<QPlainTextEdit*> filled;
    for (QPlainTextEdit* box : {translationEdit(), originalEdit()}) {
        const QString text = boxTextOf(box);
        // A box that already shows the text is not touched, which keeps the cursor in place when
        // the reload follows the user's own typing.
        if (box->toPlainText() == text)
            continue;
        const bool longText = isLongText(text);
        // Long texts are set only from the timer, one in each turn. With two of them the direct
        // call sets neither, the first turn fills the translation and the second the original.
        if (longText && (!m_boxFillRunning || longFilled)) {
            waiting = true;
            continue;
        }
        longFilled = longFilled || longText;
        setBoxText(box, text);
        filled << box;
    }
    // A box still waiting holds the line before, which no listener may take for this one.
    if (waiting) {
        // Queued before the announcement: the listeners reach commitStrip, which has to see
        // m_boxFillQueued set, or it would take the waiting box's old text for typing.
        queueBoxFill();
        announceFilledBoxes(filled);
        return;
    }
    announceFilledBoxes(filled);
    // Cleared after the announcement, so commits set off by it during a queued fill still stop at
    // the flag. A line of short texts may clear it while a timer is pending; that timer then finds
    // nothing left to fill.
    m_boxFillQueued = false;
    updateEditBoxTitles();
    if (m_cursorToEndAfterFill) {
        m_cursorToEndAfterFill = false;
        m_lastFocusedEdit->moveCursor(QTextCursor::End);
    }
}

void SubtitleEditPage::queueBoxFill()
{
    // One pending timer is enough, since the fill reads m_stripLine when it runs. During a fill
    // the timer has already fired, so a box still waiting needs a new one.
    if (m_boxFillQueued && !m_boxFillRunning)
        return;
    m_boxFillQueued = true;
    // A timer of 1 ms, not a posted call (as one of 0 ms would be): the window's input and
    // timers come between it and the work before it, and each long box is a turn of its own.
    QTimer::singleShot(1, this, [this] {
        // The flag falls back when the turn ends, so a later direct call puts long texts off
        // again.
        const QScopedValueRollback<bool> running(m_boxFillRunning, true);
        fillBoxes();
    });
}

// Only once every box holds the line may what listens to them compare it.
void SubtitleEditPage::announceFilledBoxes(const QList<QPlainTextEdit*>& boxes)
{
    {
        // Filling the boxes is no edit of the document.
        const QScopedValueRollback<bool> loading(m_lineLoading, true);
        // Emitted by hand, because setBoxText held back the box's own signal.
        for (QPlainTextEdit* box : boxes)
            emit box->textChanged();
    }
    for (QPlainTextEdit* box : boxes)
        if (!box->hasFocus())
            box->viewport()->update();
}

// Without a current line nothing the strip shows could be applied.
void SubtitleEditPage::clearStrip()
{
    // Row -1 makes the commit in onCurDialogChanged do nothing when the next line is chosen. A
    // fill still queued finds the blank line and leaves both boxes empty.
    m_stripRow = -1;
    m_stripLine = SubCtx::SubtitleDialog();
    m_originalCut = false;
    m_translationCut = false;
    for (QPlainTextEdit* box : {translationEdit(), originalEdit()}) {
        if (!box->toPlainText().isEmpty())
            setBoxText(box, QString());
    }
    for (SubtitleTimeEdit* field : {ui->fromEdit, ui->toEdit, ui->subTitleDuration}) {
        const QSignalBlocker blocker(field);
        field->clear();
    }
    updateStripReadOnly();
    updateEditBoxTitles();
}

void SubtitleEditPage::updateStripReadOnly()
{
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const int row = ui->subtitleTable->currentRow();
    const bool hasLine = row >= 0 && row < model->rowCount();
    const bool editable = hasLine && queryProjectState().editable;
    const SubCtx::SubtitleLock lock = subtitleLock();
    // The content lock covers the original text only, so the translation stays open to editing
    // under it. A line with ruby keeps its original read-only even without a lock.
    translationEdit()->setReadOnly(!editable || m_translationCut);
    originalEdit()->setReadOnly(!editable || m_originalCut || currentLineHasRuby()
                                || lock.lockContent);
    ui->fromEdit->setReadOnly(!editable || lock.lockTime);
    ui->toEdit->setReadOnly(!editable || lock.lockTime);
    ui->subTitleDuration->setReadOnly(!hasLine);
}

void SubtitleEditPage::setTimeFields(int start, int end)
{
    const auto set = [](SubtitleTimeEdit* field, int value) {
        // An emptied field reads 0 as well.
        if (field->value() == value && !field->text().isEmpty())
            return;
        // Unblocked, each field would recalculate the others while only part of the new times is
        // in place.
        const QSignalBlocker blocker(field);
        field->setValue(value);
    };
    set(ui->fromEdit, start);
    set(ui->toEdit, end);
    set(ui->subTitleDuration, qMax(0, end - start));
}

void SubtitleEditPage::updateEditBoxTitles()
{
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    const auto lengthIn = [this](const QPlainTextEdit* box, int language) {
        // A cut box holds only the start of its text and the note, so its length is taken from the
        // whole text of the line.
        return Common::displayLength(boxIsCut(box) ? stripTextOf(box) : box->toPlainText(),
                                     language);
    };
    const QString originalTitle =
        tr("Original text %1").arg(lengthIn(originalEdit(), pair.originalLanguage));
    const QString translationTitle =
        tr("Translation text %1").arg(lengthIn(translationEdit(), pair.translationLanguage));
    // The titles follow the boxes: whichever text is shown above, its caption and length go to the
    // upper title.
    const bool translationUp = translationEdit() == ui->upDialogEdit;
    ui->upDialogTitle->setText(translationUp ? translationTitle : originalTitle);
    ui->downDialogTitle->setText(translationUp ? originalTitle : translationTitle);
    // The captions were sized for shorter words: a longer caption widens its label, never cut.
    Common::widenToContents(ui->upDialogTitle);
    Common::widenToContents(ui->downDialogTitle);
    Common::widenToContents(ui->dialogFlipFrame);
}

void SubtitleEditPage::tryCommitDialogEdit()
{
    commitStrip(ui->subtitleTable->currentRow());
}

void SubtitleEditPage::commitStrip(int row, const QPlainTextEdit* typedBox)
{
    // Until the fill runs the boxes still hold the line before.
    if (m_boxFillQueued || !stripShowsRow(row))
        return;
    // Only what was typed is taken: a field the strip did not change keeps what another
    // change of the line may have written meanwhile.
    const SubCtx::SubtitleDialog old = ui->subtitleTable->subtitleModel()->dialogAt(row);
    SubCtx::SubtitleDialog line = old;
    // Suppose the strip loaded a start of 1000 and another change has since made it 1200. The
    // field still reads 1000, equal to what was loaded, so the 1200 stays in the line.
    const auto takeTime = [](SubtitleTimeEdit* field, int loaded, int& target) {
        const int typed = SubCtx::parseTime(field->text());
        if (typed != loaded)
            target = typed;
    };
    takeTime(ui->fromEdit, m_stripLine.start, line.start);
    takeTime(ui->toEdit, m_stripLine.end, line.end);

    QPlainTextEdit* convertedBox = nullptr;
    int convertedCursor = 0;
    const auto takeText = [&](QPlainTextEdit* box, const QString& loaded, QString& target) {
        // A cut box holds only the start of its text, which must never replace the whole.
        if (boxIsCut(box))
            return;
        QString typed = box->toPlainText();
        // A break typed as \N is stored as a line feed. The box is remembered here and rewritten
        // after the push, when its cursor can be set as well.
        if (typed.contains(kAssLineBreak)) {
            int cursor = box->textCursor().position();
            typed = withLineFeeds(typed, cursor);
            convertedBox = box;
            convertedCursor = cursor;
        }
        if (typed != loaded)
            target = typed;
    };
    takeText(translationEdit(), m_stripLine.ext.translation, line.ext.translation);
    takeText(originalEdit(), m_stripLine.ext.original, line.ext.original);
    SubCtx::dropStaleDerivedData(old, line);
    // This ends the round: the push reloads the strip, and a commit set off by that finds nothing
    // new.
    if (line == old)
        return;

    // A refused time puts the model's times back and ends the whole commit, so text typed along
    // with it is not written by this call.
    if (isLineTimeChanged(row, line.start, line.end) && !checkTimeLock()) {
        setTimeFields(old.start, old.end);
        updateLockButtons(subtitleLock());
        return;
    }
    if (isOriginalTextChanged(row, line.ext.original) && !checkContentLock()) {
        // setBoxText blocks the signal, so putting the old text back is not taken for typing.
        setBoxText(originalEdit(), old.ext.original);
        updateLockButtons(subtitleLock());
        return;
    }
    if (m_projectData.currentPartIndex() == -1)
        return;
    // Set before the push, which runs the command and its listeners at once; a commit they set off
    // then compares with the new line and not with the one before the edit.
    m_stripLine = line;
    // A converted text is no longer exactly what was typed, so it is pushed as a
    // ModifySubtitleCommand.
    pushStripLine(row, line, convertedBox ? nullptr : typedBox);
    if (!convertedBox)
        return;
    setBoxText(convertedBox, convertedBox == translationEdit() ? line.ext.translation
                                                                 : line.ext.original);
    QTextCursor cursor = convertedBox->textCursor();
    // characterCount() includes the closing paragraph mark, so the last valid position is one
    // less. The limit keeps the saved cursor inside the text.
    cursor.setPosition(qMin(convertedCursor, convertedBox->document()->characterCount() - 1));
    convertedBox->setTextCursor(cursor);
    // setBoxText raised no signal, so the lengths in the titles have to be renewed here.
    updateEditBoxTitles();
}

void SubtitleEditPage::pushStripLine(int row, const SubCtx::SubtitleDialog& line,
                                     const QPlainTextEdit* typedBox)
{
    if (!typedBox) {
        m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, this));
        return;
    }
    // Tells the indexChanged handler that this push is typing, so the session number stays the
    // same from one keystroke to the next.
    const QScopedValueRollback<bool> typing(m_pushingTyping, true);
    m_undoStack->push(new TypingCommand(ui->subtitleTable, row, line, this, typedBox,
                                        m_typingSession, m_typingClock.elapsed()));
}

bool SubtitleEditPage::isLineTimeChanged(int row, int start, int end) const
{
    const SubCtx::SubtitleDialog* line = ui->subtitleTable->subtitleModel()->dialogPointer(row);
    // A missing line counts as unchanged, so commitStrip does not ask for the lock;
    // isOriginalTextChanged does the same.
    return line && (line->start != start || line->end != end);
}

bool SubtitleEditPage::isOriginalTextChanged(int row, const QString& text) const
{
    const SubCtx::SubtitleDialog* line = ui->subtitleTable->subtitleModel()->dialogPointer(row);
    return line && line->ext.original != text;
}

bool SubtitleEditPage::onDialogTextCommitted(int row, const QString& text)
{
    if (!checkContentLock())
        return false;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    if (row < 0 || row >= model->rowCount())
        return false;
    SubCtx::SubtitleDialog line = model->dialogAt(row);
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    const QStringList parts = text.split(QLatin1Char('\n'));
    // Without a translation language the whole text is the original, line feeds included.
    if (pair.translationLanguage == -1) {
        line.ext.original = text;
        line.torder = 2;
    } else if (parts.size() == 1) {
        // A single line cannot hold both languages: it becomes the original, and the translation
        // the line had is emptied.
        line.ext.original = parts.first();
        line.ext.translation.clear();
        line.torder = 2;
    } else {
        const std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistBase::create(pair));
        SubtitleLinguistBase::Texts texts;
        // The split puts the translation in first and the original in second; its result only
        // chooses the order stored in torder.
        line.torder = linguist->split(parts, &texts) ? 1 : 2;
        line.ext.translation = texts.first;
        line.ext.original = texts.second;
    }
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, {row}, {line}, this));
    return true;
}

void SubtitleEditPage::startTimeChanged()
{
    // Unblocked, the new duration would write the end back. With start 5000 and end 4000 the
    // duration shows 0, and the end would jump to 5000 while the user is still typing.
    const QSignalBlocker blocker(ui->subTitleDuration);
    ui->subTitleDuration->setValue(qMax(0, ui->toEdit->value() - ui->fromEdit->value()));
}

void SubtitleEditPage::endTimeChanged()
{
    startTimeChanged();
}

void SubtitleEditPage::subTitleDurationChanged()
{
    const QSignalBlocker blocker(ui->toEdit);
    // A new duration moves the end and leaves the start: from 1000 with a duration of 2500 the end
    // becomes 3500. The block keeps the end from answering with a new duration.
    ui->toEdit->setValue(ui->fromEdit->value() + ui->subTitleDuration->value());
}

void SubtitleEditPage::on_dialogFlipButton_clicked()
{
    GlobalSettings* settings = GlobalSettings::instance();
    // Any stored value other than 1, a missing one included, counts as translation below.
    const bool translationUp = settings->value(GlobalSettings::TranslationEditUp)
        == QLatin1String("1");
    settings->setValue(GlobalSettings::TranslationEditUp,
                       translationUp ? QStringLiteral("0") : QStringLiteral("1"));
    // The setting is stored first, so the reload fills the boxes in their new roles; the languages
    // follow, because capitals and direction belong to the text and not to the box.
    loadCurrentLineToEditors();
    updateEditBoxLanguages();
}

void SubtitleEditPage::updateEditBoxLanguages()
{
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    auto* original = static_cast<DialogTextEdit*>(originalEdit());
    auto* translation = static_cast<DialogTextEdit*>(translationEdit());
    original->setAutoCapitalize(isFirstLanguage(pair.originalLanguage));
    translation->setAutoCapitalize(isFirstLanguage(pair.translationLanguage));
    const QList<int> rightToLeft = LanguageHelper::rightToLeftLanguages();
    // A left-to-right pair clears the flag, or the next document would be edited right to left.
    const int rtl = rightToLeft.contains(pair.originalLanguage)
            || rightToLeft.contains(pair.translationLanguage)
        ? 1
        : 0;
    // One right-to-left language in the pair is enough to set the flag on both boxes.
    original->setRtlWrap(rtl);
    translation->setRtlWrap(rtl);
    original->setLanguage(pair.originalLanguage);
    translation->setLanguage(pair.translationLanguage);
}

void SubtitleEditPage::insertMatchedTerm(DialogTextEdit* box, int num)
{
    if (!m_matchedTermDialog->isVisible() || num < 1 || num > 9)
        return;
    const bool translationUp = GlobalSettings::instance()->value(GlobalSettings::TranslationEditUp)
        == QLatin1String("1");
    // Comparing the two answers covers both layouts: the upper box with the translation above
    // gives true, and so does the lower box with the translation below.
    const bool translationColumn = (box == ui->upDialogEdit) == translationUp;
    const QString term = m_matchedTermDialog->termTextAt(num - 1, translationColumn);
    if (term.isEmpty())
        return;
    const QTextCursor cursor = box->textCursor();
    QString text = box->toPlainText();
    const int at = cursor.selectionStart();
    // The term replaces the selection, or goes in at the cursor when nothing is selected.
    // Characters 4 to 7 replaced by a term of 5 leave the cursor at 9.
    text.replace(at, cursor.selectionEnd() - at, term);
    // The signal is not blocked here, so the term is committed like typed text. The call also
    // resets the cursor, which is why it is placed again afterwards.
    box->setPlainText(text);
    QTextCursor placed = box->textCursor();
    placed.setPosition(at + term.size());
    box->setTextCursor(placed);
}

void SubtitleEditPage::setTextEditSeleced()
{
    m_lastFocusedEdit->setFocus(Qt::OtherFocusReason);
    m_lastFocusedEdit->moveCursor(QTextCursor::End);
}

void SubtitleEditPage::focusOriginalEdit()
{
    originalEdit()->setFocus(Qt::ShortcutFocusReason);
}

void SubtitleEditPage::focusTranslationEdit()
{
    translationEdit()->setFocus(Qt::ShortcutFocusReason);
}

void SubtitleEditPage::focusSubtitleTable()
{
    ui->subtitleTable->setFocus(Qt::ShortcutFocusReason);
}

void SubtitleEditPage::onDialogEditSelectCompleted()
{
    if (ui->selTextTransCheck->isChecked())
        on_queryWordsButton_clicked();
}

// The renderers read ASS only, whatever the document's own format.
QString SubtitleEditPage::documentText(const SubCtx::SubtitleData& document, bool fixScaleX)
{
    return previewText(document, m_renderTemplate, fixScaleX ? sampleAspect() : 1.0,
                       GlobalSettings::instance()->translationProperty);
}

double SubtitleEditPage::sampleAspect() const
{
    bool known = false;
    const double ratio = m_videoInfo.value(13).toDouble(&known);
    // A missing, unreadable, zero or negative value becomes 1.0, which the preview methods take as
    // no scaling.
    return known && ratio > 0 ? ratio : 1.0;
}

// Reads nothing of the page, so that it may run on another thread.
QString SubtitleEditPage::previewText(const SubCtx::SubtitleData& document,
                                      const SubCtx::SubtitleData& renderTemplate,
                                      double sampleAspect, const TranslationProperty& languages)
{
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(kAssFormat));
    parser->setTranslationProperty(languages);
    SubCtx::SubtitleData script = PlayerSubtitle::previewScript(document, renderTemplate);
    if (sampleAspect != 1)
        script = PlayerSubtitle::scaledForAspect(std::move(script), sampleAspect);
    QString text;
    parser->write(script, text, false, true, 0, false, false);
    return text;
}

QString SubtitleEditPage::previewTextInPieces(
    const SubCtx::SubtitleData& info, int lineCount,
    const std::function<bool(QList<SubCtx::SubtitleDialog>&)>& nextPiece,
    const SubCtx::SubtitleData& renderTemplate, double sampleAspect,
    const TranslationProperty& languages)
{
    AssParser writer;
    writer.setTranslationProperty(languages);
    SubCtx::SubtitleData script = PlayerSubtitle::previewScript(info, renderTemplate);
    if (sampleAspect != 1)
        script = PlayerSubtitle::scaledForAspect(std::move(script), sampleAspect);
    QString text;
    // The head is written once from info and the full line count; if that fails, the text is
    // returned as it stands.
    if (!writer.writeScriptHead(script, lineCount, text))
        return text;
    int written = 0;
    do {
        // The same list is passed each time, so nextPiece must replace the piece before it and
        // supply at least one line while some remain. With 1000 lines in pieces of 400, written
        // goes 400, 800, 1000. A false gives up and returns an empty text.
        if (!nextPiece(script.primaryPart.dialogs))
            return {};
        // written is passed before this piece is added to it, so it is the number of lines already
        // out.
        writer.appendEvents(script, written, lineCount, text, false, true, false, false);
        written += script.primaryPart.dialogs.size();
    } while (written < lineCount);
    return text;
}

QAction* SubtitleEditPage::timeLockAction() const
{
    return m_timeLockAction;
}

QAction* SubtitleEditPage::contentLockAction() const
{
    return m_contentLockAction;
}

void SubtitleEditPage::storeSubtitleLock(const SubCtx::SubtitleLock& lock)
{
    // subtitleLock() reads the model's copy, so the model and m_projectData are set together to
    // keep them from drifting apart.
    ui->subtitleTable->subtitleModel()->setSubtitleLock(lock);
    m_projectData.setLock(lock);
}

void SubtitleEditPage::updateLockButtons(const SubCtx::SubtitleLock& lock)
{
    storeSubtitleLock(lock);
    for (QAction* action : {m_timeLockAction, m_contentLockAction}) {
        // Without the block setChecked would call onLockActionToggled, which asks for the
        // password.
        const QSignalBlocker blocker(action);
        action->setChecked(action == m_timeLockAction ? lock.lockTime : lock.lockContent);
    }
}

void SubtitleEditPage::onLockActionToggled(bool timeHalf, bool checked)
{
    // The action has already changed its mark when this runs; this copy is what a refusal puts
    // back.
    SubCtx::SubtitleLock lock = subtitleLock();
    if (!checkSubtitleLoaded()) {
        updateLockButtons(lock);
        return;
    }
    const bool lockTime = timeHalf ? checked : lock.lockTime;
    const bool lockContent = timeHalf ? lock.lockContent : checked;
    // The first lock sets a password. Once there is one, both locking and unlocking have to pass
    // verifyLockPassword.
    const bool accepted = lock.pwd.isEmpty() ? setupLockPassword(lockTime, lockContent)
                                             : verifyLockPassword(lockTime, lockContent);
    if (!accepted) {
        updateLockButtons(lock);
        return;
    }
    // Undoing past the lock would change what it now protects.
    if (checked)
        m_undoStack->clear();
    // Read again, because setupLockPassword may have stored a new pwd and t; writing back the
    // earlier copy would lose them.
    lock = subtitleLock();
    (timeHalf ? lock.lockTime : lock.lockContent) = checked;
    storeSubtitleLock(lock);
    updateModified(true);
    updateUiState();
    if (timeHalf)
        emit setTimeLock(checked);
    else
        emit setContentLock(checked);
}

bool SubtitleEditPage::setupLockPassword(bool lockTime, bool lockContent)
{
    SubCtx::SubtitleLock lock = subtitleLock();
    // A password that exists is kept, never replaced here.
    if (!lock.pwd.isEmpty())
        return true;
    qint64 taskId = -1;
    QString token;
    getTaskIdAndName(taskId, token);
    SetupLockPasswordDialog dialog(taskId, lockTime, lockContent, this);
    // A dismissed dialog stores nothing, and the false makes the caller restore the check marks.
    if (m_host->execDialog(&dialog) != QDialog::Accepted)
        return false;
    lock.pwd = dialog.password();
    lock.t = dialog.lockTime();
    storeSubtitleLock(lock);
    return true;
}

bool SubtitleEditPage::verifyLockPassword(bool lockTime, bool lockContent)
{
    qint64 taskId = -1;
    QString token;
    getTaskIdAndName(taskId, token);
    const SubCtx::SubtitleLock lock = subtitleLock();
    InputLockPasswordDialog dialog(taskId, lockTime, lockContent, lock.t, lock.pwd, this);
    // Nothing is stored here: the dialog gets the saved pwd and t, and its acceptance alone counts
    // as verified.
    return m_host->execDialog(&dialog) == QDialog::Accepted;
}
