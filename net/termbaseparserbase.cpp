/*
 * Picks a term-base file type by suffix and makes the parser for it through one replaceable
 * process-wide factory, falling back to a parser that refuses both reading and writing.
 */
#include "net/termbaseparserbase.h"

#include <QFileInfo>

namespace {

// Stands in until the parsers of the three file types are part of the program.
class UnavailableTermBaseParser : public TermBaseParserBase {
public:
    bool read(const QString&, TBCtx::TermBase&) override { return false; }
    bool write(const TBCtx::TermBase&, const QString&) override { return false; }
};

TermBaseParserBase::Factory& factory()
{
    // Built on first use, so setFactory can also be called while other static objects are still
    // being constructed.
    static TermBaseParserBase::Factory current;
    return current;
}

} // namespace

int TermBaseParserBase::typeOfFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("tbx"))
        return Tbx;
    if (suffix == QLatin1String("xlsx"))
        return Xlsx;
    if (suffix == QLatin1String("txt"))
        return Text;
    return Unknown;
}

std::unique_ptr<TermBaseParserBase> TermBaseParserBase::create(int type)
{
    if (type != Tbx && type != Xlsx && type != Text)
        return nullptr;
    // An installed factory may return null for a type it does not support; the refusing parser
    // then takes its place.
    if (factory()) {
        if (std::unique_ptr<TermBaseParserBase> parser = factory()(type))
            return parser;
    }
    return std::make_unique<UnavailableTermBaseParser>();
}

void TermBaseParserBase::setFactory(Factory replacement)
{
    factory() = std::move(replacement);
}

void TermBaseParserBase::setColumnMapping(const ColumnMapping&) {}
