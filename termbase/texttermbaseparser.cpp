#include "termbase/texttermbaseparser.h"

#include "core/common_files.h"
#include "formats/encoding.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Breaks {
    QString line;
    QRegularExpression entrySeparator;
};

// The file's own line break: the one its carriage returns and line feeds add up to.
Breaks breaksOf(const QString& text)
{
    const int returns = text.count(QLatin1Char('\r'));
    const int feeds = text.count(QLatin1Char('\n'));
    if (returns != feeds && returns == 0)
        return {QStringLiteral("\n"), QRegularExpression(QStringLiteral("(\\n){2,}"))};
    if (returns != feeds && feeds == 0)
        return {QStringLiteral("\r"), QRegularExpression(QStringLiteral("(\\r){2,}"))};
    return {QStringLiteral("\r\n"), QRegularExpression(QStringLiteral("(\\r\\n){2,}"))};
}

} // namespace

bool TextTermBaseParser::read(const QString& path, TBCtx::TermBase& base)
{
    setLastNote({});
    QString text;
    // A term list is short, and a wrong guess would turn its words into other characters.
    if (Encoding::decodeWithoutLoss(Common::readFile(path), text).isEmpty()) {
        setLastNote(QCoreApplication::translate(
                        "TextTermBaseParser",
                        "The file's text is neither UTF-8 nor %1 and cannot be read without "
                        "losing characters; save it as UTF-8 and load it again.")
                        .arg(Common::ansiCodecName()));
        return false;
    }
    const Breaks breaks = breaksOf(text);
    const int termsBefore = base.termCount();
    const QStringList entries = text.split(breaks.entrySeparator, Qt::SkipEmptyParts);
    for (int i = 0; i < entries.size(); ++i) {
        QStringList lines = entries.at(i).split(breaks.line);
        // Editors end a file with a line break; on the last entry it is not a third line.
        if (i == entries.size() - 1 && lines.size() == 3 && lines.last().isEmpty())
            lines.removeLast();
        if (lines.size() != 2)
            continue;
        TBCtx::Term term;
        term.originalText = lines.at(0);
        term.translateText = lines.at(1);
        base.addTerm(term);
    }
    // Text that forms no entry is no term list, whatever its name says.
    if (base.termCount() == termsBefore && !text.trimmed().isEmpty()) {
        setLastNote(QCoreApplication::translate(
            "TextTermBaseParser",
            "The file holds no term: each term is its original on one line and its translation "
            "on the next, with an empty line between terms."));
        return false;
    }
    return true;
}

void TextTermBaseParser::write(const TBCtx::TermBase& base, const QString& path)
{
    QStringList entries;
    for (const TBCtx::Term& term : base.terms())
        entries << term.originalText + QStringLiteral("\r\n") + term.translateText;
    setLastWriteOk(Common::writeFile(path, entries.join(QStringLiteral("\r\n\r\n")).toUtf8()));
    setLastNote(lastWriteOk() ? QString() : Common::diskFullNote());
}
