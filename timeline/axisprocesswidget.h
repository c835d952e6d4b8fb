#pragma once
// The edit page's timeline area: timing tool buttons, the timeline host, the thumbnail strip
// around a shot change, shot-change detection with the cloud service and the clearance check.
// The page wires the buttons by object name; the strip handles only its own toggles.

#include "media/ffmpegdecode.h"
#include "core/mediataskterminater.h"
#include "timeline/gapinfo.h"

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QWidget>

class AxisContainer;
class AxisPanelWaveByFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QStandardItemModel;
class QTableWidget;
class QTableWidgetItem;
class VideoFrameInfo;

class AxisProcessWidget : public QWidget {
    Q_OBJECT

public:
    using ShotChanges = QList<QPair<int, int>>; // frame index, time

    explicit AxisProcessWidget(QWidget* parent = nullptr);
    ~AxisProcessWidget() override;

    AxisContainer* axisContainer() const;
    QPushButton* axisAlignAfterNewButton() const;
    QPushButton* switchWavesOrSpectrumNewButton() const;
    QPushButton* shotDetectButton() const;
    QLabel* shotDetectNotifyLabel() const;
    QLabel* wavesLabel() const;
    QLabel* labelTimeCode() const;
    QListWidget* listWidget() const;
    QLabel* thumbNotifyLabel() const { return m_thumbNotifyLabel; }

    int fadeInOUt() const;
    int fastCut() const;
    int gapFrameInterval() const;

    void showThumbnails(const QString& videoPath, int videoWidth, int videoHeight,
                        const QList<FFmpegDecode::FrameRequest>& requests, int shotFrame);

    // The video's duration as the service is told it: whole seconds, half a second rounding up.
    static int detectionDurationSeconds(qint64 durationMs) { return int((durationMs + 500) / 1000); }
    bool detectShotChanges(const QString& videoPath, int fadeInOUt, int fastCut, int durationSeconds,
                           ShotChanges& shotChanges);
    bool uploadForShotDetect(const QString& videoPath, const QString& md5, int fadeInOUt,
                             int fastCut, int timeoutMs);
    void cancelDetection();

    QSize minimumSizeHint() const override;

    void checkClearance(QStandardItemModel* model, const ShotChanges& shotChanges,
                        QSharedPointer<VideoFrameInfo> frameInfo, int maxFrameDistance);
    void addGapRow(const GapInfo& gap);
    QList<GapInfo> gapInfos() const;
    void clearGapRows();
    int ignoredCount() const { return m_ignoredCount; }

signals:
    // Edges "eliminate" left where they were: their lines would have lasted less than a frame.
    void edgesLeftInPlace(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    QWidget* buildToolRow();
    QWidget* buildBottomArea();
    QWidget* buildDetectionArea();
    QWidget* buildClearanceArea();
    void installValidators();
    void configureLists();
    QPushButton* button(const char* objectName) const;
    QLineEdit* lineEdit(const char* objectName) const;
    QLabel* label(const char* objectName) const;
    int fieldValue(const char* objectName) const;

    void scrollWaveClicked();
    void autoCommitClicked();
    void autoAddDialogClicked();

    void centreThumbNotice();
    void showThumbNotice();
    QString thumbnailFolder(const QString& videoPath, const QSize& size) const;
    void fillThumbnails(const QList<QPair<QString, FFmpegDecode::FrameRequest>>& thumbnails,
                        const QSize& size, int shotFrame);

    bool checkSupport(const QString& md5, int durationSeconds);
    bool waitForResult(const QString& md5, int fadeInOUt, int fastCut, ShotChanges& shotChanges);
    bool takeCancelled();

    AxisPanelWaveByFrame* frameTimeline() const;
    void viewGap(QTableWidgetItem* description);
    void eliminateGap(QTableWidgetItem* description);
    void ignoreGap(QTableWidgetItem* description);
    void addGapRowLinks(int row);
    void addGapRowLinksInView();
    void removeGapRowAndViewNext(int row);
    void updateGapNotice();

    QSharedPointer<MediaTaskTerminater> m_terminater;
    bool m_cancelled = false;
    QLabel* m_thumbNotifyLabel = nullptr;
    int m_ignoredCount = 0;
    QScrollArea* m_scrollArea = nullptr;
    QTableWidget* m_gapTable = nullptr;
};
