/*
 * Forwards each boundary search to one replaceable function held for the whole process, and
 * reports failure through a shared error text when none is set.
 */
#include "Frames/ocr/hardsubtitleocr.h"

#include <QCoreApplication>

namespace HardSubtitleOcr {

namespace {

Finder& finder()
{
    static Finder current;
    return current;
}

} // namespace

bool findTextBoundary(const QString& video, const QString& text, int startMs, int endMs,
                      QPair<int, int>& found, const Progress& progress,
                      const CancelTest& cancelled)
{
    // An empty std::function tests false; the search then fails with "found" untouched.
    if (finder())
        return finder()(video, text, startMs, endMs, found, progress, cancelled);
    errorText() = QCoreApplication::translate("HardSubtitleOcr", "not available");
    return false;
}

QString& errorText()
{
    static QString text;
    return text;
}

void setFinder(Finder replacement)
{
    finder() = std::move(replacement);
}

} // namespace HardSubtitleOcr
