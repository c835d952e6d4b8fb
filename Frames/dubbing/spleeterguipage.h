/*
 * Ties two waveform tables to one player and one separation service. Row 0 of the input table is
 * the opened media and the rows after it are its versions, each tagged with an AudioKind; the
 * output table holds the tracks being put together. setInputFile starts the cycle, restoreResults
 * appends versions found on disk, and saveResultSelection records which one is in use before the
 * rows go away. The gain, the notice flag and the playing row are shared between these steps.
 */
#pragma once
// The vocal separation page: the service splits the sound of one media file into music and
// voice versions shown as waveform rows; the user keeps the best of each, patches ranges from
// other versions, listens, and mixes voice, music and a video with a burnt-in subtitle.

#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

class AudioWaveformItemWidget;
class AudioWaveformWidget;
class MediaTaskTerminater;
class QDropEvent;
class QTableWidget;
class VideoPreview;

namespace Ui {
class SpleeterGuiPage;
}

class SpleeterGuiPage : public QWidget {
    Q_OBJECT

public:
    // Used both as row tag and as combo box data. The values start at 1, so the 0 read from an
    // empty combo box matches no kind.
    enum AudioKind : int { MusicKind = 1, VoiceKind = 2 };

    explicit SpleeterGuiPage(QWidget* parent = nullptr);
    ~SpleeterGuiPage() override;

    // Opens the folder of a finished mix; the file manager unless replaced.
    void setShowInFolder(std::function<void(const QString& path)> show);

    void setInputFile(const QString& path);
    // Appends rows without removing older ones, so the result rows must be cleared first, as
    // setInputFile does. The input's gain has to be known by then, because the new rows copy it.
    void restoreResults(const QString& inputFile);
    void saveResultSelection(const QString& inputFile);
    static QString sideFilePath(const QString& inputFile);
    // Here kind is the word in the file name, not an AudioKind: song.mp4 with "vocals" and 1 gives
    // song_vocals1.flac in the same folder.
    static QString resultFilePath(const QString& inputFile, const QString& kind, int version);

    QTableWidget* inputTable() const;
    QTableWidget* outputTable() const;
    AudioWaveformItemWidget* rowItem(QTableWidget* table, int row) const;

    void setFocusRow(QTableWidget* table, int row);
    int focusedRow(QTableWidget* table) const;
    // One range is enough for a table, since a new selection clears those of its other rows. The
    // bounds carry meaning only when row is not -1.
    struct SelectedRange {
        int row = -1;
        int start = 0;
        int end = 0;
    };
    // Row -1 when no row of the table holds a selection.
    SelectedRange findSelectedRange(QTableWidget* table) const;
    void playRow(QTableWidget* table, int row, int start, int end);
    static QStringList playArguments(const QString& file, int start, int end);
    float tableHScale(QTableWidget* table) const;
    void applyHScale(QTableWidget* table, float scale);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void setInputDuration(int duration);
    void toppingInputStandby();
    void saveWave();
    void inputDragCheck();
    void dropInputWave(int row, int col);
    void readFFplayOutput(int type, const QString& info);

private slots:
    // Slots named on_widget_signal are connected by name in setupUi. Renaming a widget or its slot
    // still compiles but drops the connection.
    void on_startSeparationButton_clicked();
    void on_replaceSelectedButton_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void on_playPauseButton_clicked();
    void on_playPauseButton2_clicked();
    void on_playRangeButton_clicked();
    void on_playRangeButton2_clicked();
    void on_stopButton_clicked();
    void on_stopButton2_clicked();
    void on_browseVideoButton_clicked();
    void on_browseSubtitleButton_clicked();
    void on_browseOutputButton_clicked();
    void on_videoPathEdit_textChanged(const QString& text);
    void on_synthesisOutputPushButton_clicked();

private:
    void setUpTable(QTableWidget* table);
    AudioWaveformItemWidget* addRow(QTableWidget* table, int mode, int trackType, int number);
    void connectSelection(QTableWidget* table, AudioWaveformWidget* waveform);
    // The index is the version number: 0 makes the main row of the kind, higher ones make standby
    // rows.
    AudioWaveformItemWidget* makeResultRow(const QString& file, int kind, int index);
    void swapOnceLoaded(AudioWaveformItemWidget* main, AudioWaveformItemWidget* flagged);
    void onInputCreated(bool loaded);
    void watchLoading(AudioWaveformItemWidget* row);
    bool resultRowsLoading() const;
    void clearNoticeOnceLoaded();
    int selectedVersion(int kind) const;
    void removeResultRows();
    void resetOutputRows();
    void setControlsEnabled(bool enabled);
    void setInputNotify(bool ok, const QString& text);
    void setProgressNotify(int code, const QString& text);
    void clearOtherSelections(QTableWidget* table, AudioWaveformWidget* keep);
    void syncDurations(QTableWidget* table, int duration);
    void onCellPressed(QTableWidget* table, int row);
    void onFocusChanged(QWidget* old, QWidget* now);
    void clearPlayCursor();
    void stopPlaying();
    void zoom(QTableWidget* table, bool in);
    void dropOnInput(QDropEvent* event);
    void dropOnPage(QDropEvent* event);
    void openOutputTrack(AudioWaveformItemWidget* row);
    int currentKind() const;
    QString inputFile() const;

    // Owned by the page and deleted in its destructor.
    Ui::SpleeterGuiPage* ui;
    QSharedPointer<MediaTaskTerminater> m_terminater;
    // Handed to every separation; never raised, so a separation always runs to its end.
    bool m_stop = false;
    VideoPreview* m_preview = nullptr;
    // Becomes null by itself if the table is destroyed. The row index below belongs to this table
    // and is -1 when no row is set.
    QPointer<QTableWidget> m_playingTable;
    int m_playingRow = -1;
    // Starting value until an input waveform is ready; then it takes that waveform's automatic
    // gain, and result rows use it so that all are drawn and compared at one level.
    double m_inputGain = 0.8;
    // True from a separation that ended without error until no result row is loading any more.
    bool m_clearNoticeWhenLoaded = false;
    float m_minScale = 20.0f;
    float m_maxScale = 80.0f;
    std::function<void(const QString& path)> m_showInFolder;
};
