/*
 * Ties a player, a mask editor, four spin boxes and a list of time ranges to the tasks that clean
 * or preview a video. A probe of the opened file gives the picture size and duration, and the size
 * is what scales masks between widget pixels and video pixels. The player is visible while the
 * video plays; on pause a screenshot takes its place and the masks lie over that. Mask edits flow
 * into the spin boxes and typed numbers flow back, with a flag that breaks the loop. The masks are
 * turned into one filter chain, which goes into the arguments of a run or a preview.
 */
#pragma once
// The watermark removal window: a video or picture with up to five masks over its paused frame,
// each with the time ranges it applies in, cleaned by ffmpeg's delogo filter or previewed with
// ffplay. Closing only hides it, so a run goes on.

#include "core/globalsettings.h"
#include "media/watermarkremovetask.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>

class BakaPlayer;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QShortcut;
class QSpinBox;
class QSplitter;
class QTextEdit;
class QTimer;
class SubtitleTimeEdit;
class TrackSlider;
class VideoWatermarkMaskEditWidget;
class WatermarkMaskEdit;
class WatermarkMaskEditList;

class VideoWatermarkRemovePage : public QWidget {
    Q_OBJECT
public:
    explicit VideoWatermarkRemovePage(QWidget* parent = nullptr);
    ~VideoWatermarkRemovePage() override;

    void openFile(const QString& path);

    // The delogo chain of the masks that take part, in list order; the preview form writes the
    // ranges in whole seconds. Empty when no mask takes part.
    static QString filterChain(const WatermarkMaskEditList& masks, int videoWidth, int videoHeight,
                               bool preview);
    // The earliest start and latest end in whole seconds (end rounded up) over the masks that
    // take part; (0, 0) when none has a range.
    static QPair<int, int> previewSpan(const WatermarkMaskEditList& masks);
    static QStringList runArguments(const QString& video, int videoBitRate, const QString& chain,
                                    const QString& output);
    static QStringList previewArguments(const QString& video, const QPair<int, int>& span,
                                        int durationMs, const QString& chain);

    VideoWatermarkMaskEditWidget* maskEditor() const { return maskWidget; }
    int videoPixelWidth() const { return videoWidth; }
    int videoPixelHeight() const { return videoHeight; }
    // Null before a task is set and again once the task has been destroyed, so callers have to
    // check the result.
    WatermarkRemoveTask* removalTask() const { return runTask; }
    WatermarkRemoveTask* previewRun() const { return previewTask; }

public slots:
    void updateShortcuts();
    void on_playPauseButton_clicked();
    void onPaused(bool p);
    void onVideoPlayed();
    void onVideoStopped();
    void onVideoTimeChanged();
    void onForwardOneFrame();
    void onBackwardOneFrame();
    void onForwardFrames();
    void onBackwardFrames();
    void onForwardOneKeyFrame();
    void onBackwardOneKeyFrame();
    void on_dec3sButton_clicked();
    void on_dec1sButton_clicked();
    void on_add1sButton_clicked();
    void on_add3sButton_clicked();
    void on_browseVideoButton_clicked();
    void on_browseOutputButton_clicked();
    void on_seekToStartButton_clicked();
    void on_seekToEndButton_clicked();
    void on_curTimeToStartButton_clicked();
    void on_curTimeToEndButton_clicked();
    void on_timeAppendButton_clicked();
    void on_timeModifyButton_clicked();
    void on_timeRemoveButton_clicked();
    void on_timeClearButton_clicked();
    void on_partTimeList_itemDoubleClicked(QListWidgetItem* item);
    void on_startRemoveWatermark_clicked();
    void on_stopRemoveWatermarkButton_clicked();
    void on_startPreviewRemoveWatermark_clicked();
    void onFinished(int exitCode);
    void onReadyReadStdErr(const QString& info);
    void colorMessage(const QString& info, const QColor& color);
    void colorMessage(const QString& info);
    void errorMessage(const QString& error);
    void infoMessage(const QString& info);
    void clearMessage();
    void onCreateMaskRect(WatermarkMaskEdit* pEdit);
    // The rectangle is in widget pixels. A null pEdit still updates the spin boxes, but no mask is
    // changed.
    void onUpdateMaskRect(WatermarkMaskEdit* pEdit, const QRect& rect);
    void onSwitchMaskRect(WatermarkMaskEdit* pEdit);
    void onResizeWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Keeps a settings key, its shortcut object and the action in one entry. The shortcut is a raw
    // pointer, so dropping an entry does not delete it.
    struct PlayerShortcut {
        GlobalSettings::SettingKey key;
        QShortcut* shortcut;
        std::function<void()> action;
    };

    void buildForm();
    QWidget* buildPlayerArea();
    QWidget* buildControls();
    QWidget* buildFileBox();
    QWidget* buildPositionRow();
    QWidget* buildTimeBox();
    QWidget* buildRunButtons();
    void connectPlayer();
    void createShortcuts();
    void setPlayerShown(bool shown);
    void showPauseState(bool paused);
    void setDefaultOutput(const QString& suffix);
    bool checkPath(const QString& path, const QString& label);
    bool videoSizeKnown();
    bool hasFilter(const QString& chain);
    void probeVideo(const QString& path);
    void parseVideoInfo(const QString& json);
    void applyVideoInfo();
    void loadFrameInfo(const QString& path);
    void fitMaskWidget();
    void applySpinsToMask(bool repaint);
    QRect fittedToFrame(const QRect& mask) const;
    void showMaskInSpins(const QRect& mask);
    QRect widgetRect(const QRect& video) const;
    void addTimeRangeItem(const QTime& start, const QTime& end, bool toMask);
    bool readTimeEdits(QTime& start, QTime& end);
    void takeScreenshot();
    void showScreenshot();
    void refreshScreenshot();
    void removeCurrentMaskOnce();
    void toast(const QString& text);
    void appendProgressLine(const QString& line);

    QSplitter* splitter_2 = nullptr;
    QSplitter* splitter = nullptr;
    QFrame* frame_3 = nullptr;
    BakaPlayer* videoPlayer = nullptr;
    TrackSlider* videoTracker = nullptr;
    QLineEdit* videoTimeEdit = nullptr;
    QLineEdit* videoFrameEdit = nullptr;
    QPushButton* playPauseButton = nullptr;
    QLineEdit* videoPathEdit = nullptr;
    QLineEdit* outputPathEdit = nullptr;
    QSpinBox* leftSpin = nullptr;
    QSpinBox* topSpin = nullptr;
    QSpinBox* widthSpin = nullptr;
    QSpinBox* heightSpin = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    SubtitleTimeEdit* startTimeLineEdit = nullptr;
    SubtitleTimeEdit* endTimeLineEdit = nullptr;
    QPushButton* timeModifyButton = nullptr;
    // Row n shows range n of the current mask. Modifying and removing pass the row number on as
    // the range index, so rows and ranges have to change together and in the same order.
    QListWidget* partTimeList = nullptr;
    QPushButton* startRemoveWatermark = nullptr;
    QTextEdit* makingInfoOutput = nullptr;

    // Takes the player's place while paused; setPlayerShown shows one of the two and hides the
    // other.
    QFrame* maskFrame = nullptr;
    VideoWatermarkMaskEditWidget* maskWidget = nullptr;
    // Picture size in video pixels. The starting 384 by 288 holds until a probe returns streams,
    // so scaling has a non-zero size to divide by before then.
    int videoWidth = 384;
    int videoHeight = 288;
    // Comes from the probe, in milliseconds; the range of a newly drawn mask uses the player's own
    // total time instead.
    int videoDurationMs = 0;
    // The "format" object of the probe's JSON with its values as text. It is emptied before each
    // probe, so keys of the previous file do not linger.
    QMap<QString, QString> formatInfo;
    // False while the page itself writes the spin boxes; applySpinsToMask then returns at once.
    bool syncSpinsToMask = true;
    bool firstOpen = true;
    // Player position of the last still picture. No real position equals -1, so that value forces
    // a new picture.
    qint64 lastScreenshotPos = -1;
    // Runs from onVideoPlayed until onVideoStopped.
    QTimer* screenshotTimer = nullptr;
    QList<PlayerShortcut> shortcuts;
    bool running = false;
    // QPointer resets itself to null when the task is destroyed, so a finished task leaves no
    // dangling pointer here.
    QPointer<WatermarkRemoveTask> runTask;
    QPointer<WatermarkRemoveTask> previewTask;
};
