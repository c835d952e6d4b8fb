/*
 * Provides regular expressions that are compiled on the first call and handed out by reference
 * afterwards.
 */
#include "app/constants.h"

const QRegularExpression& assOverrideBlockPattern()
{
    // Matches a brace block that opens with a backslash: "{\i1}" is matched whole, "{note}" is
    // not, and "{\}" is not either, because at least one more character must follow the backslash.
    static const QRegularExpression pattern(QStringLiteral("(?i)\\{\\\\[^\\{\\}]+\\}"),
                                            QRegularExpression::MultilineOption);
    return pattern;
}

const QRegularExpression& rtlLetterPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("[\\x{0590}-\\x{05FF}\\x{0600}-\\x{06FF}\\x{0700}-\\x{074F}"
                       "\\x{0750}-\\x{077F}]+"),
        QRegularExpression::MultilineOption);
    return pattern;
}

const QRegularExpression& bidiControlPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("([\\x{202A}-\\x{202E}]|[\\x{2066}-\\x{2069}]|\\x{200E}|\\x{200F}|"
                       "\\x{061C}|)+"),
        QRegularExpression::MultilineOption);
    return pattern;
}

const QRegularExpression& zeroWidthPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[\\x{200B}-\\x{200D}]+"),
                                            QRegularExpression::MultilineOption);
    return pattern;
}
