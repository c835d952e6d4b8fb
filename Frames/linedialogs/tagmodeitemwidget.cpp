/*
 * Adds no behaviour; checking and tag storage come from TagFilterItemWidget.
 */
#include "Frames/linedialogs/tagmodeitemwidget.h"

TagModeItemWidget::TagModeItemWidget(QWidget* parent) : TagFilterItemWidget(parent) {}
