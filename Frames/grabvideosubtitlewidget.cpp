#include "Frames/grabvideosubtitlewidget.h"

GrabVideoSubtitleWidget::GrabVideoSubtitleWidget(QWidget* parent)
    : PlaceholderPage(tr("AI grab"), parent)
{
}

void GrabVideoSubtitleWidget::onPrePageChanged(int /*tab*/) {}

void GrabVideoSubtitleWidget::onPostPageChanged(int /*tab*/) {}
