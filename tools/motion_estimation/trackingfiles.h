#pragma once
// The tracker's three result files, in the layouts the line editor reads: the keyframe text
// (anchor position, rotation and scale per frame), the corner-pin text (the region's corners per
// frame) and the tracked-point count per frame.

#include "regiontracker.h"

#include <opencv2/core/types.hpp>

#include <string>
#include <vector>

class TrackingFiles
{
public:
    TrackingFiles(double framesPerSecond, const cv::Size& frameSize, double pixelAspect,
                  int firstFrame);

    void add(const FrameMotion& motion);

    // Written under a temporary name and renamed, so the file exists only when complete.
    bool writeKeyframes(const std::string& path) const;
    bool writeCornerPin(const std::string& path) const;
    bool writeFeatureCounts(const std::string& path) const;

private:
    std::string header() const;
    int frameNumber(size_t index) const;

    double m_framesPerSecond;
    cv::Size m_frameSize;
    double m_pixelAspect;
    int m_firstFrame;
    std::vector<FrameMotion> m_motions;
};
