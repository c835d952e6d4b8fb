#pragma once
// Readable texts of highlighted runs and cut results, so that a failed comparison shows them.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

inline QString formatRuns(const QList<QPair<QString, int>>& runs)
{
    QStringList parts;
    for (const auto& run : runs)
        parts << QStringLiteral("(\"%1\", %2)").arg(run.first).arg(run.second);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// One line per cell line: "text": runs.
inline QString formatCut(const QList<QPair<QString, QList<QPair<QString, int>>>>& result)
{
    QStringList lines;
    for (const auto& entry : result)
        lines << QLatin1Char('"') + entry.first + QStringLiteral("\": ") + formatRuns(entry.second);
    return lines.join(QLatin1Char('\n'));
}
