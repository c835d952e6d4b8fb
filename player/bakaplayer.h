/*
 * Puts one widget in front of the Player: pages call its methods and slots, and hear back through
 * its signals. The qint64 times handled by the stepping code are milliseconds, while the frame
 * index and timeSeconds() work in seconds, so values are divided or multiplied by 1000 between
 * them. The steps through the index share m_frameInfo and m_lastStepPosition: they note the
 * position, ask the index for a target time and go there. Without indexed frames these steps do
 * nothing, while accurateSeek and frameBackStep fall back to a plain seek or libmpv's back step.
 */
#pragma once
// The player every page embeds: an open-file page and the player page in a stack, loading with
// a decryption key and watermark, positions in milliseconds with throttled time signals, play
// ranges, full screen with key forwarding, on-screen messages, and frame-accurate stepping
// through the video's frame index.

#include "media/videoframeinfo.h"
#include "player/mpvtypes.h"

#include <QMap>
#include <QSharedPointer>
#include <QWidget>

class Player;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;

class BakaPlayer : public QWidget {
    Q_OBJECT

public:
    explicit BakaPlayer(QWidget* parent = nullptr);
    ~BakaPlayer() override;

    QSize sizeHint() const override;

    // False when the key is refused; the file is then not opened.
    bool load(const QString& path, const QString& decryptionKey = QString());
    void prepareLoad(bool);
    void setSubtitleEncoding(const QString&);
    void unload();
    void closeMedia();
    void stopUnload();
    void showVideoPage();
    bool isLoaded() const;
    bool isPlaying() const;
    bool isPaused() const;
    bool isStopped() const;
    qint64 currentTime() const;
    qint64 totalTime() const;
    double timeSeconds() const;
    void setCachedPosition(double seconds);
    QString currentFile() const;
    QString decryptionKey() const;
    // False when the key is refused. An empty key clears the key and its watermark.
    bool setDecryptionKey(const QString& key);
    void setWatermarkText(const QString& text);
    void clearWatermark();
    void setIntensiveTime(bool on, qint64 interval);
    void playRange(qint64 start, qint64 end);
    void stopPlayRange();
    bool isPlayRangeActive() const;
    void seekBy(qint64 seconds);
    void setSpeed(double speed);
    void decSpeed10();
    void incSpeed10();
    void doubleSpeed();
    void halveSpeed();
    void normalSpeed();
    void setAbLoop(qint64 a, qint64 b);
    void clearAbLoop();
    void setVideoRotation(int degrees);
    void setAudioTrack(int id);
    void setSubtitlesVisible(bool visible);
    void setUseAudioPts(bool on);
    void screenshot(bool withSubs);
    void setScreenshotTemplate(const QString& screenshotTemplate);
    void setScreenshotDirectory(const QString& directory);
    void disableAssOverride();
    void applySrtStyle(const QMap<QString, QString>& options);
    void hideFullScreenControls(bool hide);
    // Hides QWidget::isFullScreen, which is not virtual: a call through a QWidget pointer asks for
    // the window state instead.
    bool isFullScreen() const;
    void setVideoDropHint();
    void setProjectDropHint();
    void setDropHintText(const QString& text);
    int dropHintMode() const;
    QMenu* contextMenu() const;
    // The pointer is shared, so a caller's copy keeps its index alive even if the player moves on
    // to another.
    QSharedPointer<VideoFrameInfo> frameInfo() const;
    void setRenderOption(const QString& option);
    void setHardwareDecoding(bool on);
    Player* player() const;

    // Frame-accurate stepping through the frame index.
    void stepForwardFrames(int n);
    // Not filtered for repeats: a second call before the position has moved works out the same
    // target and seeks there again.
    void stepBackwardFrames(int n);
    void seekNextFrame();
    void seekPreviousFrame();
    void seekNextKeyFrame();
    void seekPreviousKeyFrame();
    // Pauses before it reads the position, so the frame it counts back from is taken after the
    // pause request.
    void frameBackStep();
    // Goes straight to libmpv's step and leaves m_lastStepPosition as it was.
    void frameStep();
    QString frameCounterText();
    // With 100 frames, 1 to 98 are inner, while 0, 99 and a missing index are not. A repeated step
    // at either end is therefore let through.
    bool isInnerFrame() const;

signals:
    void timeChanged();
    void playRangeTimeChanged(qint64 curTime);
    void playRangeEnded();
    void intensiveTimeChanged(qint64 curTime);
    void loaded();
    void played();
    void endReached();
    void stopped();
    void paused();
    void volumeChanged(int volume);
    void volumeAdd(qint64 volume);
    void volumeReduce(qint64 volume);
    void backward();
    void forward();
    void openFile();
    void blankVideo();
    void clicked();
    // Shares its name with the slot pause(), so a connect by member pointer has to choose between
    // them with qOverload.
    void pause(bool isPause);
    void testTime(const QString& time);
    void playControl(int key);
    void videoParamsChanged(const Mpv::VideoParams& params);
    // The picture of a `screenshot` is written, or could not be.
    void screenshotFinished();

public slots:
    void onPlay();
    void play();
    void pause();
    void onPause();
    void playPause();
    void onStop();
    void setMute(bool mute);
    void setVolume(int volume, bool osd);
    void setVolume(int volume);
    void setCurrentTime(qint64 time);
    void setTotalTime(qint64 time);
    void setSubtitleFile(const QString& subFile);
    void volumeChange(int volume);
    void toggleFullScreen();
    void seek();
    void seek(int msec);
    void seekFrame(int frameNum);
    // Ignores a target past m_totalTime. Otherwise 1500 is looked up as 1.5 s, and timeTrend tells
    // the index which frame near it to take.
    void accurateSeek(int msec, VideoFrameInfo::StuTimeTrend timeTrend);
    void onTimeSliderHover(int pos, int value, QPoint point_pos, QPoint last_mouse_pos);
    void onTimeSliderLeave();
    void onKeyPress(const QString& key);
    void onFrameInfoNotifyError(const QString& msg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void probeVideoStartDelay(const QString& path);
    QWidget* buildOpenFilePage();
    void connectPlayer();
    void onPlayStateChanged(Mpv::PlayState s);
    void showOnScreenMessage(const QString& text, int duration);
    void leaveFullScreen(bool stopForwarding);
    // A negative time from the index means there is no target, and the position is left alone.
    void seekToFrameTime(double t);
    bool hasFrames() const;
    // Ask this before storing the new position in m_lastStepPosition; afterwards the two would
    // match and inner steps would be dropped.
    bool dropRepeatedStep() const;
    // Needs an index with frames, since m_frameInfo is used unchecked; callers test hasFrames()
    // first.
    bool isOnIndexedFrame(double seconds) const;
    // Takes m_lastStepPosition as the frame it starts from, so that must be set first. Only frames
    // == 1 can use libmpv's step; 5 frames on is a seek.
    void stepForwardTo(double t, int frames);

    bool m_loaded = false;
    bool m_intensiveTime = false;
    qint64 m_intensiveInterval = 0;
    bool m_playRangeActive = false;
    // Upper limit for accurateSeek, in milliseconds: while it is 0, a positive target is refused.
    qint64 m_totalTime = 0;
    qint64 m_currentTime = 0;
    qint64 m_lastTimeSignal = 0;
    qint64 m_playRangeStart = 0;
    qint64 m_playRangeEnd = 0;
    QMenu* m_contextMenu = nullptr;
    QString m_currentFile;
    QPushButton* m_openFileButton = nullptr;
    QLabel* m_hintLabel = nullptr;
    QLabel* m_youMayLabel = nullptr;
    QPushButton* m_openLink = nullptr;
    QLabel* m_blankVideoLabel = nullptr;
    QWidget* m_openFilePage = nullptr;
    QStackedWidget* m_stack = nullptr;
    Player* m_player = nullptr;
    int m_playState = Mpv::Idle;
    bool m_pauseNextStart = false;
    bool m_started = false;
    bool m_closing = false;
    int m_loadsAsked = 0;
    bool m_loadedOk = false;
    QString m_pendingError;
    QSharedPointer<VideoFrameInfo> m_frameInfo;
    bool m_firstLoad = true;
    QString m_decryptionKey;
    // Where the last indexed step or seek started, in seconds, not where it went. The -1 keeps a
    // first step at position 0 from passing for a repeat.
    double m_lastStepPosition = -1;
    int m_dropHintMode = 0;
    bool m_fullScreen = false;
};
