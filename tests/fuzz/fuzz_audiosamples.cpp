// The WAV and AIFF sample reader: any file either loads or is refused, never read past its end,
// and never yields more samples than its bytes can hold.

#include "media/audiosamplefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        abort();
    file.close();
    AudioSampleFile samples;
    samples.logErrors = false;
    samples.load(path);
    size_t decoded = 0;
    for (const std::vector<double>& channel : samples.samples)
        decoded += channel.size();
    if (decoded > size) {
        fprintf(stderr, "%zu samples from %zu bytes\n", decoded, size);
        abort();
    }
    return 0;
}
