#pragma once
// One styled piece of a row of an EBU STL subtitle.

#include <QString>

struct StlTextRun {
    QString text;
    bool underline = false;
    bool italic = false;
    bool wordStart = true; // a row may be broken before this run
};
