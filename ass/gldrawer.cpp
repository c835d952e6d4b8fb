/*
 * Turns stored line and fill colours into fixed-function OpenGL calls. The colour setters just
 * record values; a drawing method then applies the line or fill state right before it emits
 * vertices, so a colour change affects later draws only. Shapes and rings paint the fill first and
 * the outline over it, and an alpha of exactly 0 skips that part. Polygons go through the stencil
 * buffer, which lets concave and overlapping outlines fill correctly from plain triangle fans. The
 * transform setters multiply onto one pushed modelview matrix, which stays in force until
 * resetTransform pops it.
 */
#include "ass/gldrawer.h"

#include <QOpenGLContext>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kFullTurn = 6.2831855f;
// A ring of a huge radius would otherwise ask for billions of vertices.
constexpr int kMostRingSteps = 10000;

using MultiDrawArrays = void (*)(GLenum, const GLint*, const GLsizei*, GLsizei);

// Stands in for glMultiDrawArrays with the same signature, so drawPolygons needs no second code
// path when the driver lacks that entry point.
void drawArraysOneByOne(GLenum mode, const GLint* firsts, const GLsizei* counts, GLsizei total)
{
    for (GLsizei i = 0; i < total; ++i)
        glDrawArrays(mode, firsts[i], counts[i]);
}

// Looked up once per context, the first time polygons are drawn in it.
MultiDrawArrays multiDrawArrays()
{
    // The cached pointer is per thread, like the current context itself, and is looked up again
    // when the context differs from the last one. The caller must have checked that a context is
    // current, because it is dereferenced here.
    thread_local QOpenGLContext* resolvedFor = nullptr;
    thread_local MultiDrawArrays function = nullptr;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context != resolvedFor) {
        resolvedFor = context;
        function = reinterpret_cast<MultiDrawArrays>(context->getProcAddress("glMultiDrawArrays"));
        if (!function)
            function = drawArraysOneByOne;
    }
    return function;
}

void vertex(GLVec2 point)
{
    glVertex2f(point.x(), point.y());
}

// The angle is negated, so where y grows downwards a rising angle runs counter-clockwise. Aspect
// stretches x alone: with radius 10 and aspect 2, angle 0 gives centre + (20, 0) and 90 degrees
// gives about centre + (0, -10).
GLVec2 ringPoint(GLVec2 centre, float angle, float radius, float aspect)
{
    return centre + GLVec2(std::cos(-angle) * aspect * radius, std::sin(-angle) * radius);
}

// Guards the division and the GL calls in drawArrays: a component count of 0 or a list without one
// whole vertex is refused.
bool validVertexArray(const std::vector<float>& vertices, int components)
{
    return (components == 2 || components == 3) && vertices.size() >= size_t(components);
}

} // namespace

bool GLDrawer::hasCurrentContext()
{
    return QOpenGLContext::currentContext() != nullptr;
}

bool GLDrawer::isExtensionSupported(const char* name)
{
    if (!hasCurrentContext())
        return false;
    return QOpenGLContext::currentContext()->hasExtension(QByteArray(name));
}

// The alpha comes from the parameter; the alpha inside the QColor is ignored. The width is in
// pixels and reaches GL when a line is next drawn.
void GLDrawer::setLineColour(const QColor& colour, float alpha, int width)
{
    m_lineColour[0] = colour.red() / 255.f;
    m_lineColour[1] = colour.green() / 255.f;
    m_lineColour[2] = colour.blue() / 255.f;
    m_lineColour[3] = alpha;
    m_lineWidth = width;
}

void GLDrawer::setFillColour(const QColor& colour, float alpha)
{
    m_fillColour[0] = colour.red() / 255.f;
    m_fillColour[1] = colour.green() / 255.f;
    m_fillColour[2] = colour.blue() / 255.f;
    m_fillColour[3] = alpha;
}

// The logic op flips the bits already in the framebuffer whatever the colour, so drawing the same
// pixels twice restores them. It stays on for later GL drawing until clearInvertMode is called.
void GLDrawer::setInvertMode()
{
    if (!hasCurrentContext())
        return;
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_INVERT);
    // GL does not blend while a colour logic op is on, so the partial coverage of smoothed edges
    // would have no effect.
    m_smoothLines = false;
}

void GLDrawer::clearInvertMode()
{
    if (!hasCurrentContext())
        return;
    glDisable(GL_COLOR_LOGIC_OP);
    m_smoothLines = true;
}

void GLDrawer::applyLineColour() const
{
    glColor4f(m_lineColour[0], m_lineColour[1], m_lineColour[2], m_lineColour[3]);
    // Blending is needed even for an opaque line, since line smoothing delivers its edge coverage
    // through alpha.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(GLfloat(m_lineWidth));
    if (m_smoothLines)
        glEnable(GL_LINE_SMOOTH);
    else
        glDisable(GL_LINE_SMOOTH);
}

void GLDrawer::applyFillColour() const
{
    glColor4f(m_fillColour[0], m_fillColour[1], m_fillColour[2], m_fillColour[3]);
    // An opaque fill needs no blending. The state is set either way because a line drawn earlier
    // leaves blending on.
    if (m_fillColour[3] == 1.f) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void GLDrawer::drawLine(GLVec2 p1, GLVec2 p2) const
{
    if (!hasCurrentContext())
        return;
    applyLineColour();
    glBegin(GL_LINES);
    vertex(p1);
    vertex(p2);
    glEnd();
}

// Walks the line in fractions of its length, two steps at a time: a dash, then a gap. For length 8
// and dash 1 the step is 0.125, and dashes start at t = 0, 0.25, 0.5 and 0.75.
void GLDrawer::drawDashedLine(GLVec2 p1, GLVec2 p2, float dash) const
{
    const float length = (p2 - p1).length();
    // Written as negated comparisons so that NaN is refused too. It also keeps the division below
    // away from zero and the loop from standing still on a zero step.
    if (!(dash > 0.f) || !(length > 0.f) || !hasCurrentContext())
        return;
    const float step = dash / length;
    // Measured from p2, so the pattern starts at the second point.
    auto at = [&](float t) { return p1 * t + p2 * (1.f - t); };
    applyLineColour();
    glBegin(GL_LINES);
    for (float t = 0.f; t < 1.f; t += 2.f * step) {
        vertex(at(t));
        // Cuts the last dash at the end of the line: with length 8 and dash 3 the second dash
        // would run from 0.75 to 1.125 and stops at 1.
        vertex(at(std::min(t + step, 1.f)));
    }
    glEnd();
}

// Callers check the vertices and the context and set the colour first. GL reads the vector during
// the draw call, so it need not outlive it. Leftover floats are dropped: 7 floats of 2 components
// make 3 vertices.
void GLDrawer::drawArrays(unsigned mode, const std::vector<float>& vertices, int components) const
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(components, GL_FLOAT, 0, vertices.data());
    glDrawArrays(mode, 0, GLsizei(vertices.size() / size_t(components)));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void GLDrawer::drawLines(const std::vector<float>& vertices, int components) const
{
    if (!validVertexArray(vertices, components) || !hasCurrentContext())
        return;
    applyLineColour();
    drawArrays(GL_LINES, vertices, components);
}

void GLDrawer::drawLineStrip(const std::vector<float>& vertices, int components) const
{
    if (!validVertexArray(vertices, components) || !hasCurrentContext())
        return;
    applyLineColour();
    drawArrays(GL_LINE_STRIP, vertices, components);
}

void GLDrawer::drawColouredLines(const std::vector<float>& vertices, int components,
                                 const std::vector<float>& colours, int colourComponents) const
{
    if (!validVertexArray(vertices, components) || (colourComponents != 3 && colourComponents != 4)
        || !hasCurrentContext())
        return;
    const size_t count = vertices.size() / size_t(components);
    // GL reads one colour per vertex without knowing the vector's size, so a short list would be
    // read past its end.
    if (colours.size() < count * size_t(colourComponents))
        return;
    // Needed for width, blending and smoothing; the colour it sets is overridden by the colour
    // array.
    applyLineColour();
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(colourComponents, GL_FLOAT, 0, colours.data());
    drawArrays(GL_LINES, vertices, components);
    glDisableClientState(GL_COLOR_ARRAY);
}

void GLDrawer::drawShape(unsigned fillMode, std::initializer_list<GLVec2> corners) const
{
    if (!hasCurrentContext())
        return;
    if (m_fillColour[3] != 0.f) {
        applyFillColour();
        glBegin(fillMode);
        for (GLVec2 corner : corners)
            vertex(corner);
        glEnd();
    }
    if (m_lineColour[3] != 0.f) {
        applyLineColour();
        glBegin(GL_LINE_LOOP);
        for (GLVec2 corner : corners)
            vertex(corner);
        glEnd();
    }
}

void GLDrawer::drawRectangle(GLVec2 p1, GLVec2 p2) const
{
    // The corners go round the edge, not across it. That order gives GL_QUADS an uncrossed quad
    // and the line loop its four sides.
    drawShape(GL_QUADS, {p1, {p2.x(), p1.y()}, p2, {p1.x(), p2.y()}});
}

void GLDrawer::drawTriangle(GLVec2 p1, GLVec2 p2, GLVec2 p3) const
{
    drawShape(GL_TRIANGLES, {p1, p2, p3});
}

// Samples the arc at steps + 1 evenly spaced angles and reuses those points for fill and outline,
// so both match. The radii may come in either order; r1 is the outer one after the swap, and equal
// radii draw a plain disc or ellipse.
void GLDrawer::drawRing(GLVec2 centre, float r1, float r2, float aspect, float arcStart,
                        float arcEnd) const
{
    if (!hasCurrentContext())
        return;
    if (r2 > r1)
        std::swap(r1, r2);
    // Compared before the angles are adjusted below. An arc from 0 to 360 sweeps a full turn as
    // well, but counts as having ends.
    const bool drawEnds = arcStart != arcEnd;
    float start = arcStart * kDegreesToRadians;
    float end = arcEnd * kDegreesToRadians;
    // Makes the sweep positive: 350 to 10 becomes 350 to 370, a 20 degree arc, and 0 to 0 becomes
    // a whole turn.
    if (start >= end)
        end += kFullTurn;
    // The vertex count grows with size and sweep. Radius 100 at aspect 1 wants 800 steps for a
    // full ring and 200 for a quarter; a radius of 5 wants 40 and gets the minimum of 64.
    const float wanted = (r1 * aspect + r1) * (end - start) / kFullTurn * 4.f;
    // Infinity and NaN are caught first because converting them to int is undefined.
    const int steps = std::isfinite(wanted) ? int(std::clamp(wanted, 64.f, float(kMostRingSteps))) : 64;
    const float stepAngle = (end - start) / float(steps);
    auto outer = [&](int i) { return ringPoint(centre, start + i * stepAngle, r1, aspect); };
    auto inner = [&](int i) { return ringPoint(centre, start + i * stepAngle, r2, aspect); };

    if (m_fillColour[3] != 0.f) {
        applyFillColour();
        if (r1 == r2) {
            glBegin(GL_POLYGON);
            // Stops before the last point, which in a full turn coincides with point 0; GL closes
            // the polygon itself.
            for (int i = 0; i < steps; ++i)
                vertex(outer(i));
        } else {
            // Alternating outer and inner points make the band. Here the last pair is included, as
            // a strip does not close itself.
            glBegin(GL_QUAD_STRIP);
            for (int i = 0; i <= steps; ++i) {
                vertex(outer(i));
                vertex(inner(i));
            }
        }
        glEnd();
    }
    if (m_lineColour[3] != 0.f) {
        applyLineColour();
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= steps; ++i)
            vertex(outer(i));
        glEnd();
        if (r1 != r2) {
            glBegin(GL_LINE_STRIP);
            for (int i = 0; i <= steps; ++i)
                vertex(inner(i));
            glEnd();
            if (drawEnds) {
                glBegin(GL_LINES);
                vertex(outer(0));
                vertex(inner(0));
                vertex(outer(steps));
                vertex(inner(steps));
                glEnd();
            }
        }
    }
}

// The y radius serves as the ring radius and aspect widens x: radii (30, 20) give radius 20 and
// aspect 1.5, which reaches 30 across.
void GLDrawer::drawEllipse(GLVec2 centre, GLVec2 radii) const
{
    drawRing(centre, radii.y(), radii.y(), radii.x() / radii.y());
}

// Sets no colour or state of its own. drawPolygons uses it first to write the stencil and then to
// paint the fill.
void GLDrawer::drawBoundingQuad(GLVec2 origin, GLVec2 size) const
{
    const GLVec2 far = origin + size;
    glBegin(GL_QUADS);
    vertex(origin);
    vertex({far.x(), origin.y()});
    vertex(far);
    vertex({origin.x(), far.y()});
    glEnd();
}

void GLDrawer::drawPolygons(const std::vector<float>& points, const std::vector<int>& firsts,
                            const std::vector<int>& counts, GLVec2 boundOrigin, GLVec2 boundSize,
                            bool invert)
{
    if (firsts.size() != counts.size() || !hasCurrentContext())
        return;
    const size_t vertexCount = points.size() / 2;
    // Each range is checked before any GL state changes, so a refusal leaves nothing half set. The
    // sum is made in size_t because two large ints could overflow.
    for (size_t i = 0; i < firsts.size(); ++i) {
        if (firsts[i] < 0 || counts[i] < 0 || size_t(firsts[i]) + size_t(counts[i]) > vertexCount)
            return;
    }
    const MultiDrawArrays multiDraw = multiDrawArrays();
    const auto polygonCount = GLsizei(firsts.size());

    // Mark the bounding box with 128, then count windings up for front faces and down for back
    // faces: the stencil leaves 128 exactly where the winding number is zero.
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // With GL_NEVER each fragment fails the stencil test, so the stencil op runs while nothing is
    // painted. This stays in force for both fan passes.
    glStencilFunc(GL_NEVER, 128, 255);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    drawBoundingQuad(boundOrigin, boundSize);

    // Fan triangles that spill outside a concave outline are covered again with the opposite
    // facing and cancel. A pixel inside one front-facing loop goes from 128 to 129, and a
    // back-facing hole around it takes it back to 128. The ops clamp, so one pixel can take 127
    // increments before it saturates.
    glStencilOp(GL_INCR, GL_INCR, GL_INCR);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, points.data());
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    multiDraw(GL_TRIANGLE_FAN, firsts.data(), counts.data(), polygonCount);
    glStencilOp(GL_DECR, GL_DECR, GL_DECR);
    glCullFace(GL_FRONT);
    multiDraw(GL_TRIANGLE_FAN, firsts.data(), counts.data(), polygonCount);
    glDisable(GL_CULL_FACE);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The stencil op is still GL_DECR, so painting the fill alters the stencil. The quad covers a
    // pixel once, and the next call writes 128 over its own box first.
    glStencilFunc(invert ? GL_EQUAL : GL_NOTEQUAL, 128, 255);
    if (m_fillColour[3] != 0.f) {
        applyFillColour();
        drawBoundingQuad(boundOrigin, boundSize);
    }
    glDisable(GL_STENCIL_TEST);

    // Outlines come after the stencil test is off, or they would be clipped to the filled area.
    // They reuse the vertex array enabled above.
    if (m_lineColour[3] != 0.f) {
        applyLineColour();
        for (size_t i = 0; i < firsts.size(); ++i)
            glDrawArrays(GL_LINE_LOOP, firsts[i], counts[i]);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Pushes the matrix once for a whole series of setters. Each later setter multiplies on the right,
// so the transform set last reaches the vertices first: setOrigin followed by setRotation turns a
// shape about its own origin and then moves it.
void GLDrawer::beginTransform()
{
    if (m_transformPushed)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    m_transformPushed = true;
}

void GLDrawer::setOrigin(GLVec2 origin)
{
    if (!hasCurrentContext())
        return;
    beginTransform();
    glTranslatef(origin.x(), origin.y(), -1.f);
}

void GLDrawer::setScale(GLVec2 scale)
{
    if (!hasCurrentContext())
        return;
    beginTransform();
    // Scale is in percent: 150 becomes a factor of 1.5.
    glScalef(scale.x() / 100.f, scale.y() / 100.f, 1.f);
}

void GLDrawer::setRotation(float x, float y, float z)
{
    if (!hasCurrentContext())
        return;
    beginTransform();
    // Stored by columns. It yields x and y times 2500 and w = z + 2500, so a point at depth 0
    // keeps its place and one at depth 2500 is drawn at half its distance from the origin.
    const GLfloat perspective[16] = {2500, 0, 0, 0, 0, 2500, 0, 0, 0, 0, 1, 1, 0, 0, 2500, 2500};
    glMultMatrixf(perspective);
    // Exaggerates depth after the rotation and before the perspective: a depth of 312.5 becomes
    // 2500.
    glScalef(1.f, 1.f, 8.f);
    // The vertices are turned about z first, then x, then y. The negative axes reverse the
    // direction of each turn.
    glRotatef(y, 0.f, -1.f, 0.f);
    glRotatef(x, -1.f, 0.f, 0.f);
    glRotatef(z, 0.f, 0.f, -1.f);
}

void GLDrawer::setShear(float x, float y)
{
    if (!hasCurrentContext())
        return;
    beginTransform();
    // Stored by columns: x becomes x + shearX * y and y becomes y + shearY * x. A shear of (0.5,
    // 0) moves (10, 20) to (20, 20).
    const GLfloat shear[16] = {1, y, 0, 0, x, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glMultMatrixf(shear);
}

void GLDrawer::resetTransform()
{
    // Popping without a matching push would underflow the matrix stack, so the flag decides, and a
    // second call does nothing.
    if (!m_transformPushed || !hasCurrentContext())
        return;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    m_transformPushed = false;
}
