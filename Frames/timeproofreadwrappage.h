#pragma once
// Cloud forced alignment of subtitle text to the speech of a video.

#include "Frames/placeholderpage.h"
#include "core/guidesublinktype.h"

class TimeProofreadWrapPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TimeProofreadWrapPage(QWidget* parent = nullptr);

signals:
    void tryOpenGuideLink(GuideSubLinkType link);
};
