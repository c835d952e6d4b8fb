#pragma once
// The edit page's window around the burnt-in subtitle recognition.

#include <QDialog>

class GrabVideoSubtitleWidget;

class GrabVideoSubtitleDialog : public QDialog {
    Q_OBJECT
public:
    explicit GrabVideoSubtitleDialog(QWidget* parent = nullptr);

    GrabVideoSubtitleWidget* widget() const;

private:
    GrabVideoSubtitleWidget* m_widget;
};
