/*
 * Builds the speaker label from the line's character and the voice actor listed for it in the
 * document.
 */
#include "document/subctx_speaker.h"

#include <QCoreApplication>

namespace SubCtx {

QString speakerPrefix(const SubtitleData& document, const SubtitleDialog& dialog, int speakerMode)
{
    if (dialog.character.isEmpty())
        return {};
    const QString voiceActor = document.characters.value(dialog.character).actor.voiceActor;
    switch (speakerMode) {
    case 1:
        return dialog.character + QLatin1Char(':');
    case 2:
        return voiceActor + QLatin1Char(':');
    case 3:
        // Both names are filled in by one arg() call, so a "%2" inside a character's name is not
        // expanded.
        return QCoreApplication::translate("Application", "[%1]%2:")
            .arg(dialog.character, voiceActor);
    default:
        return {};
    }
}

} // namespace SubCtx
