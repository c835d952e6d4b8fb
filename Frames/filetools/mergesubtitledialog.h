#pragma once
// Joins the subtitle files of consecutive pieces of one programme into one document. In the
// offset mode every file is moved by the summed durations of the videos of the rows above it.
// Long-lived and modeless: the table and the merge type stay between openings.
//
// Each row keeps its video's duration and whether its file supplies ASS styles from the moment it
// was added, so Remove and Clear neither probe nor read files again. Video probes run off the
// GUI thread.

#include "core/translationproperty.h"

#include <QDialog>
#include <QFutureWatcher>
#include <functional>

class DragDropProxy;
class QComboBox;
class QDropEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class SubtitleTimeEdit;

class MergeSubtitleDialog : public QDialog
{
    Q_OBJECT

public:
    enum ItemRole { StartOffsetRole = 5000, EndOffsetRole = 5001, DurationRole = 5002, AssStyleRole = 5003 };
    // Milliseconds of a video, 0 when unknown; called off the GUI thread.
    using DurationProbe = std::function<int(const QString& path)>;

    explicit MergeSubtitleDialog(QWidget* parent = nullptr);
    ~MergeSubtitleDialog() override;

    void setDurationProbe(DurationProbe probe) { m_probe = std::move(probe); }
    QString styleSourceFile() const { return m_styleSourceFile; }
    // The file the last merge wrote; empty when it wrote none.
    QString mergedFile() const { return m_mergedFile; }
    bool isProbing() const { return m_probing; }

public slots:
    void on_browseSubtitleButton_clicked();
    void on_browseVideoButton_clicked();
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_clearButton_clicked();
    void on_mergeButton_clicked();
    void on_closeButton_clicked();
    void on_mergeTypeCombo_currentIndexChanged(int index);
    void onFilesDropped(QDropEvent* event);

private:
    void buildForm();
    void updateOffsetFromVideo(const QString& path);
    void onProbeFinished();
    void addRow(int duration);
    int lastEndOffset() const;
    void recomputeOffsets();
    void updateStyleSourceFile();
    void tableEmptied();

    QLineEdit* m_subtitleFileEdit = nullptr;
    QPushButton* m_browseSubtitleButton = nullptr;
    QComboBox* m_mergeTypeCombo = nullptr;
    SubtitleTimeEdit* m_offsetTimeEdit = nullptr;
    QLabel* m_videoFileLabel = nullptr;
    QLineEdit* m_videoFileEdit = nullptr;
    QPushButton* m_browseVideoButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_mergeButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    DragDropProxy* m_dropProxy = nullptr;

    DurationProbe m_probe;
    QFutureWatcher<int> m_probeWatcher;
    QString m_probingPath;
    bool m_probing = false;
    bool m_addWhenProbed = false;
    // The video whose duration the offset box shows, and that duration.
    QString m_probedPath;
    int m_probedDuration = 0;

    QString m_styleSourceFile;
    bool m_hasFirstProjectLanguages = false;
    TranslationProperty m_firstProjectLanguages;
    QString m_mergedFile;
};
