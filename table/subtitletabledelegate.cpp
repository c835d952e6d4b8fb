/*
 * Paints the cells of a subtitle table, and supplies their text editor. For each cell, paint()
 * finds the row's column-0 item, which knows the tags, postils and current mark for the whole row,
 * then draws background, text, icons and frame in that order. The text is split into lines and
 * each line into runs, pairs of text and a number that picks the colours. Cells whose index does
 * not come straight from the view's own SubtitleTableModel get the standard painting instead.
 */
#include "table/subtitletabledelegate.h"

#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>

namespace {

// The frame closes at these visual positions: the first 15 columns form one box.
constexpr int kFramedColumns = 15;
// Visual positions count from 0, so the box of 15 columns closes at 14.
constexpr int kLastFramedVisual = kFramedColumns - 1;
constexpr int kTagIconOffset = 12;
constexpr int kPostilIconGap = 5;
constexpr int kPostilIconSize = 16;

const QPen kCurrentRowPen(QColor(QStringLiteral("#4affff")));
const QPen kPendingTextPen(QColor(QStringLiteral("#989898")));
const QPen kHighlightPen(QColor(QStringLiteral("#333333")));
const QColor kHighlightFill1(QStringLiteral("#ffff31"));
const QColor kHighlightFill2(QStringLiteral("#fbac38"));
const QColor kHighlightFill3(QStringLiteral("#1cb0bf"));

// Loaded on the first call and kept, since a pixmap cannot be made before the application object
// exists.
const QPixmap& tagIcon()
{
    static const QPixmap icon(QStringLiteral(":/icons/tag_icon.png"));
    return icon;
}

const QPixmap& postilIcon()
{
    static const QPixmap icon(QStringLiteral(":/icons/postil_icon.png"));
    return icon;
}

// Disabled wins over inactive: a disabled cell in an inactive window takes the disabled colours.
QPalette::ColorGroup colorGroupOf(const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    if (!(option.state & QStyle::State_Active))
        return QPalette::Inactive;
    return QPalette::Active;
}

// Null means the run has no fill. That covers 0, plain text, and also -1, which drawRuns() handles
// before it asks here.
const QColor* fillOfRun(int index)
{
    switch (index) {
    case 1:
        return &kHighlightFill1;
    case 2:
        return &kHighlightFill2;
    case 3:
        return &kHighlightFill3;
    default:
        return nullptr;
    }
}

// No more of a text that starts at the left than could show in `width` pixels: a line merged
// from a whole film is millions of characters, and laying them all out on every paint holds the
// window for seconds. A character that shows takes a pixel at least; the margin covers the
// combining marks. A centred or right-aligned text shows its middle or end, so it stays whole.
QString visiblePart(const QString& text, int width, Qt::Alignment alignment)
{
    // No horizontal flag at all counts as left-aligned.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal != 0 && horizontal != Qt::AlignLeft)
        return text;
    // A width of 100 keeps up to 200 characters. The clamp matters because left() returns the
    // whole string for a negative count.
    return text.left(qMax(width, 0) * 2);
}

} // namespace

SubtitleTableDelegate::SubtitleTableDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void SubtitleTableDelegate::setView(QTableView* view)
{
    m_view = view;
}

void SubtitleTableDelegate::setHighlightConditions(
    const QList<HighlightHelper::HighlightCondition>& conditions)
{
    m_highlightConditions = conditions;
}

QList<HighlightHelper::HighlightCondition> SubtitleTableDelegate::highlightConditions() const
{
    return m_highlightConditions;
}

void SubtitleTableDelegate::clearHighlightConditions()
{
    m_highlightConditions.clear();
}

void SubtitleTableDelegate::setHighlightMap(const QMap<QString, QColor>& tagColors)
{
    m_tagColors = tagColors;
}

void SubtitleTableDelegate::setDictionaryEntryFilter(int filter)
{
    m_dictionaryEntryFilter = filter;
}

void SubtitleTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Without the focus state the style draws no focus mark on the cell.
    opt.state &= ~QStyle::State_HasFocus;

    // Cuts are requested from the view's model; a proxy in between paints plainly.
    auto* model = m_view ? qobject_cast<SubtitleTableModel*>(m_view->model()) : nullptr;
    // The row number is only good for the model the index belongs to, so both models must be the
    // same before the item is looked up.
    const auto* first =
        model && index.model() == model
            ? SubtitleModelItem::of(model->item(index.row(), 0))
            : nullptr;
    if (!first) {
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    // Read in place, since dialog() would copy the whole line for every cell painted.
    const SubCtx::SubtitleDialog* line = first->dialogPointer();
    const QString tagName = line && !line->tags.isEmpty() ? line->tags.first().second : QString();
    const bool hasPostils = line && !line->postils.isEmpty();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();

    painter->save();
    painter->setFont(opt.font);
    QPen textPen;
    bool tagColoured = false;
    if (!tagName.isEmpty()) {
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        const auto colour = m_tagColors.constFind(tagName);
        // A tag without an entry in the map leaves tagColoured false, so the cell falls back to
        // the palette colour and gets no tag icon. A tag that has one keeps its colour even while
        // the row is selected.
        if (colour != m_tagColors.constEnd()) {
            textPen = QPen(*colour);
            tagColoured = true;
        }
    }
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    if (!tagColoured)
        textPen = QPen(opt.palette.color(colorGroupOf(opt), opt.state & QStyle::State_Selected
                                                                ? QPalette::HighlightedText
                                                                : QPalette::Text));
    painter->setPen(textPen);

    const int column = index.column();
    // The option's text has its line feeds turned into line separators for display.
    const QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    // An empty text still splits into one empty line, so the divisor is at least 1. The division
    // rounds down: 40 pixels for 3 lines gives bands of 13 and leaves 1 pixel at the bottom.
    const int bandHeight = opt.rect.height() / lines.size();
    const QList<Runs> runs = textRuns(index.row(), column, lines);
    for (int i = 0; i < lines.size(); ++i) {
        const QRect band(opt.rect.left(), opt.rect.top() + i * bandHeight, opt.rect.width(),
                         bandHeight);
        drawRuns(painter, band, opt.displayAlignment, runs.at(i));
    }

    // The tag icon can appear in both of these columns, the postil icon only in the index column.
    if (column == SubtitleTableModel::IndexColumn || column == SubtitleTableModel::DubIndex)
        drawIcons(painter, opt, tagColoured,
                  column == SubtitleTableModel::IndexColumn && hasPostils);
    if (first->isCurrent() && column < kFramedColumns)
        drawCurrentRowFrame(painter, opt.rect, column);
    // Undoes the font and pen set above, as the view goes on to paint other cells with the same
    // painter.
    painter->restore();
}

QList<SubtitleTableDelegate::Runs> SubtitleTableDelegate::textRuns(int row, int column,
                                                                   const QStringList& lines) const
{
    // The cast holds because paint() gets here only after qobject_cast found this type on the same
    // view.
    auto* model = static_cast<SubtitleTableModel*>(m_view->model());
    SubtitleTableModel::CutResult cuts;
    int uncutIndex = 0;
    if (column == SubtitleTableModel::DialogColumn) {
        cuts = model->wordCutsOfRow(row, lines);
        // With highlight conditions set, dialog text that has no usable cuts is drawn in the
        // pending colour; without them it stays plain.
        if (!m_highlightConditions.isEmpty())
            uncutIndex = -1;
    } else if (column == SubtitleTableModel::DubTextColumn) {
        cuts = model->syllableCutsOfRow(row, lines, m_dictionaryEntryFilter);
    }
    QList<Runs> runs;
    runs.reserve(lines.size());
    // Cuts are used only when there is one entry per line. Otherwise each line becomes a single
    // uncut run, so the result always has as many entries as lines, which paint() relies on when
    // it indexes it.
    const bool cut = cuts.size() == lines.size();
    for (int i = 0; i < lines.size(); ++i)
        runs << (cut ? cuts.at(i).second : Runs{qMakePair(lines.at(i), uncutIndex)});
    return runs;
}

void SubtitleTableDelegate::drawRuns(QPainter* painter, const QRect& band,
                                     Qt::Alignment alignment, const Runs& runs)
{
    // The part of the band still free; each drawn run moves its left edge.
    QRect running = band;
    for (const QPair<QString, int>& run : runs) {
        const QString text = visiblePart(run.first, running.width(), alignment);
        // Clipped to the free part, so a run that no longer fits is cut off at the band's edge,
        // and one with nothing left to show is skipped.
        const QRect bounds =
            painter->fontMetrics().boundingRect(running, int(alignment), text) & running;
        if (bounds.isEmpty())
            continue;
        if (run.second == -1) {
            const QPen previous = painter->pen();
            painter->setPen(kPendingTextPen);
            painter->drawText(bounds, int(alignment), text);
            painter->setPen(previous);
        } else if (const QColor* fill = fillOfRun(run.second)) {
            const QPen previous = painter->pen();
            painter->fillRect(bounds, *fill);
            painter->setPen(kHighlightPen);
            painter->drawText(bounds, int(alignment), text);
            painter->setPen(previous);
        } else {
            painter->drawText(bounds, int(alignment), text);
        }
        // The next run starts one pixel past this one: bounds from 0 to 49 put it at 50.
        running.setLeft(bounds.right() + 1);
        running.setRight(band.right());
    }
}

void SubtitleTableDelegate::drawIcons(QPainter* painter, const QStyleOptionViewItem& option,
                                      bool tagColoured, bool hasPostils)
{
    // The icons sit beside the text, not at the cell's edges, so the text is measured with the
    // alignment it is drawn with.
    const QRect textRect =
        painter->fontMetrics().boundingRect(option.rect, int(option.displayAlignment), option.text);
    const int centreY = option.rect.center().y();
    if (tagColoured) {
        const QPixmap& icon = tagIcon();
        // Dividing by the pixel ratio gives the size in painter units: a 32-pixel icon with ratio
        // 2 takes 16.
        QRect iconRect(QPoint(), icon.size() / icon.devicePixelRatio());
        // The offset runs to the icon's centre, not to its right edge.
        iconRect.moveCenter(QPoint(textRect.left() - kTagIconOffset, centreY));
        painter->drawPixmap(iconRect, icon);
    }
    if (hasPostils)
        painter->drawPixmap(QRect(textRect.right() + kPostilIconGap,
                                  centreY - kPostilIconSize / 2, kPostilIconSize, kPostilIconSize),
                            postilIcon());
}

void SubtitleTableDelegate::drawCurrentRowFrame(QPainter* painter, const QRect& rect,
                                                int column) const
{
    painter->setPen(kCurrentRowPen);
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // The side lines go by position on screen, so after columns are moved they are drawn by
    // whichever cells stand at the box's two ends.
    const int visual = m_view->horizontalHeader()->visualIndex(column);
    if (visual == 0)
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
    if (visual == kLastFramedVisual)
        painter->drawLine(rect.topRight(), rect.bottomRight());
}

QWidget* SubtitleTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const
{
    // The base class fills and reads this editor through its user property, the plain text, so
    // line feeds survive editing.
    return new QPlainTextEdit(parent);
}

bool SubtitleTableDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be Control alone: Ctrl+Shift+Return does not ask for a commit.
        if (key->modifiers() == Qt::ControlModifier
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            emit editorCommitRequested(qobject_cast<QWidget*>(object));
    }
    // The key is not consumed by the signal; the base filter still sees it and decides what
    // happens next.
    return QStyledItemDelegate::eventFilter(object, event);
}
