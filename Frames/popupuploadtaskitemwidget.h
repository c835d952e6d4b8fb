/*
 * Joins a stored upload task and a status label to the shared transfer row. setTask refreshes the
 * name and file, setStatusText just the label.
 */
#pragma once
// One upload in the upload pop-up, with the upload pipeline's status text.

#include "Frames/popuptaskitemwidget.h"
#include "core/localstorage.h"

#include <QString>

class QLabel;

class PopupUploadTaskItemWidget : public PopupTaskItemWidget {
    Q_OBJECT
public:
    PopupUploadTaskItemWidget(QObject* key, const LocalStorage::UploadTaskItem& task,
                              QWidget* parent = nullptr);

    LocalStorage::UploadTaskItem task() const;
    void setTask(const LocalStorage::UploadTaskItem& task);
    QString statusText() const;
    void setStatusText(const QString& text);

private:
    LocalStorage::UploadTaskItem m_task;
    // Holds the only copy of the status; statusText reads it back from here.
    QLabel* m_statusLabel;
};
