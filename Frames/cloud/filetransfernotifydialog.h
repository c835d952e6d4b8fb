#pragma once
// The list of transfers that failed, with the reason of each.

#include <QDialog>
#include <QList>
#include <QPair>

class QListWidget;

class FileTransferNotifyDialog : public QDialog {
    Q_OBJECT
public:
    explicit FileTransferNotifyDialog(QWidget* parent = nullptr);

    // (name, description) of each error, oldest first.
    QList<QPair<QString, QString>> errors() const;

public slots:
    void onAppendErrorNotify(const QString& name, const QString& desc);

private:
    QListWidget* m_list;
    QList<QPair<QString, QString>> m_errors;
};
