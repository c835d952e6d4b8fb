#pragma once
// The server-side snapshots ("archives") of one cloud task: make one now, rename, remove or
// revert the task to one. Every operation is one request; the table holds no more than the
// server's last list.

#include "net/serverrequest.h"

#include <QDialog>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <functional>

class MediaTaskTerminater;
class QFrame;
class QJsonObject;
class QPushButton;
class QTableWidget;
class QWidget;

class SaveManageDialog : public QDialog {
    Q_OBJECT
public:
    struct SnapshotInfo {
        qint64 mid = 0;
        QString nickname;
        QString realName;
        QString pic;
        int orderNo = 0;
        qint64 snapId = 0;
        QString snapName;
        qint64 taskId = 0;
        int isCurrent = 0;
        QString createTime;
        QString typeStr;

        static SnapshotInfo fromJson(const QJsonObject& object);
    };

    explicit SaveManageDialog(qint64 taskId, QWidget* parent = nullptr);
    ~SaveManageDialog() override;

    qint64 taskId() const;
    // Asks the server for the list; the table shows it once it arrives.
    void refresh();

public slots:
    void done(int result) override;

private slots:
    void on_saveButton_clicked();
    void on_closeButton_clicked();

private:
    void showSnapshots(const QJsonObject& reply);
    void addRow(const SnapshotInfo& snapshot);
    QWidget* operationCell(int row, const SnapshotInfo& snapshot);
    void rename(int row, const SnapshotInfo& snapshot);
    void renameEdited(int row, const SnapshotInfo& snapshot, const QString& before);
    void remove(const SnapshotInfo& snapshot);
    void revert(const SnapshotInfo& snapshot);
    // False once the dialog is gone or was closed after the request was sent.
    std::function<bool()> replyGuard();
    // Logs the request's failure and shows the server's message while the dialog is open.
    ServerRequest::FailureCallback failureReport(const char* request);
    void inform(const QString& text);
    void abortRequests();
    void stopEditing();

    qint64 m_taskId;
    QSharedPointer<MediaTaskTerminater> m_requestTerminator;
    QTableWidget* m_table;
    QFrame* m_bottomFrame;
    QPushButton* m_saveButton;
    QPushButton* m_closeButton;
    // The name editor of a rename under way; its end is watched through the view's delegate.
    QPointer<QWidget> m_nameEditor;
    int m_editRow = -1;
    QMetaObject::Connection m_editorWatch;
};
