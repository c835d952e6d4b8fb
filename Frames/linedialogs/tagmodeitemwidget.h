#pragma once
// A row of the tag mode dialog: the same row as the tag filter's, named for its own style sheet
// rules.

#include "Frames/linedialogs/tagfilteritemwidget.h"

class TagModeItemWidget : public TagFilterItemWidget {
    Q_OBJECT
public:
    explicit TagModeItemWidget(QWidget* parent = nullptr);
};
