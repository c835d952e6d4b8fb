#pragma once
// Lays a vertical line out in columns: characters stack top to bottom, a line feed starts a
// column to the left, runs marked horizontal are set across their column as one event, and
// ruby sits beside its base.
//
// Our glyph report gives every glyph where the renderer drew it on screen, upright, with its
// horizontal metrics. A vertical event is turned as a whole, so the report is turned back into
// the event's own frame (x down the column, y across the columns) before the layout uses it;
// the shift between a glyph's report and its pen in that frame comes from one probe glyph drawn
// at a known place.

#include "formats/asscharpieces.h"
#include "formats/assrelocationoutput.h"
#include "document/subctx.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>

class AssVerticalLayout
{
public:
    using GlyphBox = AssRelocationOutput::GlyphBox;
    using LayoutItem = AssRelocationOutput::LayoutItem;
    using RubyLayout = AssRelocationOutput::RubyLayout;
    using HorizontalGroup = AssRelocationOutput::HorizontalGroup;

    // `measuring`, `line` and `shifts` must outlive the layout.
    AssVerticalLayout(const SubCtx::SubtitleData& measuring, const SubCtx::SubtitleDialog& line,
                      double aspectFactor, AssRelocationOutput::ColumnShifts& shifts);

    // Columns of the line's characters, its horizontal groups and its rubies beside them, in
    // pixels on the measured frame; false when the line gives no columns.
    bool layOut(const QList<AssCharPiece>& pieces, QMap<int, RubyLayout>& rubies);

    QList<QList<GlyphBox>>& columns() { return m_columns; }
    QMap<int, HorizontalGroup>& groups() { return m_groups; }

    // One event per character in the "_vertical" style, column by column, then one per group
    // in the line's own style.
    QList<AssRelocationOutput::LaidOutEvent> events() const;

    // ASCII letters and digits as their fullwidth forms, which a vertical font sets upright.
    static QString toFullwidth(const QString& text);

    // `text` measured in the style of `copy`, which turns it; in the event's frame: x down the
    // column, y across it (growing to the left on screen), all in 1/64 pixel; one item per
    // column. `anchor` 7, 8 or 9 keeps the lines' alignment of the style while holding the text
    // inside the frame. `shifts` keeps the probes' findings for the measuring document.
    static QList<LayoutItem> measureVertical(const SubCtx::SubtitleData& measuring,
                                             const SubCtx::SubtitleDialog& copy,
                                             const QString& tags, const QString& text, int anchor,
                                             AssRelocationOutput::ColumnShifts& shifts);

private:
    // One measurement of `text` in a frame of the measuring document's size.
    static QList<LayoutItem> measureColumns(const SubCtx::SubtitleData& measuring,
                                            const SubCtx::SubtitleDialog& copy,
                                            const QString& tags, const QString& text, int anchor,
                                            const QPoint& shift);

    struct Cell {
        char32_t character = 0;
        int rubyId = 0;
        int group = 0; // 0 for a character of its own, else the group it stands for
    };

    void buildCells(const QList<AssCharPiece>& pieces);
    bool measureGroups();
    bool measureCells();
    void placeColumns(QMap<int, RubyLayout>& rubies);
    void placeColumnRubies(int column, int extra, QMap<int, RubyLayout>& rubies);
    void spaceColumns(const QList<int>& extras, QMap<int, RubyLayout>& rubies);
    void placeGroups();

    const SubCtx::SubtitleData& m_measuring;
    const SubCtx::SubtitleDialog& m_line;
    double m_aspectFactor;
    AssRelocationOutput::ColumnShifts& m_shifts;
    QString m_verticalTags;
    QString m_horizontalTags;
    QList<Cell> m_cells;
    QMap<int, HorizontalGroup> m_groups;
    QList<QList<GlyphBox>> m_columns;
};
