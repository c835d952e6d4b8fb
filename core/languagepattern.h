#pragma once
// The character pattern of a language. Almost every pattern is a single character class, which
// is tested by a table lookup per character instead of a regular-expression search; every other
// pattern, and every text holding a surrogate, goes through the regular expression, so the
// answers are the expression's in every case.

#include <QRegularExpression>
#include <QString>

#include <bitset>

class LanguagePattern
{
public:
    LanguagePattern() = default;
    explicit LanguagePattern(const QString& pattern);

    const QString& pattern() const { return m_pattern; }
    bool isEmpty() const { return m_pattern.isEmpty(); }
    // Whether a match is found anywhere in the text; an empty pattern matches every text.
    bool isFoundIn(const QString& text) const;
    // The positions at which a match starts, searching again one character after each start.
    int countIn(const QString& text) const;
    // Whether the pattern is one class of basic-plane characters, so that `holds` alone decides
    // what it matches in text without surrogates.
    bool isOneClass() const { return m_oneClass; }
    bool holds(QChar unit) const { return m_members[unit.unicode()]; }
    const QRegularExpression& expression() const { return m_expression; }

private:
    bool isFoundByExpression(const QString& text) const;
    int countByExpression(const QString& text) const;

    QString m_pattern;
    QRegularExpression m_expression;
    // A one-class pattern: the code units of the basic plane that its class holds.
    bool m_oneClass = false;
    std::bitset<0x10000> m_members;
};
