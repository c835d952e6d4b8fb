#pragma once
// The player page: the video above a seek bar and a control bar, the video widget's
// notifications turned into page signals, and the options the front end sets on libmpv.

#include "player/mpvtypes.h"

#include <QPoint>
#include <QWidget>

class CustomSlider;
class MpvWidget;
class QLabel;
class QPushButton;
class QTimer;
class SeekBar;

class Player : public QWidget {
    Q_OBJECT

public:
    explicit Player(QWidget* parent = nullptr);

    void setControlsHidden(bool hidden);
    // While on, every key but Escape is passed on as keyPress (full screen).
    void setKeyForwarding(bool on);
    MpvWidget* mpvWidget() const;
    double timeSeconds() const;
    void seekMs(qint64 ms);
    void seekTo(double seconds);
    void seekClamped(double seconds);
    void seekClampedToward(double seconds);
    void setOption(const QString& key, const QString& value);
    void setOption(const QString& key, double value);
    void setHardwareDecoding(bool on);
    // Only a hexadecimal key is handed to the demuxer; false for any other. An empty key clears
    // the one set before.
    bool setDecryptionKey(const QString& key);
    void setWatermarkText(const QString& text);
    void clearFilterGraph();
    QString renderOption() const;
    void setSubtitleFile(const QString& path);

    // The filter graph that draws `text` moving over the video, escaped so it is drawn as typed.
    static QString watermarkGraph(const QString& text);

signals:
    void langChanged(const QString& lang);
    void onTopChanged(const QString& onTop);
    void autoFitChanged(int autoFit);
    void maxRecentChanged(int maxRecent);
    void hidePopupChanged(bool hidePopup);
    void remainingChanged(bool remaining);
    void screenshotDialogChanged(bool screenshotDialog);
    void gesturesChanged(bool gestures);
    void resumeChanged(bool resume);
    void hideAllControlsChanged(bool hideAllControls);
    void clicked(const QPoint& pos);
    void doubleClicked();
    void escape();
    void msecsTimeChanged(qint64 msecs);
    void totalTime(qint64 msecs);
    void playStateChanged(Mpv::PlayState state);
    void volumeChanged(int volume);
    void keyPress(const QString& key);

public slots:
    void Load(const QString& f = QString());
    void Pause();
    void HideAllControls(bool h, bool s = false);
    void FullScreen(bool fs);
    void SetPlayButtonIcon(bool play);
    void SetRemainingLabels(int time);
    void setLang(const QString& s);
    void setOnTop(const QString& s);
    void setAutoFit(int b);
    void setMaxRecent(int b);
    void setHidePopup(bool b);
    void setRemaining(bool b);
    void setScreenshotDialog(bool b);
    void setGestures(bool b);
    void setResume(bool b);
    void setHideAllControls(bool b);
    void setPlayState(Mpv::PlayState s);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildForm();
    QPushButton* makeButton(const QString& name, const QSize& maximum, const QString& icon,
                            const QSize& iconSize);
    void connectVideo();
    void onPlayStateChanged(Mpv::PlayState s);
    void onFileInfoChanged(const Mpv::FileInfo& info);
    void onTimeChanged(int seconds);
    void onSpeedChanged(double speed);
    void showText(const QString& text);
    double duration() const;

    MpvWidget* mpvFrame = nullptr;
    SeekBar* seekBar = nullptr;
    QWidget* playbackLayoutWidget = nullptr;
    QLabel* durationLabel = nullptr;
    QLabel* remainingLabel = nullptr;
    QPushButton* rewindButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* muteButton = nullptr;
    CustomSlider* volumeSlider = nullptr;

    QTimer* clickTimer = nullptr;
    QPoint lastPressPos;
    bool showMessages = false;
    Mpv::PlayState playState = Mpv::Idle;
    QString lang;
    QString onTop;
    int autoFit = 0;
    int maxRecent = 0;
    bool hidePopup = false;
    bool remaining = false;
    bool screenshotDialog = false;
    bool gestures = false;
    bool resume = false;
    bool hideAllControls = false;
    bool keyForwarding = false;
};
