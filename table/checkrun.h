#pragma once
// The error checker's run over the current part or every part of a project: the rows in range,
// the enabled rules one after another with the event loop turning between them, and the result
// list of (part, row number, rule) rows in the rule's colour. The window shows the list and
// hands the rows it chooses back to the page.

#include "formats/checkrules.h"

#include <QColor>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStandardItemModel>

#include <functional>

class ProjectData;
class SubtitleModelBase;

class CheckRun : public QObject {
    Q_OBJECT
public:
    // Data roles of the result items.
    static constexpr int kPartRole = Qt::UserRole + 1; // column 0: the part number
    static constexpr int kRowNumberRole = 8001;        // column 1: the shown row number
    static constexpr int kRuleRole = 8002;             // column 1: the rule id
    enum Column { PartColumn, IndexColumn, TypeColumn };

    using Tag = QPair<QString, QString>; // (group, name); ("all", "") and ("no tagged", "")
    // Asked before each rule, so a rule tests with the values shown at that moment.
    using SettingsSource = std::function<CheckSettings()>;
    using ColorSource = std::function<QColor(int ruleId)>;

    explicit CheckRun(QObject* parent = nullptr);

    // Recomputes the rows whenever the table's row count changes.
    void setModel(SubtitleModelBase* model);
    void setProjectInfo(ProjectData* project);
    // Called first in every run.
    void setBeforeCheckHandler(const std::function<void()>& handler);

    void setRange(bool allParts, const Tag& tag);
    // True when all parts are chosen and the project has more than one.
    bool checksAllParts() const;
    void refreshCheckRows();
    const QList<QList<int>>& checkRows() const { return m_checkRows; }

    QStandardItemModel* resultModel() { return &m_results; }
    void clearResults();

    // Every enabled rule in catalogue order; false, doing nothing, while a run is going on.
    bool run(const SettingsSource& settingsOf, const ColorSource& colorOf);
    bool isRunning() const { return m_running; }
    // The result rows of one rule, built apart and then added together.
    // The lines move from the hits into the result items.
    void appendErrorRows(CheckHits hits, int ruleId, const QColor& color, int currentPartNumber);

    // Table rows of the current part's results, top to bottom, leaving out hidden result rows.
    QList<int> currentPartRows(const std::function<bool(int resultRow)>& isHidden) const;
    // Every table row that starts before the row above it ends.
    QList<int> overlapRows() const;

signals:
    void runStarted();
    // After the rows of a rule that reported something were added.
    void ruleReported(int ruleId);
    void runFinished();

private:
    bool lineAt(const QList<QList<SubCtx::SubtitleDialog>>& parts, int part, int row,
                SubCtx::SubtitleDialog& line) const;
    int currentPartNumber() const;

    QPointer<SubtitleModelBase> m_model;
    ProjectData* m_project = nullptr;
    std::function<void()> m_beforeCheck;
    bool m_allParts = false;
    Tag m_tag{QStringLiteral("all"), QString()};
    QList<QList<int>> m_checkRows;
    QList<QPair<int, int>> m_partRowBases; // (line count, first row number) per part
    QStandardItemModel m_results;
    bool m_running = false;
};
