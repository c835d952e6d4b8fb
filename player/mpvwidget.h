#pragma once
// The one place that talks to libmpv: an OpenGL widget owning a client handle, showing its video
// (through the render API or by handing mpv the native window), pumping its events on the GUI
// thread and republishing the player's state as signals.
//
// The widget draws on the GUI thread, so it never waits for the player core there: what it
// knows of the player comes from observed properties and answers to its own requests, every
// request goes out asynchronously, and what a page asked for (a speed, a play state) is what it
// reads back until libmpv has answered.

#include "player/mpvtypes.h"

#include <QOpenGLWidget>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class MpvApi;
class QTimer;
struct mpv_event;
struct mpv_event_property;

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
    // Asks libmpv for a property without waiting for it; `done` gets the value (strings, numbers,
    // flags, lists and maps; invalid when libmpv has none) once the answer has arrived. Nothing
    // happens without a client handle.
    void readProperty(const QString& name, std::function<void(const QVariant&)> done);
    double estimatedVfFps() const { return vfFps; }
    // Opens the current file `f` again where it stands: at the same position and pause state,
    // without a stop or a start for the pages to see; what they ask meanwhile waits for it. A
    // file still opening is opened again once it has loaded; one that is not open is loaded the
    // usual way.
    void reopenInPlace(const QString& f);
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
    // libmpv has written the picture of a `Screenshot`, or failed to.
    void screenshotFinished();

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
    // Steps go from where the player is on its way to: a step taken while a seek is under way
    // goes on from that seek's target, not from the last position libmpv reported.
    void seekClamped(double delta);
    // The same within the file's length, to a position given outright.
    void seekClampedToward(double target);
    double stepOrigin() const { return seekUnderWay ? seekTarget : timeSeconds; }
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
    struct ObservedProperty;
    using ReplyHandler = std::function<void(const mpv_event& reply)>;
    // The phases of `reopenInPlace`: the file being replaced ends, then the same file opens.
    enum class Reopen { None, Ending, Opening };

    static const std::vector<ObservedProperty>& observedProperties();
    bool fileOpen() const { return playState > 0; }
    bool fileStarted() const { return fileOpen() && playState != Mpv::Loaded; }
    bool renderContextMode() const;
    void loadCore();
    void startCore();
    void setInitialOptions();
    void observe();
    void handleEvent(const mpv_event& event);
    void handlePropertyChange(const mpv_event_property& property);
    void answerReply(const mpv_event& reply);
    void fileLoaded();
    void fileStarts();
    void endReopen(bool opened);
    void updatePosition(double seconds);
    void changePlayState(Mpv::PlayState s);
    void freeRenderContext();

    // What the observed properties tell.
    void takeDuration(const QVariant& value);
    void takeSid(const QVariant& value);
    void takeMetadata(const QVariant& value);
    void takeVideoParams(const QVariant& value);
    void takeAudioParams(const QVariant& value);
    void takeTracks(const QVariant& value);
    void takeChapters(const QVariant& value);
    void takeFileFormat(const QVariant& value);

    // Subtitle commands go out one at a time (see `requestSubtitleWork`).
    void reloadExternalSubtitle();
    void attachRememberedSubtitle();
    void requestSubtitleWork(const QString& attach);
    void subtitleWorkDone();

    // Requests. Replies never examined: a plain command, a plain property. Replies of the
    // reported kind have their error shown; a number from `expectReply` brings its answer to
    // the handler.
    static constexpr uint64_t commandReply = 1;
    static constexpr uint64_t propertyReply = 2;
    static constexpr uint64_t reportedReply = 3;
    uint64_t expectReply(ReplyHandler handler);
    void request(const QStringList& words, std::function<void(int error)> done);
    void requestReported(const QStringList& words);
    void sendLoadfile(const QStringList& words);
    void setPropertyText(uint64_t reply, const char* name, const QString& value);
    void setOptionDouble(const char* name, double value);
    void changeProperty(const char* name, const std::function<int(uint64_t reply)>& send);
    void changeFlag(const char* name, bool value);
    void changeDouble(const char* name, double value);
    void asyncCommand(const QStringList& words);
    void asyncFlag(const char* name, bool value);

    // Positions and seeks.
    // A position on the video's clock as libmpv takes it.
    QString mpvPosition(double seconds) const;
    void applyVideoStartDelay();
    void applySeekLead();
    void seekExact(double seconds);
    void seekClampedTo(double target);
    void sendHeldStep();
    void sendSeek(const QStringList& words, double target);

    // Frame steps, and the commands that wait for one or for a reopening.
    void requestSeek(const QStringList& words);
    void endFrameStep(bool sendWaiting);
    void hurryFrameStep(bool hurry);
    void confirmPlayAfterStep(int checks);
    void noteFrameShown();
    void notePauseReported(bool paused);
    bool waitForPlayer(std::function<void()> command);
    void sendWaitingCommands();

    std::unique_ptr<MpvApi> api;
    // `api` is a queue of calls until libmpv is loaded.
    bool coreAwaited = false;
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

    // Observed, beside the file information.
    double mediaDuration = 0; // on the container's clock
    QString fileFormat;
    QString currentVo;
    double vfFps = 0;

    std::map<uint64_t, ReplyHandler> pendingReplies;
    // Observed properties the widget has asked libmpv to change, with the answers still due.
    std::map<QByteArray, int> changesAwaited;
    uint64_t repliesExpected = 0;
    // Counts the files opened, so an answer about one is not taken for the next.
    int fileGeneration = 0;
    // The length of the open file is known, or known to be unknown: libmpv has answered for it.
    bool lengthSettled = false;
    // A clamped step asked for before that: its target, or below 0.
    double heldStepTarget = -1;

    bool subtitleWorkUnderWay = false;
    bool subtitleWorkWaiting = false;
    QString waitingSubtitleAttach; // null: a reload only

    Reopen reopen = Reopen::None;
    bool reopenWhenLoaded = false;

    bool seekUnderWay = false;
    int seeksUnanswered = 0;
    double seekTarget = 0;
    bool frameStepping = false;
    // Play was asked for by the end of a step: the pause libmpv ends the step with may still come.
    bool unpauseAfterStep = false;
    // libmpv plays the step from a pause at its top speed until the step lands.
    bool frameStepHurried = false;
    double frameStepStart = 0;
    double frameStepTarget = -1;
    double seekLead = 0;
    QTimer* frameStepTimer = nullptr;
    // Frames libmpv still has to show for the steps sent; it pauses itself after the last one,
    // also when the wait for it gave way long before.
    int framesOwed = 0;
    std::vector<std::function<void()>> waitingCommands;
};
