/*
 * Stores projects, upload tasks, download tasks and attached videos as four arrays of JSON objects
 * in one document, which lives in memory and is written to disk as a whole. open() has to come
 * first, since it sets the path and loads or creates the document. Reading copies an array out,
 * picks records with a matcher and converts them to item structs. A change edits such a copy, puts
 * it back with storeArray() and schedules a save; an edit that is not put back is lost. Each array
 * numbers its records by its own counter.
 */
#include "core/localstorage.h"

#include "core/common_files.h"
#include "core/constants.h"
#include "core/dataprotection.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <ctime>
#include <limits>

namespace {

// These names are members of the stored document as well as keys of m_nextIds. With a name
// changed, the records in existing files would no longer be found.
const QString kProjects = QStringLiteral("projects");
const QString kUploadTasks = QStringLiteral("upload_tasks");
const QString kDownloadTasks = QStringLiteral("download_tasks");
const QString kAttachVideoHistory = QStringLiteral("attach_video_history");

// Values of the stored "type" member. A project without that member reads as 0 and therefore
// counts as local.
constexpr int kLocalProject = 0;
constexpr int kTaskProject = 1;
// Taken for a local project whose record has no stage; adoptDocument() also writes it into such
// records.
constexpr int kDefaultStage = 2;

using Match = std::function<bool(const QJsonObject&)>;

// Anything but a JSON number turns into NaN, for which the comparison below is false, so the
// fallback is returned. Fractions are cut off. The value passes through a double, which holds
// whole numbers exactly up to 2^53.
qint64 toInt64(const QJsonValue& value, qint64 fallback = 0)
{
    const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
    // A number outside the 64-bit range (or none) cannot be converted safely.
    return std::fabs(number) < 9.2e18 ? static_cast<qint64>(number) : fallback;
}

// An invalid time is stored as 0 and so reads back as the start of 1970, not as invalid.
qint64 toSeconds(const QDateTime& time)
{
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}

// A missing or non-numeric value reads as second 0. The result is in local time.
QDateTime fromSeconds(const QJsonValue& value)
{
    return QDateTime::fromSecsSinceEpoch(toInt64(value));
}

// Qt's local-time conversion runs tzset() every time, and with TZ unset glibc then checks
// /etc/localtime again; a reading of projects runs tzset() once and converts each record with
// localtime_r alone. The result is the wall-clock time Qt would give, carried with its UTC
// offset, so it shows alike and its instant needs no time-zone look-up. Outside the range that
// Qt converts through localtime_r (before 1970, after 2037) Qt's conversion stands.
QDateTime fromSecondsAfterTzset(const QJsonValue& value)
{
    constexpr qint64 kLastPlainLocalTime = 2145916799; // 2037-12-31T23:59:59Z
    const qint64 seconds = toInt64(value);
    const time_t time = time_t(seconds);
    tm local{};
    // localtime_r() need not look up the time zone itself, so callers run tzset() beforehand.
    // Should it fail, Qt's conversion takes over and a date still results.
    if (seconds < 0 || seconds > kLastPlainLocalTime || !localtime_r(&time, &local))
        return QDateTime::fromSecsSinceEpoch(seconds);
    // With an offset of 3600, second 0 becomes 01:00 on the first day of 1970, marked as one hour
    // ahead of UTC.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}

// Gives the first match, or -1. An entry that is no object is tested as an empty one, whose
// members all read as their defaults.
int firstIndex(const QJsonArray& records, const Match& match)
{
    for (int i = 0; i < records.size(); ++i) {
        if (match(records.at(i).toObject()))
            return i;
    }
    return -1;
}

// A record without an id reads as 0, a number that appendRecord() does not hand out, as counting
// starts at 1.
Match idIs(int id)
{
    return [id](const QJsonObject& record) { return record.value("id").toInt() == id; };
}

// Compared as 64-bit numbers, since task ids may exceed an int. A record without the member reads
// as task 0.
Match taskIdIs(qint64 taskId)
{
    return
        [taskId](const QJsonObject& record) { return toInt64(record.value("task_id")) == taskId; };
}

// Guards operations meant for one kind of project: an id that belongs to the other kind gives no
// match.
Match idAndTypeAre(int id, int type)
{
    return [id, type](const QJsonObject& project) {
        return project.value("id").toInt() == id && project.value("type").toInt() == type;
    };
}

bool isLocal(const QJsonObject& project)
{
    return project.value("type").toInt() == kLocalProject;
}

// Paths are compared as text, case included, so two spellings of the same file count as different.
Match localSubtitleIs(const QString& subtitleFile)
{
    return [subtitleFile](const QJsonObject& project) {
        return isLocal(project) && project.value("subtitle_file").toString() == subtitleFile;
    };
}

// Like every change handed to changeRecord(), the function returns true to have the record stored.
// The whole record is replaced, id included, so the replacement must carry the id of the record it
// replaces.
std::function<bool(QJsonObject&)> replaceWith(const QJsonObject& replacement)
{
    return [replacement](QJsonObject& record) {
        record = replacement;
        return true;
    };
}

// Touches one member and adds it if the record lacks it. Name and value are captured by copy, as
// the function outlives this call.
std::function<bool(QJsonObject&)> setMember(const QString& member, const QJsonValue& value)
{
    return [member, value](QJsonObject& record) {
        record[member] = value;
        return true;
    };
}

// The default also applies when the stored stage is not a number.
int stageOf(const QJsonObject& project)
{
    return project.value("stage").toInt(kDefaultStage);
}

// The caller must have run tzset(), because the time is converted with localtime_r().
LocalStorage::ProjectItem localProjectFromJson(const QJsonObject& object)
{
    LocalStorage::ProjectItem item;
    item.id = object.value("id").toInt();
    item.name = object.value("name").toString();
    item.videoFile = object.value("video_file").toString();
    item.subtitleFile = object.value("subtitle_file").toString();
    item.lastModifiedTime = fromSecondsAfterTzset(object.value("last_modified_time"));
    return item;
}

// Needs tzset() beforehand, as localProjectFromJson() does. A missing member id or task id reads
// as 0, but a missing "task_member_id" reads as -1, which sets it apart from a stored 0.
LocalStorage::TaskProjectItem taskProjectFromJson(const QJsonObject& object)
{
    LocalStorage::TaskProjectItem item;
    item.id = object.value("id").toInt();
    item.name = object.value("name").toString();
    item.videoFile = object.value("video_file").toString();
    item.memberId = toInt64(object.value("mid"));
    item.taskId = toInt64(object.value("task_id"));
    item.taskMemberId = toInt64(object.value("task_member_id"), -1);
    item.lastModifiedTime = fromSecondsAfterTzset(object.value("last_modified_time"));
    return item;
}

LocalStorage::AttachVideoHistoryItem attachVideoFromJson(const QJsonObject& object)
{
    LocalStorage::AttachVideoHistoryItem item;
    item.id = object.value("id").toInt();
    item.file = object.value("file").toString();
    item.taskId = toInt64(object.value("task_id"));
    item.time = fromSeconds(object.value("time"));
    return item;
}

// Leaves the id alone, so that it can fill a new record, which gets its id from appendRecord(), as
// well as update an existing one.
void setAttachVideoMembers(QJsonObject& record, const LocalStorage::AttachVideoHistoryItem& item)
{
    record["file"] = item.file;
    record["task_id"] = item.taskId;
    record["time"] = toSeconds(item.time);
}

// Exactly 32 hex digits in either case. A stored value of this form is taken as the key itself
// instead of as sealed text.
bool isPlainKey(const QString& value)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return pattern.match(value).hasMatch();
}

// The key is never written in the clear; a failure leaves it out rather than exposing it.
QString sealKey(const QString& key)
{
    // No key is stored as an empty text, which unsealKey() reads back as no key.
    if (key.isEmpty())
        return {};
    const QByteArray sealed = DataProtection::protect(key.toUtf8());
    if (sealed.isEmpty())
        qWarning() << "An upload encryption key could not be sealed and is not stored";
    // Base64 turns the sealed bytes into text that JSON can hold. After a failure the result is
    // empty, so the task is still stored, only without its key.
    return QString::fromLatin1(sealed.toBase64());
}

// A stored key that cannot be unsealed now is kept as stored, so that no later write loses it.
void unsealKey(const QString& stored, LocalStorage::UploadTaskItem& item)
{
    // A key found in plain form is used directly; it gets sealed when uploadTaskToJson() next
    // rebuilds the record.
    if (stored.isEmpty() || isPlainKey(stored)) {
        item.encryptionKey = stored;
        return;
    }
    bool ok = false;
    const QByteArray plain =
        DataProtection::unprotect(QByteArray::fromBase64(stored.toLatin1()), &ok);
    if (!ok) {
        qWarning() << "A stored upload encryption key could not be unsealed";
        // encryptionKey stays empty here, and the stored text travels with the item until
        // storedKey() writes it back.
        item.unsealableEncryptionKey = stored;
        return;
    }
    item.encryptionKey = QString::fromUtf8(plain);
}

// For a key that could not be unsealed, the stored text goes back unchanged. Sealing the empty
// encryptionKey instead would wipe it out on the next update of the task.
QString storedKey(const LocalStorage::UploadTaskItem& item)
{
    return item.encryptionKeyUnavailable() ? item.unsealableEncryptionKey
                                           : sealKey(item.encryptionKey);
}

// The empty path is ruled out first. A directory also counts as existing.
bool existingFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

// Registering the types under these names lets queued signals and QVariant carry the items. No
// file is touched here: until open() sets a path, save() does nothing.
LocalStorage::LocalStorage(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<LocalStorage::UploadTaskItem>("LocalStorage::UploadTaskItem");
    qRegisterMetaType<LocalStorage::DownloadTaskItem>("LocalStorage::DownloadTaskItem");
    m_saveTask.setInterval(1000);
}

LocalStorage::~LocalStorage()
{
    // The pending save is stopped first, as it would call into this object after its end. The
    // direct save then writes whatever was still waiting.
    m_saveTask.stop();
    save();
}

// True in every case: a path without a file and a file that holds no JSON object both lead to a
// new, empty document.
bool LocalStorage::open(const QString& path)
{
    m_path = path;
    if (!QFileInfo::exists(path)) {
        startNewDocument();
        return true;
    }
    const QJsonDocument document = QJsonDocument::fromJson(Common::readTextFile(path).toUtf8());
    if (!document.isObject()) {
        // The damaged file has to be moved before the new document starts, because
        // startNewDocument() writes to the same path at once.
        keepCorruptFileAside();
        startNewDocument();
        return true;
    }
    adoptDocument(document.object());
    return true;
}

// Saves immediately rather than through scheduleSave(), so that the file exists as soon as open()
// returns, provided the write succeeds.
void LocalStorage::startNewDocument()
{
    m_root = QJsonObject{{"version", kLocalStoreVersion},
                         {kProjects, QJsonArray()},
                         {kUploadTasks, QJsonArray()},
                         {kDownloadTasks, QJsonArray()},
                         {kAttachVideoHistory, QJsonArray()}};
    save();
}

// A damaged file is kept for the user instead of being replaced by the fresh document.
void LocalStorage::keepCorruptFileAside()
{
    const QString base = m_path + ".corrupt-" +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // If the name is taken, "-1" is appended, then "-2", until one is free. QFile::rename() does
    // not overwrite an existing file and would fail otherwise.
    QString aside = base;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = base + '-' + QString::number(n);
    if (QFile::rename(m_path, aside))
        qWarning().noquote() << "The local records in" << m_path
                             << "are not a JSON object; the file is kept as" << aside;
    else
        qWarning().noquote() << "The local records in" << m_path
                             << "are not a JSON object and could not be kept aside";
}

// Takes over a loaded document, sets the id counters and completes old project records. A missing
// array reads as empty.
void LocalStorage::adoptDocument(const QJsonObject& root)
{
    m_root = root;
    for (const QString& name : {kProjects, kUploadTasks, kDownloadTasks, kAttachVideoHistory}) {
        // The counter ends one above the highest id: records 3 and 7 give 8. It starts from its
        // present value, so ids already given out by this object are not used again even if their
        // records are gone.
        int next = m_nextIds.value(name, 1);
        for (const QJsonValue& record : array(name))
            next = qMax(next, record.toObject().value("id").toInt() + 1);
        m_nextIds[name] = next;
    }
    QJsonArray projects = array(kProjects);
    for (int i = 0; i < projects.size(); ++i) {
        QJsonObject project = projects.at(i).toObject();
        // Only local projects get a stage; task projects are left without one.
        if (isLocal(project) && !project.contains("stage")) {
            project["stage"] = kDefaultStage;
            projects[i] = project;
        }
    }
    // No save is scheduled here. The added stages reach the file with the next save, at the latest
    // the one in the destructor.
    storeArray(kProjects, projects);
}

void LocalStorage::save()
{
    // An empty path means open() has not run, so there is nowhere to write.
    if (m_path.isEmpty())
        return;
    // The whole document is written each time, whichever array changed. A failure is only logged;
    // the records stay in memory, and the next save tries again.
    if (!Common::writeFile(m_path, QJsonDocument(m_root).toJson(QJsonDocument::Compact)))
        qWarning().noquote() << "The local records could not be written to" << m_path;
}

// Writes at once, for callers that cannot wait for the scheduled save. A save already posted is
// not cancelled.
void LocalStorage::flush()
{
    save();
}

// The posted function uses this object, which is why the destructor stops the task first.
void LocalStorage::scheduleSave()
{
    m_saveTask.post([this] { save(); });
}

// A missing member, or one that is no array, reads as an empty array. The result is a copy, so
// changing it leaves the document as it is.
QJsonArray LocalStorage::array(const QString& name) const
{
    return m_root.value(name).toArray();
}

// Puts an edited copy back into the document. Scheduling the save is left to the caller, and
// adoptDocument() goes without one.
void LocalStorage::storeArray(const QString& name, const QJsonArray& records)
{
    m_root[name] = records;
}

// Copies out the first match. `record` may be null when only the existence matters, as in
// hasProject(); without a match it is left untouched.
bool LocalStorage::findRecord(const QString& name, const RecordMatch& match,
                              QJsonObject* record) const
{
    const QJsonArray records = array(name);
    const int index = firstIndex(records, match);
    if (index < 0)
        return false;
    if (record)
        *record = records.at(index).toObject();
    return true;
}

int LocalStorage::appendRecord(const QString& name, QJsonObject record)
{
    const int id = m_nextIds.value(name, 1);
    // Overwrites an id the record brings along, so the id in an item passed to addUploadTask() or
    // addDownloadTask() has no effect. The returned id is the one to keep.
    record["id"] = id;
    QJsonArray records = array(name);
    records.append(record);
    storeArray(name, records);
    scheduleSave();
    m_nextIds[name] = id + 1;
    return id;
}

// The result tells whether a record matched, not whether it was altered. Only the first match is
// changed.
bool LocalStorage::changeRecord(const QString& name, const RecordMatch& match,
                                const std::function<bool(QJsonObject&)>& change)
{
    QJsonArray records = array(name);
    const int index = firstIndex(records, match);
    if (index < 0)
        return false;
    QJsonObject record = records.at(index).toObject();
    // A change that returns false has found nothing to do, so storing and saving are skipped, yet
    // the record exists and the answer is true.
    if (!change(record))
        return true;
    records[index] = record;
    storeArray(name, records);
    scheduleSave();
    return true;
}

void LocalStorage::removeRecord(const QString& name, const RecordMatch& match)
{
    QJsonArray records = array(name);
    const int index = firstIndex(records, match);
    // Without a match nothing is stored and no save is scheduled.
    if (index < 0)
        return;
    records.removeAt(index);
    storeArray(name, records);
    scheduleSave();
}

// The item's own id is ignored. The stage is a separate argument because ProjectItem is read back
// without one.
int LocalStorage::addLocalProject(const ProjectItem& item, int stage)
{
    return appendRecord(kProjects,
                        QJsonObject{{"type", kLocalProject},
                                    {"name", item.name},
                                    {"video_file", item.videoFile},
                                    {"subtitle_file", item.subtitleFile},
                                    {"last_modified_time", toSeconds(item.lastModifiedTime)},
                                    {"stage", stage}});
}

// Task projects get neither a subtitle file nor a stage. The type keeps them apart from local
// projects in the shared array, where both kinds draw ids from one counter.
int LocalStorage::addTaskProject(const TaskProjectItem& item)
{
    return appendRecord(kProjects,
                        QJsonObject{{"type", kTaskProject},
                                    {"name", item.name},
                                    {"video_file", item.videoFile},
                                    {"mid", item.memberId},
                                    {"task_id", item.taskId},
                                    {"task_member_id", item.taskMemberId},
                                    {"last_modified_time", toSeconds(item.lastModifiedTime)}});
}

// Works for both kinds of project, since their ids do not overlap. An unknown id is ignored.
void LocalStorage::removeProject(int id)
{
    removeRecord(kProjects, idIs(id));
}

bool LocalStorage::hasProject(int id) const
{
    return findRecord(kProjects, idIs(id));
}

bool LocalStorage::isLocalProject(int id) const
{
    return findRecord(kProjects, idAndTypeAre(id, kLocalProject));
}

bool LocalStorage::isTaskProject(int id) const
{
    return findRecord(kProjects, idAndTypeAre(id, kTaskProject));
}

// Returns local projects in stored order. A stage of -1 selects all of them; any other value must
// equal the project's stage, where a missing one counts as 2.
QList<LocalStorage::ProjectItem> LocalStorage::localProjects(int stage) const
{
    QList<ProjectItem> items;
    // Once per call is enough: the conversions in the loop then use the time zone set here.
    tzset();
    for (const QJsonValue& value : array(kProjects)) {
        const QJsonObject project = value.toObject();
        if (isLocal(project) && (stage == -1 || stageOf(project) == stage))
            items.append(localProjectFromJson(project));
    }
    return items;
}

QList<LocalStorage::TaskProjectItem> LocalStorage::taskProjects(qint64 memberId) const
{
    QList<TaskProjectItem> items;
    tzset();
    for (const QJsonValue& value : array(kProjects)) {
        const QJsonObject project = value.toObject();
        // A local record has no member id, which reads as member 0.
        if (project.value("type").toInt() == kTaskProject
            && toInt64(project.value("mid")) == memberId)
            items.append(taskProjectFromJson(project));
    }
    return items;
}

// Without a match `out` keeps its content. The id of a task project is not accepted.
bool LocalStorage::findLocalProject(int id, ProjectItem& out) const
{
    QJsonObject project;
    if (!findRecord(kProjects, idAndTypeAre(id, kLocalProject), &project))
        return false;
    tzset();
    out = localProjectFromJson(project);
    return true;
}

// Returns the first local project whose stored subtitle path is exactly this text. An empty path
// matches a project without subtitles, so callers should pass a real one to identify a project.
bool LocalStorage::findLocalProjectBySubtitle(const QString& subtitleFile, ProjectItem& out) const
{
    QJsonObject project;
    if (!findRecord(kProjects, localSubtitleIs(subtitleFile), &project))
        return false;
    tzset();
    out = localProjectFromJson(project);
    return true;
}

// Matches by id alone and does not check the type; isTaskProject() answers that question.
bool LocalStorage::findTaskProject(int id, TaskProjectItem& out) const
{
    QJsonObject project;
    if (!findRecord(kProjects, idIs(id), &project))
        return false;
    tzset();
    out = taskProjectFromJson(project);
    return true;
}

bool LocalStorage::findTaskProjectByTaskId(qint64 taskId, TaskProjectItem& out) const
{
    QJsonObject project;
    if (!findRecord(kProjects, taskIdIs(taskId), &project))
        return false;
    tzset();
    out = taskProjectFromJson(project);
    return true;
}

void LocalStorage::setProjectStage(int id, int stage)
{
    changeRecord(kProjects, idAndTypeAre(id, kLocalProject), [stage](QJsonObject& project) {
        // contains() is needed because a missing stage reads as 0 here. Without it, setting stage
        // 0 on such a record would look like no change, and stageOf() would go on answering 2.
        if (project.contains("stage") && project.value("stage").toInt() == stage)
            return false;
        project["stage"] = stage;
        return true;
    });
}

// Applies to local projects only; for a task project's id nothing happens.
void LocalStorage::setProjectSubtitleFile(int id, const QString& file)
{
    changeRecord(kProjects, idAndTypeAre(id, kLocalProject), setMember("subtitle_file", file));
}

// Applies to both kinds of project, as does setProjectVideoFile().
void LocalStorage::setProjectModifiedTime(int id, const QDateTime& time)
{
    changeRecord(kProjects, idIs(id), setMember("last_modified_time", toSeconds(time)));
}

void LocalStorage::setProjectVideoFile(int id, const QString& file)
{
    changeRecord(kProjects, idIs(id), setMember("video_file", file));
}

// Updates the project's files and time, then removes other local projects that use the same
// subtitle file. Returns the id, or -1 if no project has it; no project is created in that case,
// but the removal still takes place.
int LocalStorage::updateProjectFiles(int id, const QString& videoFile, const QString& subtitleFile,
                                     const QDateTime& time)
{
    // The name comes from the subtitle file, or from the video when there is none. Only the last
    // suffix is dropped: "film.en.srt" gives "film.en".
    const QString name =
        QFileInfo(subtitleFile.isEmpty() ? videoFile : subtitleFile).completeBaseName();
    QJsonArray projects = array(kProjects);
    const int index = id >= 0 ? firstIndex(projects, idIs(id)) : -1;
    const int result = index >= 0 ? id : -1;
    if (index >= 0) {
        QJsonObject project = projects.at(index).toObject();
        project["video_file"] = videoFile;
        project["last_modified_time"] = toSeconds(time);
        // A task project keeps its name and gets no subtitle path.
        if (isLocal(project)) {
            project["subtitle_file"] = subtitleFile;
            project["name"] = name;
        }
        projects[index] = project;
    }
    // Only a real subtitle path identifies a project: video-only projects all share the empty one.
    if (!subtitleFile.isEmpty()) {
        const Match sameSubtitle = localSubtitleIs(subtitleFile);
        // Runs backwards so that removeAt() does not shift entries still to be visited. If
        // projects 1, 4 and 6 share the subtitle and 4 is being updated, 6 and 1 go and 4 stays.
        // With `result` at -1, all local projects with that subtitle go.
        for (int i = projects.size() - 1; i >= 0; --i) {
            const QJsonObject project = projects.at(i).toObject();
            if (sameSubtitle(project) && project.value("id").toInt() != result)
                projects.removeAt(i);
        }
    }
    storeArray(kProjects, projects);
    scheduleSave();
    return result;
}

// The member names must agree with those in uploadFileInfoFromJson(); a name changed on one side
// reads back as a default value.
QJsonObject LocalStorage::uploadFileInfoToJson(const UploadFileInfo& info)
{
    return QJsonObject{{"file", info.file},
                       {"session_md5", info.sessionMd5},
                       {"original_md5", info.originalMd5},
                       {"upload_channel", info.uploadChannel},
                       {"total_size", info.totalSize},
                       {"finished_size", info.finishedSize},
                       {"is_upload_completed", info.isUploadCompleted},
                       {"upload_host", info.uploadHost},
                       {"modified_time", info.modifiedTime}};
}

// Missing members read as empty, 0 or false, so a record that lacks some of them still loads.
LocalStorage::UploadFileInfo LocalStorage::uploadFileInfoFromJson(const QJsonObject& object)
{
    UploadFileInfo info;
    info.file = object.value("file").toString();
    info.sessionMd5 = object.value("session_md5").toString();
    info.originalMd5 = object.value("original_md5").toString();
    info.uploadHost = object.value("upload_host").toString();
    info.uploadChannel = object.value("upload_channel").toInt();
    info.totalSize = toInt64(object.value("total_size"));
    info.finishedSize = toInt64(object.value("finished_size"));
    info.isUploadCompleted = object.value("is_upload_completed").toBool();
    info.modifiedTime = toInt64(object.value("modified_time"));
    return info;
}

// The key is sealed during this conversion, so the document receives the sealed form. The id is
// included because updateUploadTask() replaces the whole record.
QJsonObject LocalStorage::uploadTaskToJson(const UploadTaskItem& item)
{
    return QJsonObject{{"id", item.id},
                       {"task_id", item.taskId},
                       {"task_name", item.taskName},
                       {"original_file", item.originalFile},
                       {"original_file_md5", item.originalFileMd5},
                       {"original_file_size", item.originalFileSize},
                       {"task_attached_md5", item.taskAttachedMd5},
                       {"task_attached_size", item.taskAttachedSize},
                       {"is_only_audio", item.isOnlyAudio},
                       {"is_trial", item.isTrial},
                       {"need_ai_translate", item.needAiTranslate},
                       {"need_refresh_server_file", item.needRefreshServerFile},
                       {"accent_key", item.accentKey},
                       {"upload_main_file", uploadFileInfoToJson(item.mainFile)},
                       {"upload_sub_file", uploadFileInfoToJson(item.subFile)},
                       {"task_state", item.taskState},
                       {"finished_time", toSeconds(item.finishedTime)},
                       {"is_flash_upload", item.isFlashUpload},
                       {"encryption_key", storedKey(item)},
                       {"serial_no", item.serialNo},
                       {"file_info", item.fileInfo}};
}

LocalStorage::UploadTaskItem LocalStorage::uploadTaskFromJson(const QJsonObject& object)
{
    UploadTaskItem item;
    item.id = object.value("id").toInt();
    item.taskId = toInt64(object.value("task_id"));
    item.taskName = object.value("task_name").toString();
    item.originalFile = object.value("original_file").toString();
    item.originalFileMd5 = object.value("original_file_md5").toString();
    item.originalFileSize = toInt64(object.value("original_file_size"));
    item.taskAttachedMd5 = object.value("task_attached_md5").toString();
    item.taskAttachedSize = toInt64(object.value("task_attached_size"));
    item.isOnlyAudio = object.value("is_only_audio").toBool();
    item.isTrial = object.value("is_trial").toBool();
    item.needAiTranslate = object.value("need_ai_translate").toBool();
    item.needRefreshServerFile = object.value("need_refresh_server_file").toBool();
    item.accentKey = object.value("accent_key").toString();
    // A missing nested object reads as an empty one and gives a file info with default values.
    item.mainFile = uploadFileInfoFromJson(object.value("upload_main_file").toObject());
    item.subFile = uploadFileInfoFromJson(object.value("upload_sub_file").toObject());
    item.taskState = object.value("task_state").toInt();
    item.finishedTime = fromSeconds(object.value("finished_time"));
    item.isFlashUpload = object.value("is_flash_upload").toBool();
    // Fills either encryptionKey or unsealableEncryptionKey, depending on whether the stored text
    // can be opened.
    unsealKey(object.value("encryption_key").toString(), item);
    item.serialNo = object.value("serial_no").toString();
    item.fileInfo = object.value("file_info").toObject();
    return item;
}

int LocalStorage::addUploadTask(const UploadTaskItem& item)
{
    return appendRecord(kUploadTasks, uploadTaskToJson(item));
}

void LocalStorage::removeUploadTask(int id)
{
    removeRecord(kUploadTasks, idIs(id));
}

// Each call converts the records afresh, which includes unsealing every sealed key, so it costs
// more than a plain copy.
QList<LocalStorage::UploadTaskItem> LocalStorage::uploadTasks() const
{
    QList<UploadTaskItem> items;
    for (const QJsonValue& value : array(kUploadTasks))
        items.append(uploadTaskFromJson(value.toObject()));
    return items;
}

bool LocalStorage::findUploadTask(int id, UploadTaskItem& out) const
{
    QJsonObject task;
    if (!findRecord(kUploadTasks, idIs(id), &task))
        return false;
    out = uploadTaskFromJson(task);
    return true;
}

// Finds a task whose main file has this checksum, ignoring case, and still exists on disk. A match
// whose file is gone does not end the search, as a later task may have the same checksum.
bool LocalStorage::findUploadTaskBySessionMd5(const QString& md5, UploadTaskItem& out) const
{
    const QString wanted = md5.toLower();
    for (const QJsonValue& value : array(kUploadTasks)) {
        const QJsonObject task = value.toObject();
        const QJsonObject mainFile = task.value("upload_main_file").toObject();
        if (mainFile.value("session_md5").toString().toLower() != wanted)
            continue;
        // `out` is filled before the file is checked, so it may hold a rejected task when the
        // result is false. Use it only after true.
        out = uploadTaskFromJson(task);
        if (existingFile(out.mainFile.file))
            return true;
    }
    return false;
}

// The stored record is replaced completely, so item.id has to equal `id`; otherwise the record
// would continue under the item's id.
bool LocalStorage::updateUploadTask(int id, const UploadTaskItem& item)
{
    return changeRecord(kUploadTasks, idIs(id), replaceWith(uploadTaskToJson(item)));
}

// Goes through a full read and rewrite of the task, so the key is unsealed and sealed again, and
// one that cannot be unsealed is carried over as stored.
bool LocalStorage::setUploadTaskState(int id, int state)
{
    UploadTaskItem item;
    if (!findUploadTask(id, item))
        return false;
    item.taskState = state;
    return updateUploadTask(id, item);
}

// Member names must agree with downloadTaskFromJson(). The id is written for the same reason as in
// uploadTaskToJson().
QJsonObject LocalStorage::downloadTaskToJson(const DownloadTaskItem& item)
{
    return QJsonObject{{"id", item.id},
                       {"task_id", item.taskId},
                       {"local_file", item.localFile},
                       {"file_md5", item.fileMd5},
                       {"url", item.url},
                       {"total_size", item.totalSize},
                       {"finished_size", item.finishedSize},
                       {"finished_time", toSeconds(item.finishedTime)},
                       {"task_state", item.taskState}};
}

LocalStorage::DownloadTaskItem LocalStorage::downloadTaskFromJson(const QJsonObject& object)
{
    DownloadTaskItem item;
    item.id = object.value("id").toInt();
    item.taskId = toInt64(object.value("task_id"));
    item.localFile = object.value("local_file").toString();
    item.fileMd5 = object.value("file_md5").toString();
    item.url = object.value("url").toString();
    item.totalSize = toInt64(object.value("total_size"));
    item.finishedSize = toInt64(object.value("finished_size"));
    item.finishedTime = fromSeconds(object.value("finished_time"));
    item.taskState = object.value("task_state").toInt();
    return item;
}

int LocalStorage::addDownloadTask(const DownloadTaskItem& item)
{
    return appendRecord(kDownloadTasks, downloadTaskToJson(item));
}

void LocalStorage::removeDownloadTask(int id)
{
    removeRecord(kDownloadTasks, idIs(id));
}

QList<LocalStorage::DownloadTaskItem> LocalStorage::downloadTasks() const
{
    QList<DownloadTaskItem> items;
    for (const QJsonValue& value : array(kDownloadTasks))
        items.append(downloadTaskFromJson(value.toObject()));
    return items;
}

// Replaces the whole record, so item.id must equal `id`. False means that no task has this id.
bool LocalStorage::updateDownloadTask(int id, const DownloadTaskItem& item)
{
    return changeRecord(kDownloadTasks, idIs(id), replaceWith(downloadTaskToJson(item)));
}

// Works like findUploadTaskBySessionMd5(), but checks the local file: matches whose file is gone
// are passed over, and `out` counts only after true.
bool LocalStorage::findDownloadTaskByMd5(const QString& md5, DownloadTaskItem& out) const
{
    const QString wanted = md5.toLower();
    for (const QJsonValue& value : array(kDownloadTasks)) {
        const QJsonObject task = value.toObject();
        if (task.value("file_md5").toString().toLower() != wanted)
            continue;
        out = downloadTaskFromJson(task);
        if (existingFile(out.localFile))
            return true;
    }
    return false;
}

// Keeps one entry per task: a second video for the same task replaces file and time in the
// existing entry, whose id is returned. Only a new task gets a new record.
int LocalStorage::addAttachVideoHistory(const AttachVideoHistoryItem& item)
{
    AttachVideoHistoryItem existing;
    if (findAttachVideoHistoryByTaskId(item.taskId, existing)) {
        updateAttachVideoHistory(existing.id, item);
        return existing.id;
    }
    QJsonObject record;
    setAttachVideoMembers(record, item);
    return appendRecord(kAttachVideoHistory, record);
}

// Stamps the entry with the current time, so attaching again for the same task also renews its
// time.
int LocalStorage::recordAttachVideo(qint64 taskId, const QString& file)
{
    AttachVideoHistoryItem item;
    item.taskId = taskId;
    item.file = file;
    item.time = QDateTime::currentDateTime();
    return addAttachVideoHistory(item);
}

void LocalStorage::removeAttachVideoHistoryByTaskId(qint64 taskId)
{
    removeRecord(kAttachVideoHistory, taskIdIs(taskId));
}

QList<LocalStorage::AttachVideoHistoryItem> LocalStorage::attachVideoHistory() const
{
    QList<AttachVideoHistoryItem> items;
    for (const QJsonValue& value : array(kAttachVideoHistory))
        items.append(attachVideoFromJson(value.toObject()));
    return items;
}

void LocalStorage::updateAttachVideoHistory(int id, const AttachVideoHistoryItem& item)
{
    // Capturing the item by reference is sound because changeRecord() calls the function before it
    // returns. An id without a record changes nothing.
    changeRecord(kAttachVideoHistory, idIs(id), [&item](QJsonObject& record) {
        setAttachVideoMembers(record, item);
        return true;
    });
}

// Without a match `out` is left untouched; addAttachVideoHistory() uses the answer to choose
// between updating and appending.
bool LocalStorage::findAttachVideoHistoryByTaskId(qint64 taskId, AttachVideoHistoryItem& out) const
{
    QJsonObject record;
    if (!findRecord(kAttachVideoHistory, taskIdIs(taskId), &record))
        return false;
    out = attachVideoFromJson(record);
    return true;
}
