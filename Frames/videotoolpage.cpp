/*
 * Adds one horizontal row to the page's layout and fills it with watermark buttons first, then
 * tracking.
 */
#include "Frames/videotoolpage.h"

#include <QBoxLayout>

VideoToolPage::VideoToolPage(QWidget* parent) : PlaceholderPage(tr("video tool"), parent)
{
    auto* tools = new QHBoxLayout;
    tools->setObjectName(QStringLiteral("toolsRow"));
    static_cast<QBoxLayout*>(layout())->addLayout(tools);
    addWatermarkTools(tools);
    addTrackingTool(tools);
}
