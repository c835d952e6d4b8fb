#pragma once
// The pair template file of the find and replace dialog: for each pair the from-text, a line
// break, the to-text and two line breaks, in UTF-8 with a byte-order mark.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class FindReplaceTemplate
{
public:
    using Pair = QPair<QString, QString>;

    // Line breaks inside a text cannot be carried by the format and become spaces.
    static QByteArray encode(const QList<Pair>& pairs);
    // Text in the written form reads back exactly, empty to-texts included; any other text is
    // read block by block, so LF-only and CR-only files read like CR LF ones.
    static QList<Pair> decode(const QString& text);

    // All or nothing: on failure the old file stays.
    static bool save(const QString& path, const QList<Pair>& pairs);
    // A missing file holds no pair.
    static QList<Pair> load(const QString& path);

private:
    static QString lineBreakOf(const QString& text);
    static bool decodeWritten(const QStringList& lines, QList<Pair>& pairs);
    static QList<Pair> decodeBlocks(const QString& text, const QString& lineBreak);
};
