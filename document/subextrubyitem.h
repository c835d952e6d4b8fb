#pragma once
// One ruby (furigana) item of a line.

#include <QMap>
#include <QString>
#include <QVariant>

struct SubExtRubyItem {
    int id = 0;
    QString text;
    // "ruby_fn", "ruby_fs", "ruby_fa", "ruby_fc", "ruby_fd", "ruby_fshp", "ruby_fsvp"
    QMap<QString, QVariant> attributes;
};

inline bool operator==(const SubExtRubyItem& a, const SubExtRubyItem& b)
{
    return a.id == b.id && a.text == b.text && a.attributes == b.attributes;
}

inline bool operator!=(const SubExtRubyItem& a, const SubExtRubyItem& b)
{
    return !(a == b);
}
