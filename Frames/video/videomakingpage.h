/*
 * Declares a single widget that holds the form, the job state and the slots that tie them
 * together. buildForm creates the controls, and the slots react to them. buildParams returns the
 * FFmpegContext::Params for a job, while results come back later through slots that receive a
 * job's output and its end. What has to survive between those calls, such as the work pointers and
 * the two flags, therefore lives in members. Most control slots follow Qt's on_object_signal
 * naming, so a control's object name matters as much as its member name.
 */
#pragma once
// The video making tab: burns a subtitle file into a video with ffmpeg in one of its encode
// modes, with the job's log, progress and remaining time, and remembers its encode arguments.

#include "media/ffmpegcontext.h"
#include "media/ffmpegwork.h"

#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QVariant>
#include <QWidget>

#include <functional>

// These types appear here only as pointers or references, so declaring them is enough. A source
// file that creates one or calls its methods has to include the real header.
class AdSettingDialog;
class AdvVideoMakeSettingDialog;
class AvsSettingDialog;
class DelayTask;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QColor;
class QComboBox;
class QDropEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QuestionButton;
class SubtitleTimeEdit;
class WatermarkDialog;

namespace SubCtx {
struct SubtitleData;
}

// Q_OBJECT is needed for the slots below to be found by name at run time. The controls are raw
// pointers that the page owns through Qt's parent and child tree.
class VideoMakingPage : public QWidget {
    Q_OBJECT
public:
    explicit VideoMakingPage(QWidget* parent = nullptr);
    ~VideoMakingPage() override;

    // From Start until the main job has finished, its volume pass included; a pre-conversion
    // alone does not count.
    bool isMaking() const;
    void appendInfo(const QString& text, const QColor& color);
    void applyArgs(const QJsonDocument& document);
    QJsonDocument argsDocument() const;
    FFmpegContext::Params buildParams();
    // Returns nothing: success and the converted path arrive through completion, so work that
    // depends on the converted file belongs in that callback and not after the call.
    void startVfrConversion(const std::function<void(bool ok, const QString& convertedPath)>& completion);
    bool checkInputs();

    // Distinct font names of the styles and of the inline "\fn" overrides.
    static QStringList usedFonts(const SubCtx::SubtitleData& document);

    // Sounds go through here; the default plays them with QSound.
    void setSoundPlayer(std::function<void(const QString& resource)> player);

public slots:
    void simpleMake(const QString& videoFile, const QString& subtitleFile);

private slots:
    // Slots of this form are matched at run time against a child's object name and one of its
    // signals. Renaming either side still compiles, but the slot is then no longer called.
    void on_browseVideoButton_clicked();
    void on_browseSubtitleButton_clicked();
    void on_browseOutputButton_clicked();
    void on_videoPathEdit_textChanged(const QString& text);
    void on_subtitlePathEdit_textChanged(const QString& subFile);
    void on_clearPathButton_clicked();
    void on_hwaccelRadioButton_toggled(bool checked);
    void on_abrRadioButton_toggled(bool checked);
    void on_crfCheck_toggled(bool checked);
    void on_twoPassRadioButton_toggled(bool checked);
    // The int parameter is part of the match, since by-name connecting compares the whole
    // signature and not just the signal's name.
    void on_muxFormatCombo_currentIndexChanged(int index);
    void on_bitrateComboBox_currentIndexChanged(int index);
    void on_aspectCheckBox_toggled(bool checked);
    // The sender is the button group, which is not a widget but is still a named child object.
    // Moving from one choice to another reports twice, once with false for the button left and
    // once with true for the button chosen.
    void on_timeButtonGroup_buttonToggled(QAbstractButton* button, bool checked);
    void on_audioNormalizeCheck_toggled(bool checked);
    void on_rotateCheckBox_toggled(bool checked);
    void on_watermarkCheckBox_toggled(bool checked);
    void on_watermarkButton_clicked();
    void on_adCheckBox_toggled(bool checked);
    void on_adPushButton_clicked();
    void on_vsfilterCheckBox_toggled(bool checked);
    void on_avsSettingButton_clicked();
    void on_previewButton_clicked();
    void on_exportAvsButton_clicked();
    void on_resetButton_clicked();
    void on_advancedButton_clicked();
    void on_startMakingButton_clicked();
    void on_stopMakingButton_clicked();
    void on_importArgsButton_clicked();
    void on_exportArgsButton_clicked();
    // Lacks the on_ prefix, so by-name connecting passes it by and it needs an explicit connect to
    // GPU2PassRadio.
    void gpu2passRadioToggled(bool checked);
    void on_videoBitRateEdit_textChanged(const QString& text);
    void on_audioBitRateEdit_textChanged(const QString& text);
    // Takes no value; a slot may accept fewer arguments than its signal sends, and the current
    // time can be read from the control.
    void on_startTimeEdit_valueChanged();
    void on_endTimeEdit_valueChanged();
    // The empty body means that the start of a job changes nothing on the page through this slot.
    void onFFWorkStarted() {}
    void onFFWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onFFWorkOutputed(FFmpegWork::OutputType type, const QString& content);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void init();
    void showProgress(const FFmpegWork& work, int percent, const QDateTime& remaining);
    void probeVideo();
    void updateOutputPath();
    void updateBitrateFields();
    void updateResolutionFields();
    void updateTimeRange();
    void requestSizeEstimate();
    void updateSizeEstimate();
    void onVideoCodecChanged();
    void onDropped(QDropEvent* event);
    void handleVobSub(const QString& path);
    void loadTextSubtitle(const QString& path);
    bool sameFileAsInput(const QString& output) const;
    bool checkExtraInputs();
    void finishWithFailure();
    void finishWithSuccess();
    void startPreview(const QString& scriptPath);
    // Gives back two results, the returned string and forceStyle, which is a non-const reference
    // the caller must supply. Being const, it cannot store anything in the page's own members.
    QString preparedSubtitle(const QString& path, const QSize& frameSize, QString& forceStyle) const;
    FFmpegContext::Params conversionParams() const;
    int encodeMode() const;
    void playSound(const QString& resource) const;

    // The control pointers from here to makingInfoOutput have no initializer. They hold no usable
    // value until buildForm has run, so nothing may read them before that, not even to test for
    // null.
    QLineEdit* videoPathEdit;
    QLineEdit* subtitlePathEdit;
    QLineEdit* outputEdit;
    QLabel* encodeLabel;
    QPushButton* encodeButton;
    QPushButton* browseVideoButton;
    QPushButton* browseSubtitleButton;
    QPushButton* browseOutputButton;
    QButtonGroup* encodeModeButtonGroup;
    QRadioButton* hwaccelRadioButton;
    QRadioButton* GPU2PassRadio;
    QRadioButton* abrRadioButton;
    // A radio button despite its name: it is one of the five exclusive encode modes and not an
    // independent option.
    QRadioButton* crfCheck;
    QRadioButton* twoPassRadioButton;
    QuestionButton* gpuQuestionButton;
    QSpinBox* crfSpin;
    QComboBox* presetComboBox;
    QComboBox* muxFormatCombo;
    QComboBox* videoCodecCombo;
    QComboBox* audioCodecCombo;
    QComboBox* bitrateComboBox;
    QLineEdit* videoBitRateEdit;
    QLineEdit* audioBitRateEdit;
    QLineEdit* videoWidthEdit;
    QLineEdit* videoHeightEdit;
    QCheckBox* aspectCheckBox;
    QButtonGroup* timeButtonGroup;
    QRadioButton* userDefineRadioButton;
    QRadioButton* videoTimeRadioButton;
    QRadioButton* subtitleTimeRadioButton;
    SubtitleTimeEdit* startTimeEdit;
    SubtitleTimeEdit* endTimeEdit;
    QCheckBox* audioNormalizeCheck;
    QSpinBox* audioNormalizeSpin;
    QuestionButton* audioNormalizeQuestionButton;
    QCheckBox* rotateCheckBox;
    QComboBox* rotateComboBox;
    QCheckBox* watermarkCheckBox;
    QPushButton* watermarkButton;
    QCheckBox* adCheckBox;
    QPushButton* adPushButton;
    QCheckBox* vsfilterCheckBox;
    QPushButton* avsSettingButton;
    QPushButton* previewButton;
    QPushButton* exportAvsButton;
    QPushButton* startMakingButton;
    QPushButton* stopMakingButton;
    QCheckBox* shutdownCheck;
    QCheckBox* autoScrollCheck;
    QLabel* progressLabel;
    QLabel* outputFileSizeLabel;
    QFrame* fontsFrame;
    QPlainTextEdit* fontList;
    QTextEdit* makingInfoOutput;

    FFmpegContext::MediaInfo mediaInfo;
    QString probedPath;
    int subtitleEndTime = 0;
    bool stoppedByUser = false;
    bool making = false;
    // Unlike the controls, the dialogs, works, tasks and preview process start as null, so a null
    // test can tell whether one has been set.
    AvsSettingDialog* avsSettingDialog = nullptr;
    WatermarkDialog* watermarkDialog = nullptr;
    AdSettingDialog* adSettingDialog = nullptr;
    AdvVideoMakeSettingDialog* advSettingDialog = nullptr;
    FFmpegWork* makingWork = nullptr;
    FFmpegWork* conversionWork = nullptr;
    DelayTask* sizeEstimateTask = nullptr;
    DelayTask* probeTask = nullptr;
    QString pendingTempFile;
    QProcess* previewProcess = nullptr;
    std::function<void(const QString&)> soundPlayer;
};
