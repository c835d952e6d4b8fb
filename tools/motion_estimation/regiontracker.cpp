#include "regiontracker.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace {

const int kMaxFeatures = 500;
const double kFeatureQuality = 0.01;
const double kFeatureDistance = 3;
const cv::Size kFlowWindow(21, 21);
const int kPyramidLevels = 3;
// A point whose backward flow misses its start by more than this (pixels) is lost.
const float kForwardBackwardLimit = 1.0f;
// Matching against the first frame may move a point this far (pixels) from where the flow put it.
const double kRegistrationLimit = 2.0;
const double kRansacThreshold = 2.0;
// Fewer points than this carry no trustworthy perspective; the corners then follow the similarity.
const int kHomographyPoints = 10;
// A homography that grows or shrinks the region this much beyond the similarity is a bad fit.
const double kAreaRatioLimit = 4;
// A homography that moves no corner this far (pixels) from the similarity's place only fits
// the points' noise; it would tilt a flat region by a few degrees.
const double kPerspectiveMinimum = 1.0;
// Keeps a region far outside the frame from overflowing the mask's integer corners, and the
// written numbers short.
const double kCoordinateLimit = 1e6;

double signedArea(const std::array<cv::Point2d, 4>& quad)
{
    double twice = 0;
    for (size_t i = 0; i < quad.size(); ++i) {
        const cv::Point2d& a = quad[i];
        const cv::Point2d& b = quad[(i + 1) % quad.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

bool isFinite(const std::array<cv::Point2d, 4>& quad)
{
    return std::all_of(quad.begin(), quad.end(),
                       [](const cv::Point2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

bool isConvex(const std::array<cv::Point2d, 4>& quad)
{
    std::vector<cv::Point2f> contour(quad.begin(), quad.end());
    return cv::isContourConvex(contour);
}

} // namespace

RegionTracker::RegionTracker(const std::array<cv::Point2d, 4>& corners, const cv::Point2d& example,
                             double pixelAspect)
    : m_corners(corners), m_example(example), m_aspect(pixelAspect)
{
    for (cv::Point2d* point : {&m_corners[0], &m_corners[1], &m_corners[2], &m_corners[3], &m_example}) {
        point->x = std::clamp(point->x, -kCoordinateLimit, kCoordinateLimit);
        point->y = std::clamp(point->y, -kCoordinateLimit, kCoordinateLimit);
    }
}

bool RegionTracker::start(const cv::Mat& grey)
{
    cv::Mat mask = cv::Mat::zeros(grey.size(), CV_8U);
    std::vector<cv::Point> polygon;
    for (const cv::Point2d& corner : m_corners)
        polygon.emplace_back(cvRound(corner.x), cvRound(corner.y));
    cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{polygon}, cv::Scalar(255));
    cv::goodFeaturesToTrack(grey, m_reference, kMaxFeatures, kFeatureQuality, kFeatureDistance, mask);
    if (m_reference.empty())
        return false;
    cv::cornerSubPix(grey, m_reference, cv::Size(5, 5), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 30, 0.01));
    m_current = m_reference;
    m_first = grey;
    m_previous = grey;
    m_last = initial();
    return true;
}

FrameMotion RegionTracker::initial() const
{
    FrameMotion motion;
    motion.example = m_example;
    motion.corners = m_corners;
    motion.features = int(m_reference.size());
    return motion;
}

FrameMotion RegionTracker::track(const cv::Mat& grey)
{
    followPoints(grey);
    std::vector<uchar> inliers;
    if (fitSimilarity(inliers)) {
        keepInliers(inliers);
        m_last = motionFromFit(homographyCorners());
    }
    m_last.features = int(m_current.size());
    m_previous = grey;
    return m_last;
}

void RegionTracker::followPoints(const cv::Mat& grey)
{
    if (m_current.empty())
        return;
    std::vector<cv::Point2f> next;
    std::vector<cv::Point2f> back;
    std::vector<uchar> forward;
    std::vector<uchar> backward;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(m_previous, grey, m_current, next, forward, error, kFlowWindow,
                             kPyramidLevels);
    cv::calcOpticalFlowPyrLK(grey, m_previous, next, back, backward, error, kFlowWindow,
                             kPyramidLevels);
    const cv::Rect2f frame(0, 0, float(grey.cols), float(grey.rows));
    size_t kept = 0;
    for (size_t i = 0; i < next.size(); ++i) {
        if (!forward[i] || !backward[i] || cv::norm(back[i] - m_current[i]) > kForwardBackwardLimit
            || !frame.contains(next[i]))
            continue;
        m_reference[kept] = m_reference[i];
        m_current[kept] = next[i];
        ++kept;
    }
    m_reference.resize(kept);
    m_current.resize(kept);
    registerToFirstFrame(grey);
}

// Frame-to-frame flow gathers a small error per frame, most where the point's window holds
// background that moves otherwise. Matching each point straight against the first frame, from
// where the flow put it, keeps that error from adding up.
void RegionTracker::registerToFirstFrame(const cv::Mat& grey)
{
    if (m_current.empty())
        return;
    std::vector<cv::Point2f> matched = m_current;
    std::vector<uchar> found;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(m_first, grey, m_reference, matched, found, error, kFlowWindow, 1,
                             cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 30, 0.01),
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    for (size_t i = 0; i < matched.size(); ++i) {
        if (found[i] && cv::norm(matched[i] - m_current[i]) < kRegistrationLimit)
            m_current[i] = matched[i];
    }
}

bool RegionTracker::fitSimilarity(std::vector<uchar>& inliers)
{
    if (m_current.empty())
        return false;
    const std::vector<cv::Point2f> from = stretched(m_reference);
    const std::vector<cv::Point2f> to = stretched(m_current);
    if (from.size() == 1) {
        // One point moves the region without turning it further.
        const cv::Vec2d now = m_similarity * cv::Vec3d(from[0].x, from[0].y, 1);
        m_similarity(0, 2) += to[0].x - now[0];
        m_similarity(1, 2) += to[0].y - now[1];
        inliers.assign(1, 1);
        return true;
    }
    const cv::Mat fit = cv::estimateAffinePartial2D(from, to, inliers, cv::RANSAC, kRansacThreshold);
    if (fit.empty() || !cv::checkRange(fit))
        return false;
    m_similarity = cv::Matx23d(fit);
    return true;
}

void RegionTracker::keepInliers(const std::vector<uchar>& inliers)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_current.size() && i < inliers.size(); ++i) {
        if (!inliers[i])
            continue;
        m_reference[kept] = m_reference[i];
        m_current[kept] = m_current[i];
        ++kept;
    }
    m_reference.resize(kept);
    m_current.resize(kept);
}

std::array<cv::Point2d, 4> RegionTracker::homographyCorners() const
{
    std::array<cv::Point2d, 4> similar;
    for (size_t i = 0; i < similar.size(); ++i)
        similar[i] = moved(m_corners[i]);
    if (int(m_current.size()) < kHomographyPoints)
        return similar;
    const cv::Mat homography = cv::findHomography(m_reference, m_current, cv::RANSAC, kRansacThreshold);
    if (homography.empty())
        return similar;
    std::vector<cv::Point2d> mapped;
    cv::perspectiveTransform(std::vector<cv::Point2d>(m_corners.begin(), m_corners.end()), mapped,
                             homography);
    std::array<cv::Point2d, 4> corners;
    std::copy(mapped.begin(), mapped.end(), corners.begin());
    const double ratio = signedArea(corners) / signedArea(similar);
    if (!isFinite(corners) || !isConvex(corners) || !(ratio > 1 / kAreaRatioLimit)
        || !(ratio < kAreaRatioLimit))
        return similar;
    double farthest = 0;
    for (size_t i = 0; i < corners.size(); ++i)
        farthest = std::max(farthest, cv::norm(corners[i] - similar[i]));
    return farthest < kPerspectiveMinimum ? similar : corners;
}

FrameMotion RegionTracker::motionFromFit(const std::array<cv::Point2d, 4>& corners) const
{
    FrameMotion motion;
    motion.example = moved(m_example);
    // In image coordinates y points down, so a positive angle turns clockwise on screen.
    motion.rotation = std::atan2(m_similarity(1, 0), m_similarity(0, 0)) * 180 / CV_PI;
    motion.scale = std::hypot(m_similarity(0, 0), m_similarity(1, 0));
    motion.corners = corners;
    return motion;
}

cv::Point2d RegionTracker::moved(const cv::Point2d& pixel) const
{
    const cv::Vec2d to = m_similarity * cv::Vec3d(pixel.x * m_aspect, pixel.y, 1);
    return {to[0] / m_aspect, to[1]};
}

std::vector<cv::Point2f> RegionTracker::stretched(const std::vector<cv::Point2f>& points) const
{
    std::vector<cv::Point2f> result;
    result.reserve(points.size());
    for (const cv::Point2f& point : points)
        result.emplace_back(float(point.x * m_aspect), point.y);
    return result;
}
