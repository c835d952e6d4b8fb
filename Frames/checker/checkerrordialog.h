#pragma once
// The error checker's window: the 52 rule rows with their switches, colours and parameters, the
// range of rows a check covers, the result list and the buttons that hand rows back to the
// page. The page keeps one window for its whole life and shows it modelessly.

#include "document/subctx.h"
#include "formats/checkrules.h"
#include "table/checkrun.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class ColorButton;
class EditPageHost;
class ProjectData;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QJsonDocument;
class QSpinBox;
class SubtitleModelBase;
class SubtitleTimeEdit;

namespace Ui {
class CheckErrorDialog;
}

class CheckErrorDialog : public QDialog {
    Q_OBJECT
public:
    // The boxes and dialogs the window opens go through `host`; without one, through a plain
    // host of its own.
    explicit CheckErrorDialog(QWidget* parent = nullptr, EditPageHost* host = nullptr);
    // Keeps the rule state in CheckErrorSetting for the next start.
    ~CheckErrorDialog() override;

    void setModel(SubtitleModelBase* model);
    void setProjectInfo(ProjectData* projectData);
    // Run at the start of every check.
    void setBeforeCheckHandler(const std::function<void()>& handler);
    void setTaskId(qint64 taskId);
    void setCloudState(bool taskAdmin, bool onlineProject, bool loggedIn);
    void updateTemplateButtons(bool onlineProject, bool loggedIn);
    void clearResults();
    void setTagList(const QList<SubCtx::SubtitleTag>& tags);
    qint64 taskId() const;
    // taskAdmin, onlineProject, loggedIn as last set.
    QList<bool> cloudState() const;
    int clearCount() const;
    // One check run: the handler first, then the enabled rules; nothing while one is going on.
    void runCheck();
    CheckRun* checkRun() { return &m_run; }

    // The switches, parameters and contents lists as the form shows them.
    CheckSettings ruleSettings() const;
    // The template of the current state, and a template applied to the form.
    QJsonDocument templateJson() const;
    void applyTemplateJson(const QJsonDocument& document);
    // The compact template of the rule state, as CheckErrorSetting keeps it.
    QString templateText() const;

    // The related cloud template.
    void loadCachedTemplate(qint64 templateId, const QString& path);
    void setCorrectTemplate(qint64 templateId, qint64 lastModifyTime, const QString& url);
    void fetchCorrectTemplate();
    qint64 templateId() const;
    qint64 lastModifyTime() const;
    void loadRelatedTemplate(qint64 templateId, const QString& path);
    qint64 relatedTemplateId() const;
    qint64 relatedTemplateModifyTime() const;
    QString relatedTemplateName() const;
    QString relatedTemplateUrl() const;

    // The shortest duration Netflix allows at the frame rate of `frameRateText`; a rate that is
    // not a number or lies outside 1..1000 counts as 24.
    static int netflixMinimumDuration(const QString& frameRateText);

signals:
    void locateRow(SubCtx::SubtitleDialog dlg);
    void filterRows(QList<int> rows);
    void eliminateOverlapRows(QList<int> rows);
    void reverseSubtitleRequested(QList<int> rows);
    void relateCorrectTemplate(qint64 templateId, qint64 lastModifyTime, QString path);
    void adjustRowSpacing();

protected:
    // A window hidden by its close button keeps the state too, should the program not end well.
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_useNetflixButton_clicked();
    void on_transContainsContentsSettingButton_clicked();
    void on_origContainsContentsSettingButton_clicked();
    void on_transStartsWithContentsSettingButton_clicked();
    void on_origStartsWithContentsSettingButton_clicked();
    void on_transEndsWithContentsSettingButton_clicked();
    void on_origEndsWithContentsSettingButton_clicked();
    void on_adjustRowButton_clicked();
    void on_checkButton_clicked();
    void on_closeButton_clicked();
    void on_filterButton_clicked();
    void on_eliminateButton_clicked();
    void on_reverseCheckButton_clicked();
    void on_selectAllCheck_clicked();
    void on_importButton_clicked();
    void on_exportButton_clicked();
    void on_saveCloudButton_clicked();
    void on_changeTemplateButton_clicked();
    void on_updateButton_clicked();
    void onCheckboxToggled(QAbstractButton* button, bool checked);
    void targetOriginItem();
    void on_fpsCombo_currentTextChanged(const QString& text);
    void onCheckRangeChanged(int index);
    void filterResultsByRule(int index);

private:
    // Uploads the rule state under `name`, as a new template when templateId is not above 0.
    void sendTemplateToCloud(qint64 templateId, const QString& name);
    // Caches `content` for the related template and relates the project to it.
    void cacheRelatedTemplate(const QByteArray& content);
    void onTemplateFetched(const QByteArray& body);

    // The widgets of one rule row; a rule has at most one parameter widget.
    struct RuleRow {
        QCheckBox* check = nullptr;
        ColorButton* color = nullptr;
        QSpinBox* spin = nullptr;
        SubtitleTimeEdit* time = nullptr;
    };

    void initCheckItems();
    void initResultTable();
    void findRuleRows();
    void setRunning(bool running);
    void addReportedRule(int ruleId);
    void editContents(int ruleId);
    void storeState();

    std::unique_ptr<Ui::CheckErrorDialog> ui;
    std::unique_ptr<EditPageHost> m_ownHost;
    EditPageHost* m_host = nullptr;
    CheckRun m_run;
    QList<RuleRow> m_rows;
    QButtonGroup* m_checkGroup = nullptr;
    bool m_selectingAll = false;
    // One list per rule id; only the customised-contents rules use theirs.
    QVector<QStringList> m_contents;
    int m_manualShortDuration = 500;
    SubtitleModelBase* m_model = nullptr;
    qint64 m_taskId = -1;
    qint64 m_templateId = -1;
    QString m_templateName;
    qint64 m_lastModifyTime = 0;
    QString m_templateUrl;
    bool m_taskAdmin = false;
    bool m_onlineProject = false;
    bool m_loggedIn = false;
    int m_clears = 0;
};
