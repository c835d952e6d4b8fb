#pragma once
// The command line the line editor gives the tracker: the frame pattern and range, the frame
// rate and pixel aspect, the region's four corners, the anchor point and the three result files.

#include <opencv2/core/types.hpp>

#include <array>
#include <optional>
#include <string>

struct TrackerOptions {
    static constexpr int kArgumentCount = 19;

    std::string framePattern;
    int firstFrame = 0;
    int lastFrame = 0;
    double framesPerSecond = 0;
    double pixelAspect = 1;
    // Top left, top right, bottom right, bottom left, in video pixels.
    std::array<cv::Point2d, 4> corners;
    cv::Point2d example;
    std::string keyframeFile;
    std::string cornerPinFile;
    std::string featureCountFile;

    // Empty, with the reason in `error`, for a wrong count or a value that does not read.
    static std::optional<TrackerOptions> parse(int argc, const char* const* argv,
                                               std::string& error);
    static std::string usage(const char* program);

    // The image of one frame: the pattern's "%d" replaced by the number.
    std::string framePath(int frame) const;
};
