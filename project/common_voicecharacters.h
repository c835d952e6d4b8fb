#pragma once
// The voice-character file that carries a document's dubbing characters to another project.

#include "document/subctx.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace Common {

// False when the file could not be written.
bool exportVoiceCharacters(const QString& path, const QMap<QString, SubCtx::VoiceCharacter>& characters);
// Replaces `characters` with the file's; on a file that is not one, shows the error box over
// `parent` and leaves `characters` as it was.
bool importVoiceCharacters(const QString& path, QMap<QString, SubCtx::VoiceCharacter>& characters,
                           QWidget* parent = nullptr);
// The name of a sample clip: the MD5 of the text, the two times and the flag as one stream.
QString audioSliceMd5(const QString& text, int from, int to, bool flag);
// The ffmpeg arguments that cut [from, to] ms out of an audio of `duration` ms; the output's
// suffix picks the format.
QStringList sliceCutArguments(const QString& input, const QString& output, int duration, int from,
                              int to);

} // namespace Common
