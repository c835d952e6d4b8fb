#pragma once
// Shows a media file's properties from the media-information library: a summary, the full
// report, the frame rate with the length of one frame, the resolution, rate mode and scan type.

#include <QWidget>

#include <memory>

class MediaInfoList;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTextBrowser;

class VideoInfoPage : public QWidget {
    Q_OBJECT
public:
    // `mediaInfoLibrary` names the library to load; the system's one unless a caller says else.
    explicit VideoInfoPage(QWidget* parent = nullptr,
                           const QString& mediaInfoLibrary = QStringLiteral("mediainfo"));
    ~VideoInfoPage() override;

    void loadMediaFile(const QString& path);
    QString parseJsonInfo(const QString& report);
    QString parseXmlInfo(const QString& report);
    static QString formatFileSize(qint64 bytes);
    static QString bitRateText(qint64 bitsPerSecond);
    QString durationText(double seconds) const;

private slots:
    void on_browseVideoButton_clicked();
    void on_fpsCombo_currentTextChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void updateFrameDuration();
    void readGeneral(const QString& key, const QString& value, QStringList& lines, bool skipEmpty);
    void readFrameRateMode(const QString& mode);

    std::unique_ptr<MediaInfoList> mediaInfo;
    QLineEdit* videoPathEdit;
    QComboBox* fpsCombo;
    QLabel* fpsDescLabel;
    QLabel* videoResolutionLabel;
    QLabel* frameRateModeLabel;
    QLabel* scanTypeLabel;
    QStackedWidget* mediaInfoStackedWidget;
    QTextBrowser* infoBrowser;
};
