#pragma once
// Tag definitions of a document and the rows that carry a selection of tags.

#include "document/subctx.h"

namespace SubCtx {

// Appends the built-in tags; the first is the current one.
void defaultTags(QList<SubtitleTag>& tags);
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
