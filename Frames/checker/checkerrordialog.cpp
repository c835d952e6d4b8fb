#include "Frames/checker/checkerrordialog.h"

#include "core/globalsettings.h"

#include <QJsonDocument>

CheckErrorDialog::CheckErrorDialog(QWidget* parent)
    : QDialog(parent)
    , m_settings(CheckRules::defaultSettings())
{
    setWindowTitle(tr("Error check"));
    const QString saved = GlobalSettings::instance()->value(GlobalSettings::CheckErrorSetting);
    CheckRules::applyTemplateJson(QJsonDocument::fromJson(saved.toUtf8()), m_settings);
}

CheckErrorDialog::~CheckErrorDialog()
{
    GlobalSettings::instance()->setValue(GlobalSettings::CheckErrorSetting, templateText());
}

QString CheckErrorDialog::templateText() const
{
    return QString::fromUtf8(
        QJsonDocument(CheckRules::templateJson(m_settings)).toJson(QJsonDocument::Compact));
}

void CheckErrorDialog::setModel(SubtitleModelBase* model)
{
    m_run.setModel(model);
}

void CheckErrorDialog::setProjectInfo(ProjectData* projectData)
{
    m_run.setProjectInfo(projectData);
}

void CheckErrorDialog::setSaveTemplateHandler(const std::function<void()>& handler)
{
    m_run.setBeforeCheckHandler(handler);
}

void CheckErrorDialog::setTaskId(qint64 taskId)
{
    m_taskId = taskId;
}

void CheckErrorDialog::setCloudState(bool cloudEnabled, bool onlineProject, bool loggedIn)
{
    m_cloudState = {cloudEnabled, onlineProject, loggedIn};
}

void CheckErrorDialog::updateTemplateButtons(bool /*onlineProject*/, bool /*loggedIn*/) {}

void CheckErrorDialog::clearResults()
{
    m_run.clearResults();
    ++m_clears;
}

void CheckErrorDialog::setTagList(const QList<SubCtx::SubtitleTag>& /*tags*/)
{
    m_run.setRange(false, {QStringLiteral("all"), QString()});
}

qint64 CheckErrorDialog::relatedTemplateId() const
{
    return m_templateId;
}

qint64 CheckErrorDialog::relatedTemplateModifyTime() const
{
    return m_templateModifyTime;
}

qint64 CheckErrorDialog::taskId() const
{
    return m_taskId;
}

QList<bool> CheckErrorDialog::cloudState() const
{
    return m_cloudState;
}

int CheckErrorDialog::clearCount() const
{
    return m_clears;
}

void CheckErrorDialog::runCheck()
{
    m_run.run([this] { return m_settings; },
              [](int id) { return CheckRules::rules().at(id).color; });
}
