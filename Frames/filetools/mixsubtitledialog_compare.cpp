// How alike each pair of rows is: the right table's difference columns.

#include "Frames/filetools/mixsubtitledialog.h"

#include "Frames/filetools/mixsubtitlemodel.h"
#include "core/common_text.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"

#include <QBrush>
#include <QComboBox>
#include <QLocale>

namespace {

// At or below this percentage a pair reads as different.
constexpr int kRedThreshold = 20;

// A cell that the model does not hold is passed over, so callers need not check for it first.
void setCellText(MixSubtitleModel* model, int row, int column, const QString& text)
{
    if (QStandardItem* cell = model->item(row, column))
        cell->setText(text);
}

void setCellBrush(MixSubtitleModel* model, int row, const QBrush& brush)
{
    if (QStandardItem* cell = model->item(row, MixSubtitleModel::TextDiffColumn))
        cell->setBackground(brush);
}

} // namespace

QString MixSubtitleDialog::comparedText(const Side& side, const SubCtx::SubtitleDialog& line) const
{
    // Index 1 compares translations and 2 originals. Any other index, the -1 of an empty box
    // included, compares both texts joined in this side's own order.
    QString text;
    switch (side.compareCombo->currentIndex()) {
    case 1:
        text = line.ext.translation;
        break;
    case 2:
        text = line.ext.original;
        break;
    default:
        text = SubCtx::joinTexts(line.ext, side.model->translationProperty().translationLineFirst);
        break;
    }
    // Tags are dropped so that lines differing only in styling score as equal. copyAssAcross
    // relies on this to find the rows it may work on.
    SubCtx::replaceAssTags(text, QString());
    return text;
}

void MixSubtitleDialog::updateCompareResult(int fromRow)
{
    // Results go to the right model only; the left one is just read.
    MixSubtitleModel* right = m_right.model;
    const int paired = qMin(m_left.model->rowCount(), right->rowCount());
    const QLocale english(QLocale::English);
    const QBrush clear(Qt::transparent);
    const QBrush red(QColor(QStringLiteral("#ee8888")));
    // Rows above fromRow keep their results. The loop runs to the end because an inserted or
    // removed line shifts each pair below it.
    for (int row = qMax(0, fromRow); row < paired; ++row) {
        const SubCtx::SubtitleDialog* leftLine = m_left.model->dialogPointer(row);
        const SubCtx::SubtitleDialog* rightLine = right->dialogPointer(row);
        if (!leftLine || !rightLine)
            continue;
        const float similarity =
            Common::textSimilarity(comparedText(m_left, *leftLine), comparedText(m_right, *rightLine));
        // The cast cuts off the fraction: 0.996 shows as 99%, so rounding cannot lift a near match
        // to 100%, and 0.206 becomes 20 and turns red.
        const int percent = int(similarity * 100.0f);
        setCellText(right, row, MixSubtitleModel::TextDiffColumn, QStringLiteral("%1%").arg(percent));
        setCellBrush(right, row, percent > kRedThreshold ? clear : red);
        // Right minus left, so a positive number means the right line comes later. Starts of 2500
        // and 1000 give "1,500", grouped the English way whatever the system locale.
        setCellText(right, row, MixSubtitleModel::StartDiffColumn,
                    english.toString(rightLine->start - leftLine->start));
        setCellText(right, row, MixSubtitleModel::EndDiffColumn,
                    english.toString(rightLine->end - leftLine->end));
    }
    // Right rows beyond the left side's end have no partner, so results from an earlier pairing
    // are wiped. With a shorter right side the loop does not run.
    for (int row = paired; row < right->rowCount(); ++row) {
        setCellBrush(right, row, clear);
        for (int column = MixSubtitleModel::TextDiffColumn; column < MixSubtitleModel::ColumnCount;
             ++column)
            setCellText(right, row, column, QString());
    }
}
