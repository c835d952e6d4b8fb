#pragma once
// The search for where a burnt-in subtitle text starts and ends in a video. Until recognition of
// burnt-in text is built, the search answers "not available"; tests put their own in its place.

#include <QPair>
#include <QString>

#include <functional>

namespace HardSubtitleOcr {

using Progress = std::function<void(int percent)>;
// True once the caller wants the search to stop.
using CancelTest = std::function<bool()>;
using Finder = std::function<bool(const QString& video, const QString& text, int startMs,
                                  int endMs, QPair<int, int>& found, const Progress& progress,
                                  const CancelTest& cancelled)>;

// The found start and end in ms near [startMs, endMs]; false when not found, with the reason in
// errorText() where there is one to show.
bool findTextBoundary(const QString& video, const QString& text, int startMs, int endMs,
                      QPair<int, int>& found, const Progress& progress,
                      const CancelTest& cancelled);
// The last error of a search, until the caller has shown it and cleared it.
QString& errorText();
// Null restores the built-in search.
void setFinder(Finder finder);

} // namespace HardSubtitleOcr
