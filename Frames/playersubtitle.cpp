/*
 * Offers helpers that keep no document state of their own. rowUnderPlayHead asks the model for the
 * rows at a time, drops lines with a reset tag if the setting says so, and lets trackedRow choose
 * among the rest. previewScript and scaledForAspect take a document by value and return the
 * changed one.
 */
#include "Frames/playersubtitle.h"

#include "core/globalsettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace PlayerSubtitle {

bool hasResetTag(const SubCtx::SubtitleDialog& line)
{
    // Static, so the pattern is built once. The tag must sit inside one pair of braces:
    // "{\b1\rAlt}" matches, a \r in plain text does not.
    static const QRegularExpression reset(QStringLiteral("\\{[^}]*\\\\r[^}]*\\}"));
    return line.ext.original.contains(reset) || line.ext.translation.contains(reset);
}

int trackedRow(QList<SubtitleTableModel::TimeIndexEntry> rows, int mode)
{
    // Read before the sort, because the order handed in decides the result for modes other than 0
    // and 1.
    int row = rows.first().row;
    int duration = rows.first().end - rows.first().start;
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.row < b.row; });
    for (const SubtitleTableModel::TimeIndexEntry& entry : qAsConst(rows)) {
        const int d = entry.end - entry.start;
        // Strict comparisons keep the earlier choice on a tie. With durations 3000, 1000 and 2000,
        // mode 0 ends on 1000 and mode 1 stays on 3000.
        if ((mode == 0 && d < duration) || (mode == 1 && d > duration)) {
            row = entry.row;
            duration = d;
        }
    }
    return row;
}

int rowUnderPlayHead(const SubtitleTableModel& model, int ms)
{
    using GS = GlobalSettings;
    const GS* settings = GS::instance();
    QList<SubtitleTableModel::TimeIndexEntry> rows = model.rowsAtTime(ms);
    if (settings->value(GS::IgnoreTrackAssInlineDialog) == QLatin1String("1")) {
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&model](const SubtitleTableModel::TimeIndexEntry& entry) {
                                      return hasResetTag(model.dialogAt(entry.row));
                                  }),
                   rows.end());
    }
    // The filter may have removed every row, and trackedRow needs at least one.
    if (rows.isEmpty())
        return -1;
    return trackedRow(rows, settings->value(GS::TrackDialogMode).toInt());
}

QMap<QString, QString> srtOptions(const QVariantMap& options)
{
    QMap<QString, QString> texts;
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

SubCtx::SubtitleData previewScript(SubCtx::SubtitleData document,
                                   const SubCtx::SubtitleData& renderTemplate)
{
    if (document.subType == 1)
        return document;
    // Styles and script information come from the template together, and the other style lists are
    // cleared so that none of the old ones remain beside them.
    document.scriptInfo = renderTemplate.scriptInfo;
    document.customInfo.clear();
    document.styles = renderTemplate.styles;
    document.rubyStyles.clear();
    document.verticalStyles.clear();
    return document;
}

SubCtx::SubtitleData scaledForAspect(SubCtx::SubtitleData document, double sampleAspect)
{
    for (SubCtx::SubtitleStyle& style : document.styles) {
        const double scaleX = style.value(QStringLiteral("ScaleX")).toDouble();
        // Adding 0.5 before floor rounds to the nearest whole number: 100 at an aspect of 1.5 is
        // 66.67 and becomes 67. The aspect is a divisor, so it must not be 0.
        style.insert(QStringLiteral("ScaleX"), int(std::floor(scaleX / sampleAspect + 0.5)));
    }
    return document;
}

} // namespace PlayerSubtitle
