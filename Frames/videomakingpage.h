#pragma once
// The video making page: burns subtitles into a video.

#include "Frames/placeholderpage.h"

#include <QString>

class VideoMakingPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit VideoMakingPage(QWidget* parent = nullptr);

    bool isMaking() const;
    // Stands in for the encoding job until the page is built.
    void setMaking(bool making);

public slots:
    void simpleMake(const QString& videoFile, const QString& subtitleFile);

private:
    bool m_making = false;
};
