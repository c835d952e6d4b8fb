#pragma once
// The statistics tool: charged minutes of videos, line counts of subtitles and the counts of
// documents, each tab with its own file list, result table and CSV export.

#include "formats/docxstatisticsreader.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QDropEvent;

class StatisticsDialog : public QDialog {
    Q_OBJECT
public:
    enum ItemRole { DurationMsRole = 5000, ChargedMinutesRole = 5001, FileSizeRole = 5002 };

    explicit StatisticsDialog(QWidget* parent = nullptr);
    ~StatisticsDialog() override;

    static float chargedMinutes(int durationMs, int ignoredSeconds, int halfOneSeconds);
    // "H:mm:ss", hours past a day included; empty for a negative time.
    static QString durationText(qint64 ms);
    static DocumentStatistics computeDocumentStatistics(const QString& path, bool* complete = nullptr);

    void addVideoFile(const QString& path);
    void addSubtitleFile(const QString& path);
    void addWordFile(const QString& path);
    void addVideoFolder(const QString& folder);
    void addSubtitleFolder(const QString& folder);
    void addWordFolder(const QString& folder);
    void updateChargedColumn();

private slots:
    void on_addVideoButton_clicked();
    void onAddAudioClicked();
    void on_addVideoDirButton_clicked();
    void on_removeVideoButton_clicked();
    void on_clearVideoButton_clicked();
    void on_videoStatisticsButton_clicked();
    void on_chargedRuleButton_clicked();
    void on_videoExportCsvButton_clicked();

    void on_addSubtitleButton_clicked();
    void on_addSubtitleDirButton_clicked();
    void on_removeSubtitleButton_clicked();
    void on_clearSubtitleButton_clicked();
    void on_subtitleStatisticsButton_clicked();
    void on_subtitleExportCsvButton_clicked();

    void on_addWordButton_clicked();
    void on_addWordDirButton_clicked();
    void on_removeWordButton_clicked();
    void on_clearWordButton_clicked();
    void on_wordStatisticsButton_clicked();
    void on_wordExportCsvButton_clicked();

    void onVideoDropped(QDropEvent* event);
    void onSubtitleDropped(QDropEvent* event);
    void onWordDropped(QDropEvent* event);

private:
    enum Tab { VideoTab, SubtitleTab, WordTab };
    struct TabWidgets {
        QListWidget* list = nullptr;
        QTableWidget* table = nullptr;
        QPushButton* compute = nullptr;
    };
    using FileTest = bool (*)(const QString&);

    void buildTab(Tab tab, const QString& title, const QStringList& headers);
    static bool isVideoOrAudioFile(const QString& path);
    static bool isWordFile(const QString& path);
    FileTest fileTest(Tab tab) const;
    void addFile(Tab tab, const QString& path);
    void addFolder(Tab tab, const QString& folder);
    void chooseFile(Tab tab, const char* filterKey);
    void chooseFolder(Tab tab);
    void dropFiles(Tab tab, QDropEvent* event);
    // Rows of the table as CSV lines; the first two fields always quoted.
    QStringList csvRows(Tab tab) const;
    QString videoTotalsLine() const;
    void exportCsv(Tab tab);
    QTableWidget* table(Tab tab) const { return m_tabs[tab].table; }
    QListWidget* list(Tab tab) const { return m_tabs[tab].list; }
    void fillRow(Tab tab, int row, const QStringList& texts);
    void fillVideoRow(int row, const QString& path);
    void fillSubtitleRow(int row, const QString& path);
    void fillWordRow(int row, const QString& path, QStringList& failures);
    // Runs `fillRow` for each list item while the list has it; false when the window went away.
    bool runRows(Tab tab, const std::function<void(int, const QString&)>& fillRow);

    QTabWidget* m_mainTab;
    TabWidgets m_tabs[3];
    QLabel* m_wordMsgLabel = nullptr;
    int ignoredSeconds = 20;
    int halfOneSeconds = 40;
    bool m_running[3] = {false, false, false};
};
