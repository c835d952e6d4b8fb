#pragma once
// Recognition of subtitles burnt into a video.

#include "Frames/placeholderpage.h"

class GrabVideoSubtitleWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit GrabVideoSubtitleWidget(QWidget* parent = nullptr);

public slots:
    void onPrePageChanged(int tab);
    void onPostPageChanged(int tab);
};
