#pragma once
// One side of the mix window: a document as rows of number, times and the joined texts, plus
// three cells that the window's comparison fills on the right side only.

#include "core/translationproperty.h"
#include "table/subtitlemodelbase.h"

#include <QString>

class MixSubtitleModel : public SubtitleModelBase
{
    Q_OBJECT

public:
    enum Column {
        IndexColumn = 0,
        StartColumn,
        EndColumn,
        TextColumn,
        TextDiffColumn,
        StartDiffColumn,
        EndDiffColumn,
        ColumnCount
    };

    explicit MixSubtitleModel(QObject* parent = nullptr);

    // Only stored: the cells show the texts in this order from the next refresh of a row on.
    TranslationProperty translationProperty() const { return m_languages; }
    void setTranslationProperty(const TranslationProperty& property) { m_languages = property; }

    // Every row, empty lines included, in the format the path names, as UTF-8 with a mark.
    bool saveToFile(const QString& path) const;

    void updateRow(int row) override;
    QList<QStandardItem*> createRowItems(const SubCtx::SubtitleDialog& dialog) override;

protected:
    void fillNewRows(const QList<QList<QStandardItem*>>& rows, int firstRow) override;

private:
    // Number, times and joined texts; the difference cells are the comparison's.
    void fillCells(const QList<QStandardItem*>& cells, const SubCtx::SubtitleDialog& line,
                   int row) const;

    TranslationProperty m_languages{-1, -1, true, false};
};
