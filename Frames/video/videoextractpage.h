#pragma once
// Lists media files with their streams and Matroska attachments, and copies the chosen ones out
// of every listed file: one ffmpeg run per file, then mkvextract for the attachments.

#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QQueue>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDropEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTextEdit;

class VideoExtractPage : public QWidget {
    Q_OBJECT
public:
    enum RowRole { DurationRole = Qt::UserRole, StreamsRole = 4096 };
    enum ItemRole { DescriptorRole = Qt::UserRole + 1 };
    using Choice = QPair<QString, QString>; // display text, descriptor

    explicit VideoExtractPage(QWidget* parent = nullptr);

    void addVideo(const QString& path);
    // Drops a queue of paths that are probed one after another.
    void addVideos(const QStringList& paths);
    // "type", "index", "suffix" (the codec) and "real_suffix" (the output extension); empty when
    // the descriptor cannot be used.
    QMap<QString, QString> parseStreamDescriptor(const QString& descriptor);
    // The ffmpeg list of the row's selected streams, as logged; fills the attachments to extract.
    QStringList extractArguments(int row);
    QProcess* process() const { return extractProcess; }
    bool isRunning() const;

signals:
    // Each listed row, once its probe has been read.
    void videoAppended(const QString& path);
    // The run has reached its end, or ended at a row.
    void runEnded();

private slots:
    void on_browseVideoButton_clicked();
    void on_subtitleOutputButton_clicked();
    void on_startExtractButton_clicked();
    void on_stopMakingButton_clicked();
    void on_selectAllCheckBox_clicked(bool checked);
    void onStarted();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);
    void onReadyReadStdErr();
    void onReadyReadStdOut();
    void removeVideo();
    void clearVideo();
    void extractVideo();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void fillSuffixTable();
    void probeVideo(const QString& path);
    void readProbeResult(const QString& json);
    void appendVideo(const QString& path);
    void updateTrackCombo();
    void onFilesDropped(QDropEvent* event);
    void probeNextPending();
    bool isListed(const QString& path) const;
    void endRun();
    void appendLog(const QString& text, const QString& color);

    QListWidget* videoPathList;
    QPushButton* removeVideoBtn;
    QPushButton* clearVideoBtn;
    QLineEdit* subtitleOutputEdit;
    QComboBox* trackComboBox;
    QStandardItemModel* trackModel;
    QCheckBox* selectAllCheckBox;
    QPushButton* startExtractButton;
    QTextEdit* makingInfoOutput;

    QProcess* extractProcess;
    QByteArray lastErrorOutput;
    int currentIndex = 0;
    QMap<QString, QString> formatInfo;
    QList<QMap<QString, QString>> streamInfos;
    QList<QPair<QString, QString>> attachmentsToExtract;
    QMap<QString, QString> suffixTable;
    QQueue<QString> pendingFiles;
    // The path whose probe is awaited, so answers never cross.
    QString probing;
};
