#pragma once
// Turns the three result files of the motion tracker into one ASS line per tracked frame: the
// keyframe text (position and rotation per frame), the corner-pin text (a perspective per frame)
// and the feature-point counts (frames the tracker barely saw get a warning tag).

#include "document/subctx.h"

#include <QByteArray>
#include <QColor>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>

#include <functional>

class MotionHandler
{
public:
    struct KeyframeData {
        // The text is rescaled from the source size of its header to width x height.
        KeyframeData(double width, double height, const QByteArray& text);

        QList<QByteArray> lines;
        QList<double> positionX;
        QList<double> positionY;
        QList<double> scaleX;
        QList<double> scaleY;
        QList<double> rotation;
        QList<int> frames;
        double unitsPerSecond = 0;
        double pixelAspectRatio = 1.0;
        double sourceWidth = 0;
        double sourceHeight = 0;
        int positionCount = 0;
        int section = 0;
        // False for a text too short, without a source size, or with a field that is no number;
        // the lists are then empty.
        bool readable = true;

    private:
        void readHeader();
        bool readDataLine(const QByteArray& line, double width, double height);
        void discard();
    };

    // All four zero when no usable perspective was found.
    struct PerspectiveTags {
        double frx = 0;
        double fry = 0;
        double frz = 0;
        double fax = 0;
    };

    struct Point {
        double x = 0;
        double y = 0;
        double z = 0;
    };
    // Top left, top right, bottom right, bottom left.
    using Quad = QList<Point>;
    using FrameTimes = QList<QPair<int, int>>;
    using TagCallback = std::function<void(const QColor&, const QString&)>;

    // Every line followed by CR LF; empty when the file cannot be opened.
    static QByteArray readFile(const QByteArray& path);
    static QByteArray regexCapture(const QByteArray& text, const QString& pattern, int group);
    static QList<QByteArray> splitRegex(const QByteArray& text, const QString& separator);

    static QList<SubCtx::SubtitleDialog> trackDialog(int scriptWidth, int scriptHeight, int pointX,
                                                     int pointY, const SubCtx::SubtitleDialog& line,
                                                     const QByteArray& keyframeText,
                                                     const QByteArray& cornerPinText,
                                                     double sampleAspect,
                                                     const FrameTimes& frameTimes, int step,
                                                     const QString& featureCountPath,
                                                     const TagCallback& tagCallback);
    // Turns (x, y) about the centre by -angle degrees in the video's pixel grid; script
    // coordinates in and out.
    static QPointF transformPoint(double x, double y, double centreX, double centreY, double angle,
                                  double scriptWidth, double scriptHeight, double videoWidth,
                                  double videoHeight, double aspect);

    // One record per position, as far as the text has frames; empty for text of another layout.
    static QList<PerspectiveTags> readCornerPin(const QList<QPointF>& positions, const QString& text);
    static PerspectiveTags perspectiveForFrame(const Quad& quad, const QPointF& position);
    static PerspectiveTags perspectiveTags(const Quad& quad, const Point& origin);
    static Point lineIntersection(const Point& a1, const Point& a2, const Point& b1,
                                  const Point& b2);

    static int frameTime(const FrameTimes& frameTimes, int frame);
    // Strips \frz, \fscx, \fscy, \pos and \org from both texts and returns the \frz angle.
    static double takeLineTransform(SubCtx::SubtitleDialog& line);
    static double tagValue(const QJsonArray& segments, const QString& name);
    static SubCtx::SubtitleDialog buildTrackedLine(const SubCtx::SubtitleDialog& line, double frz,
                                                   double relativeRotation, double x, double y,
                                                   int start, int end,
                                                   const PerspectiveTags* perspective);
    static void markFewFeaturePoints(QList<SubCtx::SubtitleDialog>& lines, const QString& path);
    // Two decimals, never "-0.00".
    static QString tagNumber(double value);
};
