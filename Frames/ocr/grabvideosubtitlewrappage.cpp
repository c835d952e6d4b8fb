/*
 * Puts the account panel and the recognition widget side by side in one page, inside nested
 * frames. The constructor does all the work: it builds the layout, then gives the account panel
 * the business type that the recognition widget defines and sets up that widget's steps.
 */
#include "Frames/ocr/grabvideosubtitlewrappage.h"

#include "Frames/cloud/accountinfowidget.h"
#include "Frames/ocr/grabvideosubtitlewidget.h"
#include "core/common_files.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

GrabVideoSubtitleWrapPage::GrabVideoSubtitleWrapPage(QWidget* parent) : QWidget(parent)
{
    // Set on the page itself, so the style sheet also reaches the children created below.
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/grab_video_subtitle_page.qss"),
                                       QStringLiteral("UTF-8")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* base = new QFrame(this);
    base->setObjectName(QStringLiteral("frameGrabBase"));
    layout->addWidget(base);
    auto* baseLayout = new QVBoxLayout(base);
    baseLayout->setContentsMargins(18, 3, 18, 12);
    auto* frame = new QFrame(base);
    frame->setObjectName(QStringLiteral("frame"));
    baseLayout->addWidget(frame);
    auto* row = new QHBoxLayout(frame);
    row->setSpacing(15);
    row->setContentsMargins(0, 0, 0, 0);
    m_accountInfoWidget = new AccountInfoWidget(frame);
    m_accountInfoWidget->setObjectName(QStringLiteral("accountInfoWidget"));
    m_accountInfoWidget->setFixedWidth(340);
    row->addWidget(m_accountInfoWidget);
    auto* grabFrame = new QFrame(frame);
    grabFrame->setObjectName(QStringLiteral("frameGrab"));
    // Stretch 1 gives this side all the width the fixed panel leaves: on a page 1000 wide, 1000 -
    // 36 - 340 - 15 = 609, before any borders the style sheet adds.
    row->addWidget(grabFrame, 1);
    auto* grabLayout = new QVBoxLayout(grabFrame);
    grabLayout->setContentsMargins(0, 0, 0, 0);
    m_grabWidget = new GrabVideoSubtitleWidget(grabFrame);
    m_grabWidget->setObjectName(QStringLiteral("widget"));
    grabLayout->addWidget(m_grabWidget);

    m_accountInfoWidget->setBusinessType(GrabVideoSubtitleWidget::kOcrBusiness);
    m_grabWidget->setupSteps(true);
}
