/*
 * Keeps the requested section and the member id as plain values: each show method only records its
 * section, which currentSection() returns until another one is recorded, and neither value affects
 * the other.
 */
#include "Frames/startpagewidget.h"

StartPageWidget::StartPageWidget(QWidget* parent) : PlaceholderPage(tr("start"), parent) {}

void StartPageWidget::showGuideSection()
{
    m_section = GuideSection;
}

void StartPageWidget::showProjectSection()
{
    m_section = ProjectSection;
}

void StartPageWidget::showTutorialSection()
{
    m_section = TutorialSection;
}

void StartPageWidget::showNoticeSection()
{
    m_section = NoticeSection;
}

StartPageWidget::Section StartPageWidget::currentSection() const
{
    return m_section;
}

void StartPageWidget::setMemberId(qint64 memberId)
{
    m_memberId = memberId;
}

qint64 StartPageWidget::memberId() const
{
    return m_memberId;
}
