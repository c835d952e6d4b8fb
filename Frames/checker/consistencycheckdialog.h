#pragma once
// The consistency check of translations: lines whose same original got different translations,
// listed group by group; choosing a listed line selects it in the page's table.

#include <QDialog>
#include <QList>
#include <QVector>

class QTableWidget;
class QTableWidgetItem;
class SubtitleModelBase;

class ConsistencyCheckDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRowRole = 5000;
    static constexpr int kKeyRole = 5001;

    // The model comes by setModel: the page makes its dialogs from their parent alone.
    explicit ConsistencyCheckDialog(QWidget* parent = nullptr);

    void setModel(SubtitleModelBase* model);

    // The rows of the model to list, each group's variants followed by -1 for its separator;
    // `errors` receives the number of variants listed.
    static QVector<int> inconsistentRows(const SubtitleModelBase& model, int& errors);

public slots:
    void reset();

signals:
    void dialogRowSelected(int row);

private slots:
    void on_checkButton_clicked();

private:
    // The model row's texts, or the empty separator for -1.
    void setResultRow(int tableRow, int modelRow);
    void onCurrentItemChanged(QTableWidgetItem* current);
    // The row the line of `key` is in now, -1 when it is gone; lines without a key keep the
    // row they were checked at.
    int currentRowOf(const QString& key, int checkedRow) const;

    SubtitleModelBase* m_model = nullptr;
    QTableWidget* m_table = nullptr;
};
