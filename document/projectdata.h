#pragma once
// The project model of a page: the cloud-task state of the open project and its document split
// into parts, the log of parts changed since the last push, and the comparison with the parts the
// server reports. Every part index is checked: an index outside the part list changes nothing.

#include "document/projectpart.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>

class ProjectData
{
public:
    ProjectData();
    ProjectData(const ProjectData&) = delete;
    ProjectData& operator=(const ProjectData&) = delete;

    // Task fields; the kept ones survive reset.
    int localProjectId = -1; // kept
    bool localProjectOpen = false;
    bool isAdmin = false;
    bool isShowSubmit = false;
    bool showAppraisal = false;
    qint64 taskId = -1;
    qint64 taskMemberId = 0; // kept
    bool isTransTask = true;
    bool subUnitFetched = false;
    int status = -1;
    int aiStatus = -1; // 1: the server is still processing the task
    int editRole = 1;  // 1 may edit, 2 may not edit, 3 no longer a participant
    QString videoUrl;  // kept
    QList<QPair<QString, QString>> tagPairs;
    QList<qint64> partIdsToRefresh;
    qint64 metaModifyTime = 0;

    void reset();
    // Rebuilds the parts from the document's primary part and further parts.
    void loadParts(const SubCtx::SubtitleData& document, const QString& projectFilePath);

    // The document of all parts: the others as further parts, or their lines after part 0's.
    bool mergedSubtitleData(SubCtx::SubtitleData& out, bool asParts) const;
    bool firstPartData(SubCtx::SubtitleData& out) const;
    bool setPartData(int index, const SubCtx::SubtitleData& document);
    // Into the part whose document has the same primary part id.
    bool storePartData(const SubCtx::SubtitleData& document);

    bool partAt(int index, ProjectPart& out) const;
    bool partById(qint64 id, ProjectPart& out) const;
    bool updatePart(qint64 id, const ProjectPart& part);
    QList<ProjectPart> parts() const;
    int partCount() const;
    void appendPart(const ProjectPart& part);
    void appendParts(const QList<ProjectPart>& parts);
    void clearParts();
    QList<ProjectPart>& partList();

    // The edit page's answer for a row's online state: always false.
    bool onlineRowState(int row, void* first, void* second) const;

    int currentPartIndex() const;
    void setCurrentPartIndex(int index);
    // The id of the part at the current index.
    bool currentPartId(qint64& out) const;
    bool isCurrentPart(int index) const;
    bool partTimeRange(int index, int& start, int& end) const;
    // The first part whose valid lines span the time; -1 when none does.
    int partIndexAtTime(int ms) const;
    // Latest end minus earliest start over the valid lines of all parts.
    int timeSpan() const;
    // As timeSpan, with these lines in place of the current part's: those of the table, which
    // its edits change and the part list does not.
    int timeSpan(const QList<SubCtx::SubtitleDialog>& currentPartLines) const;
    // Whether the line's times count towards a span: a table need pass only its earliest and
    // latest such line.
    static bool countsForSpan(const SubCtx::SubtitleDialog& line);
    // The first line whose id (byId) or run-time key equals the value.
    bool findDialog(bool byId, const QString& value, int& partIndex, int& row) const;

    QString taskName() const;
    void setTaskName(const QString& name);
    // Part 0's task token; empty without parts.
    QString taskToken() const;
    QString projectFilePath() const;
    void setProjectFilePath(const QString& path);
    QString videoPath() const;

    // Entries are (sequence number, part index); the numbers are shared by every ProjectData of
    // the process, so a push can remove exactly the entries it took.
    void markPartModified(int index);
    QList<QPair<int, int>> modifiedLog() const;
    int modifiedLogSize() const;
    QList<qint64> modifiedPartIds() const;
    void removeModifiedEntries(const QList<QPair<int, int>>& entries);

    // Only ever sets the flags.
    void comparePart(const QList<ProjectPart>& serverParts, bool& updateAll, bool& updatePart,
                     QList<qint64>& partIdsToUpdate) const;
    bool isPartModifiedByOthers(const ProjectPart& part,
                                const QList<ProjectPart>& serverParts) const;
    bool setPartLastModifyTime(qint64 id, qint64 ms);
    // One time per part, each raising that part's time.
    bool updateLastModifyTimes(const QList<qint64>& times);

    // The current part's server time of the line; false for a line without id or no current part.
    bool restoreDialogTime(SubCtx::SubtitleDialog& line) const;
    // Gives the part's lines the ids and times in order, when the counts agree.
    void updateDialogIdsAndTimes(qint64 partId, const QList<QPair<QString, QString>>& idTimes);
    void updateDialogTimes(qint64 partId, const QMap<QString, QString>& idToTime);

    // Document-wide settings, applied to every part.
    // The lock holds in every part, whichever part was shown when it was set.
    SubCtx::SubtitleLock lock() const;
    void setLock(const SubCtx::SubtitleLock& lock);
    bool setLanguages(const TranslationProperty& languages);
    bool setVideoPath(const QString& path);
    void setSrtMeta(const QVariantMap& meta);
    void setDubSerialNo(const QString& serialNo);
    void replaceStyle(const QString& name, const SubCtx::SubtitleStyle& style);
    // Takes the source's styles, then renames (old, new) in both texts and in "Style".
    void renameStyles(const SubCtx::SubtitleData& styleSource,
                      const QList<QPair<QString, QString>>& renames);
    // A line's tag whose name is not valid takes its rename, else the default tag name.
    void updateTags(const QList<SubCtx::SubtitleTag>& tags, const SubCtx::SubtitleTag& current,
                    const QMap<QString, QColor>& validNames,
                    const QMap<QString, QString>& renames);
    void convertToSrt(bool keepAssCode);
    void applyBilingualStyles(const SubCtx::SubtitleData& styleTemplate,
                              const TranslationProperty& languages);
    void reapplyBilingualStyles(const SubCtx::SubtitleData& styleTemplate,
                                const TranslationProperty& languages);
    bool setCorrection(qint64 id, qint64 updateTimeMs, const QString& path);
    bool addOnlineTermBase(const SubCtx::OnlineTermBase& base);
    // A negative id stands for the local term-base file at the path.
    bool setTermBasePath(qint64 id, const QString& path);
    bool removeOnlineTermBase(const QString& id);
    bool removeTermBase(qint64 id, const QString& path);
    bool clearTermBasePath(qint64 id, const QString& path);

private:
    bool isValidIndex(int index) const;
    int indexOfPart(qint64 id) const;

    QString m_taskName;
    int m_currentPartIndex = -1;
    QList<QPair<int, int>> m_modifiedLog;
    mutable QMutex m_dialogTimesMutex;
    QString m_projectFilePath; // kept
    QString m_videoPath;
    SubCtx::SubtitleLock m_lock;
    QList<ProjectPart> m_parts;
};
