#pragma once
// The ASS header of a document: script info, styles and the field map of a line.

#include "document/subctx.h"

#include <QPair>
#include <QSize>

namespace SubCtx {

// "Layer" 0, "Style" "Default" and the three margins 0, only into an empty map.
void initDefaultDialogFields(QVariantMap& fields);
// "PlayResX" x "PlayResY"; 384 x 288 when either is missing or 0.
QSize playResSize(const SubtitleData& document);
// The key's value in the first style of that name that holds the key; invalid when none does.
QVariant styleValue(const SubtitleData& document, const QString& styleName, const QString& key);
bool styleExists(const QString& name, const QList<SubtitleStyle>& styles);
// Sizes by the factor, margins rounded to integers; every scaled key is written, absent ones as 0.
void scaleStyle(SubtitleStyle& style, float factor, bool alsoOutlineAndShadow);
// Later styles of `first` replace earlier ones of the same name and move to the end; styles of
// `second` are added, and replace same-named ones in place only when `overwrite` is set.
QList<SubtitleStyle> mergeStyles(const QList<SubtitleStyle>& first,
                                 const QList<SubtitleStyle>& second, bool overwrite);
// Same keys, and every value equal as text.
bool infoMapsEqual(const QVariantMap& a, const QVariantMap& b);
// Each (old, new) rename replaces the old name in both texts (case-sensitive) and in "Style";
// true when the line changed.
bool renameStyles(SubtitleDialog& line, const QList<QPair<QString, QString>>& renames);
// An empty version or "1" becomes "2".
void upgradeVersion(QString& version);

} // namespace SubCtx
