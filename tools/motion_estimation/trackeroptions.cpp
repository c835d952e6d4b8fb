/*
 * Turns the tracker's 19 command-line arguments into a checked options object. parse reads them
 * strictly by position, stops at the first bad one and returns nothing but a reason in `error`. An
 * object it returns has a frame pattern containing the placeholder, which framePath relies on when
 * it builds the path of one image.
 */
#include "trackeroptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const char* const kFramePlaceholder = "%d";

// Accepts only a text that is a number to its end, so "12x" and "" fail. `value` is untouched on
// failure.
bool readInt(const char* text, int& value)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an earlier ERANGE would otherwise
    // look like a failure here.
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    // A long can be wider than an int; the limits are checked before the cast.
    if (end == text || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = int(number);
    return true;
}

// Unlike readInt it writes `value` even when it fails, so a caller must drop the value then.
// strtod also reads "inf" and "nan", which isfinite refuses.
bool readDouble(const char* text, double& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno != ERANGE && std::isfinite(value);
}

} // namespace

std::optional<TrackerOptions> TrackerOptions::parse(int argc, const char* const* argv,
                                                    std::string& error)
{
    // argv[0] is the program, so 19 arguments mean an argc of 20. Past this test argv[1] to
    // argv[19] can be read without further checks.
    if (argc != kArgumentCount + 1) {
        error = "expected " + std::to_string(kArgumentCount) + " arguments, got "
                + std::to_string(argc - 1);
        return std::nullopt;
    }
    TrackerOptions options;
    options.framePattern = argv[1];
    if (options.framePattern.find(kFramePlaceholder) == std::string::npos) {
        error = "the frame pattern has no %d";
        return std::nullopt;
    }
    // A range of one frame, such as 5 to 5, passes.
    if (!readInt(argv[2], options.firstFrame) || !readInt(argv[3], options.lastFrame)
        || options.firstFrame < 0 || options.lastFrame < options.firstFrame) {
        error = "the frame range is not two numbers from low to high";
        return std::nullopt;
    }
    if (!readDouble(argv[4], options.framesPerSecond) || options.framesPerSecond <= 0
        || !readDouble(argv[5], options.pixelAspect) || options.pixelAspect <= 0) {
        error = "the frame rate and the pixel aspect must be positive numbers";
        return std::nullopt;
    }
    // Corner i takes argv[6 + 2i] and argv[7 + 2i]: corner 0 is 6 and 7, corner 3 is 12 and 13.
    for (int i = 0; i < 4; ++i) {
        if (!readDouble(argv[6 + 2 * i], options.corners[i].x)
            || !readDouble(argv[7 + 2 * i], options.corners[i].y)) {
            error = "a corner of the region is not a number";
            return std::nullopt;
        }
    }
    if (std::string(argv[14]) != "example" || !readDouble(argv[15], options.example.x)
        || !readDouble(argv[16], options.example.y)) {
        error = "the anchor point must follow the word example";
        return std::nullopt;
    }
    options.keyframeFile = argv[17];
    options.cornerPinFile = argv[18];
    options.featureCountFile = argv[19];
    return options;
}

// The order of the names must follow the positions that parse reads.
std::string TrackerOptions::usage(const char* program)
{
    return std::string("usage: ") + program
           + " PATTERN FIRST LAST FPS ASPECT X1 Y1 X2 Y2 X3 Y3 X4 Y4 example X Y"
             " KEYFRAMES CORNERPIN FEATURES\n"
             "Tracks the region X1 Y1 ... X4 Y4 (top left, top right, bottom right, bottom left)\n"
             "through the frames PATTERN (its %d is the frame number) FIRST to LAST and writes\n"
             "the motion of the point X Y to KEYFRAMES, the corners to CORNERPIN and the tracked\n"
             "point count per frame to FEATURES. KEYFRAMES is written last, on success only.\n";
}

std::string TrackerOptions::framePath(int frame) const
{
    // A plain replacement: the pattern is a path and never a format string.
    std::string path = framePattern;
    // The 2 is the length of "%d". Only the first placeholder is replaced and the number is not
    // padded: "f/%d.png" with frame 7 gives "f/7.png". Without a placeholder, replace would throw
    // std::out_of_range; parse refuses such a pattern.
    path.replace(path.find(kFramePlaceholder), 2, std::to_string(frame));
    return path;
}
