/*
 * Lists the findings of the terms check one per table row and lets the user open, ignore or edit
 * the lines behind them. Result row i and entry i of the handler's results must stand for the same
 * finding, so an ignored row is hidden and not removed. A click on a row fills two lower tables
 * with edit boxes; typing there runs editLine and then applyLineEdits, which writes to the
 * handler's document, refreshes the group's result rows and emits modifyProjectData. The Check,
 * Stop and Reset buttons only emit signals, and the checking itself is left to whoever receives
 * them.
 */
#include "Frames/termbase/termscheckwidget.h"

#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termschecktabledelegate.h"
#include "core/common_files.h"
#include "document/subctx_lines.h"
#include "formats/highlighthelper.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// One below the largest 32-bit int. resetResults goes back to 0 from here, so adding 1 to the
// generation can't overflow.
constexpr int kLastViewGeneration = 0x7ffffffe;
// setDataHandler lets pending events run after this many findings, so after the 101st, the 202nd
// and so on, which keeps the window responsive during a long replay.
constexpr int kReplayBatch = 101;
constexpr int kLineRowHeight = 72;
// Type number of the entry that ignoreFinding adds to a line's spelling list to record an ignored
// term.
constexpr int kTermIgnoreType = 3;

// The order must match the header labels and the widths array in setUpResultTable, which are both
// laid out by position.
enum ResultColumn { IndexColumn, OriginalColumn, TranslationColumn, TermColumn, IgnoreColumn };

QPushButton* formButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(80, 28);
    return button;
}

QTextEdit* keysEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setMaximumHeight(36);
    return edit;
}

QTableWidget* lineTable(const QString& name, QWidget* parent)
{
    auto* table = new QTableWidget(0, 1, parent);
    table->setObjectName(name);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

// A frame holding a caption, then a term box over a line table.
QFrame* sideFrame(const QString& frameName, QTextEdit* keys, QTableWidget* lines, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(frameName);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(keys);
    layout->addWidget(lines);
    return frame;
}

// Builds the condition that the table's delegate reads from ConditionRole. Match type 1 searches
// with exact case and gives run type 2; any other value ignores case and gives run type 3. Callers
// leave the role unset for match type 0, so a term that wasn't found is never highlighted.
QVariant highlightOf(const QString& termText, int matchType, int scope)
{
    HighlightHelper::HighlightCondition condition;
    condition.keywords = QStringList{termText};
    condition.wholeWord = true;
    condition.caseSensitive = matchType == 1;
    condition.scope = scope;
    condition.type = matchType == 1 ? 2 : 3;
    return QVariant::fromValue(condition);
}

QTableWidgetItem* resultItem(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

TermsCheckWidget::TermsCheckWidget(QWidget* parent)
    : QWidget(parent)
    , m_resultTable(new QTableWidget(0, 5, this))
    , m_originKeysEdit(keysEdit(QStringLiteral("originKeysEdit"), this))
    , m_transKeysEdit(keysEdit(QStringLiteral("transKeysEdit"), this))
    , m_originDlgTable(lineTable(QStringLiteral("originDlgTableWidget"), this))
    , m_transDlgTable(lineTable(QStringLiteral("transDlgTableWidget"), this))
    , m_findGroup(new QGroupBox(tr("Find and replace"), this))
    , m_originFromEdit(new QLineEdit(this))
    , m_transFromEdit(new QLineEdit(this))
    , m_transToEdit(new QLineEdit(this))
    , m_originRegularCheck(new QCheckBox(tr("Use regular expressions"), this))
    , m_transRegularCheck(new QCheckBox(tr("Use regular expressions"), this))
    , m_loopCheck(new QCheckBox(tr("Loop"), this))
    , m_notifyLabel(new QLabel(this))
    , m_checkButton(formButton(QStringLiteral("checkButton"), tr("Check"), this))
    , m_stopButton(formButton(QStringLiteral("doStopButton"), tr("Stop"), this))
    , m_resetButton(formButton(QStringLiteral("resetButton"), tr("Reset"), this))
{
    setObjectName(QStringLiteral("TermsCheckWidget"));
    // A plain widget paints the ground its sheet gives only with this.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/terms_check_widget.qss")));
    // Must run before connectSlotsByName, because it names or creates children that are looked up
    // by object name.
    buildForm();
    setUpResultTable();
    linkScrollBars();
    // Ties signals to slots by name: the button named "doStopButton" reaches
    // on_doStopButton_clicked. Renaming an object or its slot alone breaks the link at run time,
    // with no compile error.
    QMetaObject::connectSlotsByName(this);
}

void TermsCheckWidget::buildForm()
{
    m_resultTable->setObjectName(QStringLiteral("tableWidget"));
    m_resultTable->setMinimumHeight(350);

    auto* linesFrame = new QFrame(this);
    linesFrame->setObjectName(QStringLiteral("frame_2"));
    linesFrame->setFrameShape(QFrame::StyledPanel);
    auto* linesLayout = new QHBoxLayout(linesFrame);
    auto* originCaption = new QFrame(linesFrame);
    originCaption->setObjectName(QStringLiteral("frame_3"));
    auto* originCaptionLayout = new QVBoxLayout(originCaption);
    originCaptionLayout->setContentsMargins(0, 0, 0, 0);
    auto* originLabel = new QLabel(tr("Original"), originCaption);
    originLabel->setObjectName(QStringLiteral("label_4"));
    originCaptionLayout->addWidget(originLabel);
    linesLayout->addWidget(originCaption);
    linesLayout->addWidget(
        sideFrame(QStringLiteral("frame_5"), m_originKeysEdit, m_originDlgTable, linesFrame), 1);
    auto* translationLabel = new QLabel(tr("Translation"), linesFrame);
    translationLabel->setObjectName(QStringLiteral("label_5"));
    linesLayout->addWidget(translationLabel);
    linesLayout->addWidget(
        sideFrame(QStringLiteral("frame_6"), m_transKeysEdit, m_transDlgTable, linesFrame), 1);

    m_findGroup->setObjectName(QStringLiteral("findAndReplaceGroup"));
    m_findGroup->setMinimumHeight(175);
    auto* findLayout = new QGridLayout(m_findGroup);
    findLayout->setContentsMargins(findLayout->contentsMargins().left(), 15,
                                   findLayout->contentsMargins().right(), 15);
    // Each row is a label, an edit and a check box. The third row has no regular expression
    // option, so its check box place holds the loop option.
    const auto addFindRow = [&](int row, const QString& labelName, const QString& text,
                                QLineEdit* edit, const QString& editName, QCheckBox* check,
                                const QString& checkName) {
        auto* label = new QLabel(text, m_findGroup);
        label->setObjectName(labelName);
        edit->setObjectName(editName);
        check->setObjectName(checkName);
        findLayout->addWidget(label, row, 0);
        findLayout->addWidget(edit, row, 1);
        findLayout->addWidget(check, row, 2);
    };
    addFindRow(0, QStringLiteral("originFromLabel"), tr("original from"), m_originFromEdit,
               QStringLiteral("originFromEdit"), m_originRegularCheck,
               QStringLiteral("originRegularCheck"));
    addFindRow(1, QStringLiteral("transFromLabel"), tr("translation from"), m_transFromEdit,
               QStringLiteral("transFromEdit"), m_transRegularCheck,
               QStringLiteral("transRegularCheck"));
    addFindRow(2, QStringLiteral("transToLabel"), tr("translation to"), m_transToEdit,
               QStringLiteral("transToEdit"), m_loopCheck, QStringLiteral("loopCheck"));
    auto* findButtons = new QFrame(m_findGroup);
    findButtons->setObjectName(QStringLiteral("frame_4"));
    auto* findButtonsLayout = new QHBoxLayout(findButtons);
    findButtonsLayout->setContentsMargins(0, 0, 0, 0);
    findButtonsLayout->addWidget(formButton(QStringLiteral("findButton"), tr("Find"), findButtons));
    findButtonsLayout->addWidget(
        formButton(QStringLiteral("replaceButton"), tr("Replace"), findButtons));
    findButtonsLayout->addWidget(
        formButton(QStringLiteral("replaceAllButton"), tr("Replace in all"), findButtons));
    findButtonsLayout->addStretch();
    findLayout->addWidget(findButtons, 3, 0, 1, 3);
    linesLayout->addWidget(m_findGroup);

    auto* buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("frame"));
    buttonFrame->setMaximumHeight(28);
    auto* buttonLayout = new QHBoxLayout(buttonFrame);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_notifyLabel->setObjectName(QStringLiteral("notifyLabel"));
    buttonLayout->addWidget(m_notifyLabel);
    buttonLayout->addStretch();
    for (QPushButton* button : {m_checkButton, m_stopButton, m_resetButton}) {
        button->setParent(buttonFrame);
        buttonLayout->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_resultTable);
    layout->addWidget(linesFrame);
    layout->addWidget(buttonFrame);
}

// Sets up the five columns, the painting of the text columns and the mouse and selection handlers.
// Cells can't be edited in this table; text is changed in the line boxes below it.
void TermsCheckWidget::setUpResultTable()
{
    QTableWidget* table = m_resultTable;
    table->setHorizontalHeaderLabels(
        {tr("index"), tr("original text"), tr("translated text"), tr("related terms"), QString()});
    const int widths[] = {100, 400, 400, 280, 160};
    for (int column = 0; column < 5; ++column)
        table->setColumnWidth(column, widths[column]);
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(IndexColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(IgnoreColumn, QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(50);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    // Setting a delegate on a column does not hand over ownership, so the table is made its parent
    // to have it deleted along with the table. One delegate serves both text columns, since what
    // it paints comes from the item's roles.
    auto* delegate = new TermsCheckTableDelegate(table);
    table->setItemDelegateForColumn(OriginalColumn, delegate);
    table->setItemDelegateForColumn(TranslationColumn, delegate);
    connect(table, &QTableWidget::itemSelectionChanged, this,
            &TermsCheckWidget::showSelectionCount);
    connect(table, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { openFindingLine(row); });
    connect(table, &QTableWidget::cellClicked, this,
            [this](int row, int) { showFindingLines(row); });
}

// Keeps the two line tables at the same position while m_scrollBarsLinked is true. The two
// handlers call each other but come to rest, since a scroll bar emits valueChanged only on a real
// change: moving one from 0 to 40 sets the other to 40, which then sets the first to the 40 it
// already has.
void TermsCheckWidget::linkScrollBars()
{
    QScrollBar* origin = m_originDlgTable->verticalScrollBar();
    QScrollBar* translation = m_transDlgTable->verticalScrollBar();
    connect(origin, &QScrollBar::valueChanged, this, [this, translation](int value) {
        if (m_scrollBarsLinked)
            translation->setValue(value);
    });
    connect(translation, &QScrollBar::valueChanged, this, [this, origin](int value) {
        if (m_scrollBarsLinked)
            origin->setValue(value);
    });
}

// Swaps the source of findings: the old handler is told to let go of the widget, the view is
// emptied, and the new handler's stored findings are replayed as rows. Passing null just detaches
// and leaves the view empty.
void TermsCheckWidget::setDataHandler(TermsCheckDataHandler* handler)
{
    if (m_handler)
        m_handler->setWidget(nullptr);
    resetResults();
    // Taken after resetResults has raised the counter, so it identifies this replay. Any later
    // reset changes the member and makes the two differ.
    const int generation = m_viewGeneration;
    m_handler = handler;
    if (!handler)
        return;
    handler->setWidget(this);
    // A copy, because events run inside the loop and may change the handler's own list. Findings
    // that onAppendCheckResult receives by reference stay valid through this copy.
    const QList<TermsCheckResult> results = handler->results;
    for (int i = 0; i < results.size(); ++i) {
        const TermsCheckResult& result = results.at(i);
        onAppendCheckResult(result.rows, result.visible, result.term.originalText,
                            result.originMatchType, result.originEditFlag,
                            result.term.translateText, result.transMatchType,
                            result.transEditFlag);
        if ((i + 1) % kReplayBatch == 0) {
            QCoreApplication::processEvents();
            // The events just handled may have reset the view or set another handler. Going on
            // would then mix rows of this replay into the newer content.
            if (m_viewGeneration != generation || m_handler != handler)
                return;
        }
    }
}

TermsCheckDataHandler* TermsCheckWidget::dataHandler() const
{
    return m_handler;
}

// Empties the view only; the handler and its stored results stay as they are. The generation goes
// up first, which also ends a replay that is waiting in processEvents. m_groupRowsIndex has to be
// cleared with the table because it holds result row numbers.
void TermsCheckWidget::resetResults()
{
    m_viewGeneration = m_viewGeneration >= kLastViewGeneration ? 0 : m_viewGeneration + 1;
    m_notifyLabel->clear();
    m_resultTable->setRowCount(0);
    m_groupRowsIndex.clear();
    m_originKeysEdit->clear();
    m_transKeysEdit->clear();
    resetFindState();
    m_originDlgTable->setRowCount(0);
    m_transDlgTable->setRowCount(0);
}

// The enabled state of the Check button is the only record of a run, and isRunning reads it back.
// Disabling that button for another reason would make a run seem active.
void TermsCheckWidget::setRunning(bool running)
{
    m_checkButton->setEnabled(!running);
}

bool TermsCheckWidget::isRunning() const
{
    return !m_checkButton->isEnabled();
}

void TermsCheckWidget::setNotifyText(const QString& text)
{
    m_notifyLabel->setText(text);
}

QTableWidget* TermsCheckWidget::resultTable() const
{
    return m_resultTable;
}

// Joins the rows into a lookup key: 4, 5, 6 becomes "4_5_6". The separator keeps different groups
// apart, as 1, 23 and 12, 3 would otherwise both read "123". An empty list gives an empty key.
QString TermsCheckWidget::groupKey(const QList<int>& rows)
{
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    return numbers.join(QLatin1Char('_'));
}

// Adds one finding as the last row of the table. The texts are read from the handler's document at
// this moment, so a replay shows the current wording and not that of the time of the check.
// Without a handler or rows nothing is added.
void TermsCheckWidget::onAppendCheckResult(const QList<int>& dlgRows, bool visible,
                                           const QString& oTerm, int oMatchType, int oEditFlag,
                                           const QString& tTerm, int tMatchType, int tEditFlag)
{
    if (!m_handler || dlgRows.isEmpty())
        return;
    const QPair<QString, QString> texts = m_handler->groupTexts(dlgRows);
    QTableWidget* table = m_resultTable;
    const int row = table->rowCount();
    table->insertRow(row);
    // An ignored finding still gets its row, only hidden. Skipping it would shift the later rows
    // away from their entries in the handler's results.
    table->setRowHidden(row, !visible);
    // A list, since one group can have findings for several terms. An edit must then refresh each
    // of these rows.
    m_groupRowsIndex[groupKey(dlgRows)] << row;

    // The lines the finding is on, as the subtitle table numbers them.
    const QString lineNumbers = dlgRows.size() == 1
        ? QString::number(dlgRows.first() + 1)
        : QStringLiteral("%1-%2").arg(dlgRows.first() + 1).arg(dlgRows.last() + 1);
    // Rows count from 0 and labels from 1: rows 4, 5, 6 read "5-7", and row 4 alone reads "5".
    // FirstRowRole keeps the zero-based row that openFindingLine needs.
    auto* index = resultItem(lineNumbers, Qt::AlignCenter);
    index->setData(FirstRowRole, dlgRows.first());
    auto* original = resultItem(texts.first, Qt::AlignLeft | Qt::AlignVCenter);
    original->setData(EditFlagRole, oEditFlag);
    if (oMatchType > 0)
        original->setData(ConditionRole, highlightOf(oTerm, oMatchType, 2));
    auto* translation = resultItem(texts.second, Qt::AlignLeft | Qt::AlignVCenter);
    translation->setData(EditFlagRole, tEditFlag);
    if (tMatchType > 0)
        translation->setData(ConditionRole, highlightOf(tTerm, tMatchType, 1));
    // Both terms go into a single arg call, which fills the places in one pass. With chained
    // calls, a "%2" inside the first term would be taken for a placeholder.
    auto* term = resultItem(QStringLiteral("%1 : %2").arg(oTerm, tTerm), Qt::AlignCenter);
    term->setData(TermOriginalRole, oTerm);
    term->setData(TermTranslationRole, tTerm);
    term->setData(GroupRowsRole, QVariant::fromValue(dlgRows));
    table->setItem(row, IndexColumn, index);
    table->setItem(row, OriginalColumn, original);
    table->setItem(row, TranslationColumn, translation);
    table->setItem(row, TermColumn, term);
    table->setItem(row, IgnoreColumn, new QTableWidgetItem);
    table->setCellWidget(row, IgnoreColumn, ignoreButtonCell(dlgRows, oTerm, row));
    // Done last, when the texts that decide the height are in place.
    table->resizeRowToContents(row);
}

// Builds the cell with the ignore button. It has no parent here because setCellWidget hands it to
// the table. The captured resultRow stays right as rows are added only at the end and cleared all
// together; removing or sorting single rows would make the button act on the wrong finding.
QWidget* TermsCheckWidget::ignoreButtonCell(const QList<int>& dlgRows, const QString& oTerm,
                                            int resultRow)
{
    auto* cell = new QWidget;
    auto* button = new QPushButton(tr("ignore"), cell);
    button->setObjectName(QStringLiteral("ignoreButton"));
    button->setFixedSize(80, 28);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(40, 2, 40, 2);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this,
            [this, dlgRows, oTerm, resultRow] { ignoreFinding(dlgRows, oTerm, resultRow); });
    return cell;
}

// Records the ignored term on the first line of the group and announces it. The result row isn't
// hidden here; onIgnoreDialogTermSucc does that when called with the same row number.
void TermsCheckWidget::ignoreFinding(const QList<int>& dlgRows, const QString& oTerm,
                                     int resultRow)
{
    if (!m_handler || dlgRows.isEmpty() || !m_handler->isDocumentRow(dlgRows.first()))
        return;
    SubCtx::SubtitleDialog& stored =
        TermsCheckDataHandler::linesOf(m_handler->document)[dlgRows.first()];
    // The changed line is written back and also emitted as a local copy, so the signal's argument
    // stays valid even if a slot alters the document's list.
    SubCtx::SubtitleDialog line = stored;
    line.ext.originalSpelling << SubCtx::SpellWord{0, 0, kTermIgnoreType, oTerm};
    stored = line;
    emit ignoreDialogTerm(resultRow, line);
}

// Despite its name, dlgRow is a result row here: it indexes both the handler's results and the
// table. The two bounds are checked separately since the table can hold fewer rows than there are
// results, for instance midway through a replay.
void TermsCheckWidget::onIgnoreDialogTermSucc(int dlgRow)
{
    if (m_handler && dlgRow >= 0 && dlgRow < m_handler->results.size())
        m_handler->results[dlgRow].visible = false;
    if (dlgRow >= 0 && dlgRow < m_resultTable->rowCount())
        m_resultTable->setRowHidden(dlgRow, true);
    showCompleteCount();
}

// Counts the rows still visible, so 5 findings with 2 ignored report 3.
void TermsCheckWidget::showCompleteCount()
{
    int shown = 0;
    for (int row = 0; row < m_resultTable->rowCount(); ++row)
        shown += m_resultTable->isRowHidden(row) ? 0 : 1;
    setNotifyText(
        tr("The check is complete, and %1 problematic statement has been detected").arg(shown));
}

void TermsCheckWidget::showSelectionCount()
{
    // While a check runs, the label is left alone so that selecting rows doesn't replace its text.
    if (isRunning())
        return;
    QSet<int> rows;
    // The selection lists cells, not rows: two selected rows give ten indexes. The set brings them
    // back to 2. The total beside it includes ignored findings, which stay in the results.
    for (const QModelIndex& index : m_resultTable->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    const int results = m_handler ? m_handler->results.size() : 0;
    setNotifyText(tr("Select %1/%2").arg(rows.size()).arg(results));
}

void TermsCheckWidget::openFindingLine(int resultRow)
{
    const QTableWidgetItem* item = m_resultTable->item(resultRow, IndexColumn);
    if (!m_handler || !item)
        return;
    const int row = item->data(FirstRowRole).toInt();
    // The row was stored when the finding was added, so it is checked against the present document
    // before it is used as an index.
    if (!m_handler->isDocumentRow(row))
        return;
    // The page is requested before the line, so directly connected slots have the page open by the
    // time they look for the row.
    emit openSubtitleTablePage();
    emit locateRow(TermsCheckDataHandler::linesOf(m_handler->document).at(row));
}

QList<int> TermsCheckWidget::currentGroupRows() const
{
    // With no current row, currentRow is -1 and item returns null, which ends in an empty list.
    const QTableWidgetItem* item = m_resultTable->item(m_resultTable->currentRow(), TermColumn);
    return item ? item->data(GroupRowsRole).value<QList<int>>() : QList<int>();
}

// The rows of the current group that the document still has; rows failing the check are dropped,
// so the result can be shorter than the stored group or empty.
QList<int> TermsCheckWidget::currentGroupLines() const
{
    QList<int> lines;
    if (!m_handler)
        return lines;
    for (int row : currentGroupRows())
        if (m_handler->isDocumentRow(row))
            lines << row;
    return lines;
}

// Fills the lower part for one finding: its two terms, then a pair of edit boxes for each line of
// the group. Boxes of the finding shown before are removed first by setting the row counts to 0.
void TermsCheckWidget::showFindingLines(int resultRow)
{
    const QTableWidgetItem* term = m_resultTable->item(resultRow, TermColumn);
    if (!m_handler || !term)
        return;
    resetFindState();
    m_originKeysEdit->setPlainText(term->data(TermOriginalRole).toString());
    m_transKeysEdit->setPlainText(term->data(TermTranslationRole).toString());
    m_originDlgTable->setRowCount(0);
    m_transDlgTable->setRowCount(0);
    const QList<int> groupRows = term->data(GroupRowsRole).value<QList<int>>();
    for (int row : groupRows) {
        if (!m_handler->isDocumentRow(row))
            continue;
        // Taken from the table and not from the loop, so a skipped group row leaves no gap. Both
        // tables grow together, which keeps the original and translation of a line at the same
        // index and height.
        const int i = m_originDlgTable->rowCount();
        for (QTableWidget* table : {m_originDlgTable, m_transDlgTable}) {
            table->insertRow(i);
            table->setRowHeight(i, kLineRowHeight);
        }
        m_originDlgTable->setCellWidget(i, 0, lineBox(groupRows, row, 0));
        m_transDlgTable->setCellWidget(i, 0, lineBox(groupRows, row, 1));
    }
}

// Plain text only: markup in a line is shown, never interpreted.
QTextEdit* TermsCheckWidget::lineBox(const QList<int>& groupRows, int row, int textType)
{
    const SubCtx::SubtitleDialog& line = TermsCheckDataHandler::linesOf(m_handler->document).at(row);
    auto* box = new QTextEdit;
    box->setAcceptRichText(false);
    // These three properties are all that editLine knows about the box: the whole group to
    // refresh, the line to change and the side, 0 for original and anything else for translation.
    box->setProperty("rows", QVariant::fromValue(groupRows));
    box->setProperty("row", row);
    box->setProperty("textType", textType);
    box->setPlainText(textType == 0 ? line.ext.original : line.ext.translation);
    // Connected only after the text is set. Otherwise filling the box would count as an edit, flag
    // the finding as changed and emit modifyProjectData.
    connect(box, &QTextEdit::textChanged, this, [this, box] { editLine(box); });
    return box;
}

// Runs on every text change in a box, so each keystroke is written to the document at once. It
// builds the new line from a copy and leaves storing it to applyLineEdits.
void TermsCheckWidget::editLine(QTextEdit* box)
{
    if (!m_handler)
        return;
    const int row = box->property("row").toInt();
    if (!m_handler->isDocumentRow(row))
        return;
    const SubCtx::SubtitleDialog& oldLine =
        TermsCheckDataHandler::linesOf(m_handler->document).at(row);
    SubCtx::SubtitleDialog line = oldLine;
    if (box->property("textType").toInt() == 0)
        line.ext.original = box->toPlainText();
    else
        line.ext.translation = box->toPlainText();
    // Needs the old and the new text together. oldLine refers to the entry in the document, so
    // this has to happen before applyLineEdits overwrites it.
    SubCtx::dropStaleDerivedData(oldLine, line);
    applyLineEdits(box->property("rows").value<QList<int>>(), {row}, {line});
}

// Stores changed lines, then brings the result table and the stored findings up to date.
// changedRows and newLines are parallel lists: entry i of one belongs to entry i of the other. If
// their lengths differ, no line is written and no signal is sent, yet the group's rows are still
// refreshed and flagged.
void TermsCheckWidget::applyLineEdits(const QList<int>& groupRows, const QList<int>& changedRows,
                                      const QList<SubCtx::SubtitleDialog>& newLines)
{
    if (!m_handler)
        return;
    QList<SubCtx::SubtitleDialog>& lines = TermsCheckDataHandler::linesOf(m_handler->document);
    const bool paired = changedRows.size() == newLines.size();
    if (paired)
        for (int i = 0; i < changedRows.size(); ++i)
            if (m_handler->isDocumentRow(changedRows.at(i)))
                lines[changedRows.at(i)] = newLines.at(i);
    // Read after the lines are stored, so the rows get the new wording.
    const QPair<QString, QString> texts = m_handler->groupTexts(groupRows);
    // Covers every finding on exactly this group, such as two terms found in rows 4 to 6. An
    // unknown key gives an empty list and nothing is refreshed.
    for (int resultRow : m_groupRowsIndex.value(groupKey(groupRows))) {
        for (int column : {OriginalColumn, TranslationColumn}) {
            QTableWidgetItem* item = m_resultTable->item(resultRow, column);
            if (!item)
                continue;
            item->setText(column == OriginalColumn ? texts.first : texts.second);
            // Both sides are flagged, whichever one was edited, and the delegate then draws their
            // unmatched text in the other grey. The same flags go into the handler's results
            // below, so a later replay shows them again.
            item->setData(EditFlagRole, 1);
        }
        if (resultRow < m_handler->results.size()) {
            m_handler->results[resultRow].originEditFlag = 1;
            m_handler->results[resultRow].transEditFlag = 1;
        }
    }
    if (paired && !newLines.isEmpty())
        emit modifyProjectData(newLines);
}

void TermsCheckWidget::on_checkButton_clicked()
{
    // Set before the signal, since a directly connected slot may finish the check and call
    // setRunning(false) before emit returns. The other order would leave the button disabled.
    setRunning(true);
    emit checkStart();
}

void TermsCheckWidget::on_doStopButton_clicked()
{
    // Stop does nothing unless a check is running. The running state isn't cleared here; that
    // takes a call to setRunning(false).
    if (isRunning())
        emit checkStop();
}

// Only passes the request on. Hidden rows and the ignore entries in the lines are not touched
// here.
void TermsCheckWidget::on_resetButton_clicked()
{
    emit resetCheckIgnore();
}
