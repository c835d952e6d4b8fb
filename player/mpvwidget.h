#pragma once
// The one place that talks to libmpv: an OpenGL widget owning a client handle, showing its video
// (through the render API or by handing mpv the native window), pumping its events on the GUI
// thread and republishing the player's state as signals.

#include "player/mpvtypes.h"

#include <QOpenGLWidget>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class MpvApi;
class QTimer;
struct mpv_event;
struct mpv_node;

class MpvWidget : public QOpenGLWidget {
    Q_OBJECT

public:
    explicit MpvWidget(QWidget* parent = nullptr);
    ~MpvWidget() override;
    MpvWidget(const MpvWidget&) = delete;
    MpvWidget& operator=(const MpvWidget&) = delete;

    void setRenderOption(const QString& option);
    QString renderOption() const;
    bool isRenderReady() const;
    void setUseAudioPts(bool on);
    void setSubtitleFile(const QString& path);
    QString getPropertyString(const QString& name) const;
    double estimatedVfFps() const;
    // From a frame step until libmpv shows the frame or gives up. Commands sent meanwhile wait
    // for its end: libmpv would let a seek cancel the step's pause, and swallow an unpause.
    bool isFrameStepping() const { return frameStepping; }
    // From a seek until libmpv shows its frame: a frame step sent meanwhile would stop there.
    bool isSeeking() const { return seekUnderWay; }
    // One frame forward by libmpv's own step, which decodes on from the frame shown. When the
    // frame it lands on is not at `seconds` (and the player is still paused), an exact seek goes
    // there.
    void stepFrameTo(double seconds);
    // How far before its target an exact seek has the demuxer land, on files whose demuxer
    // lands on whatever packet holds a time rather than on a key frame (MPEG transport and
    // program streams); there the decoding would start at the next key frame, past the target.
    // The frame index tells how far a frame may lie after the decoding of its key frame.
    void setSeekLead(double seconds);

    // Positions closer than this show the same frame.
    static constexpr double samePositionSeconds = 0.001;

    // libmpv counts from the container's start; every position in and out of the widget counts
    // from the video's first frame instead, `seconds` after it (another stream may start first).
    // Subtitles are shown on the same clock.
    void setVideoStartDelay(double seconds);
    double videoStartDelaySeconds() const { return videoStartDelay; }

    Mpv::PlayState getPlayState() const { return playState; }
    const Mpv::FileInfo& getFileInfo() const { return fileInfo; }
    QString getFile() const { return file; }
    QString getPath() const { return path; }
    QString getVo() const { return vo; }
    double getSpeed() const { return speed; }
    int getTime() const { return time; }
    int getVolume() const { return volume; }
    bool getMute() const { return mute; }
    int getLastRelativePosition() const { return lastRelativePosition; }
    int getOsdWidth() const { return osdWidth; }
    int getOsdHeight() const { return osdHeight; }

    // The page reads the last reported position here and may overwrite it.
    double timeSeconds = 0;

signals:
    void initializeFinished();
    void tryToGetTime();
    void fileInfoChanged(const Mpv::FileInfo& fileInfo);
    void trackListChanged(const QList<Mpv::Track>& tracks);
    void chaptersChanged(const QList<Mpv::Chapter>& chapters);
    void videoParamsChanged(const Mpv::VideoParams& params);
    void audioParamsChanged(const Mpv::AudioParams& params);
    void playStateChanged(Mpv::PlayState state);
    void fileChanging(int, int);
    void fileChanged(const QString& file);
    void pathChanged(const QString& path);
    void screenshotFormatChanged(const QString& format);
    void screenshotTemplateChanged(const QString& screenshotTemplate);
    void screenshotDirChanged(const QString& dir);
    void voChanged(const QString& vo);
    void msgLevelChanged(const QString& level);
    void speedChanged(double speed);
    void timeChanged(int seconds);
    void msecsTimeChanged(qint64 msecs);
    void volumeChanged(int volume);
    void indexChanged(int index);
    void vidChanged(int vid);
    void aidChanged(int aid);
    void sidChanged(int sid);
    void debugChanged(bool debug);
    void subtitleVisibilityChanged(bool visible);
    void muteChanged(bool mute);
    void messageSignal(const QString& m);
    void showStatusText(const QString& text, int duration);
    void onShowText(const QString& text, int duration);

public slots:
    void swapped();
    void maybeUpdate();
    void on_mpv_events();

    void LoadFile(const QString& f);
    QString LoadPlaylist(const QString& f);
    bool PlayFile(const QString& f);
    void AddOverlay(int id, int x, int y, const QString& file, int offset, int w, int h);
    void RemoveOverlay(int id);
    void Play();
    void Pause();
    void Stop();
    void StopUnload();
    void PlayPause(const QString& fileIfStopped = QString());
    void Restart();
    void Rewind();
    void Mute(bool b);
    void Seek(double pos, bool relative = false, bool osd = false);
    int Relative(int pos);
    void seekClamped(double delta);
    void setAbLoop(double a, double b);
    void clearAbLoop();
    void FrameStep();
    void FrameBackStep();
    void Chapter(int n);
    void NextChapter();
    void PreviousChapter();
    void Volume(int v, bool osd = false);
    void setMpvVolume(int i, bool osd);
    void Speed(double s);
    void decSpeed10();
    void incSpeed10();
    void doubleSpeed();
    void halveSpeed();
    void normalSpeed();
    void Aspect(const QString& a);
    void setRotation(int degrees);
    void Vid(int n);
    void Aid(int n);
    void Sid(int n);
    void Screenshot(bool withSubs = false);
    void ScreenshotFormat(const QString& s);
    void ScreenshotTemplate(const QString& s);
    void ScreenshotDirectory(const QString& s);
    void AddSubtitleTrack(const QString& f);
    void AddAudioTrack(const QString& f);
    void ShowSubtitles(bool b);
    void SubtitleScale(double scale, bool relative = false);
    void Deinterlace(bool b);
    void Interpolate(bool b);
    void Vo(const QString& s);
    void MsgLevel(const QString& level);
    void ShowText(const QString& text, int duration = 1000);
    void LoadTracks();
    void LoadChapters();
    void LoadVideoParams();
    void LoadAudioParams();
    void LoadMetadata();
    void LoadOsdSize();
    void Command(const QStringList& strlist);
    void SetOption(const QString& key, const QString& val);
    void SetOption(const QString& key, double val);
    void LoadFileInfo();
    void OpenFile(const QString& f);
    QString PopulatePlaylist();
    void SetProperties();
    void AsyncCommand(const char* args[]);
    void Command(const char* args[]);
    void HandleErrorCode(int error);

    void setFileInfo();
    void setPlayState(Mpv::PlayState s);
    void setFile(const QString& s);
    void setPath(const QString& s);
    void setScreenshotFormat(const QString& s);
    void setScreenshotTemplate(const QString& s);
    void setScreenshotDir(const QString& s);
    void setVo(const QString& s);
    void setMsgLevel(const QString& s);
    void setSpeed(double d);
    void setTime(int i);
    void setVolume(int i);
    void setIndex(int i);
    void setVid(int i);
    void setAid(int i);
    void setSid(int i);
    void setSubtitleVisibility(bool b);
    void setMute(bool b);
    void setMsecsTime(qint64 s);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    bool fileOpen() const { return playState > 0; }
    bool renderContextMode() const;
    void configure();
    void handleEvent(const mpv_event& event);
    void handlePropertyChange(const mpv_event& event);
    void updatePosition(double seconds);
    void reloadExternalSubtitle();
    int lastExternalSubtitleId() const;
    void freeRenderContext();
    void changePlayState(Mpv::PlayState s);
    void setOptionDouble(const char* name, double value);
    int syncCommand(const QStringList& words);
    void seekExact(const QString& position);
    void applySeekLead();
    void sendSeek(const QStringList& words);
    void asyncCommand(const QStringList& words);
    void asyncFlag(const char* name, bool value);
    void asyncDouble(const char* name, double value);
    bool readNode(const char* name, mpv_node* node) const;
    void freeNode(mpv_node* node) const;
    double readSpeed() const;
    void endFrameStep(bool sendWaiting);
    void noteFrameShown();
    bool waitForFrameStep(std::function<void()> command);

    std::unique_ptr<MpvApi> api;
    QMetaObject::Connection m_contextConnection;
    double devicePixelRatio = 1.0;
    Mpv::PlayState playState = Mpv::Idle;
    Mpv::FileInfo fileInfo;
    QString file;
    QString path;
    QString screenshotFormat;
    QString screenshotTemplate;
    QString screenshotDir;
    QString vo;
    QString msgLevel;
    double speed = 1.0;
    int time = 0;
    int lastRelativePosition = 0;
    double videoStartDelay = 0;
    // A position on the video's clock as libmpv takes it.
    QString mpvPosition(double seconds) const;
    void applyVideoStartDelay();
    int volume = 100;
    int index = 0;
    int vid = 0;
    int aid = 0;
    int sid = 0;
    bool subtitleVisibility = true;
    bool mute = false;
    int osdWidth = 0;
    int osdHeight = 0;
    QString subtitleFile;
    bool renderReady = false;
    QString m_renderOption;
    bool useAudioPts = false;
    bool seekUnderWay = false;
    bool frameStepping = false;
    double frameStepStart = 0;
    double frameStepTarget = -1;
    double seekLead = 0;
    QTimer* frameStepTimer = nullptr;
    // Frames libmpv still has to show for the steps sent; it pauses itself after the last one,
    // also when the wait for it gave way long before.
    int framesOwed = 0;
    std::vector<std::function<void()>> waitingCommands;
};
