/*
 * Paints a cell in two layers: the style draws the panel, then the text follows band by band, with
 * marked runs on a coloured ground. The runs come from runsOf, which takes them from the model
 * item or works them out through the two callbacks and stores them there. That cache is checked
 * against the text alone, so code that changes what is to be highlighted must reset the state role
 * itself.
 */
#include "Frames/voices/texttospeechtabledelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTableView>

namespace {

QPalette::ColorGroup colorGroupOf(const QStyleOptionViewItem& option)
{
    // Tested first, so a disabled cell in an active window still gets the disabled colours.
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

bool cacheFits(const TextToSpeechTableDelegate::CachedLines& cached, const QStringList& textLines)
{
    if (cached.size() != textLines.size())
        return false;
    // Runs cut from an earlier text must not be drawn, so the stored lines are compared one by
    // one.
    for (int i = 0; i < cached.size(); ++i) {
        if (cached.at(i).first != textLines.at(i))
            return false;
    }
    return true;
}

} // namespace

TextToSpeechTableDelegate::TextToSpeechTableDelegate(ConditionsProvider conditionsProvider,
                                                     LineProvider lineProvider, QTableView* view,
                                                     QObject* parent)
    : QStyledItemDelegate(parent)
    , m_conditionsProvider(std::move(conditionsProvider))
    , m_lineProvider(std::move(lineProvider))
    , m_view(view)
{
}

TextToSpeechTableDelegate::CachedLines TextToSpeechTableDelegate::runsOf(const QModelIndex& index,
                                                                         const QStringList& textLines) const
{
    // 2 marks stored runs; another value, such as the 0 the page writes after changing a line,
    // leads to a new cut.
    if (index.data(kCacheStateRole).toInt() == 2) {
        const CachedLines cached = index.data(kCacheRunsRole).value<CachedLines>();
        if (cacheFits(cached, textLines))
            return cached;
    }
    // Required by the callback's signature; its content is not used here.
    KeyMarkups pairs;
    const QList<HighlightHelper::HighlightCondition> conditions =
        m_conditionsProvider(m_lineProvider(index.row()), pairs, 0, false);
    CachedLines lines;
    for (const QString& textLine : textLines)
        lines << qMakePair(textLine, HighlightHelper::splitByConditions(textLine, conditions));
    // An index gives const access to its model, so the write goes through the view's model, to
    // which the index must belong. The change may prompt a repaint, which then finds fitting runs
    // and writes nothing.
    if (QAbstractItemModel* model = m_view ? m_view->model() : nullptr) {
        model->setData(index, 2, kCacheStateRole);
        model->setData(index, QVariant::fromValue(lines), kCacheRunsRole);
    }
    return lines;
}

void TextToSpeechTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The text is drawn below in bands; the style draws only background and selection. The
    // option's copy of the text has its line breaks turned into separators, so the item's own.
    const QString text = index.data(Qt::DisplayRole).toString();
    opt.text.clear();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    painter->save();
    const QPalette::ColorRole role =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->setPen(opt.palette.color(colorGroupOf(opt), role));

    const QStringList textLines = text.split(QLatin1Char('\n'));
    const CachedLines lines = runsOf(index, textLines);
    // A cell 45 pixels high with two lines gives bands of 22 pixels; the odd pixel at the bottom
    // gets no text.
    const int bandHeight = opt.rect.height() / qMax(1, textLines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QRect band = opt.rect;
        band.setTop(opt.rect.top() + i * bandHeight);
        // QRect counts its bottom row as inside, hence the - 1.
        band.setBottom(band.top() + bandHeight - 1);
        for (const QPair<QString, int>& run : lines.at(i).second) {
            // A run is clipped to what is left of the band, and one with no room left is skipped.
            const QRect bounds =
                painter->boundingRect(band, int(opt.displayAlignment), run.first).intersected(band);
            if (bounds.isEmpty())
                continue;
            if (run.second == 1) {
                // The pen is put back after a marked run, so that the next plain run keeps the
                // palette colour, which depends on selection.
                const QPen pen = painter->pen();
                painter->setPen(QColor(QStringLiteral("#333333")));
                painter->fillRect(bounds, QColor(QStringLiteral("#ffff31")));
                painter->drawText(band, int(opt.displayAlignment), run.first);
                painter->setPen(pen);
            } else {
                painter->drawText(band, int(opt.displayAlignment), run.first);
            }
            // The next run starts right behind this one, which presumes left-aligned text.
            band.setLeft(bounds.right() + 1);
        }
    }
    painter->restore();
}
