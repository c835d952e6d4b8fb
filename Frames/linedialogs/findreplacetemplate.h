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
    // read block by block, so LF-only and CR-only files read like CR LF ones. `exact` tells
    // whether the pairs are all the text holds, so that writing them keeps every pair as it is.
    static QList<Pair> decode(const QString& text, bool* exact = nullptr);

    // All or nothing: on failure the old file stays.
    static bool save(const QString& path, const QList<Pair>& pairs);
    // A missing file holds no pair, exactly.
    static QList<Pair> load(const QString& path, bool* exact = nullptr);

private:
    static QString lineBreakOf(const QString& text);
    static bool decodeWritten(const QStringList& lines, QList<Pair>& pairs);
    static QList<Pair> decodeBlocks(const QString& text, const QString& lineBreak);
};
