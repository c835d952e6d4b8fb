#include "document/subextrubyattribute.h"

SubExtRubyAttribute::SubExtRubyAttribute() = default;

// The parent and object name stay with the source: a line's attribute always stands alone.
SubExtRubyAttribute::SubExtRubyAttribute(const SubExtRubyAttribute& other)
    : QObject()
    , m_items(other.m_items)
{
}

SubExtRubyAttribute& SubExtRubyAttribute::operator=(const SubExtRubyAttribute& other)
{
    m_items = other.m_items;
    return *this;
}

SubExtRubyAttribute::~SubExtRubyAttribute() = default;
