#include "Frames/termbase/typocheckdialog.h"

TypoCheckDialog::TypoCheckDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Spelling check"));
}

void TypoCheckDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

void TypoCheckDialog::setProjectData(ProjectData* projectData)
{
    m_projectData = projectData;
}

void TypoCheckDialog::setTermWordSets(QSet<QString>* confirmedTermWords,
                                      QSet<QString>* termTranslations)
{
    m_confirmedTermWords = confirmedTermWords;
    m_termTranslations = termTranslations;
}

void TypoCheckDialog::setBeforeCheckHandler(const std::function<void()>& handler)
{
    m_beforeCheck = handler;
}

void TypoCheckDialog::setProjectPermission(bool permitted)
{
    m_permitted = permitted;
}

bool TypoCheckDialog::projectPermission() const
{
    return m_permitted;
}

void TypoCheckDialog::loadDialects() {}

int TypoCheckDialog::resetCount() const
{
    return m_resets;
}

void TypoCheckDialog::reset()
{
    ++m_resets;
}
