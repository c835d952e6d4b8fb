/*
 * Shows a subtitle document in a table and reports sort requests, column choices, row changes and
 * edited text through signals, leaving the sorting and the text change to the listeners. A
 * document enters through loadSubtitleData() and goes to the model, whose loaded and update
 * signals come back here to select the first row and fit the row heights. Which of the columns 0
 * to 14 show is kept in m_columnVisibility and travels in and out as one number with a bit per
 * column. Auto scroll is switched on around selectRow() and paging, and the scrollTo() override
 * decides where the row lands. Between showLoading() and hideLoading() the view is disabled and
 * paints no cells.
 */
#include "table/subtitletableview.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "document/subctx_tags.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletabledelegate.h"
#include "table/subtitletableheaderview.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_views.h"
#include "widgets/customtooltip.h"
#include "widgets/loadingframe.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>

using Column = SubtitleTableModel::SubtitleTableColumn;

// The position in this list is the bit number in a section number, so reordering or removing
// entries changes the meaning of numbers already handed out by savePageTableSection.
const QList<int> SubtitleTableView::kSectionColumns = {0, 1, 2,  3,  4,  5,  6, 7,
                                                       8, 9, 10, 11, 12, 13, 14};

namespace {

// Indexed by column, from the index column to the postil column. The 0 at position 13 belongs to
// ObsoleteColumn01, which is to take no room.
constexpr int kInitialWidths[] = {80, 120, 120, 510, 80, 70, 90, 65, 70, 70, 50, 60, 60, 0, 150};
// Given to a column that is switched on while its own width is 0, since it would otherwise stay
// invisible.
constexpr int kShownMinimumWidth = 50;
// A row is at least this many text lines high, even with one short text or none.
constexpr int kMinimumRowLines = 2;
// Past this many rows of a bulk change, the header is kept quiet while they are resized.
constexpr int kRowsResizedOneByOne = 16;
// The view's tool-tip position lies this far below the cells' coordinates (the header).
constexpr int kTipHeaderOffset = 30;
// A tag tip is this high per tag plus kTagTipMargin: three tags give 3 * 22 + 30 = 96.
constexpr int kTagTipRowHeight = 22;
constexpr int kTagTipMargin = 30;
constexpr int kPostilsInTip = 3;
// Taken off the scroll bar's value after centring, so the row ends up a little below the middle.
constexpr int kScrollLockLift = 3;
const char* const kMenuIcon = ":/icons/menu.png";

// The widest of the texts as the font draws them; empty for none.
QString widestText(const QStringList& texts, const QFontMetrics& metrics)
{
    // The width starts at -1 so that even a text of width 0 replaces it. Of equally wide texts the
    // first is kept.
    QString widest;
    int widestWidth = -1;
    for (const QString& text : texts) {
        const int width = metrics.horizontalAdvance(text);
        if (width > widestWidth) {
            widest = text;
            widestWidth = width;
        }
    }
    return widest;
}

// The keypad flag is masked out because Qt sets it for keys of the numeric pad, which should act
// like their counterparts on the main keyboard.
bool hasNoModifier(const QKeyEvent* event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool hasShiftOnly(const QKeyEvent* event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

// The order matters: the column menu takes its labels from the model's headers, so the model must
// exist first, and the widths can be set only after setModel() has given the view its columns.
SubtitleTableView::SubtitleTableView(QWidget* parent)
    : QTableView(parent), m_columnMenu(std::make_unique<QMenu>())
{
    setHorizontalHeader(new SubtitleTableHeaderView(Qt::Horizontal, this));
    m_delegate = new SubtitleTableDelegate(this);
    m_delegate->setView(this);
    setItemDelegate(m_delegate);
    connect(m_delegate, &SubtitleTableDelegate::editorCommitRequested, this,
            &SubtitleTableView::onEditorCommitRequested);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &SubtitleTableView::onHorizontalHeaderViewClicked);

    m_model = new SubtitleTableModel(this);
    connect(m_model, &SubtitleModelBase::loaded, this, &SubtitleTableView::onSubtitleLoaded);
    connect(m_model, &SubtitleModelBase::dialogDataUpdated, this,
            &SubtitleTableView::onDialogDataUpdated);
    connect(m_model, &SubtitleModelBase::dialogsUpdated, this,
            &SubtitleTableView::onDialogsUpdated);
    setModel(m_model);
    if (QStandardItem* header = m_model->horizontalHeaderItem(Column::IndexColumn))
        header->setIcon(QIcon(QString::fromLatin1(kMenuIcon)));
    createColumnMenu();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/SubtitleTableView.qss")));
    setInitialColumnWidths();

    m_loadingFrame = new LoadingFrame(this);
    m_loadingFrame->setObjectName(QStringLiteral("lockMsgFrame"));
    m_loadingFrame->hide();
    m_unknownAuthorText = tr("unknown");
}

SubtitleTableView::~SubtitleTableView() = default;

// Column 0 gets no action, because its header is what opens the menu, and ObsoleteColumn01 gets
// none because it is never to be shown.
void SubtitleTableView::createColumnMenu()
{
    for (int column = Column::FromColumn; column <= Column::PostilColumn; ++column) {
        if (column == Column::ObsoleteColumn01)
            continue;
        QAction* action = m_columnMenu->addAction(
            m_model->headerData(column, Qt::Horizontal).toString());
        action->setCheckable(true);
        m_columnActions.insert(column, action);
        // triggered comes from the user's choice and not from setChecked(), so applyTableSection()
        // can set the check marks without each one saving the section number again.
        connect(action, &QAction::triggered, this,
                [this, column](bool checked) { setColumnVisible(column, checked); });
    }
}

// Covers just the columns listed in kInitialWidths; the dubbing columns after them keep the width
// they have.
void SubtitleTableView::setInitialColumnWidths()
{
    for (int column = 0; column < int(std::size(kInitialWidths)); ++column) {
        const int width = kInitialWidths[column];
        if (width > 0)
            Common::setColumnWidthAtLeast(this, column, width);
        else
            setColumnWidth(column, 0);
    }
}

SubtitleModelBase* SubtitleTableView::subtitleModel() const
{
    return m_model;
}

int SubtitleTableView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Hidden rows are dropped here because a range selection, such as the one made by Shift+End, takes
// in the hidden rows between its ends. selectedRows(0) reports a row only when all of its columns
// are selected.
QList<int> SubtitleTableView::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
        if (!isRowHidden(index.row()))
            rows << index.row();
    return rows;
}

// Compares with every row of the model, hidden ones included, so the result is false when the
// visible rows alone are selected. An empty table does not count as all selected.
bool SubtitleTableView::isAllSelected() const
{
    const int rows = m_model->rowCount();
    return rows > 0 && selectionModel()->selectedRows(0).size() == rows;
}

// The loading state ends first, since paintEvent() draws nothing while it lasts. Selecting a row
// and sizing the rows follow from the model's loaded signal.
void SubtitleTableView::loadSubtitleData(const SubCtx::SubtitleData& document)
{
    hideLoading();
    m_model->load(document);
}

SubCtx::SubtitleData SubtitleTableView::subtitleData() const
{
    SubCtx::SubtitleData document;
    m_model->subtitleData(document, {});
    return document;
}

int SubtitleTableView::documentKind() const
{
    return m_model->documentKind();
}

void SubtitleTableView::setRowNumberBase(int base)
{
    m_model->setRowNumberBase(base);
}

// Calls are not counted: a second showLoading() does nothing, and a single hideLoading() ends the
// state however often it was asked for.
void SubtitleTableView::showLoading()
{
    if (m_loading)
        return;
    m_loading = true;
    setEnabled(false);
    m_loadingFrame->setGeometry(rect());
    m_loadingFrame->show();
    m_loadingFrame->raise();
    // repaint() draws at once instead of waiting for the event loop, so the change shows even if
    // the caller goes straight on to long work on this thread.
    repaint();
}

void SubtitleTableView::hideLoading()
{
    if (!m_loading)
        return;
    m_loading = false;
    setEnabled(true);
    m_loadingFrame->hide();
    repaint();
}

void SubtitleTableView::setLoadingText(const QString& text)
{
    m_loadingFrame->setText(text);
}

// The icon is only the sign for the user; the flag is what the header click handler checks before
// it opens the menu.
void SubtitleTableView::setColumnMenuEnabled(bool enabled)
{
    m_columnMenuEnabled = enabled;
    if (QStandardItem* header = m_model->horizontalHeaderItem(Column::IndexColumn))
        header->setIcon(enabled ? QIcon(QString::fromLatin1(kMenuIcon)) : QIcon());
}

void SubtitleTableView::setHeaderSortEnabled(bool enabled)
{
    m_headerSortEnabled = enabled;
}

// Bit n stands for the column at position n of kSectionColumns: 15, binary 1111, shows columns 0
// to 3 and hides 4 to 14. Columns from DubIndex on are hidden whatever the number says.
void SubtitleTableView::applyTableSection(int sectionNumber)
{
    m_columnVisibility.clear();
    for (int bit = 0; bit < kSectionColumns.size(); ++bit)
        m_columnVisibility.insert(kSectionColumns.at(bit), (sectionNumber >> bit) & 1);
    for (auto entry = m_columnVisibility.cbegin(); entry != m_columnVisibility.cend(); ++entry) {
        const int column = entry.key();
        // ObsoleteColumn01 stays hidden even with its bit set, but the bit remains in
        // m_columnVisibility, so the next saved number still carries it.
        if (entry.value() && column != Column::ObsoleteColumn01)
            showColumnSection(column);
        else
            hideColumn(column);
        // The index column and ObsoleteColumn01 have no menu action, so the lookup gives null for
        // them.
        if (QAction* action = m_columnActions.value(column))
            action->setChecked(entry.value());
    }
    for (int column = Column::DubIndex; column < m_model->columnCount(); ++column)
        hideColumn(column);
}

// The reverse of applyTableSection(): columns 0, 1 and 3 give 1 + 2 + 8 = 11. A column outside
// kSectionColumns adds nothing, and a repeated one changes nothing because the bits are joined
// with OR.
int SubtitleTableView::sectionNumberOfColumns(const QList<int>& columns)
{
    int number = 0;
    for (int column : columns) {
        const int bit = kSectionColumns.indexOf(column);
        if (bit >= 0)
            number |= 1 << bit;
    }
    return number;
}

// Runs when the user ticks a menu entry. The emitted number is built from the whole visibility map
// and not just the changed column; applyTableSection() is what puts an entry for every section
// column there.
void SubtitleTableView::setColumnVisible(int column, bool visible)
{
    m_columnVisibility.insert(column, visible);
    if (visible)
        showColumnSection(column);
    else
        hideColumn(column);
    QList<int> shown;
    for (auto entry = m_columnVisibility.cbegin(); entry != m_columnVisibility.cend(); ++entry)
        if (entry.value())
            shown << entry.key();
    emit savePageTableSection(sectionNumberOfColumns(shown));
}

// showColumn() brings back the width the column had before it was hidden, which can be 0.
void SubtitleTableView::showColumnSection(int column)
{
    showColumn(column);
    if (columnWidth(column) <= 0)
        setColumnWidth(column, kShownMinimumWidth);
}

// The stored word cuts were made for the previous conditions, so they are marked for cutting again
// before the delegate takes the new ones and the cells are repainted.
void SubtitleTableView::setHighlightConditions(
    const QList<HighlightHelper::HighlightCondition>& conditions)
{
    m_model->resetWordCutStates();
    m_delegate->setHighlightConditions(conditions);
    viewport()->update();
}

QList<HighlightHelper::HighlightCondition> SubtitleTableView::highlightConditions() const
{
    return m_delegate->highlightConditions();
}

// Unlike setHighlightConditions(), this leaves the delegate with no conditions at all, besides
// having the words cut again.
void SubtitleTableView::resetCellCaches()
{
    m_model->resetWordCutStates();
    m_delegate->clearHighlightConditions();
    viewport()->update();
}

void SubtitleTableView::setHighlightMap(const QMap<QString, QColor>& tagColors)
{
    m_delegate->setHighlightMap(tagColors);
    viewport()->update();
}

// Header clicks ---------------------------------------------------------------------------------

void SubtitleTableView::onHorizontalHeaderViewClicked(int column)
{
    if (column == Column::IndexColumn) {
        if (m_columnMenuEnabled)
            m_columnMenu->popup(QCursor::pos());
        return;
    }
    // Word speed is not sortable by a click. The character count is, but holds two lengths, so a
    // menu asks which one is meant.
    if (!m_headerSortEnabled || column == Column::WordSpeedColumn)
        return;
    if (column == Column::CharCountColumn) {
        popupCharCountSortMenu();
        return;
    }
    // The first click on a column asks for ascending order and each further click on it reverses
    // the order; a click on another column starts at ascending again. The view only remembers the
    // request, and the listener to sortRequested does the sorting.
    if (column == m_sortColumn) {
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        m_sortColumn = column;
        m_sortOrder = Qt::AscendingOrder;
    }
    emit sortRequested(m_sortColumn, m_sortOrder);
}

void SubtitleTableView::popupCharCountSortMenu()
{
    auto* menu = new QMenu(this);
    // Every click makes a new menu, so it has to delete itself on closing or the view would gather
    // them as children.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(tr("Sort by translation char count")), &QAction::triggered, this,
            [this] { requestCharCountSort(1); });
    connect(menu->addAction(tr("Sort by original char count")), &QAction::triggered, this,
            [this] { requestCharCountSort(2); });
    menu->popup(QCursor::pos());
}

void SubtitleTableView::requestCharCountSort(int source)
{
    m_sortColumn = Column::CharCountColumn;
    // prepareCharCountSort() must run before the signal, as it copies the chosen length into the
    // role that the sort compares. It also tells whether that length was the one copied before:
    // translation chosen twice gives ascending, then descending, and original after that gives
    // ascending.
    m_sortOrder = m_model->prepareCharCountSort(source) ? Qt::DescendingOrder : Qt::AscendingOrder;
    emit sortRequested(m_sortColumn, m_sortOrder);
}

// Tool tips -------------------------------------------------------------------------------------

bool SubtitleTableView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        showAnnotationTip(static_cast<QHelpEvent*>(event));
    return QTableView::event(event);
}

void SubtitleTableView::showAnnotationTip(const QHelpEvent* event)
{
    if (!qobject_cast<QStandardItemModel*>(model()))
        return;
    const QPoint pos = mapFromGlobal(event->globalPos()) - QPoint(0, kTipHeaderOffset);
    const QModelIndex index = indexAt(pos);
    QString text;
    int fixedHeight = 0;
    // Only the index cell has tips, on two spots beside the row number. The number is taken as
    // centred and 5 pixels to each side per digit. For a cell 80 wide starting at x = 0 and the
    // number 12, the tag spot spans x 12 to 26 and the postil spot x 54 to 74. These offsets must
    // match where the marks are drawn.
    if (index.isValid() && index.column() == Column::IndexColumn) {
        const int digits = index.data().toString().length();
        const QRect r = visualRect(index);
        const int middleY = r.top() + r.height() / 2;
        const int tagRight = r.right() - r.width() / 2 - 5 * digits - 3;
        const QRect tagSpot(QPoint(tagRight - 14, middleY - 7), QPoint(tagRight, middleY + 7));
        const int postilLeft = r.left() + r.width() / 2 + 5 * digits + 4;
        const QRect postilSpot(QPoint(postilLeft, r.top() + 15),
                               QPoint(postilLeft + 20, r.bottom() - 15));
        if (tagSpot.contains(pos)) {
            text = tagTipText(index.row());
            fixedHeight =
                kTagTipRowHeight * m_model->dialogTags(index.row()).size() + kTagTipMargin;
        } else if (postilSpot.contains(pos)) {
            text = postilTipText(index.row());
        }
    }
    // Also reached with an empty text, when the pointer is on neither spot or the row has no tags
    // or postils.
    CustomToolTip::showText(event->globalPos(), text, fixedHeight, false, this);
}

// Builds one table line per tag, with a colour cell if the tag has a colour. A tag without a group
// spans both text columns with its name. Group and name are escaped, as the tip is rich text and a
// "<" in a name would be read as markup.
QString SubtitleTableView::tagTipText(int row) const
{
    const SubtitleModelBase::Tags tags = m_model->dialogTags(row);
    if (tags.isEmpty())
        return QString();
    const SubCtx::SubtitleData document = m_model->documentInfo();
    QString text = QStringLiteral("<div style = 'margin:10px 10px;font-size:14px;'><table>");
    QStringList firstColumn;
    QStringList secondColumn;
    for (const QPair<QString, QString>& tag : tags) {
        const QString group = tag.first.toHtmlEscaped();
        const QString name = tag.second.toHtmlEscaped();
        text += QStringLiteral("<tr style='color:#333333;'>");
        const QString colour = SubCtx::tagColorCss(document, tag);
        if (!colour.isEmpty())
            text += "<td><div style='background:" + colour + ";'></div></td>";
        if (group.isEmpty()) {
            text += "<td colspan='2' style='align;left;'><div style='margin-left:10px;'>" + name
                    + "</div></td></tr>";
            // The unescaped text is collected for measuring: "&" is one character wide on screen,
            // while its escaped form would count as five. Escaping follows once the widest text is
            // known.
            firstColumn << tag.second;
        } else {
            text += "<td style = 'align;left; '><div style='margin-left:10px;'>" + group
                    + "</div></td><td style='align:left;'><div style='margin-left:10px;'>" + name
                    + "</div></td></tr>";
            firstColumn << tag.first;
            secondColumn << tag.second;
        }
    }
    const QFontMetrics metrics(font());
    const QString first = widestText(firstColumn, metrics).toHtmlEscaped();
    // The closing line repeats the widest text of each column in white, so it takes up width
    // without showing on a white background.
    text += QStringLiteral("<tr style='color:#FFFFFF;'><td><div style='background:#FFFFFF;'>"
                           "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</div></td>");
    if (secondColumn.isEmpty())
        text += "<td colspan='2' style='align:left;'><div style='margin-left:10px;'>" + first
                + "</div>";
    else
        text += "<td style='align:left;'><div style='margin-left:10px;'>" + first
                + "</div></td><td style='align:left;'><div style='margin-left:10px;'>"
                + widestText(secondColumn, metrics).toHtmlEscaped() + "</div>";
    return text + QStringLiteral("</td></tr></table></div>");
}

// Lists the first three postils at most, in the order the model gives them. Name and content are
// escaped because they are free text inside rich text. Without a user name the fallback author is
// shown, and the uid is left out.
QString SubtitleTableView::postilTipText(int row) const
{
    const QList<SubCtx::SubtitlePostil> postils = m_model->postilsOfRow(row);
    if (postils.isEmpty())
        return QString();
    QString text = QStringLiteral("<div style='margin:10px 10px;font-size:14px;'><table>");
    for (int i = 0; i < std::min<int>(postils.size(), kPostilsInTip); ++i) {
        const SubCtx::SubtitlePostil& postil = postils.at(i);
        const QString author = postil.user.isEmpty()
                                   ? m_unknownAuthorText
                                   : (postil.user + "(" + postil.uid + ")").toHtmlEscaped();
        text += "<tr style='color:#333333;font-weight:600;'><td><div style='text-align:left;'>"
                + author + "</div></td><td><div style='text-align:right;'>"
                + postil.editTime.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                + "</div></td></tr><tr style='color:#333333;'><td colspan='2'>"
                  "<div style='margin-left:10px;'>"
                + postil.content.toHtmlEscaped() + "</div></td></tr>";
    }
    // A run of 89 digits without a space cannot wrap, so this white line keeps the tip at least
    // that wide however short the postils are.
    return text + "<tr style='font-size:10px; color:#FFFFFF;'><td colspan='2'>"
                  "<div style='margin-left:5px;'>"
           + QString(89, QLatin1Char('1')) + "</div></td></tr></table></div>";
}

// Keyboard and selection ------------------------------------------------------------------------

void SubtitleTableView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // Home and End never reach the base class, which would move between columns. A combination
        // that handleHomeEnd() turns down is accepted and so ends here, without passing to the
        // parent widget.
        if (!handleHomeEnd(event))
            event->accept();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Shift comes this way too, because the base selectRow() looks at the modifiers held down
        // and, with extended selection, stretches the range to the new row. Hidden rows are
        // stepped over in both cases.
        if (hasNoModifier(event) || event->modifiers() & Qt::ShiftModifier) {
            selectRow(event->key() == Qt::Key_Down ? nextVisibleRow() : previousVisibleRow());
            return;
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (hasNoModifier(event)) {
            // selectRow() leaves auto scroll off, and without it the base class would move the
            // current row a page on while the view stayed where it was.
            setAutoScroll(true);
            QTableView::keyPressEvent(event);
            setAutoScroll(false);
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

// Returns whether the key did something: false for other modifiers, or for Shift without a current
// row.
bool SubtitleTableView::handleHomeEnd(QKeyEvent* event)
{
    const bool home = event->key() == Qt::Key_Home;
    const bool controlOnly = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (hasNoModifier(event)) {
        selectRow(home ? firstVisibleRow() : lastVisibleRow());
        return true;
    }
    // With Ctrl held, the base selection would add the row to those selected before.
    if (controlOnly) {
        clearSelection();
        selectRow(home ? firstVisibleRow() : lastVisibleRow());
        return true;
    }
    if (!hasShiftOnly(event))
        return false;
    const int current = currentRow();
    if (current < 0)
        return false;
    // The range runs from the current row to the table's end and leaves the current row in place,
    // so Shift+Home followed by Shift+End pivots on the same row. Hidden rows within it are
    // selected as well.
    if (home)
        selectRows(0, current);
    else
        selectRows(current, m_model->rowCount() - 1);
    return true;
}

// Gives rowCount() when every row is hidden or there is none, and lastVisibleRow() gives -1 then.
// Both are out of range, and QTableView::selectRow() ignores such a row.
int SubtitleTableView::firstVisibleRow() const
{
    const int rows = m_model->rowCount();
    int row = 0;
    while (row < rows && isRowHidden(row))
        ++row;
    return row;
}

int SubtitleTableView::lastVisibleRow() const
{
    int row = m_model->rowCount() - 1;
    while (row >= 0 && isRowHidden(row))
        --row;
    return row;
}

// With 10 rows, row 6 current and rows 7 and 8 hidden, this gives 9. If 9 is hidden too it gives
// 10, which selects nothing, so the selection stays put. Without a current row the result is -1.
int SubtitleTableView::nextVisibleRow() const
{
    const int current = currentRow();
    const int rows = m_model->rowCount();
    if (current < 0)
        return -1;
    if (current >= rows - 1)
        return rows - 1;
    int row = current + 1;
    while (row < rows && isRowHidden(row))
        ++row;
    return row;
}

// The first row answers with itself and no current row with -1. When all rows above are hidden the
// result is -1 as well, and selecting it changes nothing.
int SubtitleTableView::previousVisibleRow() const
{
    const int current = currentRow();
    if (current <= 0)
        return current;
    int row = current - 1;
    while (row >= 0 && isRowHidden(row))
        --row;
    return row;
}

// Auto scroll makes the view follow the new current row. It is off again afterwards, so a mouse
// click or a selection made elsewhere does not shift the table under the user.
void SubtitleTableView::selectRow(int row)
{
    setAutoScroll(true);
    QTableView::selectRow(row);
    setAutoScroll(false);
}

// Single selection mode keeps a Ctrl or Shift key held at that moment from adding the row to
// others or stretching a range; the previous mode is put back afterwards.
void SubtitleTableView::selectSingleRow(int row)
{
    clearSelection();
    const SelectionMode mode = selectionMode();
    setSelectionMode(SingleSelection);
    selectRow(row);
    setSelectionMode(mode);
}

// Spans all columns, because selectedRows() counts only rows that are selected across their full
// width. It replaces the earlier selection but neither moves the current row nor scrolls.
void SubtitleTableView::selectRows(int startRow, int endRow)
{
    const QItemSelection range(m_model->index(startRow, 0),
                               m_model->index(endRow, m_model->columnCount() - 1));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void SubtitleTableView::scrollToRow(int row, QAbstractItemView::ScrollHint hint)
{
    scrollTo(m_model->index(row, 0), hint);
}

// Being the virtual that the base class calls, this also governs the automatic scrolling after a
// selection. With the scroll lock setting at "1" the hint and column are ignored and the row is
// brought near the middle.
void SubtitleTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (GlobalSettings::instance()->value(GlobalSettings::SubtitleTableScrollLock)
        != QLatin1String("1")) {
        QTableView::scrollTo(index, hint);
        return;
    }
    if (!index.isValid())
        return;
    QTableView::scrollTo(model()->index(index.row(), 0), PositionAtCenter);
    QScrollBar* bar = verticalScrollBar();
    // At the maximum the value is left alone, since lowering it would push the table's last rows
    // out of sight. Near the top setValue() stops at the minimum, so a value of 1 becomes 0.
    if (bar->value() != bar->maximum())
        bar->setValue(bar->value() - kScrollLockLift);
}

QModelIndex SubtitleTableView::moveCursor(CursorAction cursorAction,
                                          Qt::KeyboardModifiers modifiers)
{
    // The base class does not move the current cell for an invalid index, so the left and right
    // keys leave it where it is.
    if (cursorAction == MoveLeft || cursorAction == MoveRight)
        return QModelIndex();
    return QTableView::moveCursor(cursorAction, modifiers);
}

void SubtitleTableView::selectionChanged(const QItemSelection& selected,
                                         const QItemSelection& deselected)
{
    // The selection model already holds the new selection here, so a listener that calls
    // selectedRows() gets the new rows.
    emit selectionItemChange();
    QTableView::selectionChanged(selected, deselected);
}

void SubtitleTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The old row is cleared before the new one is marked. When only the column changed both are
    // the same row, and the opposite order would leave it unmarked.
    if (previous.isValid())
        m_model->setRowCurrent(previous.row(), false);
    if (current.isValid())
        m_model->setRowCurrent(current.row(), true);
    emit curDialogChanged(current.isValid() ? current.row() : -1);
}

// Editing ---------------------------------------------------------------------------------------

void SubtitleTableView::commitData(QWidget* editor)
{
    if (const auto* edit = qobject_cast<QPlainTextEdit*>(editor))
        emit dialogTextCommitted(currentRow(), edit->toPlainText());
}

void SubtitleTableView::onEditorCommitRequested(QWidget* editor)
{
    // The text must be read before closeEditor(), which gives the editor up. NoHint keeps the view
    // from opening the next cell's editor.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Rows ------------------------------------------------------------------------------------------

void SubtitleTableView::onSubtitleLoaded()
{
    // Does nothing for an empty document, as row 0 is then out of range.
    selectRow(0);
    adjustAllRowHeights();
}

void SubtitleTableView::onDialogDataUpdated(int row, SubCtx::SubtitleDialog,
                                            SubCtx::SubtitleDialog)
{
    adjustRowHeight(row);
}

int SubtitleTableView::rowHeightOf(int row) const
{
    // As many lines as the two texts joined by a line break show, counted without joining them:
    // a series' open sizes every row.
    const SubCtx::SubtitleDialog* line = m_model->dialogPointer(row);
    // An empty text adds no line. A two-line original with a one-line translation gives 2 + 1 = 3
    // lines; a single one-line text gives 1, which is raised to 2, as is a row without a line.
    int lines = 0;
    if (line)
        for (const QString* text : {&line->ext.original, &line->ext.translation})
            if (!text->isEmpty())
                lines += text->count(QLatin1Char('\n')) + 1;
    return m_rowLineHeight * std::max(lines, kMinimumRowLines);
}

void SubtitleTableView::adjustRowHeight(int row)
{
    setRowHeight(row, rowHeightOf(row));
}

void SubtitleTableView::onDialogsUpdated(const QList<int>& rows)
{
    // Lines moved in time keep their heights; only the rows whose text grew or shrank change.
    QList<int> resized;
    for (int row : rows)
        if (rowHeight(row) != rowHeightOf(row))
            resized << row;
    if (resized.size() <= kRowsResizedOneByOne) {
        for (int row : qAsConst(resized))
            adjustRowHeight(row);
        return;
    }
    resizeRowSections(resized);
}

// Relies on the rows standing at the default height, as they do right after loading. A row
// enlarged earlier whose text now needs the default height would be skipped, so later changes go
// through onDialogsUpdated().
void SubtitleTableView::adjustAllRowHeights()
{
    // Loaded rows come in at the header's default height: a series' open would spend longer
    // asking the header about every row than sizing the few taller ones.
    const int usual = verticalHeader()->defaultSectionSize();
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (rowHeightOf(row) != usual)
            rows << row;
    resizeRowSections(rows);
}

void SubtitleTableView::resizeRowSections(const QList<int>& rows)
{
    // A header that paints and signals after each section places every following section again.
    QHeaderView* header = verticalHeader();
    {
        // Blocking also silences the signal by which the table view learns of resized rows, hence
        // the explicit updateGeometries() and repaint below, once the blocker is gone.
        const QSignalBlocker blocker(header);
        const bool updates = header->updatesEnabled();
        header->setUpdatesEnabled(false);
        for (int row : rows)
            header->resizeSection(row, rowHeightOf(row));
        // Restores the earlier state instead of switching updates on, in case the caller had them
        // off.
        header->setUpdatesEnabled(updates);
    }
    updateGeometries();
    viewport()->update();
}

// Painting and geometry -------------------------------------------------------------------------

void SubtitleTableView::paintEvent(QPaintEvent* event)
{
    // The loading frame is a child widget that paints itself, so it still shows while the cells
    // are left out.
    if (m_loading)
        return;
    QTableView::paintEvent(event);
}

void SubtitleTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // The frame follows the view's size even while hidden, and keeps covering the whole table if
    // the view is resized during loading.
    m_loadingFrame->setGeometry(rect());
}
