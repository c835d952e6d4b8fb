// Tags of lines, the tag definitions of the open document, the line filter combo and the word
// filter of the word highlighter.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/linedialogs/postilmanagerdialog.h"
#include "Frames/linedialogs/tagfilterappliedrangedialog.h"
#include "Frames/linedialogs/tagfilterdialog.h"
#include "Frames/linedialogs/tagmanagerdialog.h"
#include "Frames/linedialogs/tagmodedialog.h"
#include "core/constants.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_tags.h"
#include "formats/highlighthelper.h"
#include "net/serverrequest_requests.h"
#include "table/alldialogfilter.h"
#include "table/hasannotationdialogfilter.h"
#include "table/hastagdialogfilter.h"
#include "table/multitagsdialogfilter.h"
#include "table/noannotationdialogfilter.h"
#include "table/notagdialogfilter.h"
#include "table/notranslateddialogfilter.h"
#include "table/specifieddialogfilter.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableeditor.h"
#include "table/tagcommand.h"
#include "table/translateddialogfilter.h"
#include "timeline/axiscontainer.h"
#include "timeline/subtitleaxispanel.h"
#include "widgets/common_views.h"
#include "widgets/wordshighlightdialog.h"

#include <QDebug>
#include <QItemSelection>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QUndoStack>

namespace {

// Gives null for an item without data, which is how "Setting..." is told from a real filter, and
// also for an index outside the combo. The cast back is valid only for pointers stored through
// filterData().
SubtitleDialogFilterBase* filterAt(const QComboBox* combo, int index)
{
    return static_cast<SubtitleDialogFilterBase*>(combo->itemData(index).value<void*>());
}

// The parameter type turns any filter into a base pointer before it becomes void*. A derived
// pointer stored directly could have another address, and filterAt() would then read it wrongly.
QVariant filterData(SubtitleDialogFilterBase* filter)
{
    return QVariant::fromValue(static_cast<void*>(filter));
}

// The one definition the page has without a document; resetTags() relies on it so that the tag
// list is not empty.
SubCtx::SubtitleTag defaultTag()
{
    SubCtx::SubtitleTag tag;
    tag.top = kDefaultTagName;
    tag.name = kDefaultTagName;
    tag.color = QColor(QStringLiteral("#4affff"));
    tag.inUse = 1;
    tag.builtin = 1;
    return tag;
}

} // namespace

// The filters are made last because they take the table's model. Only activated() is connected,
// which Qt emits for a user's choice: code that moves the combo with setCurrentIndex() has to
// apply the filter itself, as chooseFilterRange() and filterSpecifiedDialogRows() do.
void SubtitleEditPage::initTags()
{
    resetTags();
    ui->filterCombo->setView(new QListView(ui->filterCombo));
    connect(ui->filterCombo, QOverload<int>::of(&QComboBox::activated), this,
            &SubtitleEditPage::onFilterActivated);
    updateFiltersForTags();
    initAlterMenus();
}

void SubtitleEditPage::initAlterMenus()
{
    auto* alter = new QMenu(this);
    alter->addAction(tr("alter current line"), this, &SubtitleEditPage::onAlterCurTriggered);
    alter->addAction(tr("alter following lines"), this,
                     &SubtitleEditPage::onAlterFollowingTriggered);
    alter->addAction(tr("alter all lines"), this, &SubtitleEditPage::onAlterAllTriggered);
    alter->addAction(tr("alter lines between tags"), this,
                     &SubtitleEditPage::onAlterBetweenTagsTriggered);
    ui->alignVideoTimeButton->setMenu(alter);

    auto* fps = new QMenu(this);
    // The table editor is made after this step, so it is looked up when an entry is chosen.
    fps->addAction(tr("23.976FPS to 25FPS"), this,
                   [this] { m_tableEditor->onFps23d976To25Action(); });
    fps->addAction(tr("25FPS to 23.976FPS"), this,
                   [this] { m_tableEditor->onFps25To23d976Action(); });
    ui->fpsButton->setMenu(fps);
    // The sheet's menu arrow takes its room from the text's as well as beside it.
    for (QPushButton* button : {ui->alignVideoTimeButton, ui->fpsButton}) {
        // Measured after setMenu(), so the size hint is that of a button with a menu. A hint of 90
        // and an arrow of 12 give a minimum width of 102.
        const int arrow = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
        button->setMinimumWidth(button->sizeHint().width() + arrow);
    }

    for (QLineEdit* readout : {ui->videoTimeEdit, ui->videoFrameEdit, ui->dialogTimeoffsetLabel})
        Common::addCopyContextMenu(this, readout);
}

QList<SubCtx::SubtitleTag> SubtitleEditPage::tags() const
{
    return m_tags;
}

SubCtx::SubtitleTag SubtitleEditPage::currentTag() const
{
    return m_currentTag;
}

// Resets the page's tags and the table's colors, but not the document's copy, which is written by
// updateDocumentTags().
void SubtitleEditPage::resetTags()
{
    m_currentTag = defaultTag();
    m_tags = {m_currentTag};
    setTagColors({{m_currentTag.name, m_currentTag.color}});
}

void SubtitleEditPage::setTagColors(const QMap<QString, QColor>& colors)
{
    ui->subtitleTable->setHighlightMap(colors);
}

QMap<QString, QColor> SubtitleEditPage::tagColors() const
{
    QMap<QString, QColor> colors;
    for (const SubCtx::SubtitleTag& tag : m_tags)
        colors.insert(tag.name, tag.color);
    return colors;
}

// The document info is fetched, changed and set back as a whole, so its other fields keep their
// values. Call it after changing m_tags or m_currentTag; otherwise the document keeps the old
// list.
void SubtitleEditPage::updateDocumentTags()
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    SubCtx::SubtitleData document = model->documentInfo();
    document.tags = m_tags;
    document.currentTag = m_currentTag;
    model->setDocumentInfo(document);
}

// Rebuilds the combo and its filters from nothing. The applied index is dropped first, since it
// would point into the old list, and the combo is emptied before m_lineFilters so that no item
// refers to a filter the list has let go.
void SubtitleEditPage::updateFiltersForTags()
{
    m_appliedFilterIndex = -1;
    QComboBox* combo = ui->filterCombo;
    combo->clear();
    m_lineFilters.clear();
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const auto add = [this, combo](const QString& text, SubtitleDialogFilterBase* filter) {
        m_lineFilters.emplace_back(filter);
        combo->addItem(text, filterData(filter));
    };
    // The order carries meaning. Index 0 must stay "All dialogs": header sorting,
    // onSubtitlePreOpen() and the fallback in chooseFilterRange() count on it. "Specified dialogs"
    // must stay last, where filterSpecifiedDialogRows() looks for it. "Setting..." is added
    // without data on purpose.
    add(tr("All dialogs"), new AllDialogFilter(model));
    combo->addItem(tr("Setting..."));
    add(tr("Has tagged dialogs"), new HasTagDialogFilter(model));
    add(tr("No tagged dialogs"), new NoTagDialogFilter(model));
    add(tr("Multi tagged dialogs"), new MultiTagsDialogFilter(model));
    add(tr("Translated dialogs"), new TranslatedDialogFilter(model));
    add(tr("No translated dialogs"), new NoTranslatedDialogFilter(model));
    add(tr("Has annotation dialogs"), new HasAnnotationDialogFilter(model));
    add(tr("No annotation dialogs"), new NoAnnotationDialogFilter(model));
    add(tr("Specified dialogs"), new SpecifiedDialogFilter(model));
}

// Null while "Setting..." is current or the combo has no current item, so callers have to test the
// result.
SubtitleDialogFilterBase* SubtitleEditPage::currentLineFilter() const
{
    return filterAt(ui->filterCombo, ui->filterCombo->currentIndex());
}

// A filter keeps only the chosen rows it leaves visible chosen.
void SubtitleEditPage::onFilterActivated(int index)
{
    SubtitleTableView* table = ui->subtitleTable;
    QList<int> visible;
    for (int row : table->selectedRows()) {
        if (!table->isRowHidden(row))
            visible << row;
    }
    // The grouping below compares neighbours, so it needs ascending rows.
    std::sort(visible.begin(), visible.end());
    QItemSelection selection;
    const int lastColumn = table->model()->columnCount() - 1;
    // Joins adjacent rows into one range each: 2, 3, 4 and 7 become the ranges 2 to 4 and 7 to 7.
    // A long selection then costs a few ranges instead of one per row, and it is applied in a
    // single select() call.
    for (int i = 0; i < visible.size();) {
        int end = i;
        while (end + 1 < visible.size() && visible.at(end + 1) == visible.at(end) + 1)
            ++end;
        selection.select(table->model()->index(visible.at(i), 0),
                         table->model()->index(visible.at(end), lastColumn));
        i = end + 1;
    }
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    applyDialogFilter(ui->filterCombo, index, true);
}

// The player's subtitle is redrawn only when filterDialogs() reports that a filter was worked out,
// so a cancelled tag choice does not cause a reload.
void SubtitleEditPage::applyDialogFilter(QComboBox* combo, int index, bool interactive)
{
    if (filterDialogs(combo, index, interactive))
        refreshPlayerSubtitle();
}

// Returns true once a filter's rows have been counted and marked; it is false for index -1, for
// "Setting..." and for a cancelled tag dialog. A call with interactive false asks nothing and
// leaves the hidden rows alone. The filter is read from the combo's current item while index is
// what gets remembered, so callers must pass the current index.
bool SubtitleEditPage::filterDialogs(QComboBox* combo, int index, bool interactive)
{
    if (index == -1)
        return false;
    SubtitleDialogFilterBase* filter = filterAt(combo, combo->currentIndex());
    if (!filter) {
        chooseFilterRange(combo);
        return false;
    }
    m_appliedFilterIndex = index;
    // Sorting by header is allowed only with all lines listed.
    ui->subtitleTable->setHeaderSortEnabled(index == 0);
    // The tags are asked for before filterRows() is called, because that call uses them. The last
    // choice is offered again through m_filterTags.
    if (auto* multiTags = dynamic_cast<MultiTagsDialogFilter*>(filter); multiTags && interactive) {
        TagFilterDialog dialog(true, this);
        for (const SubCtx::SubtitleTag& tag : qAsConst(m_tags))
            dialog.addTag(tag);
        dialog.setSelectedTags(m_filterTags);
        if (m_host->execDialog(&dialog) != QDialog::Accepted)
            return false;
        m_filterTags = dialog.selectedTags();
        multiTags->setTags(m_filterTags);
    }
    const QList<int> rows = filter->filterRows();
    // A style sheet does not re-evaluate its property selectors when a dynamic property changes;
    // unpolish() followed by polish() makes the new value show.
    combo->setProperty("highlight", dynamic_cast<SpecifiedDialogFilter*>(filter) != nullptr);
    combo->style()->unpolish(combo);
    combo->style()->polish(combo);
    if (interactive)
        showFilteredRows(rows);
    ui->labelNum->setText(tr("total %1").arg(rows.size()));
    markFilteredBlocks(rows);
    return true;
}

// Only rows whose state differs are touched, with the view's updates off, so a filter over a
// long table stays quick.
void SubtitleEditPage::showFilteredRows(const QList<int>& rows)
{
    SubtitleTableView* table = ui->subtitleTable;
    const int rowCount = table->model()->rowCount();
    // One flag per row saves searching the list for each row of the table. With 5 rows and the
    // list 1, 3, 9, the flags of rows 1 and 3 are set and 9 is ignored as out of range.
    QVector<bool> shown(rowCount, false);
    for (int row : rows) {
        if (row >= 0 && row < rowCount)
            shown[row] = true;
    }
    table->setUpdatesEnabled(false);
    for (int row = 0; row < rowCount; ++row) {
        // Hidden equal to shown means the row is in the wrong state: hidden though it passes the
        // filter, or visible though it does not.
        if (table->isRowHidden(row) == shown.at(row))
            table->setRowHidden(row, !shown.at(row));
    }
    table->setUpdatesEnabled(true);
    // Hiding a row does not emit a selection signal, so the page is told by hand.
    selectionItemChange();
}

// Shows the filter on the timeline if the setting asks for it. With the setting off all blocks are
// enabled again, which also clears the marks of an earlier filter. Another kind of panel is left
// alone.
void SubtitleEditPage::markFilteredBlocks(const QList<int>& rows)
{
    auto* panel = dynamic_cast<SubtitleAxisPanel*>(ui->axisContainer->axisPanel());
    if (!panel)
        return;
    const bool onAxis =
        GlobalSettings::instance()->value(GlobalSettings::FilterActivedOnAxis) == QLatin1String("1");
    // Must come before the loop: it disables everything, and the loop then enables the blocks of
    // the listed rows.
    panel->setAllBlocksEnabled(!onAxis);
    if (onAxis) {
        const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
        for (int row : rows)
            panel->setBlockEnabled(model->item(row, 0), true);
    }
    panel->update();
}

// "Setting..." is never left current: the last applied filter comes back, refreshed.
void SubtitleEditPage::chooseFilterRange(QComboBox* combo)
{
    TagFilterAppliedRangeDialog dialog(this);
    // Cancelling skips only the saving. The combo is moved off "Setting..." in both cases.
    if (m_host->execDialog(&dialog) == QDialog::Accepted) {
        GlobalSettings* settings = GlobalSettings::instance();
        settings->setValue(GlobalSettings::FilterActivedOnPlayer,
                           dialog.onPlayerActive() ? QStringLiteral("1") : QStringLiteral("0"));
        settings->setValue(GlobalSettings::FilterActivedOnAxis,
                           dialog.onAxisActive() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // This call leads back into filterDialogs(), which called this method. It ends there because
    // m_appliedFilterIndex is set only for items that have a filter, and the fallback 0 has one
    // too, so "Setting..." is not met a second time.
    combo->setCurrentIndex(m_appliedFilterIndex == -1 ? 0 : m_appliedFilterIndex);
    applyDialogFilter(combo, combo->currentIndex(), false);
}

// Shows exactly the given rows through the last filter of the combo. The cast checks that the last
// item really is that filter; if not, nothing changes.
void SubtitleEditPage::filterSpecifiedDialogRows(const QList<int>& rows)
{
    QComboBox* combo = ui->filterCombo;
    const int last = combo->count() - 1;
    auto* specified = dynamic_cast<SpecifiedDialogFilter*>(filterAt(combo, last));
    if (!specified)
        return;
    specified->setRows(rows);
    // Setting the index a combo already has emits nothing. Going through 0 makes it a real change
    // when a second search follows the first.
    if (combo->currentIndex() == last)
        combo->setCurrentIndex(0);
    combo->setCurrentIndex(last);
    applyDialogFilter(combo, combo->currentIndex(), true);
}

// The definition is made before the lines are tagged, so the color is known when they are redrawn.
// If the name is already defined, its existing color stays and the one passed in is ignored.
void SubtitleEditPage::onAddExtTag(const QList<int>& rows, const QColor& color,
                                   const QString& tag)
{
    SubCtx::SubtitleTag definition;
    definition.color = color;
    definition.name = tag;
    ensureTagDefined(definition);
    addTagToRows(rows, qMakePair(QString(), tag));
}

// Names are compared exactly, and a known one ends the call with nothing written or sent. A new
// one has to reach the document, the table, the project data and, for task projects, the server,
// in that order after m_tags has grown.
void SubtitleEditPage::ensureTagDefined(const SubCtx::SubtitleTag& tag)
{
    for (const SubCtx::SubtitleTag& defined : qAsConst(m_tags)) {
        if (defined.name == tag.name)
            return;
    }
    m_tags << tag;
    updateDocumentTags();
    const QMap<QString, QColor> colors = tagColors();
    setTagColors(colors);
    m_projectData.updateTags(m_tags, m_currentTag, colors, {});
    // Without a file there is nothing on disk the change could differ from, so the modified mark
    // is not set.
    if (!m_currentFile.isEmpty())
        setModified(true, true);
    pushAllMarks();
}

// Adds the tag to the lines that lack it, as one undo step. With rows 4, 5 and 6, of which 5 has
// the tag, the command gets rows 4 and 6. changedRows and newTags run in parallel, so they must be
// filled together.
void SubtitleEditPage::addTagToRows(const QList<int>& rows, const QPair<QString, QString>& tag)
{
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    QList<int> changedRows;
    QList<TagCommand::Tags> newTags;
    for (int row : rows) {
        TagCommand::Tags pairs = model->dialogTags(row);
        // Only the second part of the pair, the tag name, is compared; a line that has the name
        // under a different first part counts as tagged.
        const bool carried = std::any_of(pairs.cbegin(), pairs.cend(),
                                         [&tag](const auto& pair) { return pair.second == tag.second; });
        if (carried)
            continue;
        pairs << tag;
        changedRows << row;
        newTags << pairs;
    }
    // Without this test a call that changes nothing would leave an empty step on the undo stack.
    if (!changedRows.isEmpty())
        m_undoStack->push(new TagCommand(ui->subtitleTable, changedRows, newTags, this));
}

// Sends the whole tag list, not a difference. It does nothing unless the user is logged in, there
// are tags, and the local storage knows the project as a task project.
void SubtitleEditPage::pushAllMarks()
{
    GlobalSettings* settings = GlobalSettings::instance();
    if (!settings->hasLogin() || m_tags.isEmpty() || !settings->localStorage()
        || !settings->localStorage()->isTaskProject(m_projectData.localProjectId))
        return;
    // The answer comes after this method has returned, when the page may be gone; the QPointer is
    // then null and the failure is just logged. Local tags are not rolled back on failure.
    QPointer<SubtitleEditPage> page(this);
    ServerRequest::pushAllMarks(SubCtx::tagsToJson(m_tags), m_projectData.taskId,
                                [](const QJsonDocument&) {},
                                [page](int code, const QString& message) {
                                    qWarning() << "ServerRequest::pushAllMarks error" << code
                                               << message;
                                    if (page)
                                        page->m_host->inform(message, page);
                                });
}

void SubtitleEditPage::on_tagButton_clicked()
{
    m_tableEditor->tagSelectedDialogs(currentTagList());
}

void SubtitleEditPage::on_cancelTagButton_clicked()
{
    if (checkSubtitleLoaded())
        m_tableEditor->tagSelectedDialogs({});
}

// Takes over the edited definitions, then carries renames and removals into the lines before the
// document, table, project data and server get the new list. The lines are written straight to the
// model, so no undo step is pushed.
void SubtitleEditPage::on_tagManagerButton_clicked()
{
    if (!checkSubtitleLoaded())
        return;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    TagManagerDialog dialog(model, this);
    for (const SubCtx::SubtitleTag& tag : qAsConst(m_tags))
        dialog.addTag(tag, false);
    if (m_host->execDialog(&dialog) != QDialog::Accepted)
        return;
    m_tags = dialog.tags();
    m_currentTag = dialog.currentTag();
    // Built from the new m_tags, so it must follow the assignment above; the renaming below works
    // against these names.
    const QMap<QString, QColor> colors = tagColors();
    const QMap<QString, QString> renames = dialog.renamedTags();
    for (int row = 0; row < model->rowCount(); ++row) {
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        // Lines without tags are skipped and cause no update of the model.
        if (line.tags.isEmpty())
            continue;
        for (auto& pair : line.tags)
            pair.second = SubCtx::renamedTagName(pair.second, colors, renames);
        model->updateDialog(row, line);
    }
    updateDocumentTags();
    setTagColors(colors);
    m_projectData.updateTags(m_tags, m_currentTag, colors, renames);
    if (!m_currentFile.isEmpty())
        setModified(true, true);
    pushAllMarks();
}

// The button is checkable and has already switched when this runs, so every way out that does not
// start the mode has to uncheck it again.
void SubtitleEditPage::on_tagModeButton_clicked()
{
    QAbstractButton* button = ui->tagModeButton;
    if (!checkSubtitleLoaded()) {
        button->setChecked(false);
        return;
    }
    // Switching the mode off empties the list that the table editor shares by address, which is
    // enough to end tagging there.
    if (!button->isChecked()) {
        m_tagModeTags.clear();
        return;
    }
    TagModeDialog dialog(this);
    for (const SubCtx::SubtitleTag& tag : qAsConst(m_tags))
        dialog.addTag(tag);
    if (m_host->execDialog(&dialog) != QDialog::Accepted) {
        button->setChecked(false);
        return;
    }
    m_tagModeTags = dialog.selectedTagPairs();
    const QList<SubCtx::SubtitleTag> selected = dialog.selectedTags();
    // A single chosen tag also becomes the current one; with several there is no clear candidate
    // and the current tag stays.
    if (selected.size() == 1)
        m_currentTag = selected.first();
    // Accepting the dialog with nothing chosen leaves the mode off.
    button->setChecked(!m_tagModeTags.isEmpty());
}

void SubtitleEditPage::on_postil()
{
    if (!checkSubtitleLoaded())
        return;
    // The rows are fixed here and copied into the save handler, so the postils go to the lines
    // that were selected when the dialog opened.
    const QList<int> rows = ui->subtitleTable->selectedRows();
    if (rows.isEmpty())
        return;
    GlobalSettings* settings = GlobalSettings::instance();
    const qint64 userId = settings->memberId;
    const bool taskProject = settings->localStorage()
        && settings->localStorage()->isTaskProject(m_projectData.localProjectId);
    PostilManagerDialog dialog(userId, taskProject, this);
    // The dialog is captured by reference, which holds because the connection ends with it; the
    // list is read at the moment of saving.
    connect(&dialog, &PostilManagerDialog::savePostils, this,
            [this, rows, userId, &dialog] { savePostils(rows, dialog.postils(), userId); });
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // Several lines have no common list to show, so the dialog starts empty for them.
    if (rows.size() == 1)
        dialog.setPostils(model->postilsOfRow(ui->subtitleTable->currentRow()));
    m_host->execDialog(&dialog);
}

// Several lines share the saved list, which stands for the user's own postils only: the other
// users' postils of each line stay.
void SubtitleEditPage::savePostils(const QList<int>& rows,
                                   const QList<SubCtx::SubtitlePostil>& postils, qint64 userId)
{
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // Postils hold the user id as text, so the own id is turned into text once for the comparison.
    const QString ownId = QString::number(userId);
    QList<SubCtx::SubtitleDialog> lines;
    for (int row : rows) {
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        QList<SubCtx::SubtitlePostil> kept;
        // For one line the dialog showed all its postils, so the saved list replaces them. For
        // several, user 7 saving over a line with postils of users 7, 12 and 0 keeps that of 12:
        // the own one is replaced, and an id that is not a positive number is dropped.
        if (rows.size() > 1) {
            for (const SubCtx::SubtitlePostil& postil : qAsConst(line.postils)) {
                if (postil.uid.toLongLong() > 0 && postil.uid != ownId)
                    kept << postil;
            }
        }
        line.postils = kept + postils;
        lines << line;
    }
    // All lines go into one command, so a single undo takes the postils back everywhere.
    m_undoStack->push(new ModifySubtitleCommand(ui->subtitleTable, rows, lines, nullptr));
}

// The words are searched in the texts' matchable copies, as the pattern is made of theirs.
void SubtitleEditPage::onWordsFilterRequested()
{
    HighlightHelper::HighlightCondition condition;
    condition.keywords = m_wordsHighlightDialog->words();
    condition.wholeWord = m_wordsHighlightDialog->isWholeWord();
    condition.scope = m_wordsHighlightDialog->textScope();
    QRegularExpression pattern;
    condition.toRegularExpression(pattern);
    // The option is added to those toRegularExpression() has set; assigning it alone would lose
    // them.
    pattern.setPatternOptions(pattern.patternOptions()
                              | QRegularExpression::CaseInsensitiveOption);
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    QList<int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(row);
        if (!line)
            continue;
        // Scope is a set of bits: 1 searches the translation, 2 the original, and 3 accepts a hit
        // in either. A line that matches in both is still added once.
        if (((condition.scope & 1)
             && pattern.match(SubCtx::matchableText(line->ext.translation)).hasMatch())
            || ((condition.scope & 2)
                && pattern.match(SubCtx::matchableText(line->ext.original)).hasMatch()))
            rows << row;
    }
    // An empty result is passed on too, and then no line is left showing.
    filterSpecifiedDialogRows(rows);
}

void SubtitleEditPage::onWordsHighlightRequested()
{
    updateTermHighlights();
}

void SubtitleEditPage::onCancelHighlightRequested()
{
    updateTermHighlights();
}

void SubtitleEditPage::on_wordsHighlightButton_clicked()
{
    // showNormal() also brings back a minimized window and, unlike exec(), returns at once, so the
    // page stays usable while the words are being edited.
    if (checkSubtitleLoaded())
        m_wordsHighlightDialog->showNormal();
}
