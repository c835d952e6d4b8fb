// The voice-character file: the characters a file holds, exported and imported again, must
// export to the same file.

#include "project/common_voicecharacters.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QFile>

namespace {

// A failed export or open aborts the run, so it can't pass as empty bytes that would match another
// failed export.
QByteArray exported(const SubCtx::SubtitleVoiceCharacters& characters, const QString& name)
{
    const QString path = FuzzSupport::fileWith(name, {});
    if (!Common::exportVoiceCharacters(path, characters))
        abort();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    SubCtx::SubtitleVoiceCharacters first;
    // Input the importer refuses ends the run quietly, as there are no characters to export.
    if (!Common::importVoiceCharacters(
            FuzzSupport::fileWith(QStringLiteral("input.json"), FuzzSupport::bytes(data, size)),
            first))
        return 0;
    // This export, not the input, is what the second one is compared with, since the input may be
    // laid out differently and still hold the same characters.
    const QByteArray firstFile = exported(first, QStringLiteral("first.json"));
    SubCtx::SubtitleVoiceCharacters second;
    // Here a refusal is a failure, because the exporter itself wrote these bytes.
    if (!Common::importVoiceCharacters(FuzzSupport::fileWith(QStringLiteral("again.json"), firstFile),
                                       second))
        FuzzSupport::fail("an exported file is refused", QString::fromUtf8(firstFile), {});
    FuzzSupport::expectSame(QString::fromUtf8(firstFile),
                            QString::fromUtf8(exported(second, QStringLiteral("second.json"))),
                            "exported characters import differently");
    return 0;
}
