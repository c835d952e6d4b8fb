// The clearance check: line edges a few frames from a shot change, listed in the gap table.

#include "timeline/axisprocesswidget.h"

#include "media/videoframeinfo.h"
#include "table/subtitlemodelitem.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwavebyframe.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Both roles sit on the item in column 0. kGapRole is set on each row as it is added,
// kViewButtonRole only once addGapRowLinks has built the row's buttons, so a reader of the latter
// must cope with an empty value.
constexpr int kViewButtonRole = Qt::UserRole + 1;
constexpr int kGapRole = Qt::UserRole + 2;
constexpr double kOnShotSeconds = 0.001;

const char kLinkButtonName[] = "gapLinkButton";

// Shot frames sorted for look-up, each with its place in the service's list.
class ShotFrameIndex {
public:
    explicit ShotFrameIndex(const AxisProcessWidget::ShotChanges& shotChanges)
    {
        m_frames.reserve(size_t(shotChanges.size()));
        for (int i = 0; i < shotChanges.size(); ++i)
            m_frames.push_back({shotChanges.at(i).first, i});
        std::sort(m_frames.begin(), m_frames.end());
    }

    bool contains(int frame) const
    {
        // The comparator looks at the frame alone. With the pair's own order, the -1 would never
        // equal a stored list position and nothing would be found.
        return std::binary_search(m_frames.begin(), m_frames.end(), Entry{frame, -1},
                                  [](const Entry& a, const Entry& b) { return a.first < b.first; });
    }

    // The shot frames within `distance` of `frame`, in the service's order.
    std::vector<int> near(int frame, int distance) const
    {
        // List positions start at 0, so -1 sorts before each entry of the lowest frame and none of
        // its duplicates is skipped.
        auto first = std::lower_bound(m_frames.begin(), m_frames.end(), Entry{frame - distance, -1});
        std::vector<Entry> hits;
        // Both ends of the range count, and the pairs are swapped so that the next sort goes by
        // list position. With the list {100, 50}, near(60, 50) covers 10 to 110, meets 50 then
        // 100, and returns {100, 50}.
        for (auto it = first; it != m_frames.end() && it->first <= frame + distance; ++it)
            hits.push_back({it->second, it->first});
        std::sort(hits.begin(), hits.end());
        std::vector<int> frames;
        frames.reserve(hits.size());
        for (const Entry& hit : hits)
            frames.push_back(hit.second);
        return frames;
    }

private:
    using Entry = std::pair<int, int>;
    std::vector<Entry> m_frames;
};

// The item pointer is only compared with null, never followed, because the line behind it may have
// been deleted; the index tells whether it still exists. A gap without an item never counts as
// gone.
bool lineGone(const GapInfo& gap)
{
    return gap.item && !gap.index.isValid();
}

// The row must already have its column 0 item, since the pointer is used unchecked.
GapInfo gapOfRow(const QTableWidget* table, int row)
{
    return table->item(row, 0)->data(kGapRole).value<GapInfo>();
}

// The rows whose link cells exist: those in view, or while the table is hidden as many from the
// first as its screen could show at the smallest row height. Three styled buttons per row cost
// most of a check of a film, so the other rows get theirs as they scroll into view.
struct LinkedRows {
    // rowAt gives -1 when no row lies at that height. At the top this becomes row 0; at the bottom
    // it means the rows end inside the viewport, so the range runs to the last row. A viewport
    // without height gives an empty range.
    explicit LinkedRows(const QTableWidget* table)
        : first(std::max(0, table->rowAt(0)))
    {
        if (table->isVisible()) {
            const int height = table->viewport()->height();
            const int last = table->rowAt(height - 1);
            end = height <= 0 ? first : last < 0 ? table->rowCount() : last + 1;
            return;
        }
        const QScreen* screen = table->screen();
        const int rowHeight = std::max(1, table->verticalHeader()->minimumSectionSize());
        // The extra row covers one cut off at the edge by the division: a 1080 pixel screen with
        // 20 pixel rows gives 55. Without a screen, one row remains.
        const int rows = (screen ? screen->geometry().height() : 0) / rowHeight + 1;
        end = std::min(table->rowCount(), first + rows);
    }

    bool contains(int row) const { return row >= first && row < end; }

    int first;
    int end;
};

} // namespace

// Walks the model line by line, tests both edges of each, collects the gaps and only then refills
// the table. The early return leaves the table and notice of the previous check as they were.
void AxisProcessWidget::checkClearance(QStandardItemModel* model, const ShotChanges& shotChanges,
                                       QSharedPointer<VideoFrameInfo> frameInfo, int maxFrameDistance)
{
    if (!model || !frameInfo || !frameInfo->hasFrames())
        return;
    const ShotFrameIndex shots(shotChanges);
    QList<GapInfo> gaps;
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto* item = dynamic_cast<const SubtitleModelItem*>(model->item(row, 0));
        const SubCtx::SubtitleDialog* line = item ? item->dialogPointer() : nullptr;
        // A line with both times at zero is passed over, so it cannot be matched to a shot change
        // near the start of the video.
        if (!line || (line->start == 0 && line->end == 0))
            continue;
        const int edges[] = {line->start, line->end};
        for (int edge = 0; edge < 2; ++edge) {
            const double time = edges[edge] / 1000.0;
            const int frame = frameInfo->frameIndex(time, VideoFrameInfo::Nearest);
            // Both conditions are needed: an edge can have a shot change as its nearest frame and
            // still be off it. With a shot frame at 4.000 s, an edge at 4.010 s is listed as a
            // gap, while one at 4.001 s or closer is taken as aligned and skipped, even if other
            // shot changes are near.
            if (shots.contains(frame) && std::abs(frameInfo->frameTime(frame) - time) <= kOnShotSeconds)
                continue;
            // One edge gives a row for each shot frame in range, so two close shot changes list it
            // twice.
            for (int shotFrame : shots.near(frame, maxFrameDistance)) {
                // A shot frame the index does not hold has no time to move an edge onto.
                if (frameInfo->frameTime(shotFrame) < 0)
                    continue;
                GapInfo gap;
                gap.row = row;
                gap.edge = edge;
                gap.dialogTime = time;
                gap.shotTime = frameInfo->frameTime(shotFrame);
                gap.shotFrame = shotFrame;
                // The length is kept at 1 ms or more, so users of the gap never get a zero or
                // negative frame length.
                gap.shotFrameMs = std::max(1, frameInfo->frameLengthMs(shotFrame));
                gap.item = item;
                gap.index = model->index(row, 0);
                gaps.append(gap);
            }
        }
    }
    label("gapNotifyLabel")->setText(tr("%1 gaps detected").arg(gaps.size()));
    QTableWidget* table = m_gapTable;
    table->setRowCount(0);
    // The ignored count belongs to the rows just dropped, so it restarts with the new list.
    m_ignoredCount = 0;
    table->setUpdatesEnabled(false);
    for (const GapInfo& gap : gaps)
        addGapRow(gap);
    table->setUpdatesEnabled(true);
}

void AxisProcessWidget::addGapRow(const GapInfo& gap)
{
    QTableWidget* table = m_gapTable;
    const int row = table->rowCount();
    table->insertRow(row);
    // Differences below 0.01 are shown as 0.01, so the text never reads 0.00 seconds. An edge at
    // 4.010 s with its shot at 4.000 s reads "backward 0.01 seconds to 00:00:04.000".
    const QString text = tr("Sub %1:%2 %3 %4 seconds to %5")
                             .arg(gap.row)
                             .arg(gap.edge == 1 ? tr("End time") : tr("Start time"))
                             .arg(gap.shotTime > gap.dialogTime ? tr("forward") : tr("backward"))
                             .arg(std::max(std::abs(gap.dialogTime - gap.shotTime), 0.01), 0, 'f', 2)
                             .arg(QTime(0, 0).addMSecs(int(gap.shotTime * 1000)).toString(QStringLiteral("hh:mm:ss.zzz")));
    auto* description = new QTableWidgetItem(text);
    description->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    description->setToolTip(text);
    description->setData(kGapRole, QVariant::fromValue(gap));
    table->setItem(row, 0, description);
    table->setItem(row, 1, new QTableWidgetItem);
    // Asked after the insert, so the range already takes the new row into account.
    if (LinkedRows(table).contains(row))
        addGapRowLinks(row);
}

// Can be called repeatedly for the same row: one that already has its cell is left alone, which
// lets the scrolling and removal paths call it freely.
void AxisProcessWidget::addGapRowLinks(int row)
{
    QTableWidget* table = m_gapTable;
    QTableWidgetItem* description = table->item(row, 0);
    // A row being added comes into view before it has its items.
    if (!description || table->cellWidget(row, 1))
        return;
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setSpacing(6);
    layout->setContentsMargins(5, 2, 5, 2);
    auto addButton = [&](const QString& buttonText, void (AxisProcessWidget::*handler)(QTableWidgetItem*)) {
        auto* rowButton = new QPushButton(buttonText, cell);
        rowButton->setObjectName(QLatin1String(kLinkButtonName));
        // The handler gets the item rather than a row number, because removals above shift the
        // rows; the item's row() gives its place at the time of the click.
        connect(rowButton, &QPushButton::clicked, this, [this, handler, description] { (this->*handler)(description); });
        layout->addWidget(rowButton);
        return rowButton;
    };
    QPushButton* view = addButton(tr("view"), &AxisProcessWidget::viewGap);
    addButton(tr("eliminate"), &AxisProcessWidget::eliminateGap);
    addButton(tr("ignore"), &AxisProcessWidget::ignoreGap);
    description->setData(kViewButtonRole, QVariant::fromValue(static_cast<QObject*>(view)));
    table->setCellWidget(row, 1, cell);
    // The cell is a grid line narrower than its column.
    const int gridLine = table->showGrid() ? 1 : 0;
    // The column only ever widens here, so a row linked later cannot squeeze the buttons of
    // earlier ones.
    table->setColumnWidth(1, std::max(table->columnWidth(1), cell->sizeHint().width() + gridLine));
}

void AxisProcessWidget::addGapRowLinksInView()
{
    const LinkedRows rows(m_gapTable);
    for (int row = rows.first; row < rows.end; ++row)
        addGapRowLinks(row);
}

QList<GapInfo> AxisProcessWidget::gapInfos() const
{
    const QTableWidget* table = m_gapTable;
    QList<GapInfo> gaps;
    for (int row = 0; row < table->rowCount(); ++row) {
        const GapInfo gap = gapOfRow(table, row);
        if (!lineGone(gap))
            gaps.append(gap);
    }
    return gaps;
}

void AxisProcessWidget::clearGapRows()
{
    m_gapTable->setRowCount(0);
    updateGapNotice();
}

// Null when the current panel is of another type, so callers test the result.
AxisPanelWaveByFrame* AxisProcessWidget::frameTimeline() const
{
    return qobject_cast<AxisPanelWaveByFrame*>(axisContainer()->axisPanel());
}

void AxisProcessWidget::viewGap(QTableWidgetItem* description)
{
    const GapInfo gap = description->data(kGapRole).value<GapInfo>();
    if (lineGone(gap)) {
        removeGapRowAndViewNext(description->row());
        updateGapNotice();
        return;
    }
    if (AxisPanelWaveByFrame* timeline = frameTimeline())
        timeline->showGapHint(gap);
    // The time is the one stored by the check, in seconds, converted back to milliseconds.
    axisContainer()->ensureTimeVisible(int(gap.dialogTime * 1000));
}

// The row is removed whether or not the edge could be moved. A successful move is announced
// through dialogBlockChanged, a refused one through edgesLeftInPlace.
void AxisProcessWidget::eliminateGap(QTableWidgetItem* description)
{
    const GapInfo gap = description->data(kGapRole).value<GapInfo>();
    AxisPanelWaveByFrame* timeline = frameTimeline();
    if (timeline) {
        timeline->showGapHint(GapInfo());
        // The item serves as a look-up key only while its line exists; null here leaves the times
        // untouched.
        DialogBlock* block = lineGone(gap) ? nullptr : timeline->blockForKey(gap.item);
        if (block) {
            if (gap.moveEdge(block->start, block->end))
                emit timeline->dialogBlockChanged(block);
            else
                emit edgesLeftInPlace(1);
        }
    }
    removeGapRowAndViewNext(description->row());
    updateGapNotice();
}

void AxisProcessWidget::ignoreGap(QTableWidgetItem* description)
{
    if (AxisPanelWaveByFrame* timeline = frameTimeline())
        timeline->showGapHint(GapInfo());
    // Read before the removal, which deletes the item. A row whose line is gone is dropped without
    // counting as ignored.
    const bool counted = !lineGone(description->data(kGapRole).value<GapInfo>());
    removeGapRowAndViewNext(description->row());
    if (counted)
        ++m_ignoredCount;
    updateGapNotice();
}

void AxisProcessWidget::removeGapRowAndViewNext(int row)
{
    QTableWidget* table = m_gapTable;
    table->removeRow(row);
    // Rows after it whose lines are gone would each drop themselves when viewed, one call deeper
    // each time, as deep as a deleted stretch of lines is long: they go here at once.
    int gone = 0;
    // After the removal, `row` is the next row. If rows 4 and 5 are gone when row 3 is removed,
    // `gone` reaches 2 and the former row 6 ends up at 3.
    while (row + gone < table->rowCount() && lineGone(gapOfRow(table, row + gone)))
        ++gone;
    table->model()->removeRows(row, gone);
    // Rows that moved up into view have no buttons yet. The next row may still lie outside the
    // view, so it gets its own call below before its button is looked up.
    addGapRowLinksInView();
    if (row < table->rowCount()) {
        addGapRowLinks(row);
        // The click runs viewGap for the next row. That row's line exists, since the loop above
        // removed the gone ones, so the call does not come back here.
        if (auto* view = qobject_cast<QPushButton*>(table->item(row, 0)->data(kViewButtonRole).value<QObject*>()))
            view->click();
    }
}

// Ignored gaps stay in the total although their rows are gone: 5 rows and 2 ignored read "7 gaps
// detected, 2 ignored". Eliminated ones leave it.
void AxisProcessWidget::updateGapNotice()
{
    const int rows = m_gapTable->rowCount();
    QLabel* notice = label("gapNotifyLabel");
    if (m_ignoredCount > 0)
        notice->setText(tr("%1 gaps detected, %2 ignored").arg(rows + m_ignoredCount).arg(m_ignoredCount));
    else
        notice->setText(tr("%1 gaps detected").arg(rows));
}
