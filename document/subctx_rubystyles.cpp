/*
 * Derives half-size and rotated variants of a document's styles for ruby and vertical lines, and
 * drops them when no line of the primary part needs them. switchLayoutStyles drives this when a
 * line changes: it releases what the old state used and ensures what the new state needs. The make
 * functions copy the base style, rename the copy and adjust it. Plain and vertical ruby styles
 * share one map and are told apart by a key suffix, while vertical styles have a map of their own.
 */
#include "document/subctx_rubystyles.h"

#include "document/subctx_styles.h"

namespace SubCtx {

namespace {

const QString kStyleKey = QStringLiteral("Style");
const QString kVerticalRubySuffix = QStringLiteral("_vert");

QString styleOf(const SubtitleDialog& dialog)
{
    return dialog.assFields.value(kStyleKey).toString();
}

void halveFont(SubtitleStyle& style)
{
    // The size is stored as text with four decimals: 45 becomes "22.5000". The 22 stands in only
    // when the field is missing.
    const double size = style.value(QStringLiteral("Fontsize"), 22).toString().toDouble();
    style.insert(QStringLiteral("Fontsize"), QString::number(size * 0.5, 'f', 4));
    style.insert(QStringLiteral("Outline"), QStringLiteral("1"));
    style.insert(QStringLiteral("Shadow"), QStringLiteral("0"));
}

// Centres the rotated text block: the width left over when the height is turned sideways.
QString sideMargin(const SubtitleData& document)
{
    const QSize resolution = playResSize(document);
    // 1280x720 gives (1280 - 720 - 10) / 2 = 275. A picture taller than wide would go negative and
    // gets 0; the 64-bit type keeps extreme sizes from overflowing.
    const qint64 margin = (qint64(resolution.width()) - resolution.height() - 10) / 2;
    return QString::number(margin < 0 ? 0 : margin);
}

void turnVertical(SubtitleStyle& style, const SubtitleData& document)
{
    const QString font =
        style.value(QStringLiteral("Fontname"), QStringLiteral("Arial")).toString();
    // The "@" selects the font's vertical form, whose wide glyphs lie sideways until the 270
    // degree turn sets them upright. Pass a fresh copy of the base style, as a second call would
    // add another "@".
    style.insert(QStringLiteral("Fontname"), QLatin1Char('@') + font);
    style.insert(QStringLiteral("Angle"), QStringLiteral("270.00"));
    const QString margin = sideMargin(document);
    style.insert(QStringLiteral("MarginL"), margin);
    style.insert(QStringLiteral("MarginR"), margin);
}

bool needsStyle(const SubtitleDialog& dialog, const QString& baseName, int kind)
{
    if (styleOf(dialog) != baseName)
        return false;
    switch (kind) {
    case LayoutVertical:
        return dialog.vertical;
    case LayoutRuby:
        return dialog.hasRuby;
    case LayoutVerticalRuby:
        return dialog.hasRuby && dialog.vertical;
    default:
        return false;
    }
}

bool counts(const SubtitleDialog& dialog)
{
    // A line with start, end and index all zero stands for no line: switchLayoutStyles neither
    // releases nor builds anything for it.
    return dialog.start != 0 || dialog.end != 0 || dialog.index != 0;
}

int rubyKind(const SubtitleDialog& dialog)
{
    return dialog.vertical ? LayoutVerticalRuby : LayoutRuby;
}

} // namespace

void makeRubyStyle(const QString& baseName, SubtitleData& document)
{
    SubtitleStyle style;
    if (!document.findStyle(baseName, style))
        return;
    style.insert(QStringLiteral("Name"), baseName + QStringLiteral("_ruby"));
    halveFont(style);
    document.rubyStyles.insert(baseName, style);
}

void makeVerticalStyle(const QString& baseName, SubtitleData& document)
{
    SubtitleStyle style;
    if (!document.findStyle(baseName, style))
        return;
    style.insert(QStringLiteral("Name"), baseName + QStringLiteral("_vertical"));
    turnVertical(style, document);
    document.verticalStyles.insert(baseName, style);
}

void makeVerticalRubyStyle(const QString& baseName, SubtitleData& document)
{
    SubtitleStyle style;
    if (!document.findStyle(baseName, style))
        return;
    style.insert(QStringLiteral("Name"), baseName + QStringLiteral("_vert_ruby"));
    halveFont(style);
    turnVertical(style, document);
    // The map key ends in "_vert", while the style's own name ends in "_vert_ruby"; look it up by
    // the key.
    document.rubyStyles.insert(baseName + kVerticalRubySuffix, style);
}

// An existing derived style is kept even if its base has changed since; call the make function
// directly to refresh it.
void ensureLayoutStyle(const QString& baseName, int kind, SubtitleData& document)
{
    switch (kind) {
    case LayoutVertical:
        if (!document.verticalStyles.contains(baseName))
            makeVerticalStyle(baseName, document);
        break;
    case LayoutRuby:
        if (!document.rubyStyles.contains(baseName))
            makeRubyStyle(baseName, document);
        break;
    case LayoutVerticalRuby:
        if (!document.rubyStyles.contains(baseName + kVerticalRubySuffix))
            makeVerticalRubyStyle(baseName, document);
        break;
    default:
        break;
    }
}

void releaseLayoutStyle(const QString& baseName, int kind, SubtitleData& document)
{
    // The lines are read as stored at this moment, so a line still stored in its old state keeps
    // the style alive.
    for (const SubtitleDialog& dialog : qAsConst(document.primaryPart.dialogs)) {
        if (needsStyle(dialog, baseName, kind))
            return;
    }
    switch (kind) {
    case LayoutVertical:
        document.verticalStyles.remove(baseName);
        break;
    case LayoutRuby:
        document.rubyStyles.remove(baseName);
        break;
    case LayoutVerticalRuby:
        document.rubyStyles.remove(baseName + kVerticalRubySuffix);
        break;
    default:
        break;
    }
}

void SubtitleDialog::switchLayoutStyles(const SubtitleDialog& newDialog,
                                        SubtitleData& document) const
{
    const SubtitleDialog& oldDialog = *this;
    if (document.subType != 1)
        return;
    const bool oldCounts = counts(oldDialog);
    const bool newCounts = counts(newDialog);
    // Each release comes before its ensure. A style that both states use may be dropped and is
    // then rebuilt, whereas the reverse order could remove what the new state had just received.
    if (oldCounts && oldDialog.vertical)
        releaseLayoutStyle(styleOf(oldDialog), LayoutVertical, document);
    if (newCounts && newDialog.vertical)
        ensureLayoutStyle(styleOf(newDialog), LayoutVertical, document);
    // A vertical line with ruby uses two derived styles, the vertical one above and the vertical
    // ruby one here.
    if (oldCounts && oldDialog.hasRuby)
        releaseLayoutStyle(styleOf(oldDialog), rubyKind(oldDialog), document);
    if (newCounts && newDialog.hasRuby)
        ensureLayoutStyle(styleOf(newDialog), rubyKind(newDialog), document);
}

} // namespace SubCtx
