#pragma once
// rapidxml descends one call chain per open element, so a deep enough document exhausts the
// stack. Every rapidxml parse asks this guard first and refuses a deeper document.

#include <QByteArray>

#include <memory>

namespace rapidxml {
template<class Ch> class xml_document;
}

class XmlNestingGuard
{
public:
    static constexpr int kMaxDepth = 1000;

    // Whether rapidxml can read the zero-terminated text without nesting deeper than `limit`
    // elements.
    static bool within(const char* text, int limit = kMaxDepth);

    // Parses the UTF-8 text in place after the guard's check; null when it is refused or is no
    // XML. The nodes point into `utf8`, which must outlive the document.
    static std::unique_ptr<rapidxml::xml_document<char>> parse(QByteArray& utf8,
                                                               bool keepDoctype = false);
};
