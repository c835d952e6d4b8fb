#pragma once
// Tag definitions of a document and the rows that carry a selection of tags.

#include "document/subctx.h"

#include <QColor>
#include <QJsonArray>
#include <QMap>

namespace SubCtx {

// Appends the built-in tags; the first is the current one.
void defaultTags(QList<SubtitleTag>& tags);
// The name a line's tag carries after the tag definitions changed: its rename when it has one,
// then the default tag name when that name is no longer defined. Every renamed pair is renamed,
// so two tags that swapped names keep their lines.
QString renamedTagName(const QString& name, const QMap<QString, QColor>& definedNames,
                       const QMap<QString, QString>& renames);
// The tag list as the server keeps it: per tag "top", "value" (the name), "inUse", "builtin" and
// "color".
QJsonArray tagsToJson(const QList<SubtitleTag>& tags);
// "rgba(r,g,b,a)" of the definition with exactly that group and name; empty when there is none.
QString tagColorCss(const SubtitleData& document, const QPair<QString, QString>& tag);
// Appends, in line order, the index of every line that carries the selection. A selection of one
// pair with the group "all" takes every line, with the group "no tagged" every untagged line.
void rowsMatchingTags(const QList<SubtitleDialog>& dialogs, QList<int>& rows,
                      const QList<QPair<QString, QString>>& selection);
// One row list for the primary part, then one per further part.
QList<QList<int>> rowsMatchingTagsPerPart(const SubtitleData& document,
                                          const QList<QPair<QString, QString>>& selection);

} // namespace SubCtx
