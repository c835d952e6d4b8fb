#pragma once
// One task of a batch created for a project.

#include <QString>

struct BatchTaskItem {
    QString taskName;
    int transType = 0; // 2 carries a duration
    QString origLang;
    QString transLang;
    QString duration;
    QString password; // empty: no password
    QString endtime;
};
