#pragma once
// Packs video, audio and subtitle files into one video file.
// The window of the video tool page's tile; its tools come with their own work.

#include <QDialog>

class VideoMuxDialog : public QDialog {
    Q_OBJECT
public:
    explicit VideoMuxDialog(QWidget* parent = nullptr);
};
