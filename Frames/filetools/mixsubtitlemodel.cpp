/*
 * Shows one subtitle document as table rows and writes it back to a file. The first cell of a row
 * carries the line itself, the others only text. createRowItems builds the cells without text;
 * fillNewRows and updateRow both pass them to fillCells, which derives number, times and joined
 * texts from the line. The difference cells are created here but left blank.
 */
#include "Frames/filetools/mixsubtitlemodel.h"

#include "core/common_files.h"
#include "document/subctx_lines.h"
#include "document/subctx_time.h"
#include "formats/subtitleparserbase.h"
#include "table/subtitlemodelitem.h"

#include <memory>

namespace {

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

MixSubtitleModel::MixSubtitleModel(QObject* parent)
    : SubtitleModelBase(parent, nullptr)
{
    setColumnCount(ColumnCount);
}

bool MixSubtitleModel::saveToFile(const QString& path) const
{
    SubCtx::SubtitleData document;
    subtitleData(document, {});
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::createForFile(path));
    // Has to be set before save(), which produces the text.
    writer->setKeepEmptyLines(true);
    QString text;
    writer->save(document, text, false, false, 0, false, false);
    return Common::writeFile(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

void MixSubtitleModel::updateRow(int row)
{
    // A row without a line keeps its cells as they are.
    const SubCtx::SubtitleDialog* line = dialogPointer(row);
    if (!line)
        return;
    QList<QStandardItem*> cells;
    for (int column = IndexColumn; column <= TextColumn; ++column)
        cells.append(item(row, column));
    fillCells(cells, *line, row);
}

void MixSubtitleModel::fillNewRows(const QList<QList<QStandardItem*>>& rows, int firstRow)
{
    // The line is read from the first cell, the only one that holds it, and the row number is
    // counted on from firstRow.
    for (int i = 0; i < rows.size(); ++i)
        if (const SubCtx::SubtitleDialog* line =
                static_cast<const SubtitleModelItem*>(rows.at(i).first())->dialogPointer())
            fillCells(rows.at(i), *line, firstRow + i);
}

void MixSubtitleModel::fillCells(const QList<QStandardItem*>& cells,
                                 const SubCtx::SubtitleDialog& line, int row) const
{
    const auto show = [&cells](int column, const QString& text) {
        // value() gives null for a column beyond the list, so short lists and missing cells are
        // skipped.
        if (QStandardItem* cell = cells.value(column))
            cell->setText(text);
    };
    show(IndexColumn, QString::number(row + rowNumberBase()));
    show(StartColumn, SubCtx::timeToString(line.start, QStringLiteral(",")));
    show(EndColumn, SubCtx::timeToString(line.end, QStringLiteral(",")));
    show(TextColumn, SubCtx::joinTexts(line.ext, m_languages.translationLineFirst));
}

QList<QStandardItem*> MixSubtitleModel::createRowItems(const SubCtx::SubtitleDialog& dialog)
{
    QList<QStandardItem*> cells;
    cells.reserve(ColumnCount);
    // The row gets its own heap copy, so the caller's line may change or go away afterwards.
    cells.append(new SubtitleModelItem(new SubCtx::SubtitleDialog(dialog)));
    for (int column = 1; column < ColumnCount; ++column)
        cells.append(new SubtitleModelItem(nullptr));
    // The text column keeps its default alignment, as long lines read badly when centred.
    for (int column = 0; column < ColumnCount; ++column)
        if (column != TextColumn)
            cells.at(column)->setTextAlignment(kCentred);
    return cells;
}
