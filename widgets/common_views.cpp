/*
 * Small operations on Qt views, combo boxes, buttons and splitters that keep their state in the
 * widgets themselves. Row selection works in both directions: row ranges become one full-width
 * selection, and reading it back has a fast path for exactly such selections. The sizing helpers
 * read Qt's size hints or font metrics at the moment of the call, so most have to be called again
 * after the contents change.
 */
#include "widgets/common_views.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QDebug>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <vector>

namespace Common {

// Returns -1 when the view has no current item, so callers must test before using the row as an
// index.
int currentRow(const QAbstractItemView* view)
{
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void scrollToRow(QAbstractItemView* view, int row)
{
    view->scrollTo(view->model()->index(row, 0, view->rootIndex()));
}

void selectTableRow(QTableView* tableView, int row)
{
    tableView->clearSelection();
    // Qt scrolls to a new current row only while auto scroll is on. It is on just for this
    // selection and is off afterwards, whatever it was before.
    tableView->setAutoScroll(true);
    tableView->selectRow(row);
    tableView->setAutoScroll(false);
}

// Both ends of a range are included: {2, 4} selects rows 2, 3 and 4. All ranges are collected
// first and applied in one step, replacing the old selection; an empty list clears it.
void selectRowRanges(QAbstractItemView* view, const QList<RowRange>& ranges)
{
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    const int lastColumn = model->columnCount(root) - 1;
    QItemSelection selection;
    for (const RowRange& range : ranges)
        selection.select(model->index(range.first, 0, root),
                         model->index(range.second, lastColumn, root));
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Neighbours are not merged and order and duplicates stay: 3, 4, 7 gives {3, 3}, {4, 4}, {7, 7}.
QList<RowRange> rowsToRanges(const QList<int>& rows)
{
    QList<RowRange> ranges;
    ranges.reserve(rows.size());
    for (int row : rows)
        ranges.append({row, row});
    return ranges;
}

namespace {

// As the selection model judges a row inside a range that covers it whole.
bool hasSelectableCell(const QAbstractItemModel& model, int row)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        const Qt::ItemFlags flags = model.index(row, column).flags();
        // One cell that is both selectable and enabled is enough, so an ordinary row is settled at
        // its first column.
        if ((flags & Qt::ItemIsSelectable) && (flags & Qt::ItemIsEnabled))
            return true;
    }
    return false;
}

// The rows of a selection made of whole rows under the root, in selection order, each once;
// false when a range covers part of a row, which only the selection model can judge. Asking
// it would read the flags of every cell of every row: a second and more for a film.
bool wholeSelectedRows(const QItemSelectionModel& selectionModel, QList<int>& rows)
{
    const QAbstractItemModel* model = selectionModel.model();
    const int lastColumn = model->columnCount() - 1;
    const QItemSelection ranges = selectionModel.selection();
    // Every range is checked before a row is added, so a false result leaves the list empty for
    // the slower way in selectedRows.
    for (const QItemSelectionRange& range : ranges)
        if (range.parent().isValid() || range.left() != 0 || range.right() != lastColumn)
            return false;
    // One flag per row keeps overlapping ranges from giving a row twice: 0 to 2 and 2 to 4 yield
    // 0, 1, 2, 3, 4.
    std::vector<bool> seen(size_t(model->rowCount()), false);
    for (const QItemSelectionRange& range : ranges) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (seen[size_t(row)])
                continue;
            seen[size_t(row)] = true;
            if (hasSelectableCell(*model, row))
                rows.append(row);
        }
    }
    return true;
}

} // namespace

// Rows come in selection order, which need not be ascending; a caller that removes rows by number
// has to sort them first.
QList<int> selectedRows(const QAbstractItemView* view)
{
    QList<int> rows;
    if (wholeSelectedRows(*view->selectionModel(), rows))
        return rows;
    // Gives only rows selected in all their columns, each through its cell in column 0.
    const QModelIndexList indexes = view->selectionModel()->selectedRows(0);
    for (const QModelIndex& index : indexes)
        rows.append(index.row());
    return rows;
}

// A range can run across hidden rows and select them too; these are dropped here and the order of
// the rest is kept.
QList<int> selectedVisibleRows(const QTableView* tableView)
{
    QList<int> rows = selectedRows(tableView);
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [tableView](int row) { return tableView->isRowHidden(row); }),
               rows.end());
    return rows;
}

void removeSelectedListItems(QListWidget* listWidget)
{
    // Deleting an item takes it out of its list widget. The loop runs over a separate list of
    // pointers, so it is not disturbed by that.
    qDeleteAll(listWidget->selectedItems());
}

void appendTableRow(QTableWidget* tableWidget, const QStringList& texts)
{
    const int row = tableWidget->rowCount();
    tableWidget->insertRow(row);
    // Surplus texts are dropped, and missing ones leave cells without an item. The table owns the
    // new items.
    const int cells = qMin(texts.size(), tableWidget->columnCount());
    for (int column = 0; column < cells; ++column)
        tableWidget->setItem(row, column, new QTableWidgetItem(texts.at(column)));
}

// Existing items are changed in place, which keeps their other data and flags. Columns beyond the
// given texts keep what they show, and a row outside the table is ignored.
void setTableRowTexts(QTableWidget* tableWidget, int row, const QStringList& texts)
{
    if (row < 0 || row >= tableWidget->rowCount())
        return;
    const int cells = qMin(texts.size(), tableWidget->columnCount());
    for (int column = 0; column < cells; ++column) {
        // A row appended with fewer texts has cells without items.
        if (QTableWidgetItem* item = tableWidget->item(row, column))
            item->setText(texts.at(column));
        else
            tableWidget->setItem(row, column, new QTableWidgetItem(texts.at(column)));
    }
}

// Moves the current text to the top of the list. With a limit of 3 and a, b, c, entering c gives
// c, a, b; entering d then gives d, c, a.
void addComboHistory(QComboBox* comboBox, int maxCount)
{
    // Read before the list changes, since removing the current entry changes the current text.
    const QString text = comboBox->currentText();
    if (text.isEmpty())
        return;
    // Case counts, so "Film" and "film" are separate entries.
    const int existing = comboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (existing >= 0)
        comboBox->removeItem(existing);
    comboBox->insertItem(0, text);
    if (comboBox->count() > maxCount)
        comboBox->removeItem(comboBox->count() - 1);
    // With a limit of 0 the new entry has just been removed again; the other branch then puts the
    // text back into an editable box.
    if (comboBox->count() > 0 && comboBox->itemText(0) == text)
        comboBox->setCurrentIndex(0);
    else
        comboBox->setCurrentText(text);
}

void fitComboPopupWidth(QComboBox* comboBox)
{
    QAbstractItemView* popup = comboBox->view();
    const QFontMetrics metrics(popup->font());
    int widest = 0;
    for (int i = 0; i < comboBox->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(comboBox->itemText(i)));
    // The bar's own width is a placeholder until the popup is first laid out.
    const int scrollBarWidth = popup->verticalScrollBar()->sizeHint().width();
    // A minimum, so the popup may still be wider. A widest text of 200 and a bar of 16 give 226.
    popup->setMinimumWidth(widest + scrollBarWidth + 10);
}

// The menu request is sent only while the field's context menu policy is Qt::CustomContextMenu,
// which the caller has to set.
void addCopyContextMenu(QWidget* owner, QLineEdit* lineEdit)
{
    auto* menu = new QMenu(owner);
    QAction* copy = menu->addAction(QCoreApplication::translate("Application", "Copy"));
    // The menu belongs to the owner and can outlive the field, hence the guarded pointer. The
    // selection is read when Copy is chosen.
    QObject::connect(copy, &QAction::triggered, owner, [field = QPointer<QLineEdit>(lineEdit)] {
        if (field)
            QApplication::clipboard()->setText(field->selectedText());
    });
    QObject::connect(lineEdit, &QWidget::customContextMenuRequested, owner,
                     [menu, copy, lineEdit](const QPoint& pos) {
                         copy->setEnabled(lineEdit->hasSelectedText());
                         menu->popup(lineEdit->mapToGlobal(pos));
                     });
    lineEdit->setCursor(Qt::IBeamCursor);
}

// The comparison is made in 64 bits, before the cast to int could cut the value. Negative widths
// become 0.
void setClampedFixedWidth(QWidget* widget, qint64 width)
{
    constexpr qint64 widest = QWIDGETSIZE_MAX - 1;
    if (width > widest) {
        qWarning().noquote() << "Timeline width" << width << "clamped to" << widest;
        width = widest;
    }
    widget->setFixedWidth(int(std::max<qint64>(width, 0)));
}

void widenToContents(QWidget* widget)
{
    const int need = widget->minimumSizeHint().width();
    if (widget->minimumWidth() >= need)
        return;
    widget->setMinimumWidth(need);
    // The maximum has to rise as well, or a widget fixed at 80 that needs 120 would have a minimum
    // above its maximum. A larger maximum stays.
    widget->setMaximumWidth(std::max(widget->maximumWidth(), need));
    if (widget->width() < need)
        widget->resize(need, widget->height());
}

void setColumnWidthAtLeast(QTableView* view, int column, int width)
{
    QHeaderView* header = view->horizontalHeader();
    // Polishing applies the style's font and margins, so the hint is measured with the final look.
    header->ensurePolished();
    view->setColumnWidth(column, std::max(width, header->sectionSizeHint(column)));
}

// A stack normally asks for room for its largest page. Pages set to Ignored do not count, so with
// pages 300 and 120 high it asks for 120 while the second is current. The pages' own policies are
// overwritten.
void sizeStackToCurrentPage(QStackedWidget* stack)
{
    const auto follow = [stack] {
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            const QSizePolicy::Policy asks =
                page == stack->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            QSizePolicy policy = page->sizePolicy();
            policy.setHorizontalPolicy(asks);
            policy.setVerticalPolicy(asks);
            page->setSizePolicy(policy);
        }
        stack->updateGeometry();
    };
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, follow);
    // No signal comes for the page that is already current, so the first round is run by hand.
    follow();
}

// This replaces the popup view, so it must come before fitComboPopupWidth, whose minimum width is
// set on the view.
void setListPopup(QComboBox* comboBox)
{
    comboBox->setView(new QListView(comboBox));
}

QComboBox* listCombo(QWidget* parent, const char* name)
{
    auto* comboBox = named(new QComboBox(parent), name);
    setListPopup(comboBox);
    return comboBox;
}

QPushButton* namedButton(const char* name, const QString& text, QWidget* parent, const QSize& minimum)
{
    auto* button = named(new QPushButton(text, parent), name);
    button->setMinimumSize(minimum);
    return button;
}

void showAsFolderButton(QPushButton* button)
{
    button->setText(QString());
    // A style sheet rule on this property is applied when the button is polished; one already
    // shown keeps its look until polished again.
    button->setProperty("browseButton", true);
}

QPushButton* folderButton(const char* name, QWidget* parent)
{
    auto* button = named(new QPushButton(parent), name);
    showAsFolderButton(button);
    return button;
}

void fixWidthAtLeast(QWidget* widget, int leastWidth)
{
    // Measured once: with a least width of 80, a hint of 95 fixes 95 and a hint of 60 fixes 80. A
    // later text change does not widen it.
    widget->setFixedWidth(std::max(leastWidth, widget->sizeHint().width()));
}

// The states are written one after another with neither count nor names, so restoring needs the
// same splitters in the same order.
QByteArray saveSplitterStates(const QList<const QSplitter*>& splitters)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    for (const QSplitter* splitter : splitters)
        out << splitter->saveState();
    return state;
}

void restoreSplitterStates(const QByteArray& state, const QList<QSplitter*>& splitters)
{
    QDataStream in(state);
    for (QSplitter* splitter : splitters) {
        QByteArray splitterState;
        in >> splitterState;
        // When the data runs out the array is empty, and Qt refuses an empty state. Two saved
        // states and three splitters therefore leave the third as it was.
        splitter->restoreState(splitterState);
    }
}

} // namespace Common
