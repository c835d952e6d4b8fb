#pragma once
// The edit page's window around the burnt-in subtitle recognition of its loaded video; the edit
// page supplies the frames, player positions and quota prompts.

#include <QDialog>

class GrabVideoSubtitleWidget;

class GrabVideoSubtitleDialog : public QDialog {
    Q_OBJECT
public:
    explicit GrabVideoSubtitleDialog(QWidget* parent = nullptr);

    GrabVideoSubtitleWidget* widget() const { return m_widget; }

private:
    GrabVideoSubtitleWidget* m_widget;
};
