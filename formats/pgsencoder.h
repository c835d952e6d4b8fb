#pragma once
// Turns rendered subtitle frames into a ".sup" file: runs of identical frames become events,
// each with one or two objects and a palette of at most 254 colours.

#include "formats/pgswriter.h"

#include <QString>
#include <QtGlobal>

// Fills `buffer` (width × height pixels of 4 bytes: blue, green, red, alpha, not premultiplied)
// with the frame and answers 0; anything else ends the run. `first` is set for the first frame.
using PgsFrameCallback = int (*)(quint8* buffer, void* context1, void* context2, int width,
                                 int height, int frame, bool first);

class PgsEncoder {
public:
    // Asks for the frames initFrame .. initFrame + countFrames, both included. Answers 0 on
    // success (nothing is written when countFrames < 1), 1 on failure with the reason logged.
    // A failed run leaves no file behind.
    static int encode(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                      int countFrames, int width, int height, void* context1, void* context2,
                      PgsFrameCallback callback);

    // One or two object rectangles of at least 8 × 8 covering every non-zero word of the
    // frame; answers the count.
    static int findObjects(const quint32* words, int width, int height,
                           PgsWriter::Rect objects[2]);
    // The rectangle shrunk to its non-zero words, then widened to at least 8 × 8 inside the frame.
    static PgsWriter::Rect cropToContent(const quint32* words, int width, int height,
                                         PgsWriter::Rect rect);
};
