#pragma once
// Cuts one media file into a list of time segments with ffmpeg, one output file per segment,
// and a project file along with it; the media plays in an embedded player for marking times.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <QWidget>

class BakaPlayer;
class CutTask;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QShortcut;
class QSpinBox;
class QTextEdit;
class SubtitleTimeEdit;
class TrackSlider;
class VolumeWidget;

class VideoCutPage : public QWidget {
    Q_OBJECT
public:
    enum SegmentRole { StartRole = 5000, EndRole = 5001 };

    explicit VideoCutPage(QWidget* parent = nullptr);

    // One ffmpeg argument list per segment row, in list order, as logged.
    QList<QStringList> cutArguments() const;
    // The output file of segment `number` (from 1) for `source` in `folder`.
    static QString partPath(const QString& folder, const QString& source, int number);
    void readProbeResult(const QString& json);
    QString overallBitRate() const { return m_overallBitRate; }
    QString videoBitRate() const { return m_videoBitRate; }
    QString audioBitRate() const { return m_audioBitRate; }
    int duration() const { return m_duration; }
    CutTask* currentTask() const;
    BakaPlayer* player() const { return videoPlayer; }
    QList<QShortcut*> shortcuts() const;
    // The setting's count of frames for the many-frames steps; 10 when it is no positive number.
    static int frameStepNumber();
    // A media file to open, or a project file to cut along; anything else is ignored.
    void openByType(const QString& path);

public slots:
    void updateShortcuts();
    void on_playPauseButton_clicked();
    void onPaused(bool paused);
    void on_stopButton_clicked();
    void onVideoPlayed();
    void onVideoTimeChanged();
    void onVideoStopped();
    void on_volumeButton_clicked();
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
    void on_browseSubtitleButton_clicked();
    void on_browseOutputButton_clicked();
    void on_startCutButton_clicked();
    void on_stopCutButton_clicked();
    void on_seekToStartButton_clicked();
    void on_seekToEndButton_clicked();
    void on_curTimeToStartButton_clicked();
    void on_curTimeToEndButton_clicked();
    void on_timeAppendButton_clicked();
    void on_timeModifyButton_clicked();
    void on_timeRemoveButton_clicked();
    void on_timeClearButton_clicked();
    void on_divideButton_clicked();
    void on_partTimeList_itemDoubleClicked(QListWidgetItem* item);
    void onStarted();
    void onFinished(int exitCode);
    void onReadyReadStdErr(const QString& info);
    void colorMessage(const QString& info, const QString& color = QStringLiteral("white"));
    void errorMessage(const QString& error);
    void infoMessage(const QString& info);
    void clearMessage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct ShortcutEntry {
        int settingKey;
        QShortcut* shortcut;
    };

    void buildForm();
    QWidget* buildPlayerArea();
    QWidget* buildWorkArea();
    void connectPlayer();
    void initShortcuts();
    void openMedia(const QString& path);
    void openProject(const QString& path);
    void probe(const QString& path);
    void loadFrameIndex(const QString& path);
    void applyVolume(int volume);
    void onTaskNotify(int type, const QString& info);
    bool readSegmentTimes(QTime* start, QTime* end) const;
    void setSegment(QListWidgetItem* item, const QTime& start, const QTime& end) const;
    void appendSegment(const QTime& start, const QTime& end);

    BakaPlayer* videoPlayer;
    TrackSlider* videoTracker;
    QLineEdit* videoTimeEdit;
    QLineEdit* videoFrameEdit;
    QLineEdit* videoTotalTimeEdit;
    QPushButton* playPauseButton;
    QPushButton* volumeButton;
    QLineEdit* videoPathEdit;
    QLineEdit* subtitlePathEdit;
    QLineEdit* outputPathEdit;
    SubtitleTimeEdit* startTimeLineEdit;
    SubtitleTimeEdit* endTimeLineEdit;
    QPushButton* timeModifyButton;
    QSpinBox* sliceSpinBox;
    QListWidget* partTimeList;
    QPushButton* startCutButton;
    QCheckBox* transcodeCheckBox;
    QTextEdit* makingInfoOutput;
    VolumeWidget* volumePopup;

    int m_duration = 0;
    QMap<QString, QString> formatFields;
    QString m_overallBitRate;
    QString m_videoBitRate;
    QString m_audioBitRate;
    QPointer<CutTask> m_currentTask;
    QList<ShortcutEntry> shortcutList;
    // The path whose probe answer is still wanted.
    QString probedPath;
};
