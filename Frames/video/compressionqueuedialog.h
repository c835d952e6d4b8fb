#pragma once
// Encodes several compression jobs one after another.
// The window of the video tool page's tile; its tools come with their own work.

#include <QDialog>

class CompressionQueueDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompressionQueueDialog(QWidget* parent = nullptr);
};
