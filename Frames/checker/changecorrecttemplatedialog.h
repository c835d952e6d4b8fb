#pragma once
// The cloud check templates of one task: the user picks the one the task uses and may rename
// any of them. The list is asked for once, when the dialog is made.

#include <QDialog>
#include <QJsonArray>
#include <QString>

class QRadioButton;
class QTableWidget;

class ChangeCorrectTemplateDialog : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        qint64 templateId = -1;
        qint64 lastModifyTime = 0;
        QString name;
        QString url;
    };

    // Item data of the rows.
    static constexpr int kIdRole = 5000;
    static constexpr int kUrlRole = 5001;
    static constexpr int kTimeRole = 5002;
    static constexpr int kNameRole = 5003;

    explicit ChangeCorrectTemplateDialog(qint64 taskId, QWidget* parent = nullptr);

    // The template chosen by Ok.
    Choice chosenTemplate() const;
    // One row per record of the service's list, in its order.
    void setTemplates(const QJsonArray& records);

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void onBtnClicked();
    void onRaidoBtnClicked();

private:
    void appendRow(const QJsonObject& record);
    // The row whose cell widget in `column` holds `widget`; -1 when none does.
    int rowOfCellWidget(const QWidget* widget, int column) const;
    QRadioButton* radioButtonAt(int row) const;
    void renameRow(int row, const QString& name);

    qint64 m_taskId;
    Choice m_choice;
    QTableWidget* m_table = nullptr;
};
