/*
 * Runs the enabled check rules over the chosen rows and fills the result list. setRange and row
 * count changes make refreshCheckRows rebuild m_checkRows, one list of rows per part, or a single
 * list for the current part. run hands these lists to each rule, which reads its lines through
 * lineAt, and appendErrorRows turns the hits into coloured items whose data roles currentPartRows
 * later reads back. Events are processed between rules, so other code can run, or even delete this
 * object, in the middle of a run.
 */
#include "table/checkrun.h"

#include "document/projectdata.h"
#include "document/subctx_tags.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <cmath>

using SubCtx::SubtitleDialog;

namespace {

// Black or white, whichever reads better on the rule's colour: several rule colours are dark.
QColor textColorOn(const QColor& background)
{
    // Undoes the gamma curve of a channel, so that the weighted sum below is a relative luminance.
    // Pure red gives 0.2126 and gets black text, pure blue gives 0.0722 and gets white.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * channel(background.redF())
                             + 0.7152 * channel(background.greenF())
                             + 0.0722 * channel(background.blueF());
    // Equal contrast against black and white lies at this luminance.
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

CheckRun::CheckRun(QObject* parent)
    : QObject(parent)
{
    m_results.setColumnCount(3);
    m_results.setHorizontalHeaderLabels({QCoreApplication::translate("CheckErrorDialog", "part"),
                                         QCoreApplication::translate("CheckErrorDialog", "index"),
                                         QCoreApplication::translate("CheckErrorDialog", "type")});
    // One empty list stands for the current part until a range or model supplies rows.
    m_checkRows.append(QList<int>());
}

void CheckRun::setModel(SubtitleModelBase* model)
{
    // Without this the previous model would go on triggering refreshes for a table no longer
    // checked.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (auto* table = qobject_cast<SubtitleTableModel*>(model))
        connect(table, &SubtitleTableModel::onRowCountChange, this, &CheckRun::refreshCheckRows);
}

void CheckRun::setProjectInfo(ProjectData* project)
{
    // A plain pointer that is not owned: the project must stay alive while it is set here.
    m_project = project;
}

void CheckRun::setBeforeCheckHandler(const std::function<void()>& handler)
{
    m_beforeCheck = handler;
}

void CheckRun::setRange(bool allParts, const Tag& tag)
{
    m_allParts = allParts;
    m_tag = tag;
    refreshCheckRows();
}

bool CheckRun::checksAllParts() const
{
    return m_allParts && m_project && m_project->parts().size() > 1;
}

void CheckRun::refreshCheckRows()
{
    const QList<Tag> filter{m_tag};
    m_checkRows.clear();
    if (checksAllParts()) {
        SubCtx::SubtitleData merged;
        m_project->mergedSubtitleData(merged, true);
        m_checkRows = SubCtx::rowsMatchingTagsPerPart(merged, filter);
    } else {
        // Exactly one list, even without a model, because appendErrorRows takes a single list of
        // hits to mean the current part.
        m_checkRows.append(m_model ? m_model->rowsMatchingTags(filter) : QList<int>());
    }
}

void CheckRun::clearResults()
{
    // Removing the rows keeps the header labels set in the constructor; QStandardItemModel::clear
    // would drop them too.
    m_results.removeRows(0, m_results.rowCount());
}

int CheckRun::currentPartNumber() const
{
    return (m_project ? m_project->currentPartIndex() : 0) + 1;
}

bool CheckRun::lineAt(const QList<QList<SubtitleDialog>>& parts, int part, int row,
                      SubtitleDialog& line) const
{
    // With fewer than two copied parts the line comes from the live model and `part` is ignored.
    // The model can change while events run, so the row is checked at each call.
    if (parts.size() < 2) {
        if (!m_model || row < 0 || row >= m_model->rowCount())
            return false;
        line = m_model->dialogAt(row);
        return true;
    }
    if (part >= parts.size() || row < 0 || row >= parts.at(part).size())
        return false;
    line = parts.at(part).at(row);
    return true;
}

bool CheckRun::run(const SettingsSource& settingsOf, const ColorSource& colorOf)
{
    // The event loop turns during a run, so a second request can arrive before the first has
    // ended.
    if (m_running)
        return false;
    m_running = true;
    emit runStarted();
    // Declared before the guard, so it still exists when the guard runs at any return. The guard
    // touches members only while this object lives.
    QPointer<CheckRun> alive(this);
    auto finish = qScopeGuard([&] {
        if (!alive)
            return;
        m_running = false;
        emit runFinished();
    });

    if (m_beforeCheck)
        m_beforeCheck();
    clearResults();
    m_partRowBases.clear();
    QList<QList<SubtitleDialog>> parts;
    if (checksAllParts()) {
        // Recomputed just before the parts are copied, so that the row lists and the lines they
        // index belong together. The copies keep their content if the project is edited during the
        // run.
        refreshCheckRows();
        for (const ProjectPart& part : m_project->parts()) {
            m_partRowBases.append({part.data.primaryPart.dialogs.size(), part.firstRow});
            parts.append(part.data.primaryPart.dialogs);
        }
    }
    // Read once, so all results of a single-part run carry the same part number even if the user
    // switches parts meanwhile.
    const int current = currentPartNumber();
    const CheckLineSource source = [&](int part, int row, SubtitleDialog& line) {
        return lineAt(parts, part, row, line);
    };
    CheckRules rules(settingsOf());
    for (const CheckRules::Rule& rule : CheckRules::rules()) {
        const CheckSettings settings = settingsOf();
        if (!settings.enabled.value(rule.id))
            continue;
        rules.setSettings(settings);
        appendErrorRows(rules.collect(rule.id, m_checkRows, source), rule.id, colorOf(rule.id),
                        current);
        // The list grows on screen rule by rule, and the window stays responsive.
        QCoreApplication::processEvents();
        // An event handled just now may have deleted this object; from here on no member may be
        // used.
        if (!alive)
            return true;
    }
    return true;
}

void CheckRun::appendErrorRows(CheckHits hits, int ruleId, const QColor& color,
                               int currentPartNumber)
{
    const bool single = hits.size() == 1;
    // The rule id serves as an index into the catalogue, so ids and positions there must agree.
    const QString text =
        QCoreApplication::translate("CheckErrorDialog", CheckRules::rules().at(ruleId).text);
    const int modelBase = m_model ? m_model->rowNumberBase() : 1;
    auto centred = [](QStandardItem* item) {
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    const QColor textColor = textColorOn(color);
    QList<QList<QStandardItem*>> rows;
    for (int i = 0; i < hits.size(); ++i) {
        const int part = single ? currentPartNumber : i + 1;
        // m_partRowBases is filled only when all parts are checked; otherwise the model's base
        // applies. A hit in row 4 of a part whose first row number is 101 is shown as 105.
        const int base = i < m_partRowBases.size() ? m_partRowBases.at(i).second : modelBase;
        for (CheckHit& hit : hits[i]) {
            const int shown = hit.first + base;
            auto* partItem = centred(new QStandardItem(QStringLiteral("part%1").arg(part)));
            partItem->setData(part, kPartRole);
            // The line is moved out of the hit, which is why `hits` is taken by value and not read
            // again.
            auto* lineItem = new SubtitleModelItem(QString::number(shown),
                                                   new SubtitleDialog(std::move(hit.second)));
            centred(lineItem);
            lineItem->setData(color, Qt::BackgroundRole);
            lineItem->setData(textColor, Qt::ForegroundRole);
            lineItem->setData(shown, kRowNumberRole);
            lineItem->setData(ruleId, kRuleRole);
            auto* typeItem = centred(new QStandardItem(text));
            typeItem->setData(color, Qt::BackgroundRole);
            typeItem->setData(textColor, Qt::ForegroundRole);
            rows.append({partItem, lineItem, typeItem});
        }
    }
    if (rows.isEmpty())
        return;
    for (const QList<QStandardItem*>& row : qAsConst(rows))
        m_results.appendRow(row);
    emit ruleReported(ruleId);
}

QList<int> CheckRun::currentPartRows(const std::function<bool(int resultRow)>& isHidden) const
{
    const int current = currentPartNumber();
    const int base = m_model ? m_model->rowNumberBase() : 1;
    QList<int> rows;
    for (int r = 0; r < m_results.rowCount(); ++r) {
        if (isHidden(r) || m_results.item(r, PartColumn)->data(kPartRole).toInt() != current)
            continue;
        // Reverses the offset added by appendErrorRows: shown number 12 with base 1 is table row
        // 11. `isHidden` is called for each result row and must not be empty.
        rows.append(m_results.item(r, IndexColumn)->data(kRowNumberRole).toInt() - base);
    }
    return rows;
}

QList<int> CheckRun::overlapRows() const
{
    QList<int> rows;
    if (!m_model)
        return rows;
    for (int i = 1; i < m_model->rowCount(); ++i) {
        const SubtitleDialog* line = m_model->dialogPointer(i);
        const SubtitleDialog* before = m_model->dialogPointer(i - 1);
        // Touching lines do not overlap: after an end of 2000, a start of 2000 passes and 1999 is
        // listed.
        if (line && before && line->start < before->end)
            rows.append(i);
    }
    return rows;
}
