#include "core/languagepattern.h"

#include <algorithm>

namespace {

constexpr uint kNoMember = 0xFFFFFFFF;
constexpr uint kLastBasicPlaneUnit = 0xFFFF;
constexpr uint kLastCodePoint = 0x10FFFF;

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// "\x{...}": the code point, or kNoMember when it is no valid one. Advances `at` past it.
uint escapedMember(const QString& pattern, int& at)
{
    const QLatin1String opening("\\x{");
    if (!pattern.midRef(at).startsWith(opening))
        return kNoMember;
    const int digits = at + opening.size();
    const int closing = pattern.indexOf(QLatin1Char('}'), digits);
    if (closing <= digits || closing - digits > 6
        || !std::all_of(pattern.constData() + digits, pattern.constData() + closing, isHexDigit))
        return kNoMember;
    const uint code = pattern.midRef(digits, closing - digits).toUInt(nullptr, 16);
    if (code > kLastCodePoint || QChar::isSurrogate(code))
        return kNoMember;
    at = closing + 1;
    return code;
}

// One member of a class: an escaped code point or a letter, digit or character beyond ASCII
// standing for itself; kNoMember for anything with a meaning of its own inside a class.
uint classMember(const QString& pattern, int& at)
{
    if (at >= pattern.size())
        return kNoMember;
    const QChar c = pattern.at(at);
    if (c == QLatin1Char('\\'))
        return escapedMember(pattern, at);
    const bool plain = c.unicode() >= 0x80 ? !c.isSurrogate() : c.isLetterOrNumber();
    if (!plain)
        return kNoMember;
    ++at;
    return c.unicode();
}

// Whether the pattern is "[...]" or "[...]+" of members and ranges only; fills `members`.
bool readOneClass(const QString& pattern, std::bitset<0x10000>& members)
{
    if (!pattern.startsWith(QLatin1Char('[')))
        return false;
    int at = 1;
    bool anyMember = false;
    while (at < pattern.size() && pattern.at(at) != QLatin1Char(']')) {
        const uint low = classMember(pattern, at);
        if (low == kNoMember)
            return false;
        uint high = low;
        if (at < pattern.size() && pattern.at(at) == QLatin1Char('-')) {
            ++at;
            high = classMember(pattern, at);
            if (high == kNoMember || high < low)
                return false;
        }
        for (uint code = low; code <= std::min(high, kLastBasicPlaneUnit); ++code)
            members.set(code);
        anyMember = true;
    }
    if (!anyMember || at >= pattern.size())
        return false;
    ++at;
    if (at < pattern.size() && pattern.at(at) == QLatin1Char('+'))
        ++at;
    return at == pattern.size();
}

} // namespace

LanguagePattern::LanguagePattern(const QString& pattern)
    : m_pattern(pattern)
    , m_expression(pattern)
{
    m_oneClass = readOneClass(pattern, m_members);
    if (!m_oneClass)
        m_members.reset();
}

bool LanguagePattern::isFoundIn(const QString& text) const
{
    if (!m_oneClass && !isEmpty())
        return isFoundByExpression(text);
    bool found = false;
    for (const QChar unit : text) {
        // The expression finds nothing in text with a lone surrogate; let it judge such text.
        if (unit.isSurrogate())
            return isFoundByExpression(text);
        found |= m_members[unit.unicode()];
    }
    return found || isEmpty();
}

int LanguagePattern::countIn(const QString& text) const
{
    if (!m_oneClass && !isEmpty())
        return countByExpression(text);
    int count = 0;
    for (const QChar unit : text) {
        if (unit.isSurrogate())
            return countByExpression(text);
        count += m_members[unit.unicode()];
    }
    // The empty pattern matches at every position, the end included.
    return isEmpty() ? text.size() + 1 : count;
}

bool LanguagePattern::isFoundByExpression(const QString& text) const
{
    return m_expression.match(text).hasMatch();
}

int LanguagePattern::countByExpression(const QString& text) const
{
    // A one-class pattern "[...]+" starts matches exactly where its class without the "+" does;
    // dropping the "+" keeps long runs from being rescanned once per character.
    const bool repeatedClass = m_pattern.startsWith(QLatin1Char('['))
        && m_pattern.endsWith(QLatin1String("]+"))
        && m_pattern.indexOf(QLatin1Char(']')) == m_pattern.size() - 2;
    const QRegularExpression starts =
        repeatedClass ? QRegularExpression(m_pattern.chopped(1)) : m_expression;
    int count = 0;
    for (int from = 0; from <= text.size();) {
        const QRegularExpressionMatch match = starts.match(text, from);
        if (!match.hasMatch())
            break;
        ++count;
        from = match.capturedStart() + 1;
    }
    return count;
}
