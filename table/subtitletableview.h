#pragma once
// The grid in which the editing pages show one subtitle document, one row per line. It owns its
// model, delegate and header, keeps the shown columns as one section number, asks the page to
// sort on header clicks (it never sorts itself), shows the tags and postils of a line as tool
// tips over its number, moves over visible rows only and covers itself while a document loads.
// GUI thread only.

#include "formats/highlighthelper.h"
#include "document/subctx.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QTableView>

#include <memory>

class LoadingFrame;
class QAction;
class QHelpEvent;
class QMenu;
class SubtitleModelBase;
class SubtitleTableDelegate;
class SubtitleTableModel;

class SubtitleTableView : public QTableView
{
    Q_OBJECT

public:
    // Bit i of a section number stands for the i-th column of this list.
    static const QList<int> kSectionColumns;

    explicit SubtitleTableView(QWidget* parent = nullptr);
    ~SubtitleTableView() override;

    SubtitleModelBase* subtitleModel() const;
    int currentRow() const;
    // Hidden rows left out.
    QList<int> selectedRows() const;
    bool isAllSelected() const;
    void loadSubtitleData(const SubCtx::SubtitleData& document);
    SubCtx::SubtitleData subtitleData() const;
    int documentKind() const;
    void setRowNumberBase(int base);

    void showLoading();
    void hideLoading();
    void setLoadingText(const QString& text);

    void setColumnMenuEnabled(bool enabled);
    void setHeaderSortEnabled(bool enabled);
    // Shows exactly the columns of the number; the dubbing columns are always hidden.
    void applyTableSection(int sectionNumber);
    static int sectionNumberOfColumns(const QList<int>& columns);

    void setHighlightConditions(const QList<HighlightHelper::HighlightCondition>& conditions);
    QList<HighlightHelper::HighlightCondition> highlightConditions() const;
    void resetCellCaches();
    void setHighlightMap(const QMap<QString, QColor>& tagColors);

signals:
    void curDialogChanged(int row);
    void sortRequested(int column, Qt::SortOrder sortOrder);
    void dialogTextCommitted(int row, QString text);
    void selectionItemChange();
    void savePageTableSection(int tableSectionNumber);

public slots:
    void scrollToRow(int row, QAbstractItemView::ScrollHint hint);
    void selectRows(int startRow, int endRow);
    void selectSingleRow(int row);
    void selectRow(int row);
    void onHorizontalHeaderViewClicked(int column);
    void onEditorCommitRequested(QWidget* editor);
    void onSubtitleLoaded();
    void onDialogDataUpdated(int row, SubCtx::SubtitleDialog oldDlgData,
                             SubCtx::SubtitleDialog newDlgData);
    void onDialogsUpdated(const QList<int>& rows);

protected slots:
    void commitData(QWidget* editor) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void createColumnMenu();
    void setInitialColumnWidths();
    void setColumnVisible(int column, bool visible);
    // Shows the section, giving it a usable width when it has none.
    void showColumnSection(int column);
    void popupCharCountSortMenu();
    void requestCharCountSort(int source);

    void showAnnotationTip(const QHelpEvent* event);
    QString tagTipText(int row) const;
    QString postilTipText(int row) const;

    int rowHeightOf(int row) const;
    void adjustRowHeight(int row);
    // Every row of a load at once, without a relayout per row.
    void adjustAllRowHeights();
    // Each row's height from its line, with the header quiet until the last.
    void resizeRowSections(const QList<int>& rows);

    bool handleHomeEnd(QKeyEvent* event);
    int firstVisibleRow() const;
    int lastVisibleRow() const;
    int nextVisibleRow() const;
    int previousVisibleRow() const;

    SubtitleTableModel* m_model = nullptr;
    SubtitleTableDelegate* m_delegate = nullptr;
    int m_sortColumn = -1;
    bool m_headerSortEnabled = true;
    bool m_columnMenuEnabled = true;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    LoadingFrame* m_loadingFrame = nullptr;
    bool m_loading = false;
    int m_rowLineHeight = 25;
    QString m_unknownAuthorText;
    QMap<int, bool> m_columnVisibility;
    QMap<int, QAction*> m_columnActions;
    std::unique_ptr<QMenu> m_columnMenu;
};
