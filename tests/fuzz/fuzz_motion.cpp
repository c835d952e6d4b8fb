// Tracker output: any keyframe and corner-pin text gives lines whose numbers are finite and
// whose times come from the frame list.

#include "ass/motionhandler.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QRegularExpression>

namespace {

void expect(bool condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "%s\n", what);
        abort();
    }
}

// Both texts come from one input, as the tracker's two files would hold them: the keyframe text
// through its first end line, the corner-pin text after it. (The corner-pin text has its own
// preamble before its first "Effects" line, so splitting there would never give a readable one.)
void checkTracking(const QByteArray& input)
{
    static const QByteArray endLine = "End of Keyframe Data";
    const int end = input.indexOf(endLine);
    const int split = end < 0 ? -1 : qMax(input.indexOf('\n', end) + 1, end + endLine.size());
    const QByteArray keyframes = split < 0 ? input : input.left(split);
    const QByteArray cornerPin = split < 0 ? input : input.mid(split);
    MotionHandler::FrameTimes times;
    for (int frame = 0; frame < 50; ++frame)
        times.append({frame, 1000 + 40 * frame});
    SubCtx::SubtitleDialog line;
    line.ext.original = QStringLiteral("{\\frz5\\pos(1,2)}Hello");
    const QList<SubCtx::SubtitleDialog> lines = MotionHandler::trackDialog(
        1280, 720, 0, 0, line, keyframes, cornerPin, 1.0, times, 1, QString(),
        [](const QColor&, const QString&) {});
    static const QRegularExpression notFinite(QStringLiteral("inf|nan"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const SubCtx::SubtitleDialog& tracked : lines) {
        expect(!notFinite.match(tracked.ext.original).hasMatch(), "a tag value is not finite");
        expect(tracked.start == 0 || (tracked.start >= 1000 && tracked.start <= 2960),
               "a start time outside the frame list");
        expect(tracked.end >= 0 && tracked.end <= 2970, "an end time outside the frame list");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    checkTracking(FuzzSupport::bytes(data, size));
    return 0;
}
