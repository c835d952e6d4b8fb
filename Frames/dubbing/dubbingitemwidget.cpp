#include "Frames/dubbing/dubbingitemwidget.h"

DubbingItemWidget::DubbingItemWidget(QWidget* parent)
    : QWidget(parent)
{
}

void DubbingItemWidget::setLanguage(int languageId)
{
    m_language = languageId;
    emit requestDubInfo(languageId);
}

void DubbingItemWidget::onSetDubInfo(int languageId, QList<DubSpeakerInfo> infos)
{
    if (languageId == m_language)
        m_voices = infos;
}
