#pragma once
// One ruby span of a line as the ruby tables see it.

#include "document/subextrubyitem.h"

#include <QMetaType>
#include <QString>

struct AssRubyRef {
    int start = 0; // offset of the first covered character in the line's plain text
    QString baseText;
    SubExtRubyItem ruby;
};

inline bool operator==(const AssRubyRef& a, const AssRubyRef& b)
{
    return a.start == b.start && a.baseText == b.baseText && a.ruby == b.ruby;
}

Q_DECLARE_METATYPE(AssRubyRef)
