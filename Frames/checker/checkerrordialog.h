#pragma once
// The error checker of a document: its rules, correction templates and results list. Until the
// window is built it runs the saved rule state over the page's table and offers the signals the
// page applies.

#include "document/subctx.h"
#include "formats/checkrules.h"
#include "table/checkrun.h"

#include <QDialog>
#include <QList>

#include <functional>

class ProjectData;
class SubtitleModelBase;

class CheckErrorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CheckErrorDialog(QWidget* parent = nullptr);
    // Keeps the rule state in CheckErrorSetting for the next start.
    ~CheckErrorDialog() override;

    void setModel(SubtitleModelBase* model);
    void setProjectInfo(ProjectData* projectData);
    // Run at the start of every check.
    void setSaveTemplateHandler(const std::function<void()>& handler);
    void setTaskId(qint64 taskId);
    void setCloudState(bool cloudEnabled, bool onlineProject, bool loggedIn);
    void updateTemplateButtons(bool onlineProject, bool loggedIn);
    void clearResults();
    void setTagList(const QList<SubCtx::SubtitleTag>& tags);
    void loadRelatedTemplate(qint64 templateId, const QString& path);
    void setCorrectTemplate(qint64 templateId, qint64 lastModifyTime, const QString& url);
    void fetchCorrectTemplate();
    qint64 relatedTemplateId() const;
    qint64 relatedTemplateModifyTime() const;
    QString relatedTemplateName() const;
    QString relatedTemplateUrl() const;

private slots:
    // The four template buttons.
    void on_exportButton_clicked();
    void on_importButton_clicked();
    void on_saveCloudButton_clicked();
    void on_updateButton_clicked();
    void on_changeTemplateButton_clicked();

private:
    // Uploads the rule state under `name`, as a new template when templateId is not above 0.
    void sendTemplateToCloud(qint64 templateId, const QString& name);
    void applyTemplateObject(const QJsonObject& object);
    // Caches `content` for the related template and relates the project to it.
    void cacheRelatedTemplate(const QByteArray& content);
    void onTemplateFetched(const QByteArray& body);

    QString m_templateName;
    QString m_templateUrl;

public:
    qint64 taskId() const;
    // cloudEnabled, onlineProject, loggedIn as last set.
    QList<bool> cloudState() const;
    int clearCount() const;
    // One check run: the handler first, then the enabled rules.
    void runCheck();
    CheckRun* checkRun() { return &m_run; }
    const CheckSettings& ruleSettings() const { return m_settings; }
    // The compact template of the rule state, as CheckErrorSetting keeps it.
    QString templateText() const;

signals:
    void locateRow(SubCtx::SubtitleDialog dlg);
    void filterRows(QList<int> rows);
    void eliminateOverlapRows(QList<int> rows);
    void reverseSubtitleRequested(QList<int> rows);
    void relateCorrectTemplate(qint64 templateId, qint64 lastModifyTime, QString path);
    void adjustRowSpacing();

private:
    CheckRun m_run;
    CheckSettings m_settings;
    qint64 m_taskId = -1;
    qint64 m_templateId = -1;
    qint64 m_templateModifyTime = 0;
    QList<bool> m_cloudState{false, false, false};
    int m_clears = 0;
};
