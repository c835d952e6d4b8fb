#pragma once
// How a page opens, creates and saves its subtitle file or project. Every subtitle file is turned
// into a ".zvuml" project first; the page hears of every change through the signals.

#include "document/subctx.h"
#include "formats/subtitleparserbase.h"
#include "core/translationproperty.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ProjectData;
class ProjectManageHost;
class QSaveFile;
class QTemporaryFile;
class QWidget;
class SubtitleModelBase;

class ProjectManage : public QObject
{
    Q_OBJECT

public:
    inline static const QString kAutoSaveSuffix = QStringLiteral(".~a~");
    static QStringList stageNames();
    // A parser for the format number, the project reader included.
    static std::unique_ptr<SubtitleParserBase> createParser(int format);

    // The write step of every saved file; tests replace it to stand for a full or read-only disk.
    using ByteWriter = std::function<qint64(QSaveFile&, const QByteArray&)>;
    static void setByteWriter(ByteWriter writer);

    ProjectManage(ProjectData* projectData, SubtitleModelBase* model, QString* currentFile,
                  QString* videoFile, QWidget* parentWidget, bool partsMode, int stage,
                  ProjectManageHost* host = nullptr);

    // Null restores the default host.
    void setHost(ProjectManageHost* host);
    // How the long reads and writes of an open or import run: in place unless a runner is
    // given, e.g. one that runs them off the GUI thread while its event loop turns.
    using LongWorkRunner = std::function<void(const std::function<void()>& work)>;
    void setLongWorkRunner(LongWorkRunner runner);
    // Asked after each long step of an open: once it answers true the open ends quietly, false,
    // without a word of its own; the caller puts back what the open had replaced.
    void setCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    // The project, held in memory, open again as `projectPath` of `stage`: its settings, parts
    // and rows as they were before an open that was given up, nothing read from disk.
    void reopenDocument(SubCtx::SubtitleData document, const QString& projectPath, int stage);
    bool isProjectOpen() const { return m_projectOpen; }
    int pageStage() const { return m_pageStage; }
    int projectStage() const { return m_projectStage; }

    bool openProject(QString path, bool useCurrentVideo);
    bool checkFileWritable(QString& path, const int& format);
    bool resolveProjectFile(QString& readPath, QString& projectPath, QString& codec, int format);
    bool readSubtitleFile(const QString& path, const QString& codec, QList<ParseIssue>* issues,
                          int format, bool useCurrentVideo);
    void currentSubtitleData(SubCtx::SubtitleData& out, bool singleList);
    void closeProject();
    bool unloadSubtitle(bool keepRows);
    static void offerTempFile(QString& path, bool& taken, QWidget* parent,
                              ProjectManageHost* host = nullptr);
    static QPair<int, QString> stageOfName(const QString& name);

    bool checkProjectCreated(bool offerNewProject);
    void createProject(QString projectPath, QString styleTemplate, int subType,
                       int originalLanguage, int translationLanguage, int blankLines, int afterRow);
    // Reads a subtitle file as its open will, so that nothing open is closed for a file that
    // cannot be opened: false, and the user told why, when it holds no subtitle of its format.
    // Projects and picture subtitles are read by the open itself.
    bool checkSubtitleFile(const QString& path);
    bool createProjectFromSubtitle(const QString& subtitlePath, const QString& codec,
                                   const QString& projectPath, int subType, QString styleTemplate);
    bool saveSubtitleToFile(const QString& path);
    // Whether a save must hold lines: the table's lines and the project both span some time.
    bool requiresLines() const;
    bool saveProject();
    bool saveProjectAs(const QString& path);
    // Without `offerOtherFile` a failure is only reported in the status line: saves nobody asked
    // for open no box or dialog.
    bool saveToLocal(QString failMessage, bool keepModified, bool offerOtherFile = true);
    bool writeFile(const SubCtx::SubtitleData& doc, const QString& path, bool requireLines);
    static bool writeDocumentFile(const SubCtx::SubtitleData& doc, const QString& path, int stage,
                                  bool requireLines);
    static bool writeDocumentAs(const SubCtx::SubtitleData& doc, const QString& path, int stage,
                                int format, TranslationProperty languages, bool requireLines);
    // QSaveFile with the bytes and the commit checked: on failure the old file stays whole.
    static bool writeBytes(const QString& path, const QByteArray& bytes);
    // The pieces `nextText` gives until it gives no more, as UTF-8 behind a byte-order mark; on
    // any failure, or when `abandoned` answers true at the end, the old file stays whole.
    static bool writeUtf8(const QString& path, const std::function<bool(QString& text)>& nextText,
                          bool ownerOnly = false, const std::function<bool()>& abandoned = {});

signals:
    void setCurrentSubtitleFile(QString subFile);
    void updateLockSetting(SubCtx::SubtitleLock lock);
    void setTag(QList<SubCtx::SubtitleTag>& m_tags, SubCtx::SubtitleTag m_currentTag);
    void setProjectModified(bool modified);
    // The time and size of the project file as the program last read or wrote it.
    void setProjectLastModifiedTime(QDateTime time, qint64 size);
    void subtitlePreOpenEvent();
    void subtitlePostOpenEvent(SubCtx::SubtitleData document);
    void subtitleFileLoaded();
    void subtitleFileUnloaded();
    void loadVideo(QString videoFile);
    void closeVideo();
    void projectCreated(int insertedRow, QString videoFile);
    void projectOpened();
    void projectClosed();
    void initTermBasesOfTask(qint64 templateId, QString path);
    void showStatusMessage(QString msg);
    void showNotifyMessage(QString msg);
    void updateLocalStorage();
    void updateLocalStorageSubtitle(int projectId, QString file);
    void updateLocalStorageVideo(int projectId, QString file);
    void obtainLocalStorageProjectId(QString subtitleFile);
    void pengdingOpenOtherStageZVUML(int stage, QString file);

private:
    // The subtitle file as the import's preview read it.
    struct PreviewText {
        QString path;
        QByteArray bytes;
        QString charset; // the detected set the bytes were decoded with; empty without a file
        QString text;
        // The text of `path` as `codec` reads it, an empty codec detecting the set again: the
        // preview's text, undecoded again, while the file holds the same bytes and the codec
        // is empty or the detected set.
        QString textAs(const QString& path, const QString& codec) const;
    };
    // An import made in memory: the page takes the written project without reading it back.
    struct ImportedProject {
        std::optional<SubCtx::SubtitleData> document;
        int stage = 2;
    };

    static ByteWriter& byteWriter();
    void runLongWork(const std::function<void()>& work) const;
    // Writes what `nextPiece` gives, through the byte writer, until it gives no more; on any
    // failure the old file stays whole. An owner-only file is never readable by others.
    static bool writePieces(const QString& path,
                            const std::function<bool(QByteArray& piece)>& nextPiece,
                            bool ownerOnly = false, const std::function<bool()>& abandoned = {});
    // The text as UTF-8 behind a byte-order mark.
    static bool writeUtf8(const QString& path, const QString& text);
    // The stage's name as a project file stores it; the edit stage for an unknown one.
    static QString stageName(int stage);
    static QString documentText(const SubCtx::SubtitleData& doc, int stage, int format,
                                const TranslationProperty& languages);
    // The written project as reading it back would give it, without reading its lines again:
    // only the small head goes through the project reader.
    static SubCtx::SubtitleData projectAsRead(SubCtx::SubtitleData written, int stage);
    static QString fileFilterForFormat(int format);
    void information(const QString& text);
    void emitBuiltInTags();
    void emitFileStamp(const QString& path);
    int stageForNewProject() const;
    // Formats 11 and 15: the marker on the first line decides; false ends the open. A title
    // sequence is written as SRT into `sequenceCopy`, which the caller keeps while reading it.
    bool resolveSequenceFile(QString& readPath, const QString& projectPath,
                             SubCtx::SubtitleData& document, QTemporaryFile& sequenceCopy);
    // saveSubtitleToFile, reported in the status line.
    bool saveTo(const QString& path, bool keepModified);
    // The message, followed by the disk-full sentence of the last failed save when there is one.
    QString withSaveFailureNote(const QString& message, QChar separator) const;
    // The import's preview of `preview.path`: false, with the refusal kept for
    // reportCorruptedProject, when it gives no line.
    bool readPreview(int format, PreviewText& preview, SubCtx::SubtitleData& document);
    void reportOpenedVideo(const SubCtx::SubtitleData& document);
    void reportWriteFailed();
    void reportCorruptedProject();
    double presetFrameRate() const;
    bool resolveProjectFile(QString& readPath, QString& projectPath, QString& codec, int format,
                            ImportedProject* imported);
    // With the preview of the same file its text need not be decoded again.
    bool readSubtitleDocument(const QString& subtitlePath, const QString& codec,
                              SubCtx::SubtitleData& document,
                              const PreviewText* preview = nullptr);
    void prepareImportedProject(SubCtx::SubtitleData& document, const QString& codec, int subType,
                                const QString& styleTemplate);
    bool loadImportedProject(SubCtx::SubtitleData document, const QString& projectPath,
                             bool useCurrentVideo);
    bool cancelled() const { return m_cancelled && m_cancelled(); }
    void takeProjectSettings(const SubCtx::SubtitleData& document);
    // The parts remember `projectPath`; the page is told `shownPath` as its current file.
    // False when the open was cancelled while the rows went in.
    bool loadDocument(SubCtx::SubtitleData document, const QString& projectPath,
                      const QString& shownPath, bool useCurrentVideo);

    QWidget* m_parentWidget;
    ProjectData* m_projectData;
    SubtitleModelBase* m_model;
    QString* m_currentFile;
    QString* m_videoFile;
    bool m_projectOpen = false;
    QString m_readRefusal; // what the reader said of the last subtitle file it refused
    QString m_saveFailureNote; // the disk-full sentence of the last failed saveSubtitleToFile
    int m_pageStage;
    int m_projectStage;
    ProjectManageHost* m_host;
    LongWorkRunner m_runLongWork;
    std::function<bool()> m_cancelled;
};
