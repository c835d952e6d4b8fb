#pragma once
// One cloud task of the user's task list, as a row shows it.

#include <QString>

struct TaskListItem {
    qint64 taskId = -1;
    QString name;
    int kind = 0;            // 1 document task, anything else a video task
    int translationType = 0; // 1 personal, 2 cooperation, 3 business, 4 group
    QString language;
    QString publishTime;     // "yyyy-MM-dd HH:mm"
    QString endTime;         // the same; empty when the task has no end
    int status = 0;          // 1 to 10
    int reserved = 0;
    int role = 0;            // 1 to 8
};
