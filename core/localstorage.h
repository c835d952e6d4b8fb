#pragma once
// The local record store "local.db": projects, transfer queues and attached videos.

#include "core/delaytask.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>

class LocalStorage : public QObject {
    Q_OBJECT
public:
    struct ProjectItem {
        int id = -1;
        QString name;
        QString videoFile;
        QString subtitleFile;
        QDateTime lastModifiedTime;
    };

    struct TaskProjectItem {
        int id = -1;
        QString name;
        QString videoFile;
        qint64 memberId = 0;
        qint64 taskId = -1;
        qint64 taskMemberId = -1;
        QDateTime lastModifiedTime;
    };

    struct UploadFileInfo {
        QString file;
        QString sessionMd5;
        QString originalMd5;
        QString uploadHost;
        int uploadChannel = 0;
        qint64 totalSize = 0;
        qint64 finishedSize = 0;
        bool isUploadCompleted = false;
        // As preparation measured it, in ms since the epoch; 0 when unknown.
        qint64 modifiedTime = 0;
    };

    struct UploadTaskItem {
        int id = -1;
        qint64 taskId = -1;
        QString taskName;
        QString originalFile;
        QString originalFileMd5;
        qint64 originalFileSize = 0;
        QString taskAttachedMd5;
        qint64 taskAttachedSize = 0;
        bool isOnlyAudio = false;
        bool isTrial = false;
        bool needAiTranslate = false;
        bool notifyUploadCompleted = false; // in memory only: the page reports the finished upload
        bool isSecretVideo = false; // in memory only: the video goes up whole, never as audio
        bool needRefreshServerFile = false;
        QString accentKey;
        UploadFileInfo mainFile;
        UploadFileInfo subFile;
        int taskState = 0;
        QDateTime finishedTime = QDateTime::currentDateTime();
        bool isFlashUpload = false;
        bool preparationSwitch = false; // in memory only
        QString encryptionKey;
        QString serialNo;
        QJsonObject fileInfo;
        // In memory only: the stored key as read when it could not be unsealed (the key file
        // unreadable for a moment). It is written back untouched while encryptionKey is empty.
        QString unsealableEncryptionKey;

        // An upload that needs the key must report a failure rather than go on without it.
        bool encryptionKeyUnavailable() const
        {
            return encryptionKey.isEmpty() && !unsealableEncryptionKey.isEmpty();
        }
    };

    struct DownloadTaskItem {
        int id = -1;
        qint64 taskId = -1;
        QString localFile;
        QString fileMd5;
        QString url;
        qint64 totalSize = 0;
        qint64 finishedSize = 0;
        QDateTime finishedTime = QDateTime::currentDateTime();
        int taskState = 0;
    };

    struct AttachVideoHistoryItem {
        int id = -1;
        QString file;
        qint64 taskId = -1;
        QDateTime time;
    };

    explicit LocalStorage(QObject* parent = nullptr);
    ~LocalStorage() override;

    bool open(const QString& path);
    void save();
    void flush();
    void scheduleSave();

    int addLocalProject(const ProjectItem& item, int stage);
    int addTaskProject(const TaskProjectItem& item);
    void removeProject(int id);
    bool hasProject(int id) const;
    bool isLocalProject(int id) const;
    bool isTaskProject(int id) const;
    QList<ProjectItem> localProjects(int stage = -1) const;
    QList<TaskProjectItem> taskProjects(qint64 memberId) const;
    bool findLocalProject(int id, ProjectItem& out) const;
    bool findLocalProjectBySubtitle(const QString& subtitleFile, ProjectItem& out) const;
    bool findTaskProject(int id, TaskProjectItem& out) const;
    bool findTaskProjectByTaskId(qint64 taskId, TaskProjectItem& out) const;
    void setProjectStage(int id, int stage);
    void setProjectSubtitleFile(int id, const QString& file);
    void setProjectModifiedTime(int id, const QDateTime& time);
    void setProjectVideoFile(int id, const QString& file);
    int updateProjectFiles(int id, const QString& videoFile, const QString& subtitleFile,
                           const QDateTime& time);

    int addUploadTask(const UploadTaskItem& item);
    void removeUploadTask(int id);
    QList<UploadTaskItem> uploadTasks() const;
    bool findUploadTask(int id, UploadTaskItem& out) const;
    bool findUploadTaskBySessionMd5(const QString& md5, UploadTaskItem& out) const;
    bool updateUploadTask(int id, const UploadTaskItem& item);
    bool setUploadTaskState(int id, int state);

    int addDownloadTask(const DownloadTaskItem& item);
    void removeDownloadTask(int id);
    QList<DownloadTaskItem> downloadTasks() const;
    bool updateDownloadTask(int id, const DownloadTaskItem& item);
    bool findDownloadTaskByMd5(const QString& md5, DownloadTaskItem& out) const;

    int addAttachVideoHistory(const AttachVideoHistoryItem& item);
    int recordAttachVideo(qint64 taskId, const QString& file);
    void removeAttachVideoHistoryByTaskId(qint64 taskId);
    QList<AttachVideoHistoryItem> attachVideoHistory() const;
    void updateAttachVideoHistory(int id, const AttachVideoHistoryItem& item);
    bool findAttachVideoHistoryByTaskId(qint64 taskId, AttachVideoHistoryItem& out) const;

private:
    static QJsonObject uploadTaskToJson(const UploadTaskItem& item);
    static UploadTaskItem uploadTaskFromJson(const QJsonObject& object);
    static QJsonObject uploadFileInfoToJson(const UploadFileInfo& info);
    static UploadFileInfo uploadFileInfoFromJson(const QJsonObject& object);
    static QJsonObject downloadTaskToJson(const DownloadTaskItem& item);
    static DownloadTaskItem downloadTaskFromJson(const QJsonObject& object);

    void startNewDocument();
    void keepCorruptFileAside();
    void adoptDocument(const QJsonObject& root);

    using RecordMatch = std::function<bool(const QJsonObject&)>;

    QJsonArray array(const QString& name) const;
    void storeArray(const QString& name, const QJsonArray& records);
    bool findRecord(const QString& name, const RecordMatch& match,
                    QJsonObject* record = nullptr) const;
    int appendRecord(const QString& name, QJsonObject record);
    // `change` answers whether it altered the record; only then is the document saved.
    bool changeRecord(const QString& name, const RecordMatch& match,
                      const std::function<bool(QJsonObject&)>& change);
    void removeRecord(const QString& name, const RecordMatch& match);

    QString m_path;
    QJsonObject m_root;
    DelayTask m_saveTask{DelayTask::RunNowWhenIdle, this};
    QHash<QString, int> m_nextIds;
};

Q_DECLARE_METATYPE(LocalStorage::UploadTaskItem)
Q_DECLARE_METATYPE(LocalStorage::DownloadTaskItem)
