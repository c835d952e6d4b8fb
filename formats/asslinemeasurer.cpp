/*
 * Keeps one process-wide layout function, which install() replaces and layoutDocument() calls.
 */
#include "formats/asslinemeasurer.h"

void AssLineMeasurer::install(Layout layout)
{
    installed() = std::move(layout);
}

QList<AssRelocationOutput::LayoutItem>
AssLineMeasurer::layoutDocument(const SubCtx::SubtitleData& document, bool bilingual)
{
    const Layout& layout = installed();
    // Calling an empty std::function would throw, hence the test.
    return layout ? layout(document, bilingual) : QList<AssRelocationOutput::LayoutItem>();
}

AssLineMeasurer::Layout& AssLineMeasurer::installed()
{
    static Layout layout;
    return layout;
}
