#pragma once
// Cuts a time range out of a video into a new H.264/AAC file, with the subtitle burnt in or
// written beside the clip as ASS and/or SRT files holding the lines of that range.

#include <QDialog>
#include <QProcess>
#include <QString>
#include <QStringList>

class ElidedLabel;
class MediaTool;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StyleTemplateComboBox;
class SubtitleTimeEdit;

namespace SubCtx {
struct SubtitleData;
}

class VideoClipDialog : public QDialog {
    Q_OBJECT
public:
    explicit VideoClipDialog(QWidget* parent = nullptr);

    void setVideoFile(const QString& path);
    void setSubtitleFile(const QString& path);
    void setTimeRange(int from, int to);
    bool isRunning() const { return running; }

    // The copy of the subtitle that the burn-in reads; it keeps the subtitle's suffix.
    static QString tempSubtitlePath(const QString& suffix);
    // The ffmpeg arguments of a clip; `subtitleFilter` empty when nothing is burnt in. A range
    // whose end lies before its start encodes the whole video.
    static QStringList clipArguments(const QString& video, const QString& subtitleFilter, int from, int to,
                                     const QString& output);
    static QString subtitlesFilter(const QString& copyPath, const QString& charset);
    // Only the lines lying wholly inside the range stay.
    static void keepLinesInRange(SubCtx::SubtitleData& document, int from, int to);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_subSeparatedRadio_toggled(bool checked);
    void on_assCheck_toggled(bool checked);
    void on_browseButton_clicked();
    void on_startStopButton_clicked();
    void on_closeButton_clicked();
    void onVideoMakeProgress(float fraction);
    void onVideoMakeCompleted(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void buildForm();
    void startJob();
    QString prepareBurnInCopy(const QString& subtitle);
    void writeSeparateFiles(const QString& subtitle, const QString& folder, const QString& stamp, int from,
                            int to) const;

    ElidedLabel* subtitleLabel;
    ElidedLabel* videoLabel;
    SubtitleTimeEdit* rangeFromEdit;
    SubtitleTimeEdit* rangeToEdit;
    QRadioButton* subMakedRadio;
    QRadioButton* subSeparatedRadio;
    QFrame* subtitleTypeFrame;
    QCheckBox* assCheck;
    QLabel* assTemplateLabel;
    StyleTemplateComboBox* assTemplateCombo;
    QCheckBox* srtCheck;
    QLineEdit* outputEdit;
    QLabel* infoLabel;
    QPushButton* startStopButton;

    bool running = false;
    MediaTool* mediaTool;
    QString tempCopy;
};
