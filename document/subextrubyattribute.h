#pragma once
// The ruby items of one line, keyed by ruby id. Every copy is a fresh object without parent, so
// two lines never share one.

#include "document/subextrubyitem.h"

#include <QMap>
#include <QObject>

class SubExtRubyAttribute : public QObject
{
    Q_OBJECT

public:
    SubExtRubyAttribute();
    SubExtRubyAttribute(const SubExtRubyAttribute& other);
    SubExtRubyAttribute& operator=(const SubExtRubyAttribute& other);
    ~SubExtRubyAttribute() override;

    const QMap<int, SubExtRubyItem>& items() const { return m_items; }
    void setItems(const QMap<int, SubExtRubyItem>& items) { m_items = items; }

    bool operator==(const SubExtRubyAttribute& other) const { return m_items == other.m_items; }
    bool operator!=(const SubExtRubyAttribute& other) const { return !(*this == other); }

private:
    QMap<int, SubExtRubyItem> m_items;
};
