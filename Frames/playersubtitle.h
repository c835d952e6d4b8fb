#pragma once
// What the pages with a player share about the lines it shows: which line follows the play
// head, and the document as the player draws it on pixels that are not square.

#include "document/subctx.h"
#include "table/subtitletablemodel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace PlayerSubtitle {

// A \r override resets the line to a style; such lines are drawn inside another line.
bool hasResetTag(const SubCtx::SubtitleDialog& line);
// The first row of the time index, or in mode 0 the shortest, in mode 1 the longest of the
// rows in row order. `rows` must not be empty.
int trackedRow(QList<SubtitleTableModel::TimeIndexEntry> rows, int mode);
// The SRT display options of a document as the player takes them.
QMap<QString, QString> srtOptions(const QVariantMap& options);
// The row the table follows at play time `ms`, as the settings choose among the lines shown then;
// -1 when there is none.
int rowUnderPlayHead(const SubtitleTableModel& model, int ms);
// The document as the ASS script the player draws: an ASS document keeps its script information
// and styles, any other takes those of `renderTemplate` (an ASS script of one "Default" style).
SubCtx::SubtitleData previewScript(SubCtx::SubtitleData document,
                                   const SubCtx::SubtitleData& renderTemplate);
// Every style's ScaleX divided by the sample aspect, rounded to whole numbers.
SubCtx::SubtitleData scaledForAspect(SubCtx::SubtitleData document, double sampleAspect);

} // namespace PlayerSubtitle
