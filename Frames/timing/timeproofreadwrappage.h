#pragma once
// The forced-alignment page: the user picks a video and a subtitle or project file; the page owns
// the document, applies the aligned times and saves the file.

#include "core/guidesublinktype.h"
#include "document/projectdata.h"
#include "document/subctx.h"

#include <QList>
#include <QString>
#include <QWidget>

class ClickableLabel;
class DelayTask;
class DragDropProxy;
class ProjectManage;
class QDropEvent;
class QLineEdit;
class QPushButton;
class SubtitleTableModel;
class TimeProofreadWidget;

class TimeProofreadWrapPage : public QWidget {
    Q_OBJECT
public:
    explicit TimeProofreadWrapPage(QWidget* parent = nullptr);
    ~TimeProofreadWrapPage() override;

    void openVideoFile(const QString& path);
    void openSubtitleFile(const QString& path);
    void setVideoFile(const QString& path);
    void resetAlignWidget(int duration, int span);
    void scheduleSave();
    void saveSubtitle();
    void updateLocalProject();

    TimeProofreadWidget* alignWidget() const { return m_alignWidget; }
    SubtitleTableModel* subtitleModel() const { return m_model; }
    QString subtitlePath() const { return m_subtitlePath; }
    QString videoPath() const { return m_videoPath; }
    int videoDuration() const { return m_videoDuration; }

signals:
    void tryOpenGuideLink(GuideSubLinkType linkType);
    void tryLogin();

public slots:
    void on_browseVideoButton_clicked();
    void on_browseSubtitleButton_clicked();
    void on_viewAllButton_clicked();
    void on_tutorialButton_clicked();
    // The main window closes: a run is stopped.
    void onMainWindowClose();
    void onLoginSucceeded();

private:
    void buildForm();
    QWidget* buildTitle();
    QWidget* buildPathRows();
    void wireProjectManage();
    void onProjectCreated(int insertedRow, const QString& videoFile);
    void onDropped(QDropEvent* event);
    void applyResult(const QList<int>& rows, const QList<SubCtx::SubtitleDialog>& lines);

    SubtitleTableModel* m_model;
    QString m_subtitlePath;
    QString m_videoPath;
    ProjectData m_projectData;
    ProjectManage* m_projectManage = nullptr;
    int m_videoDuration = 0;
    int m_subtitleSpan = 0;
    DelayTask* m_saveTask;
    DragDropProxy* m_dropProxy;
    ClickableLabel* m_videoPathLabel = nullptr;
    QLineEdit* m_videoPathEdit = nullptr;
    ClickableLabel* m_subtitlePathLabel = nullptr;
    QLineEdit* m_subtitlePathEdit = nullptr;
    TimeProofreadWidget* m_alignWidget = nullptr;
};
