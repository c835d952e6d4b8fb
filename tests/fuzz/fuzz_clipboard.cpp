// The clipboard form of lines: the lines a stream holds, streamed out and in again, must be the
// same lines.

#include "tests/fuzz/fuzzsupport.h"

#include <QDataStream>

namespace {

// More lines than any test input holds; keeps a run bounded.
constexpr int kMaxLines = 64;

QList<SubCtx::SubtitleDialog> readLines(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    QList<SubCtx::SubtitleDialog> lines;
    while (!stream.atEnd() && lines.size() < kMaxLines) {
        SubCtx::SubtitleDialog line;
        stream >> line;
        if (stream.status() != QDataStream::Ok)
            break;
        lines << line;
    }
    return lines;
}

QByteArray writeLines(const QList<SubCtx::SubtitleDialog>& lines)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const SubCtx::SubtitleDialog& line : lines)
        stream << line;
    return bytes;
}

QString describe(const QList<SubCtx::SubtitleDialog>& lines)
{
    return QString::fromUtf8(QJsonDocument(FuzzSupport::linesJson(lines)).toJson());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QList<SubCtx::SubtitleDialog> first = readLines(FuzzSupport::bytes(data, size));
    const QList<SubCtx::SubtitleDialog> second = readLines(writeLines(first));
    FuzzSupport::expectSame(describe(first), describe(second),
                            "streamed lines read back differently");
    return 0;
}
