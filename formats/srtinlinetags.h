#pragma once
// The inline tags of SRT texts (<i>, <b>, <u> and <font color>) read as styled runs, for the
// writers of formats that carry styling of their own. Names are read without regard to case.
// Tags of other names, and anything that only looks like a tag, stay text.

#include <QColor>
#include <QList>
#include <QString>

class SrtInlineTags
{
public:
    struct Style {
        bool italic = false;
        bool bold = false;
        bool underline = false;
        QColor color; // invalid: the colour of the line's style
    };
    struct Run {
        QString text;
        Style style;
    };

    // Whether the text holds a tag this reader takes; most texts hold none and are left alone.
    static bool holdsTags(const QString& text);
    // The text cut where its styling changes, without the tags. A tag left open runs to the end
    // of the text; a closing tag with nothing open is dropped, and so is a <font> without a
    // colour, which changes nothing here. Line feeds stay in the runs' texts.
    static QList<Run> runs(const QString& text);
    // The text without the tags, as words are read from it.
    static QString withoutTags(const QString& text);
    // The text with the tags turned into ASS override blocks: \i, \b, \u, and \c&HBBGGRR& for a
    // colour (a bare \c where the colour goes back to the style's).
    static QString toAssOverrides(const QString& text);
    // A colour's blue, green and red as six upper-case hex digits, the order ASS and MicroDVD
    // write.
    static QString bgrDigits(const QColor& colour);
};

bool operator==(const SrtInlineTags::Style& a, const SrtInlineTags::Style& b);
bool operator!=(const SrtInlineTags::Style& a, const SrtInlineTags::Style& b);
