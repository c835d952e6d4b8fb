#pragma once
// rapidxml keeps names and values as sized text without a terminating zero; the sequence readers
// take them as Qt strings through these.

#include <rapidxml/rapidxml.hpp>

#include <QLatin1String>
#include <QString>

namespace XmlNodeText {

// Empty for no item.
inline QLatin1String nameOf(const rapidxml::xml_base<char>* item)
{
    return item ? QLatin1String(item->name(), static_cast<int>(item->name_size()))
                : QLatin1String();
}

inline QString valueOf(const rapidxml::xml_base<char>* item)
{
    return QString::fromUtf8(item->value(), static_cast<int>(item->value_size()));
}

} // namespace XmlNodeText
