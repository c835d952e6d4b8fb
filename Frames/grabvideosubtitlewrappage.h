#pragma once
// The page around the burnt-in subtitle recognition.

#include <QWidget>

class GrabVideoSubtitleWidget;

class GrabVideoSubtitleWrapPage : public QWidget {
    Q_OBJECT
public:
    explicit GrabVideoSubtitleWrapPage(QWidget* parent = nullptr);

    GrabVideoSubtitleWidget* grabVideoSubtitleWidget() const;

private:
    GrabVideoSubtitleWidget* m_grabWidget;
};
