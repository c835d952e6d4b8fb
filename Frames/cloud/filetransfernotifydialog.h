#pragma once
// A small window that collects the error messages of background transfers, one line each, and
// shows itself when one arrives. Closing it empties the list.

#include <QDialog>
#include <QList>
#include <QPair>

class QTableWidget;

class FileTransferNotifyDialog : public QDialog {
    Q_OBJECT
public:
    explicit FileTransferNotifyDialog(QWidget* parent = nullptr);

    // (name, description) of each line, oldest first.
    QList<QPair<QString, QString>> errors() const;

public slots:
    void onAppendErrorNotify(const QString& name, const QString& desc);
    void on_closeButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTableWidget* m_table;
};
