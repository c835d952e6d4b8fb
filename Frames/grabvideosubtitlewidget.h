#pragma once
// Recognition of subtitles burnt into a video. Until the recognition is built it keeps the video,
// the frame and the time range it is given.

#include "Frames/placeholderpage.h"

#include <QPixmap>

class GrabVideoSubtitleWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit GrabVideoSubtitleWidget(QWidget* parent = nullptr);

    void setScreenshot(const QPixmap& screenshot);
    QPixmap screenshot() const;
    void resetSelection();
    void setVideoFile(const QString& path);
    QString videoFile() const;
    void setStartTime(int ms);
    int startTime() const;
    void setEndTime(int ms);
    int endTime() const;

public slots:
    void onPrePageChanged(int tab);
    void onPostPageChanged(int tab);

signals:
    void screenshotRequested();
    void fillStartTimeRequested();
    void fillEndTimeRequested();
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);

private:
    QPixmap m_screenshot;
    QString m_videoFile;
    int m_startTime = 0;
    int m_endTime = 0;
};
