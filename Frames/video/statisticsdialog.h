#pragma once
// Counts the durations and lines of many videos and subtitles.
// The window of the video tool page's tile; its tools come with their own work.

#include <QDialog>

class StatisticsDialog : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsDialog(QWidget* parent = nullptr);
};
