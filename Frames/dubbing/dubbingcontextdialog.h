#pragma once
// The dubbing workspace of a document, with synthetic voices (mode 0) or cloned voices (mode 1).
// Until the workspace is built it keeps what the page hands it, loads a language's voices from
// the server, and offers the signals the page applies; it shows no table yet.

#include "document/subctx.h"
#include "table/subtitleextdatasource.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class DialogBlock;
class QCheckBox;
class QStandardItem;
class QTableView;
class SubtitleModelBase;

class DubbingContextDialog : public QWidget, public SubtitleExtDataSource {
    Q_OBJECT
public:
    using ModifiedHandler = std::function<void(bool)>;
    using InputArgsProvider = std::function<QStringList()>;

    DubbingContextDialog(QWidget* parent, int mode, QString* currentFile,
                         ModifiedHandler modified, InputArgsProvider inputArgs);

    int mode() const;
    void setModel(SubtitleModelBase* model);
    SubtitleModelBase* model() const;
    void setDuration(int ms);
    int duration() const;
    bool hasVoices(int languageId) const;
    // Waits for the server's voice list of the language, at most the wait limit; false when it
    // did not come.
    bool loadVoices(int languageId);
    void setServerWaitLimit(int ms);
    void refreshDubTable();
    void setAudioFile(const QString& path);
    QString audioFile() const;
    bool isBusy() const;
    void stopAll();
    QCheckBox* dragCheckBox() const;

    // SubtitleExtDataSource: the columns come with the workspace's table.
    void updateExtColumns(int row, SubtitleTableModel* model) override;

signals:
    void batchModifyDub(QList<int> rows, QList<SubCtx::SubtitleDialog> newDlgDatas);
    void batchModifyDubCharacter(QList<int> rows, SubCtx::VoiceCharacter vc, int dubMode);
    void addOverlapTag(QList<int> rows);
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);
    void mergeMultiDub(QTableView* view, QList<int> selRows);
    void removeDialogs(QTableView* view, QList<int> selRows);
    void tryRedo();
    void tryUndo();
    void locateItemAndSeek(QStandardItem* originItem);
    void dialogBlockChanged(DialogBlock* block);
    void sortRequested(int column, Qt::SortOrder sortOrder);

private:
    int m_mode;
    QString* m_currentFile;
    ModifiedHandler m_modified;
    InputArgsProvider m_inputArgs;
    SubtitleModelBase* m_model = nullptr;
    int m_duration = 0;
    int m_waitLimitMs = 30000;
    QString m_audioFile;
    bool m_busy = false;
    QHash<int, QStringList> m_voices; // language id -> voice codes
    QCheckBox* m_dragCheck = nullptr;
};
