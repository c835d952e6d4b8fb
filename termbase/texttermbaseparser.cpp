#include "termbase/texttermbaseparser.h"

#include "core/common_files.h"
#include "formats/encoding.h"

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
    QString text;
    Encoding::readFileAuto(path, text);
    const Breaks breaks = breaksOf(text);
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
