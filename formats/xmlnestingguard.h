#pragma once
// rapidxml descends one call chain per open element, so a deep enough document exhausts the
// stack. Every rapidxml parse asks this guard first and refuses a deeper document.

class XmlNestingGuard
{
public:
    static constexpr int kMaxDepth = 1000;

    // Whether rapidxml can read the zero-terminated text without nesting deeper than `limit`
    // elements.
    static bool within(const char* text, int limit = kMaxDepth);
};
