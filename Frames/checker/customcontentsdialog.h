#pragma once
// The list of texts one customised-contents rule of the error checker looks for. The dialog
// edits its own copy; the checker takes the list back only when the dialog is accepted.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QListWidgetItem;

class CustomContentsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomContentsDialog(QWidget* parent = nullptr);

    void setContents(const QStringList& contents);
    QStringList contents() const;

private slots:
    void on_addButton_clicked();
    void on_modifyButton_clicked();
    void on_removeButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_contentList_itemDoubleClicked(QListWidgetItem* item);

private:
    // The entered text, or nothing when the input was cancelled.
    bool askText(const QString& title, QString& text);
    void modify(QListWidgetItem* item);

    QListWidget* m_list = nullptr;
};
