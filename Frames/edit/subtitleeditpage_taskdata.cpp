// Keeping an open cloud task in step with the server's changes: the poll, the reload of the parts
// others changed while the user's place is kept, the sub-unit list with its part table, the
// tracking of the player position, the snapshot combo and the save manager.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/cloud/savemanagedialog.h"
#include "Frames/cloud/subunitcontainer.h"
#include "Frames/cloud/subunitwidget.h"
#include "Frames/edit/editpagehost.h"
#include "core/eventjoin.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "document/subctx_styles.h"
#include "document/subctx_time.h"
#include "formats/encoding.h"
#include "formats/zvuparser.h"
#include "net/serverrequest_requests.h"
#include "net/websocketclient.h"
#include "project/projectmanage.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"

#include <QDebug>
#include <QFileInfo>
#include <QItemSelection>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace {

// Item data role under which the name cell of the part table carries the part's id. It lies above
// Qt::UserRole (256), so it can't collide with the roles Qt uses itself.
constexpr int kPartIdRole = 3333;
constexpr int kMaxCountedDuration = 30000; // ms; longer lines say nothing about a part's span

// An unknown code is read as no code: the table's first language.
int languageIdOfCode(const QString& code)
{
    LanguageInfo info;
    if (!LanguageHelper::instance()->findByCode(code, &info))
        LanguageHelper::instance()->findByCode(QString(), &info);
    return info.id;
}

// Through a variant: ids and times above 2^31 stay whole.
qint64 int64Of(const QJsonObject& object, const QString& key)
{
    return object.value(key).toVariant().toLongLong();
}

// Returns -1 for a missing or null time, so that a real 0 stays distinguishable.
// fillPartsFromDocument replaces negative times with ones taken from the part's lines.
int timeOrUnset(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isUndefined() || value.isNull() ? -1 : value.toVariant().toInt();
}

SubUnitInfo subUnitInfoOf(const ProjectPart& part)
{
    SubUnitInfo info;
    info.partId = part.id;
    info.name = part.name;
    info.secondName = part.currentProcess;
    info.startText = SubCtx::minutesText(part.startTime);
    info.endText = SubCtx::minutesText(part.endTime);
    info.timeText = part.timeText;
    info.firstRow = part.firstRow;
    info.rowCount = part.rowCount;
    return info;
}

// Decides whether refreshSubUnits touches a widget at all. Only the fields listed here count, so a
// difference in another field alone leaves the widget as it is.
bool sameShownInfo(const SubUnitInfo& a, const SubUnitInfo& b)
{
    return a.startText == b.startText && a.endText == b.endText && a.firstRow == b.firstRow
        && a.rowCount == b.rowCount && a.secondName == b.secondName;
}

} // namespace

void SubtitleEditPage::initTaskData()
{
    // Names and connects the two timers without starting them; the object names make them
    // reachable through findChild.
    m_taskTimeTimer->setObjectName(QStringLiteral("taskPollTimer"));
    m_subUnitTimer->setObjectName(QStringLiteral("subUnitTrackTimer"));
    connect(m_taskTimeTimer, &QTimer::timeout, this, &SubtitleEditPage::timeUpdateTask);
    connect(m_subUnitTimer, &QTimer::timeout, this, &SubtitleEditPage::trackCurrentSubUnit);
    connect(ui->subUnitContainer, &SubUnitContainer::subUnitWidgetSelectionChanged, this,
            &SubtitleEditPage::onSubUnitSelectionChanged);
}

// Keeps the server's order, which becomes the part index used by partAt and by the sub-unit
// widgets. The row range and the lines are not in this JSON and stay at their defaults until
// fillPartsFromDocument has run.
QList<ProjectPart> SubtitleEditPage::taskPartsFromJson(const QJsonArray& parts)
{
    QList<ProjectPart> result;
    for (const QJsonValue& value : parts) {
        const QJsonObject object = value.toObject();
        ProjectPart part;
        part.id = int64Of(object, QStringLiteral("partId"));
        part.name = object.value(QStringLiteral("partName")).toString();
        part.lastModifyTime = int64Of(object, QStringLiteral("lastModifyTimeNum"));
        // Goes through a variant because QJsonValue::toString gives an empty string for a number.
        part.currentProcess = object.value(QStringLiteral("currentProcess")).toVariant().toString();
        part.timeText = object.value(QStringLiteral("subTimeStr")).toString();
        part.startTime = timeOrUnset(object, QStringLiteral("subStartTime"));
        part.endTime = timeOrUnset(object, QStringLiteral("subEndTime"));
        result << part;
    }
    return result;
}

// Text that decodes to nothing counts as a failure, just like text the parser rejects, so callers
// need only the one check before using the document.
bool SubtitleEditPage::parseTaskDocument(const QByteArray& bytes, SubCtx::SubtitleData& document)
{
    QString text;
    Encoding::decodeAuto(bytes, text);
    return !text.isEmpty() && ZvuParser().parse(text, document);
}

// Distributes the document's lines over the parts already held in m_projectData, matched by id.
// The server's part list must therefore be in place first, as takeTaskDocument arranges.
void SubtitleEditPage::fillPartsFromDocument(const SubCtx::SubtitleData& document)
{
    // Every part gets a copy of the whole document with its own lines as the primary part and no
    // further parts. Styles, tags and the like are shared that way, and the lock is the project's,
    // not the one in the document.
    SubCtx::SubtitleData base = document;
    base.parts.clear();
    base.lock = m_projectData.lock();
    // Last row taken by the parts handled so far; it only serves to place parts without lines.
    // With rows 1 to 40 in the first part, an empty second part gets first row 41 and count 0, and
    // the counter stays at 40.
    int rowCounter = 0;
    const auto fill = [&](const SubCtx::SubtitlePart& source) {
        ProjectPart part;
        // partById fills a local copy, and a document part whose id the project doesn't know is
        // skipped.
        if (!m_projectData.partById(source.id.toLongLong(), part))
            return;
        QList<int> times;
        QList<int> rows;
        bool noTranslation = true;
        for (const SubCtx::SubtitleDialog& line : source.dialogs) {
            // Lines with no positive length, or of 30000 ms and more, don't widen the time span,
            // but their index still counts towards the rows below.
            if (line.start < line.end && line.end - line.start < kMaxCountedDuration)
                times << line.start << line.end;
            rows << line.index;
            noTranslation = noTranslation && line.ext.translation.isEmpty();
        }
        // Lines need not be in time order. Once sorted, the first entry is the earliest start and
        // the last entry the latest end.
        std::sort(times.begin(), times.end());
        std::sort(rows.begin(), rows.end());
        // A time sent by the server wins. Only an unset one (-1) is derived, and it becomes 0 if
        // no line counted.
        if (part.startTime < 0)
            part.startTime = times.isEmpty() ? 0 : times.first();
        if (part.endTime < 0)
            part.endTime = times.isEmpty() ? 0 : times.last();
        if (rows.isEmpty()) {
            part.firstRow = rowCounter + 1;
            part.rowCount = 0;
        } else {
            part.firstRow = rows.first();
            // The span between the lowest and highest index, gaps included: rows 5, 6 and 9 give
            // 5, not 3.
            part.rowCount = rows.last() - rows.first() + 1;
            rowCounter = rows.last();
        }
        part.loadFirstRow = part.firstRow;
        part.data = base;
        part.data.primaryPart = source;
        // Stores the local copy back; without this the rows, times and lines worked out above
        // would be lost.
        m_projectData.updatePart(part.id, part);

        // The first part that qualifies sets subUnitFetched, so the offer falls due once however
        // many parts lack a translation. A part without lines qualifies too. The event itself
        // waits for announceSubUnitsFetched, when the document has been applied.
        if (m_projectData.aiStatus == 2 && !m_projectData.subUnitFetched && noTranslation
            && m_projectData.isTransTask) {
            m_projectData.subUnitFetched = true;
            m_batchOfferDue = true;
        }
    };
    // The primary part goes first and the others follow in document order, because rowCounter
    // carries over from one call to the next.
    fill(document.primaryPart);
    for (const SubCtx::SubtitlePart& part : document.parts)
        fill(part);
}

// ---- sub-units and the part table ----

void SubtitleEditPage::rebuildSubUnits()
{
    // Builds the widgets anew in part order, so widget i stands for part i. The first one ends up
    // current, and a caller that wants another part shown has to select it again afterwards, as
    // reloadAllParts does.
    SubUnitContainer* units = ui->subUnitContainer;
    units->clear();
    const QList<ProjectPart> parts = m_projectData.parts();
    for (const ProjectPart& part : parts)
        units->addSubUnit(subUnitInfoOf(part));
    if (units->count() > 0)
        units->changeCurrentSubUnitWidget(units->subUnitWidgets().first(), true);
    fillPartTable(parts);
}

void SubtitleEditPage::fillPartTable(const QList<ProjectPart>& parts)
{
    auto* model = qobject_cast<QStandardItemModel*>(ui->tableView->model());
    if (!model)
        return;
    // Removing the rows keeps the column headers, which QStandardItemModel::clear would drop as
    // well.
    model->removeRows(0, model->rowCount());
    const auto centred = [](const QString& text) {
        auto* item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        return item;
    };
    for (const ProjectPart& part : parts) {
        QStandardItem* name = centred(part.name);
        name->setData(part.id, kPartIdRole);
        // First row 5 with 5 rows ends at 9. For an empty part the max keeps the last row from
        // falling below the first, so it reads 41~41 with a count of 0.
        const int lastRow = part.firstRow + std::max(part.rowCount - 1, 0);
        // appendRow hands the items over to the model, which deletes them when the rows are
        // removed.
        model->appendRow({name, centred(SubCtx::timeToString(part.startTime, QStringLiteral(","))),
                          centred(SubCtx::timeToString(part.endTime, QStringLiteral(","))),
                          centred(tr("%1~%2row").arg(part.firstRow).arg(lastRow)),
                          centred(QString::number(part.rowCount))});
    }
}

// Updates the existing widgets in place instead of rebuilding them, so the selected sub-unit
// stays. It relies on widget i standing for part i, and widgets beyond the end of the part list
// are left alone.
void SubtitleEditPage::refreshSubUnits()
{
    const QList<SubUnitWidget*> widgets = ui->subUnitContainer->subUnitWidgets();
    for (int i = 0; i < widgets.size(); ++i) {
        ProjectPart part;
        if (!m_projectData.partAt(i, part))
            continue;
        const SubUnitInfo fresh = subUnitInfoOf(part);
        // Starts from the widget's own info, so whatever isn't copied below, such as the name and
        // the id, keeps its value.
        SubUnitInfo info = widgets.at(i)->subUnitInfo();
        if (sameShownInfo(info, fresh))
            continue;
        info.secondName = fresh.secondName;
        info.startText = fresh.startText;
        info.endText = fresh.endText;
        info.timeText = fresh.timeText;
        info.firstRow = fresh.firstRow;
        info.rowCount = fresh.rowCount;
        widgets.at(i)->setSubUnitInfo(info);
    }
}

void SubtitleEditPage::onSubUnitSelectionChanged()
{
    const int index = ui->subUnitContainer->currentIndex();
    ProjectPart part;
    if (index < 0 || !m_projectData.partAt(index, part))
        return;
    // Must come before activatePart, which reads the current part index back to find the row base
    // and the widget.
    m_projectData.setCurrentPartIndex(index);
    activatePart(part);
    // The table now holds other lines, so the chosen filter has to be applied to them again.
    applyDialogFilter(ui->filterCombo, ui->filterCombo->currentIndex(), false);
}

void SubtitleEditPage::activatePart(const ProjectPart& part)
{
    // Keeps the lines of the part shown so far in its document before the table changes.
    refreshPlayerSubtitle();
    const int index = m_projectData.currentPartIndex();
    // With a single part the row number base is left as it is.
    if (m_projectData.partCount() > 1)
        ui->subtitleTable->setRowNumberBase(ui->subUnitContainer->subUnitStartRow(index));
    showPartDocument(part.data);
    ui->subUnitContainer->changeCurrentSubUnit(index, false);
}

// A part's own document may hold the lock as it was when the part was filled.
void SubtitleEditPage::showPartDocument(const SubCtx::SubtitleData& document)
{
    SubCtx::SubtitleData shown = document;
    shown.lock = m_projectData.lock();
    ui->subtitleTable->loadSubtitleData(shown);
    setTagColors(tagColors());
    updateUiState();
}

// Puts a document into the table as a fresh, unmodified state. takeTags also adopts the document's
// tags and current tag, and a rowBase of -1 leaves the row numbering untouched.
void SubtitleEditPage::loadDocumentIntoTable(const SubCtx::SubtitleData& document, bool takeTags,
                                             int rowBase)
{
    // Undo commands recorded against the old lines would act on the new ones, so they go before
    // the table is loaded.
    m_undoStack->clear();
    setModified(false, true);
    // The version upgrade and the project's lock apply to this copy; the caller's document is not
    // altered.
    SubCtx::SubtitleData shown = document;
    SubCtx::upgradeVersion(shown.version);
    shown.lock = m_projectData.lock();
    ui->subtitleTable->loadSubtitleData(shown);
    if (takeTags) {
        m_tags = document.tags;
        m_currentTag = document.currentTag;
    }
    setTagColors(tagColors());
    updateVideoAndSubtitleDuration();
    if (rowBase != -1)
        ui->subtitleTable->setRowNumberBase(rowBase);
}

void SubtitleEditPage::trackCurrentSubUnit()
{
    SubUnitContainer* units = ui->subUnitContainer;
    if (!ui->dialogTrackButton->isChecked() || units->count() == 0)
        return;
    const int position = int(ui->videoPlayer->currentTime());
    int start = 0;
    int end = 0;
    // The current part is tested first, with both ends included, so a shared boundary causes no
    // jump. With parts 0 to 60000 and 60000 to 120000, position 60000 stays in whichever of the
    // two is current.
    if (m_projectData.partTimeRange(m_projectData.currentPartIndex(), start, end)
        && position >= start && position <= end)
        return;
    const QList<ProjectPart> parts = m_projectData.parts();
    const QList<SubUnitWidget*> widgets = units->subUnitWidgets();
    // Bounded by both lists, since parts and widgets may differ in number for a while. The first
    // part containing the position wins; in a gap between parts the selection doesn't change.
    for (int i = 0; i < parts.size() && i < widgets.size(); ++i) {
        if (position >= parts.at(i).startTime && position <= parts.at(i).endTime) {
            units->changeCurrentSubUnitWidget(widgets.at(i), true);
            return;
        }
    }
}

// ---- snapshots ----

void SubtitleEditPage::on_saveManageButton_clicked()
{
    if (!GlobalSettings::instance()->hasLogin())
        return;
    SaveManageDialog dialog(m_projectData.taskId);
    dialog.refresh();
    m_host->execDialog(&dialog);
}

void SubtitleEditPage::on_snapshotCombo_currentIndexChanged(int index)
{
    // Qt sends -1 when the combo is emptied or loses its selection, and that must not replace the
    // lines in the table.
    if (index == -1)
        return;
    // Comes before the load for the same reason as in activatePart: the lines on show are kept in
    // their part first.
    refreshPlayerSubtitle();
    ProjectPart first;
    if (m_projectData.partAt(0, first)) {
        loadDocumentIntoTable(first.data, false, -1);
        updateUiState();
    }
    const QString path = m_projectData.projectFilePath();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        setCurrentFile(path);
    rebuildSubUnits();
}

// ---- polling and applying the task status ----

void SubtitleEditPage::timeUpdateTask()
{
    // Sends only the question, and only with a login, an open task and an existing channel. No
    // data is taken here.
    GlobalSettings* settings = GlobalSettings::instance();
    if (!settings->hasLogin() || m_projectData.taskId < 0)
        return;
    if (WebSocketClient* channel = settings->webSocketClient())
        channel->queryModify4PC(m_projectData.taskId, m_projectData.taskMemberId);
}

// Brings the page and the server together in a fixed order: save locally, push or settle unpushed
// edits, and take the server's data only when none are waiting.
void SubtitleEditPage::updateTask(const QJsonObject& dataObj)
{
    if (m_projectData.taskId == -1)
        return;
    recordProjectInStorage();
    // Without a stored record the task was made a local project: server data no longer applies.
    if (m_projectData.taskId == -1)
        return;
    // saveUnattended runs only if there is something to save, so an unmodified page counts as
    // saved.
    const bool saved = !m_modified
        || saveUnattended(tr("The task could not be saved before taking the server's changes."));
    if (hasUnsyncedParts()) {
        const QList<int> conflicting = partsChangedByOthers(dataObj);
        // A push without conflict goes ahead even if the local save failed. A conflict is put to
        // the user only after a successful save; otherwise nothing happens until the next call.
        // Either way this call does not reload.
        if (conflicting.isEmpty())
            syncProjectToServer({});
        else if (saved)
            resolvePartConflict(dataObj, conflicting);
        return;
    }
    // A reload would replace the edits only the failed save still holds.
    if (!saved)
        return;
    if (m_modified)
        setModified(false, true);
    updateTaskData(dataObj);
}

// The parts with unpushed edits of the user's that another member changed on the server since
// this page last had them: pushed whole, they would put back the other member's lines.
QList<int> SubtitleEditPage::partsChangedByOthers(const QJsonObject& dataObj) const
{
    // Only the first snapshot is read. If any key on the way is missing, the chain yields an empty
    // part list instead of failing.
    const QList<ProjectPart> serverParts = taskPartsFromJson(
        dataObj.value(QStringLiteral("snaps")).toArray().at(0).toObject().value(QStringLiteral("parts")).toArray());
    QList<int> conflicting;
    // The second member of a log entry is a part index, and one part may have several entries, so
    // the contains check lists each part once.
    for (const auto& entry : m_projectData.modifiedLog()) {
        ProjectPart part;
        if (!conflicting.contains(entry.second) && m_projectData.partAt(entry.second, part)
            && m_projectData.isPartModifiedByOthers(part, serverParts))
            conflicting << entry.second;
    }
    return conflicting;
}

void SubtitleEditPage::resolvePartConflict(const QJsonObject& dataObj, const QList<int>& conflicting)
{
    QStringList names;
    for (int index : conflicting) {
        ProjectPart part;
        m_projectData.partAt(index, part);
        // A part without a name is shown by its id, so the question never has a blank in it.
        names << (part.name.isEmpty() ? QString::number(part.id) : part.name);
    }
    Common::MessageBoxRequest request;
    request.icon = QMessageBox::Question;
    request.text = tr("Another member has changed %1 on the server since your changes to it, which "
                      "are not on the server yet.\nTake their version (your changes stay in the "
                      "autosave copy), or push yours over theirs?")
                       .arg(names.join(QStringLiteral(", ")));
    request.buttons = {{tr("Take their version"), QMessageBox::AcceptRole},
                       {tr("Push my version"), QMessageBox::DestructiveRole}};
    // Closing the box loses nothing: their version stays on the server, the user's in the copy.
    request.defaultButton = 0;
    request.escapeButton = 0;
    request.parent = this;
    // The result is the position in the buttons list, so 1 means pushing the user's version.
    // Reordering the buttons would swap the two outcomes.
    if (m_host->messageBox(request) == 1) {
        syncProjectToServer({});
        return;
    }
    // Without the copy the user's lines would exist nowhere once dropped. The log is left as it
    // is, so the next updateTask finds the conflict again.
    if (!writeAutoSaveSnapshot(true))
        return;
    // The entries are collected first and removed afterwards, because the loop is still reading
    // the log.
    ModifiedLog dropped;
    for (const auto& entry : m_projectData.modifiedLog()) {
        if (conflicting.contains(entry.second))
            dropped << entry;
    }
    m_projectData.removeModifiedEntries(dropped);
    if (hasUnsyncedParts()) {
        // The other parts go up first; the reload then finds only the taken parts newer.
        QPointer<SubtitleEditPage> self(this);
        syncProjectToServer([self, dataObj](bool pushed) {
            // The push ends later: the page may be gone by then, the push may have failed, or new
            // edits may have been logged. In any of these cases the server's data is not taken.
            if (self && pushed && !self->hasUnsyncedParts())
                self->updateTaskData(dataObj);
        });
        return;
    }
    if (m_modified)
        setModified(false, true);
    updateTaskData(dataObj);
}

// Compares the server's part list with the page's and starts a full reload, a partial one or none.
// Unpushed edits block it, since a reload replaces the part list.
void SubtitleEditPage::updateTaskData(const QJsonObject& dataObj)
{
    if (dataObj.isEmpty() || hasUnsyncedParts())
        return;
    // Set before any reload starts, because fetchTaskDocument refuses to fetch for role 3.
    m_projectData.editRole = dataObj.value(QStringLiteral("editRole")).toInt(0);
    const qint64 metaTime = int64Of(dataObj, QStringLiteral("metaModifyTime"));
    const bool metaChanged = metaTime > m_projectData.metaModifyTime;
    if (metaChanged)
        m_projectData.metaModifyTime = metaTime;

    const QJsonArray snaps = dataObj.value(QStringLiteral("snaps")).toArray();
    const QList<ProjectPart> parts =
        taskPartsFromJson(snaps.at(0).toObject().value(QStringLiteral("parts")).toArray());
    // A reply without parts never empties the list the page already has.
    if (parts.isEmpty())
        return;
    bool updateAll = false;
    bool updatePart = false;
    QList<qint64> changedIds;
    // Fills in the two flags and the ids of the changed parts, which reloadChangedParts uses to
    // tell whether the part on show is affected.
    m_projectData.comparePart(parts, updateAll, updatePart, changedIds);
    // Newer task data alone reloads every part too, and the user's place must survive it.
    saveViewState(updateAll || updatePart || metaChanged);
    // A full reload takes precedence if both flags are set, as it covers the single parts too.
    if (updateAll || metaChanged) {
        m_undoStack->clear();
        reloadAllParts(m_projectData.taskId, parts);
    } else if (updatePart) {
        m_undoStack->clear();
        reloadChangedParts(m_projectData.taskId, changedIds, parts);
    }
}

void SubtitleEditPage::updateSnapAllTransParts()
{
    // m_snapQueryRunning keeps a second request from starting while one is out; both callbacks
    // clear it, so an error doesn't block later requests.
    if (!GlobalSettings::instance()->hasLogin() || m_projectData.editRole == 3
        || m_snapQueryRunning)
        return;
    m_snapQueryRunning = true;
    // Remembered by value so that the reply can be told apart from one for a task opened in the
    // meantime.
    const qint64 taskId = m_projectData.taskId;
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::querySnapAllTransParts(
        taskId, m_projectData.taskMemberId,
        [self, taskId](const QJsonDocument& reply) {
            if (!self)
                return;
            // Cleared before the task check, so that a reply for an earlier task also lets the
            // next request through.
            self->m_snapQueryRunning = false;
            if (self->m_projectData.taskId != taskId)
                return;
            const QJsonObject data = reply.object().value(QStringLiteral("data")).toObject();
            TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
            languages.originalLanguage =
                languageIdOfCode(data.value(QStringLiteral("origLang")).toString());
            languages.translationLanguage =
                languageIdOfCode(data.value(QStringLiteral("targetLang")).toString());
            self->updateLanguageLabels();
            self->updateTaskData(data);
        },
        [self](int code, const QString& message) {
            qDebug() << "ServerRequest::querySnapAllTransParts error" << code << message;
            if (self)
                self->m_snapQueryRunning = false;
        });
}

void SubtitleEditPage::announceSubUnitsFetched()
{
    // Reads and clears the flag in one step, so each offer that falls due is announced once.
    if (std::exchange(m_batchOfferDue, false))
        m_eventJoin->arrive(kSubUnitFetchedEvent);
}

bool SubtitleEditPage::hasUnsyncedParts() const
{
    // While the log has entries, the server's data must wait for a push. updateTask,
    // updateTaskData and fetchTaskDocument all rely on this check.
    return m_projectData.modifiedLogSize() > 0;
}

// ---- reloading parts ----

void SubtitleEditPage::fetchTaskDocument(qint64 taskId,
                                         std::function<void(const SubCtx::SubtitleData&)> apply)
{
    // Fetches and parses the task's document, then hands it to apply. apply isn't called at all
    // without a login, for role 3, after a failure or when the checks in take fail.
    if (!GlobalSettings::instance()->hasLogin() || m_projectData.editRole == 3)
        return;
    showStatusMessage(tr("Fetching Zvuml..."));
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::queryZvuml(
        taskId,
        [self, taskId, apply](const QByteArray& bytes) {
            // Holds the bytes by value because it may run long after the reply has been handled.
            // For the same reason its checks are made when it runs, not when the reply arrives.
            const auto take = [self, taskId, apply, bytes] {
                // A reply for a task closed meanwhile, or one the next push must come before.
                if (!self || self->m_projectData.taskId != taskId || self->hasUnsyncedParts())
                    return;
                SubCtx::SubtitleData document;
                // On a parse failure apply is skipped, so parts, table and project file stay as
                // they were.
                if (!parseTaskDocument(bytes, document)) {
                    self->showStatusMessage(tr("Fetch Zvuml failed"));
                    return;
                }
                // The callers' functions capture a plain this, so the check of self above has to
                // come first.
                apply(document);
                self->showStatusMessage(tr("Fetch Zvuml successfully"));
                // Only after apply, since it is there that fillPartsFromDocument marks the offer
                // as due.
                self->announceSubUnitsFetched();
            };
            // Taken once an open under way has ended.
            if (self && !self->deferDuringLongWork(take))
                take();
        },
        [self](int code, const QString& message) {
            qDebug() << "ServerRequest::queryZvuml error" << code << message;
            if (self)
                self->showStatusMessage(tr("Fetch Zvuml failed"));
        });
}

void SubtitleEditPage::takeTaskDocument(const QList<ProjectPart>& parts,
                                        const SubCtx::SubtitleData& document)
{
    // The server's list brings no lines, so it must be filled from the document at once, before
    // anything reads the parts.
    m_projectData.partList() = parts;
    fillPartsFromDocument(document);
    const QString path = m_projectData.projectFilePath();
    // A failed write is only logged; the page goes on with the document it has in memory.
    if (!ProjectManage::writeDocumentAs(document, path, m_projectManage->projectStage(),
                                        document.format, document.languages,
                                        false))
        qWarning().noquote() << "SubtitleEditPage: the task project file was not written:" << path;
    // Written after the parts took the new lines: refreshed before, the preview showed the empty
    // parts of the server's list.
    refreshPlayerSubtitle(document);
    setCurrentFile(path);
}

void SubtitleEditPage::reloadChangedParts(qint64 taskId, const QList<qint64>& changedIds,
                                          const QList<ProjectPart>& parts)
{
    fetchTaskDocument(taskId, [this, changedIds, parts](const SubCtx::SubtitleData& document) {
        takeTaskDocument(parts, document);
        // Read when the document arrives, not when it was requested, so a switch to another part
        // in the meantime is respected.
        const int index = m_projectData.currentPartIndex();
        ProjectPart current;
        const bool hasCurrent = m_projectData.partAt(index, current);
        // If the part on show isn't among the changed ones, the table is not reloaded, and the
        // cursor, scroll position and selection need no restoring.
        if (!hasCurrent || !changedIds.contains(current.id)) {
            refreshSubUnits();
            updateUiState();
        } else if (index != 0) {
            // The row base on the next line is asked of the container, so its widgets get their
            // new first rows beforehand.
            refreshSubUnits();
            loadDocumentIntoTable(current.data, true, ui->subUnitContainer->subUnitStartRow(index));
            updateUiState();
            restoreViewState();
        } else {
            // The first part is shown through the whole document, numbered from 1; the other parts
            // are loaded from their own filled copies.
            loadDocumentIntoTable(document, true, 1);
            refreshSubUnits();
            updateUiState();
            restoreViewState();
        }
    });
}

void SubtitleEditPage::reloadAllParts(qint64 taskId, const QList<ProjectPart>& parts)
{
    fetchTaskDocument(taskId, [this, parts](const SubCtx::SubtitleData& document) {
        takeTaskDocument(parts, document);
        const int index = m_projectData.currentPartIndex();
        ProjectPart current;
        // If the part that was current no longer exists in the new list, the whole document is
        // loaded as for the first part.
        if (index != 0 && m_projectData.partAt(index, current)) {
            refreshSubUnits();
            loadDocumentIntoTable(current.data, true, current.firstRow);
        } else {
            loadDocumentIntoTable(document, true, 1);
            refreshSubUnits();
        }
        // Rebuilding shows the first part; the user stays on the part they were on.
        rebuildSubUnits();
        // Index 0 needs nothing, as the rebuild already selected it, and the upper bound covers a
        // new list shorter than the old one.
        if (index > 0 && index < ui->subUnitContainer->count())
            ui->subUnitContainer->setCurrentSubUnit(index, true);
        updateUiState();
        // Restored only after the sub-unit is selected again, because selecting a part can load
        // the table anew and lose the place.
        restoreViewState();
        updateLockButtons(document.lock);
    });
}

// ---- the user's place in the table and the edit boxes ----

void SubtitleEditPage::saveViewState(bool valid)
{
    // Starts from a blank state, so a call with valid false also discards an older place and
    // restoreViewState then does nothing.
    m_viewState = ViewState();
    m_viewState.valid = valid;
    if (!valid)
        return;
    SubtitleTableView* table = ui->subtitleTable;
    m_viewState.translationCursor = translationEdit()->textCursor().position();
    m_viewState.originalCursor = originalEdit()->textCursor().position();
    m_viewState.verticalScroll = table->verticalScrollBar()->value();
    m_viewState.horizontalScroll = table->horizontalScrollBar()->value();
    m_viewState.currentRow = table->currentIndex().row();
    // Without a current cell the column is -1 and is raised to 0. The row keeps its -1, which
    // tells restoreViewState not to set a current cell.
    m_viewState.currentColumn = std::max(table->currentIndex().column(), 0);
    m_viewState.selectedRows = table->selectedRows();
    // Kept as a flag besides the row list so that it survives a change in size: with 40 of 40 rows
    // selected and 42 after the reload, all 42 get selected.
    m_viewState.allSelected =
        m_viewState.selectedRows.size() == table->subtitleModel()->rowCount();
}

void SubtitleEditPage::restoreViewState()
{
    if (!m_viewState.valid)
        return;
    SubtitleTableView* table = ui->subtitleTable;
    SubtitleModelBase* model = table->subtitleModel();
    const int rowCount = model->rowCount();
    // If the row is gone after the reload, neither the current cell nor the scroll position is
    // forced.
    if (m_viewState.currentRow >= 0 && m_viewState.currentRow < rowCount) {
        table->setAutoScroll(true);
        table->setCurrentIndex(model->index(m_viewState.currentRow, m_viewState.currentColumn));
        // Set after the current index, which may itself scroll the table to the cell; the saved
        // values have the last word.
        table->verticalScrollBar()->setValue(m_viewState.verticalScroll);
        table->horizontalScrollBar()->setValue(m_viewState.horizontalScroll);
        table->setAutoScroll(false);
    }
    if (m_viewState.allSelected) {
        table->selectAll();
    } else {
        // One selection for all rows: selecting them one by one with ClearAndSelect would keep
        // only the last.
        QItemSelection selection;
        const int lastColumn = model->columnCount() - 1;
        for (int row : qAsConst(m_viewState.selectedRows)) {
            // Rows past the new end are dropped: of rows 3, 39 and 41 in a table of 40, the first
            // two are selected again.
            if (row < rowCount)
                selection.select(model->index(row, 0), model->index(row, lastColumn));
        }
        // Done after setCurrentIndex, whose own selection is cleared by this call.
        table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    const auto placeCursor = [](QPlainTextEdit* box, int position) {
        if (position < 0)
            return;
        QTextCursor cursor = box->textCursor();
        // The text may have become shorter, and QTextCursor doesn't accept a position past the
        // end: 25 in a text of 18 characters becomes 18.
        cursor.setPosition(std::min(position, box->toPlainText().length()));
        // textCursor returned a copy, so the box moves its cursor only when it is handed back.
        box->setTextCursor(cursor);
    };
    placeCursor(translationEdit(), m_viewState.translationCursor);
    placeCursor(originalEdit(), m_viewState.originalCursor);
}
