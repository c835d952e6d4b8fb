#pragma once
// Picks the local folder for the files of a team-disk entry before they are downloaded: shows the
// names, their total size and the free space of the target volume. It checks nothing itself; the
// downloads report their own errors.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;

class NetDiskDownloadFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit NetDiskDownloadFileDialog(QWidget* parent = nullptr);

    void setFileInfo(const QStringList& names, qint64 totalSize);
    QString targetFolder() const;
    // The folder every dialog of this run starts with: the last accepted one.
    static QString lastFolder();

public slots:
    void on_browseButton_clicked();
    void on_downloadButton_clicked();
    void on_cancelButton_clicked();

private:
    void buildForm();
    void updateFreeSpace(const QString& folder);

    QLabel* m_fnamesLabel = nullptr;
    QLabel* m_fileSizeLabel = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QLabel* m_freeSpaceLabel = nullptr;
};
