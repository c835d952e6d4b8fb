// Line times and colours as text: a time or colour read from text, written in its one form and
// read again, must be the same value.

#include "document/subctx_time.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

void checkTime(const QString& text)
{
    const int milliseconds = SubCtx::parseTime(text);
    for (const QString& separator : {QStringLiteral(","), QStringLiteral(".")}) {
        const QString written = SubCtx::timeToString(milliseconds, separator);
        FuzzSupport::expectSame(QString::number(milliseconds),
                                QString::number(SubCtx::parseTime(written)),
                                "a written time reads back differently");
    }
    SubCtx::minutesText(milliseconds);
}

// The input's first line is the colour, the second its transparency.
void checkColour(const QString& text)
{
    const QStringList lines = text.split('\n');
    const QColor colour = SubCtx::assColorToQColor(lines.value(0), lines.value(1));
    if (!colour.isValid())
        return;
    QString colourText;
    QString alphaText;
    SubCtx::colorToAss(colour, colourText, alphaText);
    const QColor again = SubCtx::assColorToQColor(colourText, alphaText);
    FuzzSupport::expectSame(colour.name(QColor::HexArgb), again.name(QColor::HexArgb),
                            "a written colour reads back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    const QString input = FuzzSupport::text(data, size);
    checkTime(input);
    checkColour(input);
    return 0;
}
