#pragma once
// Follows a four-cornered region from frame to frame: good features inside it, pyramidal
// Lucas-Kanade flow with a forward-backward check, and RANSAC fits from the first frame's
// points to the current ones. The anchor point, the rotation and the scale follow a similarity,
// which stays sound away from the region; the corners follow a homography when enough points
// carry one, so they keep the perspective.

#include <opencv2/core.hpp>

#include <array>
#include <vector>

struct FrameMotion {
    cv::Point2d example;
    // Degrees, clockwise on screen.
    double rotation = 0;
    double scale = 1;
    std::array<cv::Point2d, 4> corners;
    int features = 0;
};

class RegionTracker
{
public:
    RegionTracker(const std::array<cv::Point2d, 4>& corners, const cv::Point2d& example,
                  double pixelAspect);

    // False when the region holds no feature to follow.
    bool start(const cv::Mat& grey);
    // The motion of the first frame: no change.
    FrameMotion initial() const;
    // A frame without a usable fit keeps the last motion, with the points it still tracks.
    FrameMotion track(const cv::Mat& grey);

private:
    void followPoints(const cv::Mat& grey);
    void registerToFirstFrame(const cv::Mat& grey);
    bool fitSimilarity(std::vector<uchar>& inliers);
    void keepInliers(const std::vector<uchar>& inliers);
    std::array<cv::Point2d, 4> homographyCorners() const;
    FrameMotion motionFromFit(const std::array<cv::Point2d, 4>& corners) const;
    // A pixel of the first frame where the similarity puts it now.
    cv::Point2d moved(const cv::Point2d& pixel) const;
    std::vector<cv::Point2f> stretched(const std::vector<cv::Point2f>& points) const;

    std::array<cv::Point2d, 4> m_corners;
    cv::Point2d m_example;
    double m_aspect;
    cv::Mat m_first;
    cv::Mat m_previous;
    std::vector<cv::Point2f> m_reference;
    std::vector<cv::Point2f> m_current;
    // From the first frame to the current one, in pixels stretched by the pixel aspect.
    cv::Matx23d m_similarity{1, 0, 0, 0, 1, 0};
    FrameMotion m_last;
};
