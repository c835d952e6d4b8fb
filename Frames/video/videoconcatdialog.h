#pragma once
// Joins several videos one after another, with their subtitles burnt in.
// The window of the video tool page's tile; its tools come with their own work.

#include <QDialog>

class VideoConcatDialog : public QDialog {
    Q_OBJECT
public:
    explicit VideoConcatDialog(QWidget* parent = nullptr);
};
