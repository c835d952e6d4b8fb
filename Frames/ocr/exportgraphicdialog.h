#pragma once
// Exports the open document's rendered subtitles as pictures: PGS, VobSub, PNG sequences placed
// by an editing-suite XML, or a video over a transparent background. Edits made here (play
// resolution, scaling, per-line styles) change the dialog's own copy of the document only.

#include "document/subctx.h"

#include <QDialog>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class CsriWrapper;
class FFmpegWork;
template <typename Result>
class OrderedJobs;
class ProjectData;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class SubtitleModelBase;

class ExportGraphicDialog : public QDialog {
    Q_OBJECT
public:
    // Same answers as readFrame.
    using FrameSource =
        std::function<int(int width, int height, int frame, bool rereading, QImage& image)>;

    struct FrameRate {
        QString text;
        int nominal;
        int numerator;
        int denominator;
    };
    static const QList<FrameRate>& exportFrameRates();
    // The threads a picture export renders on, each with a renderer of its own.
    static int exportThreads();

    // Without a model the dialog has no lines.
    explicit ExportGraphicDialog(ProjectData* project = nullptr, SubtitleModelBase* model = nullptr,
                                 const QString& videoPath = {}, const QString& subtitlePath = {},
                                 QWidget* parent = nullptr);
    ~ExportGraphicDialog() override;

    // When set it answers readFrame in place of the lookup and the renderer.
    void setFrameSource(FrameSource source);

    // Renders run `run` of the planned PGS export; answers as readFrame.
    using RunRenderer = std::function<int(int run, QImage& image)>;
    // Whether the frames initFrame .. initFrame + countFrames were planned as runs of one line
    // set each by the last PGS export started here (never with a frame source).
    bool hasRunPlan(int initFrame, int countFrames) const;
    // The first frame of each run, from initFrame on.
    QVector<int> runStarts() const;
    // A run renderer with a libass renderer of its own, for one thread at a time.
    RunRenderer makeRunRenderer() const;
    // Shows how many lines are done once `runs` runs are encoded; from any thread.
    void reportRunsEncoded(int runs);

    const SubCtx::SubtitleData& exportDocument() const { return m_exportDocument; }
    // The export document as rendered: play resolution, style scaling and border scaling applied.
    SubCtx::SubtitleData renderDocument() const;
    // Renders lines[indexes] together at `seconds`; transparent: over all-zero pixels.
    QImage renderLines(const QList<SubCtx::SubtitleDialog>& lines, const QList<int>& indexes,
                       double seconds, const QSize& storageSize, const QSize& frameSize,
                       bool transparent);
    // The ASS text of the transparent video: the project's document without the dialog's edits.
    QString documentAssText() const;
    // Counts renders and saved pictures of the running export.
    int imageCounter() const { return m_imageCounter; }
    // The key of the line set the last PGS picture shows ("3_4").
    QString frameCacheKey() const { return m_cacheKey; }
    double timeOffset() const { return m_timeOffset; }
    FFmpegWork* transparentVideoJob() const { return m_ffmpeg; }

    void previewRow(int row);
    void refreshPreview();
    void refreshStyleCombos();
    // kind 0 the Style field, 1 the translation's reset tag, 2 the original's.
    void applyLineStyle(int kind, const QString& name);

    void startPgsExport(const QString& outputPath, const QString& rateText);
    void startVobSubExport(const QString& chosenPath);
    // True when the conversion failed.
    bool convertPgsToVobSub();
    void exportFcp7Sequence(const QString& chosenPath, double rate);
    void exportFcpxSequence(const QString& chosenPath, double rate);
    void exportTransparentMov(const QString& chosenPath, double rate);
    // The "lavfi" source drawing the subtitles of `assPath` over transparent black.
    static QString transparentFilter(int width, int height, double rate, int lastEndMs,
                                     const QString& assPath);
    // "01\\:02\\:04" for 3724 seconds.
    static QString escapedDuration(int seconds);
    // The picture of line `lineIndex` (0-based) of a sequence export, e.g. "movie0001.png".
    static QString sequencePictureName(const QString& base, int lineIndex);

    void setExporting(bool on);
    void showExportResult(int code);

signals:
    void exportPgs(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                   int countFrames, int width, int height,
                   ExportGraphicDialog* exportGraphicDialog);
    void exportPgsStop();
    void readFrameFinished(int result, QImage image);

public slots:
    // Called on the worker's thread. Answers 1 with the frame's subtitles in `image`, 0 when
    // no line shows at that frame, -1 when rendering gave no image. `rereading` starts the
    // search for lines from the first line.
    int readFrame(int width, int height, int frame, bool rereading, QImage& image);
    void onReadFrame(int width, int height, int frame, bool rereading);
    // 0 success, -1 stopped, anything else failure.
    void onExportPgsFinished(int result);

    void on_exportButton_clicked();
    void on_cancelButton_clicked();
    void on_exportFormatCombo_currentIndexChanged(int);
    void on_exportFrameRateCombo_currentTextChanged(const QString& text);
    void on_styleAttrCombo_currentIndexChanged(int index);
    void on_transStyleCombo_currentIndexChanged(int index);
    void on_originalStyleCombo_currentIndexChanged(int index);
    void on_stylePushButton_clicked();
    void on_translationStylePushButton_clicked();
    void on_originalStylePushButton_clicked();
    void on_borderShadowScaledCheck_stateChanged(int);
    void on_filePlayResXSpin_valueChanged(int);
    void on_filePlayResYSpin_valueChanged(int);
    void on_videoWSpin_valueChanged(int);
    void on_videoHSpin_valueChanged(int);
    void on_marginHSpin_valueChanged(int);
    void on_marginVSpin_valueChanged(int);

    void onFFmpegStarted();
    void onFFmpegOutputed();
    void onFFmpegFinished(int exitCode, QProcess::ExitStatus exitStatus);

    // Escape during a PGS or VobSub export asks as closing does: the worker still calls back.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct RunPlan;
    struct SequencePlan;

    // Renders lines[indexes] over the header and styles of `document`; a null picture when the
    // renderer cannot open the script, so that no export takes an empty frame for a rendered one.
    static QImage renderThrough(CsriWrapper& renderer, SubCtx::SubtitleData document,
                                const TranslationProperty& languages,
                                const QList<SubCtx::SubtitleDialog>& lines,
                                const QList<int>& indexes, double seconds,
                                const QSize& storageSize, const QSize& frameSize,
                                bool transparent);
    void buildForm();
    QWidget* buildStyleGroup();
    QWidget* buildBottomBar();
    void initialize();
    SubCtx::SubtitleData projectDocument() const;
    void fillTable();
    void fillFrameRates();
    QString routeKey() const;
    QString routeSuffix() const;
    void selectCommonStyle(QComboBox* combo, const QStringList& names);
    void onStyleComboPicked(QComboBox* combo, int kind, int index);
    void editStyle(QComboBox* combo);
    QList<int> selectedRows() const;
    // The lines of m_timeOrdered shown at `frame`, the search starting at `scanIndex`; frames
    // are asked in increasing order.
    QList<int> visibleLines(int frame, int& scanIndex) const;
    void planRuns(int firstFrame, int count);
    // The rendered document's header and styles, without lines.
    SubCtx::SubtitleData renderHeader() const;
    void setProgress(int done, int total);
    // Saves every line's picture beside the chosen file on the export threads, then hands the
    // pictures' paths relative to that file to `finish`; a failure is reported, a stop is not.
    void writeSequencePictures(const QString& chosenPath,
                               std::function<void(const QStringList&)> finish);
    // Takes the pictures saved so far, in line order.
    void takeSequencePictures();
    void stopSequence();
    // Renders line `index` of the plan alone at its middle and saves its picture.
    static bool savePicture(CsriWrapper& renderer, const SequencePlan& plan, int index);
    void writeFcp7Xml(const QString& chosenPath, double rate, const QStringList& paths);
    void writeFcpxXml(const QString& chosenPath, double rate, const QStringList& paths);
    // Writes the writer's text (tabs as four spaces, UTF-8 with BOM) and reports.
    void finishSequence(const QString& chosenPath, const QByteArray& xml);

    ProjectData* m_project;
    SubtitleModelBase* m_model;
    QString m_videoPath;
    QString m_subtitlePath;
    SubCtx::SubtitleData m_openDocument;   // as the dialog found it
    SubCtx::SubtitleData m_exportDocument; // every edit of the dialog goes here
    QList<SubCtx::SubtitleDialog> m_timeOrdered;
    std::unique_ptr<CsriWrapper> m_renderer;
    FFmpegWork* m_ffmpeg = nullptr;
    FrameSource m_frameSource;

    float m_exportRate = 25.0f;
    QString m_defaultRateText = QStringLiteral("25");
    double m_timeOffset = 0.0;
    int m_scanIndex = 0;
    int m_lastPreviewRow = -1;
    int m_imageCounter = 0;
    QSet<int> m_renderedLines;
    QString m_cacheKey;
    bool m_hasCacheKey = false;
    QImage m_cacheImage;
    std::shared_ptr<const RunPlan> m_runPlan;
    std::unique_ptr<OrderedJobs<char>> m_sequenceJobs; // no result beyond each job's status
    QStringList m_sequencePaths;
    std::function<void(const QStringList&)> m_sequenceFinish;
    bool m_movRunning = false;
    bool m_movStopped = false;
    int m_movSeconds = 0;
    // From exportPgs to its end the worker's thread owns the renderer: no previews then.
    std::atomic<bool> m_rendererLent{false};
    QString m_subPath;
    QString m_tempSupPath;

    QCheckBox* m_borderShadowScaledCheck = nullptr;
    QSpinBox* m_filePlayResXSpin = nullptr;
    QSpinBox* m_filePlayResYSpin = nullptr;
    QComboBox* m_styleAttrCombo = nullptr;
    QComboBox* m_transStyleCombo = nullptr;
    QComboBox* m_originalStyleCombo = nullptr;
    QPushButton* m_stylePushButton = nullptr;
    QPushButton* m_translationStylePushButton = nullptr;
    QPushButton* m_originalStylePushButton = nullptr;
    QTableWidget* m_tableWidget = nullptr;
    QSpinBox* m_videoWSpin = nullptr;
    QSpinBox* m_videoHSpin = nullptr;
    QSpinBox* m_marginVSpin = nullptr;
    QSpinBox* m_marginHSpin = nullptr;
    QFrame* m_previewFrame = nullptr;
    QLabel* m_previewLabel = nullptr;
    QLabel* m_progressLabel = nullptr;
    QComboBox* m_exportFrameRateCombo = nullptr;
    QComboBox* m_exportFormatCombo = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
