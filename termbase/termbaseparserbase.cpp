/*
 * Picks the parser for a term base file: the suffix gives a type, and the type gives a new parser
 * object owned by the caller. A replaceable factory is asked first.
 */
#include "termbase/termbaseparserbase.h"

#include "termbase/tbxtermbaseparser.h"
#include "termbase/texttermbaseparser.h"
#include "termbase/xlsxtermbaseparser.h"

namespace {

// A static inside a function exists from its first use, so it can be set even while other static
// objects are still being built.
TermBaseParserBase::Factory& factory()
{
    static TermBaseParserBase::Factory current;
    return current;
}

} // namespace

int TermBaseParserBase::typeOfFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".tbx"), Qt::CaseInsensitive))
        return Tbx;
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return Xlsx;
    return Text;
}

std::unique_ptr<TermBaseParserBase> TermBaseParserBase::create(int type)
{
    // Checked before the factory is asked, so that one sees valid types alone, and the default
    // case below can stand for Text.
    if (type != Tbx && type != Xlsx && type != Text)
        return nullptr;
    if (factory()) {
        // A factory may return null for a type it does not replace; the real parser is made then.
        if (std::unique_ptr<TermBaseParserBase> parser = factory()(type))
            return parser;
    }
    switch (type) {
    case Tbx:
        return std::make_unique<TbxTermBaseParser>();
    case Xlsx:
        return std::make_unique<XlsxTermBaseParser>();
    default:
        return std::make_unique<TextTermBaseParser>();
    }
}

void TermBaseParserBase::setFactory(Factory replacement)
{
    factory() = std::move(replacement);
}

QString TermBaseParserBase::withNote(const QString& message, const TermBaseParserBase* parser)
{
    if (!parser || parser->lastNote().isEmpty())
        return message;
    return message + QLatin1Char('\n') + parser->lastNote();
}
