#pragma once
// The counts a word processor stores in a ".docx" package (docProps/app.xml), and the East Asian
// characters of its body, footnotes and endnotes counted from their text.

#include <QString>

struct DocumentStatistics {
    int pages = 0;
    int words = 0;
    int charsWithSpaces = 0;
    int charsWithoutSpaces = 0;
    int paragraphs = 0;
    int lines = 0;
    int asianChars = 0;
};

class DocxStatisticsReader {
public:
    // False when a part or a stored count is missing or the file is no package; the counts that
    // could be read are kept, the others are 0.
    static bool read(const QString& path, DocumentStatistics& statistics);
    // Characters of the CJK ideograph, kana, Hangul syllable and fullwidth form blocks.
    static int eastAsianCharacters(const QString& text);
};
