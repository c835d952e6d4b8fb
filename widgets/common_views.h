#pragma once
// Small chores on item views and widgets: selections by rows, table-widget rows, combo-box
// histories and popups, a "Copy" menu for read-only fields.

#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSize;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QWidget;

namespace Common {

// Rows are 0-based; a range is (first row, last row).
using RowRange = QPair<int, int>;

// -1 when the view has no current index.
int currentRow(const QAbstractItemView* view);
void scrollToRow(QAbstractItemView* view, int row);
// Selects the whole row and scrolls to it; automatic scrolling is off afterwards.
void selectTableRow(QTableView* tableView, int row);
// Replaces the selection by the given ranges of whole rows.
void selectRowRanges(QAbstractItemView* view, const QList<RowRange>& ranges);
QList<RowRange> rowsToRanges(const QList<int>& rows);
// Rows whose every cell is selected, in selection order.
QList<int> selectedRows(const QAbstractItemView* view);
QList<int> selectedVisibleRows(const QTableView* tableView);
void removeSelectedListItems(QListWidget* listWidget);
// New items for as many cells as both the texts and the columns reach.
void appendTableRow(QTableWidget* tableWidget, const QStringList& texts);
// A row outside the table is ignored.
void setTableRowTexts(QTableWidget* tableWidget, int row, const QStringList& texts);
// Moves the current text to the top of the items, keeping at most `maxCount` of them.
void addComboHistory(QComboBox* comboBox, int maxCount);
// The splitters' states one after the other in one stream; restoring reads them in that order.
QByteArray saveSplitterStates(const QList<const QSplitter*>& splitters);
void restoreSplitterStates(const QByteArray& state, const QList<QSplitter*>& splitters);
// The popup at least as wide as its widest item.
void fitComboPopupWidth(QComboBox* comboBox);
// The caller sets the line edit's context-menu policy to Qt::CustomContextMenu.
void addCopyContextMenu(QWidget* owner, QLineEdit* lineEdit);
// A timeline's fixed width, from 0 up to the largest width Qt keeps: Qt takes QWIDGETSIZE_MAX itself as "no
// limit" and leaves the widget as wide as it was.
void setClampedFixedWidth(QWidget* widget, qint64 width);
// A width measured with another platform's fonts is only a floor: where the widget's own text,
// or a window's layout, needs more, the widget's least and largest widths rise to that. Called
// once the widget's style sheets are in place.
void widenToContents(QWidget* widget);
// A column's given width is likewise a floor: a title wider in the header's own font widens it.
void setColumnWidthAtLeast(QTableView* view, int column, int width);
// Only the shown page of the stack asks for room: a tall page the user has not opened does not
// make the window taller than the screen, and the shown page is never squeezed below its rows.
void sizeStackToCurrentPage(QStackedWidget* stack);

// Forms built in code: the widget under its object name, returned for the layout call.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
// A push button of a form built in code, under its object name and at least `minimum` large.
QPushButton* namedButton(const char* name, const QString& text, QWidget* parent, const QSize& minimum);
// A browse button drawn as the folder picture of the pages (the sheets' browseButton rule), not
// as a text.
void showAsFolderButton(QPushButton* button);
QPushButton* folderButton(const char* name, QWidget* parent);
// A fixed width that is a least one: a longer text makes the widget as wide as it needs.
void fixWidthAtLeast(QWidget* widget, int leastWidth);
// A plain list as the combo box's popup, whose items the style sheets reach.
void setListPopup(QComboBox* comboBox);
// A new combo box under its object name with that popup.
QComboBox* listCombo(QWidget* parent, const char* name);

} // namespace Common
