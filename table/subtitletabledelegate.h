#pragma once
// Paints the cells of the subtitle table: each text line in its own band, highlighted runs from
// the model's cached cuts, the tag colour of tagged rows, tag and postil icons beside the row
// number and a frame around the current row. Supplies the in-place text editor and asks for it
// to be committed on Ctrl+Enter.

#include "formats/highlighthelper.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStyledItemDelegate>

class QTableView;

class SubtitleTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SubtitleTableDelegate(QObject* parent = nullptr);

    void setView(QTableView* view);
    void setHighlightConditions(const QList<HighlightHelper::HighlightCondition>& conditions);
    QList<HighlightHelper::HighlightCondition> highlightConditions() const;
    void clearHighlightConditions();
    void setHighlightMap(const QMap<QString, QColor>& tagColors);
    // Passed as the replacements-only switch of pronunciation cutting.
    void setDictionaryEntryFilter(int filter);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    void editorCommitRequested(QWidget* editor);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    using Runs = QList<QPair<QString, int>>;

    // The runs of each text line of a subtitle or dub-text cell.
    QList<Runs> textRuns(int row, int column, const QStringList& lines) const;
    static void drawRuns(QPainter* painter, const QRect& band, Qt::Alignment alignment,
                         const Runs& runs);
    static void drawIcons(QPainter* painter, const QStyleOptionViewItem& option, bool tagColoured,
                          bool hasPostils);
    void drawCurrentRowFrame(QPainter* painter, const QRect& rect, int column) const;

    QTableView* m_view = nullptr;
    QList<HighlightHelper::HighlightCondition> m_highlightConditions;
    QMap<QString, QColor> m_tagColors;
    int m_dictionaryEntryFilter = 0;
};
