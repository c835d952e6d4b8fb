#pragma once
// The batch terms check: project files and term bases collected on one page, every project
// checked in turn with its problem count on its row, the findings of the project shown, and the
// user's corrections and ignore marks written back into the project files. Before the first
// write of a project this page copies it to a backup.

#include "document/subctx.h"
#include "termbase/tbctx_termbase.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

class QDropEvent;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QTimer;
class TermBaseItemWidget;
class TermsCheckDataHandler;
class TermsCheckWidget;

namespace Ui {
class TermsCheckPage;
}

class TermsCheckPage : public QDialog {
    Q_OBJECT
public:
    enum { ProjectPathRole = 8001 };

    struct ProjectEntry {
        int firstSave = 1;
        int state = 0; // 1 parsed, 2 not readable
        SubCtx::SubtitleData document;
        // Line id to (part, line); part -1 is the primary part.
        QMap<QString, QPair<int, int>> lineIndex;
        TermsCheckDataHandler* handler = nullptr; // a child of the row widget
        QListWidgetItem* item = nullptr;
        QLabel* badge = nullptr;
    };

    // A project's row: close button, full path and problem badge.
    class ProjectRow : public QWidget {
    public:
        explicit ProjectRow(const QString& path, QWidget* parent = nullptr);
        QPushButton* closeButton() const { return m_closeButton; }
        QLabel* badge() const { return m_badge; }

    private:
        QPushButton* m_closeButton;
        QLabel* m_badge;
    };

    explicit TermsCheckPage(QWidget* parent = nullptr);
    ~TermsCheckPage() override;

    void openProject(const QString& path);
    void openDir(const QString& folder);
    void removeProject(const QString& path);
    SubCtx::SubtitleData mergedDocument(const QString& path) const;
    void loadLocalTermBase(const QString& path);
    void loadDocumentTermBases(const SubCtx::SubtitleData& document);
    void loadCloudTermBaseCopy(const SubCtx::OnlineTermBase& entry);
    void queryDocumentTermBase(const SubCtx::SubtitleData& document, qint64 baseId);
    TermBaseItemWidget* addTermBaseItem(const TBCtx::TermBase& base, int source,
                                        const QString& path);
    void removeTermBaseItem(QListWidgetItem* item);
    void checkNextProject();
    bool updateProjectDialogs(const QList<SubCtx::SubtitleDialog>& lines);
    bool saveProject(ProjectEntry& entry, const QString& path);
    bool clearTermIgnoreMarks(ProjectEntry& entry, const QString& path);
    bool checkLogin();
    bool hasLocalTermBase(const QString& path) const;
    bool hasTermBaseFile(const QString& path) const;
    bool hasCloudTermBase(qint64 baseId) const;
    bool hasTermBaseId(qint64 baseId) const;
    TermBaseItemWidget* termBaseItemById(qint64 baseId) const;

    // The readers of the term-detail reply's "data".
    void readTermDetailReply(const QList<qint64>& requestedIds, const QJsonArray& data);
    void readDocumentTermDetailReply(const SubCtx::SubtitleData& document, qint64 requestedId,
                                     const QJsonArray& data);
    TermBaseItemWidget* addCloudTermBase(const QJsonObject& termBase);
    void fillCloudTerms(const QJsonArray& data);

    const QMap<QString, ProjectEntry>& projects() const;
    QList<TBCtx::Term> allTerms() const;
    TermsCheckWidget* checkWidget() const;
    TermsCheckDataHandler* checkingHandler() const;
    // The first free backup name: path + ".bak", else path + ".bak.N" from 1.
    static QString backupPath(const QString& path);

signals:
    void tryLogin();
    void ignoreDialogTermSucc(int dlgRow);

public slots:
    void onCheckStart();
    void onCheckStop();
    void onResetCheckIgnore();
    void onUpdateProgress(int row, int total);
    // Connected by name by the form.
    void on_termbaseButton_toggled(bool checked);
    void on_correctionButton_toggled(bool checked);
    void on_openProjectButton_clicked();
    void on_openDirButton_clicked();
    void on_loadCloudTermBasesButton_clicked();
    void on_loadLocalTermBasesButton_clicked();
    void on_projectList_itemPressed(QListWidgetItem* item);

private:
    void showTab(int page);
    void connectWidget();
    void dropProjects(QDropEvent* event);
    void dropTermBases(QDropEvent* event);
    void selectLastTermBaseRow();
    void rebuildAllTerms();
    TermBaseItemWidget* termBaseItemAt(int row) const;
    bool readTermBaseFile(TBCtx::TermBase& base, const QString& path, const QList<int>* mapping);
    void inform(const QString& text);
    // The entry whose handler the result view shows; null without one.
    QString shownProjectPath() const;
    QString pathOfHandler(const TermsCheckDataHandler* handler) const;
    // The badge's count, with a red dot for new findings of a project not on screen.
    void showProblemCount(ProjectEntry& entry);
    void resetWhenWorkerIdle();
    void clearMarksAndCheckAgain();

    std::unique_ptr<Ui::TermsCheckPage> ui;
    QMap<QString, ProjectEntry> m_projects;
    QList<TBCtx::Term> m_allTerms;
    TermsCheckDataHandler* m_checkingHandler = nullptr;
    // Polls the worker from the event loop until it has left its matching loop.
    QTimer* m_idleWait;
    // The problem count of the last progress report, shared by every page of the process.
    static int s_lastProblemCount;
};
