#pragma once
// Where the burnt-in text of one subtitle line starts and ends in a video: the frames around the
// line are decoded and saved as pictures, and a galloping search asks the cloud recogniser about
// as few of them as it can. Runs on the calling thread; local event loops keep it responsive.
// Tests put their own search in place of the edit page's entry point.

#include <QPair>
#include <QString>

#include <functional>

namespace HardSubtitleOcr {

using Progress = std::function<void(int percent)>;
// True once the caller wants the search to stop.
using CancelTest = std::function<bool()>;
using FramesReady = std::function<void()>;
using ErrorReport = std::function<void(const QString& message)>;
using Finder = std::function<bool(const QString& video, const QString& text, int startMs,
                                  int endMs, QPair<int, int>& found, const Progress& progress,
                                  const CancelTest& cancelled)>;

// Frame matches of the recogniser.
enum MatchResult { TextShown = 0, RequestFailed = -1, TextNotShown = -2 };

// The edit page's entry: the found start and end in ms near [startMs, endMs]; false when not
// found, with the reason in errorText() where there is one to show.
bool findTextBoundary(const QString& video, const QString& text, int startMs, int endMs,
                      QPair<int, int>& found, const Progress& progress,
                      const CancelTest& cancelled);
// The search. `result` starts as (startMs, endMs) and stays so when the video cannot be read, the
// text has nothing to look for, or the caller cancels; `found` is then left as it was.
void findTextBoundary(QPair<int, int>& result, const QString& video, const QString& text,
                      int startMs, int endMs, bool* found, const FramesReady& framesReady,
                      const CancelTest& cancelled, const ErrorReport& error);
// Whether the saved picture of the frame at `frameMs` shows `cleanedText`.
int matchFrame(const QString& imagesDir, qint64 frameMs, const QString& cleanedText,
               const ErrorReport& error);
// The line text as it is compared: no override blocks, direction controls, burnt-in marker,
// punctuation or white space.
QString cleanedLineText(const QString& text);
// The last error of a search, until the caller has shown it and cleared it.
QString& errorText();
// Null restores the built-in search.
void setFinder(Finder finder);

} // namespace HardSubtitleOcr
