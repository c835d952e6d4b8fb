#pragma once
// Immediate-mode drawing of coloured lines, shapes, rings and stencil-masked polygons into the
// bound framebuffer. Every call needs a compatibility-profile context current on this thread;
// without one it draws nothing.

#include "ass/glvec2.h"

#include <QColor>

#include <initializer_list>
#include <vector>

class GLDrawer
{
public:
    static bool hasCurrentContext();
    static bool isExtensionSupported(const char* name);

    void setLineColour(const QColor& colour, float alpha = 1.f, int width = 1);
    void setFillColour(const QColor& colour, float alpha = 1.f);
    void setInvertMode();
    void clearInvertMode();

    void drawLine(GLVec2 p1, GLVec2 p2) const;
    // Dashes of length dash with gaps of the same length; nothing for a dash of 0 or less or a
    // line of length 0.
    void drawDashedLine(GLVec2 p1, GLVec2 p2, float dash) const;
    // Vertices of 2 or 3 components.
    void drawLines(const std::vector<float>& vertices, int components) const;
    void drawLineStrip(const std::vector<float>& vertices, int components) const;
    // One colour of 3 or 4 components per vertex.
    void drawColouredLines(const std::vector<float>& vertices, int components,
                           const std::vector<float>& colours, int colourComponents) const;
    void drawRectangle(GLVec2 p1, GLVec2 p2) const;
    void drawTriangle(GLVec2 p1, GLVec2 p2, GLVec2 p3) const;
    // Angles in degrees; equal start and end make a full ring without end lines.
    void drawRing(GLVec2 centre, float r1, float r2, float aspect = 1.f, float arcStart = 0.f,
                  float arcEnd = 0.f) const;
    void drawEllipse(GLVec2 centre, GLVec2 radii) const;
    // Fills the polygons by the non-zero rule (or everything else in the bounding box when
    // invert is set) and outlines each one. points holds x, y pairs.
    void drawPolygons(const std::vector<float>& points, const std::vector<int>& firsts,
                      const std::vector<int>& counts, GLVec2 boundOrigin, GLVec2 boundSize,
                      bool invert);

    void setOrigin(GLVec2 origin);
    void setScale(GLVec2 scale);
    void setRotation(float x, float y, float z);
    void setShear(float x, float y);
    void resetTransform();

private:
    void applyLineColour() const;
    void applyFillColour() const;
    void beginTransform();
    void drawBoundingQuad(GLVec2 origin, GLVec2 size) const;
    // Filled in `fillMode` unless the fill is clear, outlined unless the line is.
    void drawShape(unsigned fillMode, std::initializer_list<GLVec2> corners) const;
    void drawArrays(unsigned mode, const std::vector<float>& vertices, int components) const;

    float m_lineColour[4] = {1.f, 1.f, 1.f, 1.f};
    float m_fillColour[4] = {1.f, 1.f, 1.f, 1.f};
    int m_lineWidth = 1;
    bool m_smoothLines = true;
    bool m_transformPushed = false;
};
