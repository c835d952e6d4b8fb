#include "Frames/checker/checkerrordialog.h"

CheckErrorDialog::CheckErrorDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Error check"));
}

void CheckErrorDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

void CheckErrorDialog::setProjectInfo(ProjectData* projectData)
{
    m_projectData = projectData;
}

void CheckErrorDialog::setSaveTemplateHandler(const std::function<void()>& handler)
{
    m_beforeCheck = handler;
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
    ++m_clears;
}

void CheckErrorDialog::setTagList(const QList<SubCtx::SubtitleTag>& /*tags*/) {}

void CheckErrorDialog::loadRelatedTemplate(qint64 templateId, const QString& /*path*/)
{
    m_templateId = templateId;
}

void CheckErrorDialog::setCorrectTemplate(qint64 templateId, qint64 lastModifyTime,
                                          const QString& /*url*/)
{
    m_templateId = templateId;
    m_templateModifyTime = lastModifyTime;
}

void CheckErrorDialog::fetchCorrectTemplate() {}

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
    if (m_beforeCheck)
        m_beforeCheck();
}
