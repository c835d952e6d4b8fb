#pragma once
// Chooses cloud term bases to load from the account's list, which it asks for as it opens. Rows
// can be narrowed by a name keyword and the two languages; only visible checked rows count as
// chosen.

#include <QDialog>
#include <QJsonArray>
#include <QList>

#include <memory>

namespace Ui {
class TermBasesDialog;
}

class TermBasesDialog : public QDialog {
    Q_OBJECT
public:
    enum { TermBaseIdRole = 5000 };

    explicit TermBasesDialog(QWidget* parent = nullptr);
    ~TermBasesDialog() override;

    // The "data" array of the list reply: one row per term base object, then the filter.
    void setTermBases(const QJsonArray& data);
    QList<qint64> selectedTermBaseIds() const;

private slots:
    void on_keywordEdit_returnPressed();
    void on_searchButton_clicked();
    void on_resetButton_clicked();
    void on_termBasesTable_cellChanged(int row, int column);
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_selectAllCheck_clicked(bool checked);

private:
    void fillLanguageCombos();
    void updateSelectAllState();
    bool rowPassesFilter(int row) const;

    std::unique_ptr<Ui::TermBasesDialog> ui;
};
