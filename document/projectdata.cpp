/*
 * Holds an open project as a list of parts, each with its own lines and a full copy of the
 * document-wide settings. loadParts splits a document into that list and mergedSubtitleData joins
 * it again. Because the settings are copied, the setters for the lock, languages, styles, tags and
 * term bases write to every part. Edits are noted in a separate log of sequence number and part
 * index, which a caller can copy, work through and then prune. Indexes are positions in the part
 * list, and the id-to-time maps of the lines are restored and updated under a mutex.
 */
#include "document/projectdata.h"

#include "document/subctx_bilingualstyles.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_styles.h"
#include "document/subctx_tags.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>

namespace {

constexpr int kMaxValidDuration = 30000; // ms; longer lines say nothing about a part's span

// Both bounds are strict: an empty or reversed line is out, and so is one of exactly 30000 ms,
// while 29999 ms still counts.
bool isValidLine(const SubCtx::SubtitleDialog& line)
{
    return line.start < line.end && line.end - line.start < kMaxValidDuration;
}

// Widens [start, end) to the valid lines; `found` tells whether the span holds any line yet.
void extendValidSpan(const QList<SubCtx::SubtitleDialog>& lines, int& start, int& end,
                     bool& found)
{
    for (const SubCtx::SubtitleDialog& line : lines) {
        if (!isValidLine(line))
            continue;
        start = found ? std::min(start, line.start) : line.start;
        end = found ? std::max(end, line.end) : line.end;
        found = true;
    }
}

int nextModifiedSequence()
{
    // Shared by all projects and not set back by reset(), so an entry copied from an old log
    // cannot equal one added later.
    static std::atomic<int> next{0};
    return next++;
}

// The number of a term-base id; a text that is not a number never matches.
bool termBaseIdIs(const SubCtx::OnlineTermBase& base, qint64 id)
{
    bool ok = false;
    // toLongLong answers 0 for a text that is no number, which would match id 0 without `ok`. The
    // left operand must come first because it sets `ok`.
    return base.id.toLongLong(&ok) == id && ok;
}

} // namespace

// A new project starts from the same values that loadParts returns to before it fills in a
// document.
ProjectData::ProjectData()
{
    reset();
}

void ProjectData::reset()
{
    localProjectOpen = false;
    isAdmin = false;
    isShowSubmit = false;
    showAppraisal = false;
    m_taskName.clear();
    taskId = -1;
    isTransTask = true;
    subUnitFetched = false;
    status = -1;
    aiStatus = -1;
    editRole = 1;
    // -1 is no valid index, so lookups through the current part fail until one is set.
    m_currentPartIndex = -1;
    tagPairs.clear();
    partIdsToRefresh.clear();
    metaModifyTime = 0;
    m_modifiedLog.clear();
    m_videoPath.clear();
    m_lock = SubCtx::SubtitleLock();
    m_parts.clear();
}

void ProjectData::loadParts(const SubCtx::SubtitleData& document, const QString& projectFilePath)
{
    reset();
    // The primary part goes first and so becomes index 0; the list has at least this one entry
    // even for a document without further parts.
    QList<SubCtx::SubtitlePart> sourceParts{document.primaryPart};
    sourceParts += document.parts;
    // Everything but the lines is shared by the parts. The template drops the part list so that a
    // part's copy does not carry all the other parts with it.
    SubCtx::SubtitleData partTemplate = document;
    partTemplate.parts.clear();

    int rowTotal = 0;
    for (int i = 0; i < sourceParts.size(); ++i) {
        const SubCtx::SubtitlePart& source = sourceParts.at(i);
        ProjectPart part;
        // An id that is not a number becomes 0 here; the text itself stays in the part's document,
        // where storePartData compares it.
        part.id = source.id.toLongLong();
        part.name = QStringLiteral("Part%1").arg(i + 1);
        part.startTime = 0;
        part.endTime = 0;
        bool found = false;
        extendValidSpan(source.dialogs, part.startTime, part.endTime, found);
        // Rows count from 1 across the whole project: parts of 10 and 5 lines start at rows 1 and
        // 11.
        part.firstRow = rowTotal + 1;
        part.loadFirstRow = part.firstRow;
        part.rowCount = source.dialogs.size();
        part.data = partTemplate;
        part.data.primaryPart = source;
        rowTotal += part.rowCount;
        m_parts.append(part);
    }
    m_currentPartIndex = 0;
    m_projectFilePath = projectFilePath;
    // Has to follow reset(), which empties the lock.
    m_lock = document.lock;
}

// The settings of the result are those of the first part. `out` is left untouched when there are
// no parts.
bool ProjectData::mergedSubtitleData(SubCtx::SubtitleData& out, bool asParts) const
{
    if (m_parts.isEmpty())
        return false;
    out = m_parts.first().data;
    out.parts.clear();
    for (int i = 1; i < m_parts.size(); ++i) {
        const SubCtx::SubtitlePart& part = m_parts.at(i).data.primaryPart;
        // As parts, each keeps its own id and line times. Otherwise only the lines are joined, in
        // part order and without sorting by time, under the first part's id.
        if (asParts)
            out.parts.append(part);
        else
            out.primaryPart.dialogs += part.dialogs;
    }
    return true;
}

bool ProjectData::firstPartData(SubCtx::SubtitleData& out) const
{
    if (m_parts.isEmpty())
        return false;
    out = m_parts.first().data;
    return true;
}

bool ProjectData::setPartData(int index, const SubCtx::SubtitleData& document)
{
    if (!isValidIndex(index))
        return false;
    // Only the document is replaced; the id, name, row numbers and time range kept beside it stay
    // as they were.
    m_parts[index].data = document;
    return true;
}

// Finds the part by the id text inside its document, not by the numeric id beside it, and replaces
// the first match only.
bool ProjectData::storePartData(const SubCtx::SubtitleData& document)
{
    for (ProjectPart& part : m_parts) {
        if (part.data.primaryPart.id == document.primaryPart.id) {
            part.data = document;
            return true;
        }
    }
    return false;
}

bool ProjectData::partAt(int index, ProjectPart& out) const
{
    if (!isValidIndex(index))
        return false;
    out = m_parts.at(index);
    return true;
}

bool ProjectData::partById(qint64 id, ProjectPart& out) const
{
    // An unknown id gives index -1, which partAt refuses, leaving `out` as it was.
    return partAt(indexOfPart(id), out);
}

bool ProjectData::updatePart(qint64 id, const ProjectPart& part)
{
    const int index = indexOfPart(id);
    if (index < 0)
        return false;
    // The whole entry is replaced, its id included, so later lookups go by the id in `part`.
    m_parts[index] = part;
    return true;
}

QList<ProjectPart> ProjectData::parts() const
{
    return m_parts;
}

int ProjectData::partCount() const
{
    return m_parts.size();
}

void ProjectData::appendPart(const ProjectPart& part)
{
    m_parts.append(part);
}

void ProjectData::appendParts(const QList<ProjectPart>& parts)
{
    m_parts += parts;
}

// The current index is kept. currentPartId and restoreDialogTime check it against the list and
// fail while the list is empty.
void ProjectData::clearParts()
{
    m_parts.clear();
}

// Hands out the live list, where parts() returns a copy: changes made through it take effect at
// once, and the reference must not outlive this object.
QList<ProjectPart>& ProjectData::partList()
{
    return m_parts;
}

bool ProjectData::onlineRowState(int, void*, void*) const
{
    return false;
}

int ProjectData::currentPartIndex() const
{
    return m_currentPartIndex;
}

void ProjectData::setCurrentPartIndex(int index)
{
    // Stored without a range check; the methods that look up a part by it check it when they do.
    m_currentPartIndex = index;
}

bool ProjectData::currentPartId(qint64& out) const
{
    if (!isValidIndex(m_currentPartIndex))
        return false;
    out = m_parts.at(m_currentPartIndex).id;
    return true;
}

// With an editRole other than 1 no part counts as the current one.
bool ProjectData::isCurrentPart(int index) const
{
    return editRole == 1 && index == m_currentPartIndex;
}

// Answers the range stored with the part, which loadParts measured from the lines; it is not
// measured again here, unlike in partIndexAtTime.
bool ProjectData::partTimeRange(int index, int& start, int& end) const
{
    if (!isValidIndex(index))
        return false;
    start = m_parts.at(index).startTime;
    end = m_parts.at(index).endTime;
    return true;
}

int ProjectData::partIndexAtTime(int ms) const
{
    for (int i = 0; i < m_parts.size(); ++i) {
        int start = 0;
        int end = 0;
        bool found = false;
        extendValidSpan(m_parts.at(i).data.primaryPart.dialogs, start, end, found);
        if (found && start <= ms && ms < end)
            return i;
    }
    return -1;
}

int ProjectData::timeSpan() const
{
    int start = 0;
    int end = 0;
    bool found = false;
    for (const ProjectPart& part : m_parts)
        extendValidSpan(part.data.primaryPart.dialogs, start, end, found);
    // Without a valid line both ends are still 0, and so is the span.
    return end - start;
}

bool ProjectData::countsForSpan(const SubCtx::SubtitleDialog& line)
{
    return isValidLine(line);
}

int ProjectData::timeSpan(const QList<SubCtx::SubtitleDialog>& currentPartLines) const
{
    int start = 0;
    int end = 0;
    bool found = false;
    extendValidSpan(currentPartLines, start, end, found);
    for (int i = 0; i < m_parts.size(); ++i) {
        if (i != m_currentPartIndex)
            extendValidSpan(m_parts.at(i).data.primaryPart.dialogs, start, end, found);
    }
    return end - start;
}

bool ProjectData::findDialog(bool byId, const QString& value, int& partIndex, int& row) const
{
    // Lines without an id or key would otherwise match an empty value.
    if (value.isEmpty())
        return false;
    for (int i = 0; i < m_parts.size(); ++i) {
        const QList<SubCtx::SubtitleDialog>& lines = m_parts.at(i).data.primaryPart.dialogs;
        for (int j = 0; j < lines.size(); ++j) {
            if ((byId ? lines.at(j).id : lines.at(j).key) == value) {
                partIndex = i;
                // The row counts from 0 within its part, unlike firstRow, which counts from 1
                // across the project.
                row = j;
                return true;
            }
        }
    }
    return false;
}

QString ProjectData::taskName() const
{
    return m_taskName;
}

void ProjectData::setTaskName(const QString& name)
{
    m_taskName = name;
}

QString ProjectData::taskToken() const
{
    // The token is read from the first part alone.
    return m_parts.isEmpty() ? QString() : m_parts.first().data.task.token;
}

QString ProjectData::projectFilePath() const
{
    return m_projectFilePath;
}

void ProjectData::setProjectFilePath(const QString& path)
{
    m_projectFilePath = path;
}

QString ProjectData::videoPath() const
{
    return m_videoPath;
}

// A part edited twice gets two entries with different numbers, which lets removeModifiedEntries
// tell them apart. A negative index, such as that of no current part, is ignored.
void ProjectData::markPartModified(int index)
{
    if (index >= 0)
        m_modifiedLog.append({nextModifiedSequence(), index});
}

QList<QPair<int, int>> ProjectData::modifiedLog() const
{
    return m_modifiedLog;
}

int ProjectData::modifiedLogSize() const
{
    return m_modifiedLog.size();
}

// Each part appears once, in the order of its first edit: indexes 2, 0, 2 in the log give the ids
// of parts 2 and 0. Entries whose index no longer exists are skipped.
QList<qint64> ProjectData::modifiedPartIds() const
{
    QList<int> indexes;
    for (const auto& entry : m_modifiedLog) {
        if (!indexes.contains(entry.second))
            indexes.append(entry.second);
    }
    QList<qint64> ids;
    for (int index : qAsConst(indexes)) {
        if (isValidIndex(index))
            ids.append(m_parts.at(index).id);
    }
    return ids;
}

// Takes out exactly the given entries, so edits made since the log was copied survive. If (5, 0)
// and (6, 1) were copied and (7, 0) came later, removing the copy leaves (7, 0) and part 0 still
// counts as modified.
void ProjectData::removeModifiedEntries(const QList<QPair<int, int>>& entries)
{
    for (const auto& entry : entries)
        m_modifiedLog.removeOne(entry);
}

// The flags are only ever raised and the id list only appended to, so the caller has to pass them
// in as false and empty.
void ProjectData::comparePart(const QList<ProjectPart>& serverParts, bool& updateAll,
                              bool& updatePart, QList<qint64>& partIdsToUpdate) const
{
    // With different counts everything must be updated anyway, so no single parts are listed.
    if (m_parts.size() != serverParts.size()) {
        qDebug("ProjectData::comparePart bUpdateAll=true 1");
        updateAll = true;
        return;
    }
    const auto hasId = [](const QList<ProjectPart>& parts, qint64 id) {
        return std::any_of(parts.cbegin(), parts.cend(),
                           [id](const ProjectPart& part) { return part.id == id; });
    };
    for (const ProjectPart& part : m_parts) {
        if (!hasId(serverParts, part.id)) {
            qDebug().noquote() << QStringLiteral("ProjectData::comparePart bUpdateAll=true 2 "
                                                 "updatePartId=%1").arg(part.id);
            updateAll = true;
            break;
        }
    }
    // Equal counts do not prove equal ids when one repeats: 1, 1 here against 1, 2 from the server
    // passes the first loop and is caught by this one.
    for (const ProjectPart& part : serverParts) {
        if (!hasId(m_parts, part.id)) {
            qDebug().noquote() << QStringLiteral("ProjectData::comparePart bUpdateAll=true 3 "
                                                 "updatePartId=%1").arg(part.id);
            updateAll = true;
            break;
        }
    }
    for (const ProjectPart& part : m_parts) {
        if (isPartModifiedByOthers(part, serverParts)) {
            qDebug().noquote() << QStringLiteral("ProjectData::comparePart bUpdatePart=true "
                                                 "updatePartId=%1").arg(part.id);
            updatePart = true;
            partIdsToUpdate.append(part.id);
        }
    }
}

bool ProjectData::isPartModifiedByOthers(const ProjectPart& part,
                                         const QList<ProjectPart>& serverParts) const
{
    for (const ProjectPart& server : serverParts) {
        // Only a strictly later server time counts, so a part with equal times is up to date.
        if (server.id == part.id && server.lastModifyTime > part.lastModifyTime) {
            qDebug().noquote() << QStringLiteral("isPartModifyByOthers "
                                                 "partsFromServer[i].lastModifiedTime=%1, "
                                                 "part.lastModifiedTime=%2")
                                      .arg(server.lastModifyTime)
                                      .arg(part.lastModifyTime);
            return true;
        }
    }
    return false;
}

bool ProjectData::setPartLastModifyTime(qint64 id, qint64 ms)
{
    const int index = indexOfPart(id);
    if (index < 0)
        return false;
    // Sets the time as given, even an earlier one, where updateLastModifyTimes only moves times
    // forward.
    m_parts[index].lastModifyTime = ms;
    qDebug().noquote() << QStringLiteral("modifyPartLastModifiedTimeById id=%1 "
                                         "part.lastModifiedTime=%2")
                              .arg(id)
                              .arg(ms);
    return true;
}

bool ProjectData::updateLastModifyTimes(const QList<qint64>& times)
{
    // The times belong to the parts by position, so a list of another length is refused whole.
    if (times.size() != m_parts.size())
        return false;
    // A stored time of 500 stays when 400 comes in, and becomes 600 when 600 does.
    for (int i = 0; i < m_parts.size(); ++i)
        m_parts[i].lastModifyTime = std::max(m_parts.at(i).lastModifyTime, times.at(i));
    return true;
}

// Looks the line up by id in the current part's map. True means the lookup could be made; a line
// with no recorded time keeps its own.
bool ProjectData::restoreDialogTime(SubCtx::SubtitleDialog& line) const
{
    if (line.id.isEmpty() || !isValidIndex(m_currentPartIndex))
        return false;
    QMutexLocker locker(&m_dialogTimesMutex);
    const QString time =
        m_parts.at(m_currentPartIndex).data.primaryPart.dialogTimes.value(line.id);
    if (!time.isEmpty())
        line.time = time;
    return true;
}

void ProjectData::updateDialogIdsAndTimes(qint64 partId,
                                          const QList<QPair<QString, QString>>& idTimes)
{
    const int index = indexOfPart(partId);
    if (index < 0 || idTimes.isEmpty())
        return;
    SubCtx::SubtitlePart& part = m_parts[index].data.primaryPart;
    // The pairs carry no old id to match by and go to the lines by position, so with a differing
    // count they would land on the wrong lines.
    if (part.dialogs.size() != idTimes.size())
        return;
    QMutexLocker locker(&m_dialogTimesMutex);
    for (int j = 0; j < idTimes.size(); ++j) {
        part.dialogs[j].id = idTimes.at(j).first;
        part.dialogs[j].time = idTimes.at(j).second;
        // The map is kept in step with the lines, because restoreDialogTime reads only the map.
        part.dialogTimes.insert(idTimes.at(j).first, idTimes.at(j).second);
    }
}

// Matches lines by id, so order and count are free: lines without an id or without an entry are
// passed over, and ids that fit no line are ignored.
void ProjectData::updateDialogTimes(qint64 partId, const QMap<QString, QString>& idToTime)
{
    const int index = indexOfPart(partId);
    if (index < 0 || idToTime.isEmpty())
        return;
    SubCtx::SubtitlePart& part = m_parts[index].data.primaryPart;
    QMutexLocker locker(&m_dialogTimesMutex);
    for (SubCtx::SubtitleDialog& line : part.dialogs) {
        const auto found = idToTime.constFind(line.id);
        if (line.id.isEmpty() || found == idToTime.cend())
            continue;
        line.time = found.value();
        part.dialogTimes.insert(line.id, found.value());
    }
}

SubCtx::SubtitleLock ProjectData::lock() const
{
    return m_lock;
}

// The copies inside the parts matter too, since the merged and single-part documents are made from
// them.
void ProjectData::setLock(const SubCtx::SubtitleLock& lock)
{
    m_lock = lock;
    for (ProjectPart& part : m_parts)
        part.data.lock = lock;
}

bool ProjectData::setLanguages(const TranslationProperty& languages)
{
    bool changed = false;
    for (ProjectPart& part : m_parts) {
        const TranslationProperty& own = part.data.languages;
        if (own.originalLanguage != languages.originalLanguage
            || own.translationLanguage != languages.translationLanguage
            || own.translationLineFirst != languages.translationLineFirst) {
            part.data.languages = languages;
            changed = true;
        }
    }
    return changed;
}

// The result tells whether a part's own path changed. Without parts it is false, although the
// project's path has been set.
bool ProjectData::setVideoPath(const QString& path)
{
    m_videoPath = path;
    bool changed = false;
    for (ProjectPart& part : m_parts) {
        if (part.data.videoPath != path) {
            part.data.videoPath = path;
            changed = true;
        }
    }
    return changed;
}

void ProjectData::setSrtMeta(const QVariantMap& meta)
{
    for (ProjectPart& part : m_parts)
        part.data.srtMeta = meta;
}

void ProjectData::setDubSerialNo(const QString& serialNo)
{
    for (ProjectPart& part : m_parts)
        part.data.dubSerialNo = serialNo;
}

void ProjectData::replaceStyle(const QString& name, const SubCtx::SubtitleStyle& style)
{
    for (ProjectPart& part : m_parts)
        part.data.replaceStyle(name, style);
}

// Every part takes over the style list of the source, and its lines go through the same renames so
// that their style names follow that list.
void ProjectData::renameStyles(const SubCtx::SubtitleData& styleSource,
                               const QList<QPair<QString, QString>>& renames)
{
    for (ProjectPart& part : m_parts) {
        part.data.styles = styleSource.styles;
        for (SubCtx::SubtitleDialog& line : part.data.primaryPart.dialogs)
            SubCtx::renameStyles(line, renames);
    }
}

void ProjectData::updateTags(const QList<SubCtx::SubtitleTag>& tags,
                             const SubCtx::SubtitleTag& current,
                             const QMap<QString, QColor>& validNames,
                             const QMap<QString, QString>& renames)
{
    for (ProjectPart& part : m_parts) {
        part.data.tags = tags;
        part.data.currentTag = current;
        for (SubCtx::SubtitleDialog& line : part.data.primaryPart.dialogs) {
            // Only the name, the second half of each pair, is rewritten; the first half stays.
            for (auto& tag : line.tags)
                tag.second = SubCtx::renamedTagName(tag.second, validNames, renames);
        }
    }
}

void ProjectData::convertToSrt(bool keepAssCode)
{
    for (ProjectPart& part : m_parts) {
        QList<SubCtx::SubtitleDialog>& lines = part.data.primaryPart.dialogs;
        // This reads the part's styles, so they may be cleared only after it has run.
        if (keepAssCode)
            SubCtx::applyResetStyles(lines, part.data.styles, true);
        else
            SubCtx::removeTagsFromDialogs(lines);
        part.data.subType = 0;
        part.data.scriptInfo.clear();
        part.data.styles.clear();
    }
}

void ProjectData::applyBilingualStyles(const SubCtx::SubtitleData& styleTemplate,
                                       const TranslationProperty& languages)
{
    for (ProjectPart& part : m_parts) {
        SubCtx::applyBilingualStyles(part.data, styleTemplate, languages);
        // Format 6 with sub-type 1 is one of the forms that processedDialogText treats as an ASS
        // document, leaving out override blocks.
        part.data.format = 6;
        part.data.subType = 1;
    }
}

void ProjectData::reapplyBilingualStyles(const SubCtx::SubtitleData& styleTemplate,
                                         const TranslationProperty& languages)
{
    for (ProjectPart& part : m_parts) {
        SubCtx::reapplyBilingualStyles(part.data, styleTemplate, languages);
        part.data.format = 6;
        part.data.subType = 1;
    }
}

// The id is kept as text. The same correction goes to every part, and the result is true even when
// there are none.
bool ProjectData::setCorrection(qint64 id, qint64 updateTimeMs, const QString& path)
{
    for (ProjectPart& part : m_parts) {
        part.data.correction.id = QString::number(id);
        part.data.correction.updateTime = QDateTime::fromMSecsSinceEpoch(updateTimeMs);
        part.data.correction.path = path;
    }
    return true;
}

bool ProjectData::addOnlineTermBase(const SubCtx::OnlineTermBase& base)
{
    for (ProjectPart& part : m_parts) {
        QList<SubCtx::OnlineTermBase>& bases = part.data.onlineTermBases;
        // A base already listed under this id is kept as it is, so adding it again does not
        // refresh its path.
        const bool present = std::any_of(bases.cbegin(), bases.cend(),
                                         [&base](const SubCtx::OnlineTermBase& own) {
                                             return own.id == base.id;
                                         });
        if (!present)
            bases.append(base);
    }
    return true;
}

bool ProjectData::setTermBasePath(qint64 id, const QString& path)
{
    for (ProjectPart& part : m_parts) {
        // A negative id means an offline base, which is known by its path alone; the `contains`
        // test keeps a path from being listed twice.
        if (id < 0) {
            if (!part.data.offlineTermBases.contains(path))
                part.data.offlineTermBases.append(path);
            continue;
        }
        for (SubCtx::OnlineTermBase& base : part.data.onlineTermBases) {
            if (termBaseIdIs(base, id))
                base.path = path;
        }
    }
    return true;
}

// Compares the id as text, where removeTermBase compares numbers: a base stored as "007" is
// removed there by 7, but not here by "7".
bool ProjectData::removeOnlineTermBase(const QString& id)
{
    for (ProjectPart& part : m_parts) {
        QList<SubCtx::OnlineTermBase>& bases = part.data.onlineTermBases;
        bases.erase(std::remove_if(bases.begin(), bases.end(),
                                   [&id](const SubCtx::OnlineTermBase& base) {
                                       return base.id == id;
                                   }),
                    bases.end());
    }
    return true;
}

bool ProjectData::removeTermBase(qint64 id, const QString& path)
{
    for (ProjectPart& part : m_parts) {
        if (id < 0) {
            part.data.offlineTermBases.removeAll(path);
            continue;
        }
        QList<SubCtx::OnlineTermBase>& bases = part.data.onlineTermBases;
        // remove_if moves the kept bases forward in their order, and erase then cuts off the
        // leftover tail.
        bases.erase(std::remove_if(bases.begin(), bases.end(),
                                   [id](const SubCtx::OnlineTermBase& base) {
                                       return termBaseIdIs(base, id);
                                   }),
                    bases.end());
    }
    return true;
}

// An online base stays in the list with its id and loses only its path. An offline base is nothing
// but its path, so it is removed altogether.
bool ProjectData::clearTermBasePath(qint64 id, const QString& path)
{
    for (ProjectPart& part : m_parts) {
        if (id < 0) {
            part.data.offlineTermBases.removeAll(path);
            continue;
        }
        for (SubCtx::OnlineTermBase& base : part.data.onlineTermBases) {
            if (termBaseIdIs(base, id))
                base.path = QStringLiteral("");
        }
    }
    return true;
}

bool ProjectData::isValidIndex(int index) const
{
    return index >= 0 && index < m_parts.size();
}

// The first part wins if an id occurs twice. The -1 for an unknown id is refused by isValidIndex,
// so it can be passed on to partAt.
int ProjectData::indexOfPart(qint64 id) const
{
    for (int i = 0; i < m_parts.size(); ++i) {
        if (m_parts.at(i).id == id)
            return i;
    }
    return -1;
}
