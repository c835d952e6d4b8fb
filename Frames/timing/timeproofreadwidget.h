#pragma once
// The forced-alignment panel: the lines to align, the range of the video to align them in, and a
// run that extracts the audio, uploads it, asks the service to align the texts and hands the
// lines whose times changed to its host. The host owns the lines and applies the new times.

#include "Frames/timing/alignvoiceinfo.h"
#include "Frames/timing/timeproofreadmodel.h"
#include "document/subctx.h"

#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QPersistentModelIndex>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CommonItemFilterBase;
class MediaTaskTerminater;
class MultiTagsFilter;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItem;
class QTableView;
class QToolButton;
class SubtitleModelBase;
class SubtitleTimeEdit;

class TimeProofreadWidget : public QWidget {
    Q_OBJECT
public:
    using RowFilter = TimeProofreadModel::RowFilter;

    // One line sent for alignment: its column-0 index in the source model and its text.
    struct SentLine {
        QPersistentModelIndex line;
        QString text;
    };
    // Consecutive sent lines sharing one voice code.
    struct AlignGroup {
        QString voiceCode;
        QList<SentLine> lines;
    };
    enum class Collected { Groups, AllEmpty, VoiceMissing };

    explicit TimeProofreadWidget(QWidget* parent = nullptr);
    ~TimeProofreadWidget() override;

    void setSubtitleModel(SubtitleModelBase* model, const RowFilter& filter);
    void setTimeRange(int startMs, int endMs);
    QPair<int, int> timeRange() const;
    void setExtraInputArgsProvider(const std::function<QStringList()>& provider);
    void setModifiedCallback(const std::function<void(bool)>& callback);
    TimeProofreadModel* lineModel() const { return m_lineModel; }
    bool isRunning() const;
    // Stops a run and deletes the panel once its waits have returned.
    void deleteWhenIdle();

    Collected collectAlignGroups(QList<AlignGroup>& groups) const;
    static QString textMd5(const QString& audioMd5, int from, int to, bool removeBgm,
                           const QList<AlignGroup>& groups);
    // The sent lines whose fragment gives them new times, as rows of the source model.
    void applyFragments(const QList<SentLine>& sent, const QJsonArray& fragments, QList<int>& rows,
                        QList<SubCtx::SubtitleDialog>& lines) const;

signals:
    void setItemAlignVoiceInfo(int language, QList<AlignVoiceInfo> infos);
    void forceAlignTerminated();
    void batchModifyDialog(QList<int> rows, QList<SubCtx::SubtitleDialog> newDlgDatas);
    void locateItemAndSeek(QStandardItem* originItem);
    void tryLogin();
    void loginSucceeded();

public slots:
    void onRequestAlignVoiceInfo(int langage);
    void on_pronunciationOptionsButton_clicked();
    void onWorkTerminated();
    void onFilter();
    void on_startButton_clicked();
    void on_stopButton_clicked();
    void on_filterCombo_currentIndexChanged(int index);
    // Re-asks an open option dialog for its list; the host relays the main window's login.
    void onLoginSucceeded() { emit loginSucceeded(); }

private:
    void buildForm();
    QWidget* buildBottomArea();
    void setupTable();
    void setupFilters();
    void onFilterActivated(int index);
    void onDoubleClicked(const QModelIndex& index);

    void onAlignVoiceListArrived(int language, const QList<AlignVoiceInfo>& infos);
    void fillVoiceColumns(int row, QStandardItemModel* model);
    void refreshLanguageRows(int language);

    void showNotify(bool normal, const QString& text);
    void failRun(const QString& text);
    void inform(const QString& text);
    void run();
    bool stopTaken();
    bool checkAudioStream();
    bool extractFlac(const QString& videoPath, QString& flacPath);
    bool uploadFlac(const QString& flacPath, const QString& audioMd5);
    bool requestAlignment(const QString& audioMd5, int from, int to, bool removeBgm,
                          const QList<AlignGroup>& groups, const QString& textMd5);
    bool waitForFragments(const QString& textMd5, QJsonArray& fragments);

    TimeProofreadModel* m_lineModel;
    QToolButton* m_pronunciationOptionsButton = nullptr;
    QComboBox* m_filterCombo = nullptr;
    QLabel* m_filterTextLabel = nullptr;
    QTableView* m_tableView = nullptr;
    QLabel* m_notifyLabel = nullptr;
    SubtitleTimeEdit* m_startTimeEdit = nullptr;
    SubtitleTimeEdit* m_endTimeEdit = nullptr;
    QCheckBox* m_eliminateBackgroundSoundCheck = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_stopButton = nullptr;

    int m_audioStreamIndex = -1;
    QString m_probedVideo;
    QList<QPair<QString, QString>> m_selectedTags;
    std::vector<std::unique_ptr<CommonItemFilterBase>> m_filters;
    MultiTagsFilter* m_multiTagsFilter = nullptr;
    CommonItemFilterBase* m_currentFilter = nullptr;
    QSharedPointer<MediaTaskTerminater> m_terminater;
    bool m_stopRequested = false;
    bool m_deleteWhenIdle = false;
    bool m_running = false;
    std::function<QStringList()> m_extraInputArgs;
    std::function<void(bool)> m_modified;
};
