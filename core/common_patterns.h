#pragma once
// Patterns that clean direction and zero-width characters from a line and find right-to-left runs.

#include <QRegularExpression>

namespace Common {

// The class names some ranges twice; its set is Arabic, Syriac, Arabic Supplement and Hebrew.
inline const QRegularExpression kRtlLettersPattern{
    QStringLiteral("[\\x{0600}-\\x{06FF}\\x{0700}-\\x{074F}\\x{0750}-\\x{077F}\\x{0626}-\\x{06FF}"
                   "\\x{0590}-\\x{05FF}\\x{0600}-\\x{06FF}\\x{0700}-\\x{074F}\\x{0750}-\\x{077F}]+"),
    QRegularExpression::MultilineOption};

// One ASS override block: "{\" up to the next "}", no brace inside.
inline const QRegularExpression kAssOverridePattern{QStringLiteral("(?i)\\{\\\\[^\\{\\}]+\\}"),
                                                    QRegularExpression::MultilineOption};

inline const QRegularExpression kBidiControlsPattern{
    QStringLiteral("([\\x{202A}-\\x{202E}]|[\\x{2066}-\\x{2069}]|\\x{200E}|\\x{200F}|\\x{061C})+"),
    QRegularExpression::MultilineOption};

inline const QRegularExpression kZeroWidthPattern{QStringLiteral("[\\x{200B}-\\x{200D}]+"),
                                                  QRegularExpression::MultilineOption};

} // namespace Common
