#pragma once
// Lists the lines whose two languages seem to stand the wrong way round, each pre-selected, and
// hands the chosen source rows to the page, which swaps their texts. It changes nothing itself.

#include <QDialog>
#include <QList>

class QCheckBox;
class QTableWidget;
class SubtitleModelBase;

class SubtitleReverseCheckDialog : public QDialog {
    Q_OBJECT
public:
    SubtitleReverseCheckDialog(SubtitleModelBase* model, QWidget* parent = nullptr);

    SubtitleModelBase* model() const { return m_model; }

signals:
    // Source row numbers of the checked rows, in table order.
    void reverseSubtitleRequested(QList<int> rows);

private slots:
    void on_selectAllCheck_clicked(bool checked);
    void on_processButton_clicked();
    void on_closeButton_clicked();
    void on_subtitleTable_cellChanged(int row, int column);

private:
    void buildForm();
    void collectRows();
    void addRow(int sourceRow);
    void updateSelectAllState();

    SubtitleModelBase* m_model;
    QTableWidget* m_table = nullptr;
    QCheckBox* m_selectAllCheck = nullptr;
};
