#pragma once
// Bilingual style templates: the upper text of a line takes its "Style", the lower text a
// leading reset tag. A template names its two styles in its custom info.

#include "document/subctx.h"

namespace SubCtx {

// Restyles every line of every part by the template and takes over the template's script
// info, custom info and styles; returns the reset prefix given to original texts.
QString applyBilingualStyles(SubtitleData& document, const SubtitleData& templateDocument,
                             const TranslationProperty& property);
// As applyBilingualStyles, for lines styled by an earlier template: existing reset tags are
// renamed or removed rather than stacked.
QString reapplyBilingualStyles(SubtitleData& document, const SubtitleData& templateDocument,
                               const TranslationProperty& property);
// Takes a leading reset tag off the text when it names a style of the list; the text is
// changed only then.
void takeResetStyle(QString& text, const QList<SubtitleStyle>& styles, QString& name,
                    bool& exists);
// Moves leading reset tags of known styles into the lines' "Style"; without bothTexts only
// the tag of the single or the upper text.
void applyResetStyles(QList<SubtitleDialog>& dialogs, const QList<SubtitleStyle>& styles,
                      bool bothTexts);

} // namespace SubCtx
