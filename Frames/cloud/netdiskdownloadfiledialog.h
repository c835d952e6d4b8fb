#pragma once
// Confirms a download from a team's cloud disk: the entries chosen on the web page, their total
// size, and the local folder they go to. A plain form until the dialog's own design is built.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

class NetDiskDownloadFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit NetDiskDownloadFileDialog(QWidget* parent = nullptr);

    void setFileNames(const QStringList& names);
    void setTotalSize(qint64 bytes);
    // The folder the entries are written to once the dialog is accepted.
    QString targetFolder() const;

private:
    void chooseFolder();

    QListWidget* m_names = nullptr;
    QLabel* m_size = nullptr;
    QLineEdit* m_folder = nullptr;
};
