#pragma once
// The syllable consistency check: asks the service for the syllable counts of the original and
// the translation of the lines the page lets through, five lines at a time, and lists the
// translations that will overrun their time (overlap) or fall clearly short of it.

#include "Frames/voices/syllablecheckbatch.h"

#include "core/mediataskterminater.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QSharedPointer>

#include <functional>

class QComboBox;
class QJsonDocument;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class SubtitleModelBase;
class SubtitleTableModel;
class SyllableConsistencyModel;
class SyllableFilterBase;

class SyllableConsistencyDialog : public QDialog {
    Q_OBJECT
public:
    using RowFilter = std::function<bool(QStandardItem*)>;

    explicit SyllableConsistencyDialog(QWidget* parent = nullptr);
    ~SyllableConsistencyDialog() override;

    void setModel(QStandardItemModel* model, const RowFilter& filter);
    SyllableConsistencyModel* checkModel() const { return m_checkModel; }
    QList<QStandardItem*> overlapItems() const { return m_overlapItems; }
    QList<QStandardItem*> tooShortItems() const { return m_tooShortItems; }
    // The count provider of the check table.
    bool syllableCounts(QStandardItem* item, int& translation, int& origin, double& overlapRatio,
                        double& tooShortRatio) const;

signals:
    void addOverlapTag(QList<int> rows);
    void addTooShortTag(QList<int> rows);
    void tableItemSelected(QStandardItem* item);

public slots:
    void on_checkButton_clicked();
    void on_stopCheckButton_clicked();
    void on_markButton_clicked();
    void on_overlapNotifyPushButton_clicked();
    void on_tooShortNotifyPushButton_clicked();
    void on_filterCombo_currentIndexChanged(int index);
    void onFilter();

private:
    void buildForm();
    void checkBatch(int start, int size, const SyllableCheckBatch::Pairs& translatedPairs,
                    const SyllableCheckBatch::Pairs& originalPairs);
    void onOriginReply(const SyllableCheckBatch& batch, const QJsonDocument& reply);
    void onTranslationReply(const SyllableCheckBatch& batch, const QJsonDocument& reply);
    // Whether the reply holds one count per text; logs and ends the check otherwise.
    bool countsMatch(const QJsonDocument& reply, int sent);
    void continueWith(const SyllableCheckBatch& batch, int counted);
    void checkFinished(int code, const QString& text);
    void updateCheckProgress(int counted);
    void onModelCleared();
    bool isLine(QStandardItem* item) const;
    void selectListed(const QList<QStandardItem*>& items, int& position, int& otherPosition);
    int ratioPercent(const QLineEdit* edit) const;

    SubtitleModelBase* m_subtitleModel = nullptr;
    SyllableConsistencyModel* m_checkModel = nullptr;
    SyllableFilterBase* m_currentFilter = nullptr;
    QMap<QStandardItem*, int> m_originCounts;
    QMap<QStandardItem*, int> m_translationCounts;
    QList<QStandardItem*> m_overlapItems;
    QList<QStandardItem*> m_tooShortItems;
    QSharedPointer<MediaTaskTerminater> m_terminater;
    int m_overlapPosition = -1;
    int m_tooShortPosition = -1;
    bool m_stopRequested = false;
    QList<SyllableFilterBase*> m_filters;

    QComboBox* m_filterCombo = nullptr;
    QLabel* m_filterTextLabel = nullptr;
    QTableView* m_tableView = nullptr;
    QLabel* m_checkNotifyLabel = nullptr;
    QPushButton* m_overlapNotifyButton = nullptr;
    QPushButton* m_tooShortNotifyButton = nullptr;
    QLineEdit* m_overlapRatioEdit = nullptr;
    QLineEdit* m_tooShortRatioEdit = nullptr;
    QPushButton* m_checkButton = nullptr;
};
