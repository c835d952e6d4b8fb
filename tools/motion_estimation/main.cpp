// Tracks a region of a line's frames for the line editor and writes where the line's anchor,
// rotation, scale and the region's corners go in every frame.

#include "regiontracker.h"
#include "trackeroptions.h"
#include "trackingfiles.h"

#include <opencv2/imgcodecs.hpp>

#include <iostream>

namespace {

int fail(const std::string& reason)
{
    std::cerr << "motion_estimation: " << reason << "\n";
    return 1;
}

int track(const TrackerOptions& options)
{
    const std::string firstPath = options.framePath(options.firstFrame);
    const cv::Mat first = cv::imread(firstPath, cv::IMREAD_GRAYSCALE);
    if (first.empty())
        return fail("cannot read the frame " + firstPath);
    RegionTracker tracker(options.corners, options.example, options.pixelAspect);
    if (!tracker.start(first))
        return fail("the region holds no feature to follow");
    TrackingFiles files(options.framesPerSecond, first.size(), options.pixelAspect,
                        options.firstFrame);
    // The first frame is the reference and is not tracked, so its unchanged motion is added by
    // hand; for frames 10 to 12, track() runs on 11 and 12 only.
    files.add(tracker.initial());
    // Counting in long long lets the loop end even when the last frame is the largest int.
    for (long long frame = options.firstFrame + 1LL; frame <= options.lastFrame; ++frame) {
        const std::string path = options.framePath(int(frame));
        const cv::Mat grey = cv::imread(path, cv::IMREAD_GRAYSCALE);
        // Optical flow compares images of equal size, so a frame of another size ends the run like
        // an unreadable one.
        if (grey.empty() || grey.size() != first.size())
            return fail("cannot read the frame " + path + " at the size of the first");
        // track() follows the points from the frame it was given before, so frames must go in
        // order.
        files.add(tracker.track(grey));
    }
    // Reached only once every frame has been tracked; the first failed write skips the remaining
    // files.
    if (!files.writeCornerPin(options.cornerPinFile)
        || !files.writeFeatureCounts(options.featureCountFile)
        || !files.writeKeyframes(options.keyframeFile))
        return fail("cannot write the result files");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<TrackerOptions> options = TrackerOptions::parse(argc, argv, error);
    if (!options) {
        std::cerr << "motion_estimation: " << error << "\n" << TrackerOptions::usage(argv[0]);
        // Bad arguments exit with 2, failures while tracking with 1.
        return 2;
    }
    try {
        return track(*options);
    } catch (const cv::Exception& exception) {
        return fail(exception.what());
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}
