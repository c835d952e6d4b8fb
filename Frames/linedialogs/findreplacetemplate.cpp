#include "Frames/linedialogs/findreplacetemplate.h"

#include "core/common_files.h"
#include "formats/encoding.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString singleLine(QString text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.replace(breaks, QStringLiteral(" "));
}

} // namespace

QByteArray FindReplaceTemplate::encode(const QList<Pair>& pairs)
{
    QString text;
    for (const Pair& pair : pairs)
        text += singleLine(pair.first) + kCrLf + singleLine(pair.second) + kCrLf + kCrLf;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QList<FindReplaceTemplate::Pair> FindReplaceTemplate::decode(const QString& text, bool* exact)
{
    const QString lineBreak = lineBreakOf(text);
    QList<Pair> pairs;
    const bool written = decodeWritten(text.split(lineBreak), pairs);
    if (exact)
        *exact = written;
    return written ? pairs : decodeBlocks(text, lineBreak);
}

// Equal counts (none at all too) mean CR LF; otherwise the one present, CR LF when both are.
QString FindReplaceTemplate::lineBreakOf(const QString& text)
{
    const int cr = text.count(QLatin1Char('\r'));
    const int lf = text.count(QLatin1Char('\n'));
    if (cr == lf)
        return kCrLf;
    if (cr == 0)
        return QStringLiteral("\n");
    if (lf > 0)
        return kCrLf;
    return QStringLiteral("\r");
}

// The written form: (from, to, empty) for each pair, then the empty rest after the last break.
// A line holding a break of the other kind is no line of it: the writer never leaves one.
bool FindReplaceTemplate::decodeWritten(const QStringList& lines, QList<Pair>& pairs)
{
    if (lines.size() % 3 != 1 || !lines.last().isEmpty())
        return false;
    static const QRegularExpression anyBreak(QStringLiteral("[\r\n]"));
    QList<Pair> read;
    read.reserve(lines.size() / 3);
    for (int i = 0; i + 2 < lines.size(); i += 3) {
        if (!lines.at(i + 2).isEmpty() || lines.at(i).contains(anyBreak)
            || lines.at(i + 1).contains(anyBreak))
            return false;
        read.append({lines.at(i), lines.at(i + 1)});
    }
    pairs = read;
    return true;
}

// Each block between double breaks of two lines or more gives its first two lines as a pair.
QList<FindReplaceTemplate::Pair> FindReplaceTemplate::decodeBlocks(const QString& text,
                                                                   const QString& lineBreak)
{
    QList<Pair> pairs;
    for (const QString& block : text.split(lineBreak + lineBreak)) {
        const QStringList lines = block.split(lineBreak);
        if (lines.size() >= 2)
            pairs.append({lines.at(0), lines.at(1)});
    }
    return pairs;
}

bool FindReplaceTemplate::save(const QString& path, const QList<Pair>& pairs)
{
    return Common::writeFile(path, encode(pairs));
}

QList<FindReplaceTemplate::Pair> FindReplaceTemplate::load(const QString& path, bool* exact)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        // A file that is there but cannot be read is not known to hold no pair.
        if (exact)
            *exact = !file.exists();
        return {};
    }
    QString text;
    Encoding::decodeAuto(file.readAll(), text);
    return decode(text, exact);
}
