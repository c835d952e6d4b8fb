/*
 * Adds a stored download task to the shared transfer row; setTask replaces it and refreshes the
 * name and path shown.
 */
#pragma once
// One download in the download pop-up.

#include "Frames/popuptaskitemwidget.h"
#include "core/localstorage.h"

class PopupDownloadTaskItemWidget : public PopupTaskItemWidget {
    Q_OBJECT
public:
    PopupDownloadTaskItemWidget(QObject* key, const LocalStorage::DownloadTaskItem& task,
                                QWidget* parent = nullptr);

    LocalStorage::DownloadTaskItem task() const;
    void setTask(const LocalStorage::DownloadTaskItem& task);

private:
    // Written by setTask alone, together with the display.
    LocalStorage::DownloadTaskItem m_task;
};
