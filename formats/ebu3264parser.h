#pragma once
// EBU STL (Tech 3264) files: one 1024-byte general block, then 128-byte text and timing blocks.
// The writer takes the primary part in line order; the reader appends one line per subtitle.

#include "formats/datasubtitleparserbase.h"
#include "formats/ebu3264options.h"
#include "formats/stlsubtitle.h"

#include <QDateTime>
#include <QList>

#include <functional>

class Ebu3264Parser : public DataSubtitleParserBase
{
public:
    Ebu3264Parser();

    void setOptions(const Ebu3264Options& options) { m_options = options; }
    // The moment stamped into the list reference and the dates; the local time by default.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // An incomplete last block is read as far as it goes; a subtitle without text is left out.
    // False when the data holds no subtitle with text (1024 bytes or fewer, or only the blank
    // one written for a document without lines).
    bool read(const QByteArray& bytes, SubCtx::SubtitleData& document) override;
    // Appends the whole file; a non-zero `bothTexts` writes both texts of every line even
    // without a translation language.
    void write(const SubCtx::SubtitleData& document, QByteArray& out, int bothTexts) override;
    // Whether the last write could not set up its character conversion, or got nothing from it
    // for a non-empty text. Characters a table lacks become "?" and are no failure.
    bool conversionFailed() const { return m_conversionFailed; }
    // The primary part's index of the first written line that holds a character the code table
    // lacks, or -1. The writer puts "?" in its place; the caller decides whether that will do.
    int unwritableLine() const { return m_unwritableLine; }
    // Whether the code table holds every character of a line text (its line breaks and tabs
    // become row breaks and spaces).
    static bool canWrite(const QString& text, int codePage);

    // The rows, justification and vertical class of one line text with the style's flags and
    // ASS alignment; line breaks of every kind break rows, spaces and tabs separate words. With
    // `assEscapes` "\N" breaks a row, "\n" and "\t" separate words and "\h" is a hard space.
    static void buildRows(StlSubtitle& subtitle, const QString& text, bool underline, bool italic,
                          int alignment, bool assEscapes);
    // Re-breaks every row wider than `maxWidth` characters at word starts.
    static void wrapRows(StlSubtitle& subtitle, int maxWidth);
    // The word indexes, ascending, before which a row breaks so that the squared slack of all
    // rows is least; empty when the words fit one row.
    static QList<int> wrapBalanced(const QList<int>& wordWidths, int maxWidth);
    static bool rowsFit(const StlSubtitle& subtitle, int maxWidth);

private:
    QList<StlSubtitle> buildSubtitles(const SubCtx::SubtitleData& document, bool bothTexts);
    QByteArray textBytes(const StlSubtitle& subtitle);
    QByteArray encoded(const QString& text);
    QByteArray blockHeader(const StlSubtitle& subtitle, int number) const;
    QByteArray generalBlock(int blocks, int subtitles, const QByteArray& firstTimecodeIn) const;

    Ebu3264Options m_options;
    std::function<QDateTime()> m_clock;
    bool m_conversionFailed = false;
    int m_unwritableLine = -1;
};
