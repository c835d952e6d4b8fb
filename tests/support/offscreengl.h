#pragma once
// A compatibility-profile OpenGL context made current on an offscreen surface with a framebuffer
// of colour and stencil, top-down pixel projection, for tests that read pixels back.

#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <memory>

class OffscreenGL
{
public:
    // The offscreen platform has no OpenGL: the GL tests use the display server when there is one.
    static void chooseDisplayPlatform()
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb");
    }

    bool makeCurrent(int width, int height)
    {
        m_fbo.reset();
        QSurfaceFormat format;
        format.setVersion(2, 1);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setStencilBufferSize(8);
        m_context.setFormat(format);
        if (!m_context.create())
            return false;
        m_surface.setFormat(m_context.format());
        m_surface.create();
        if (!m_context.makeCurrent(&m_surface))
            return false;
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(
            width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
        if (!m_fbo->bind())
            return false;
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return true;
    }

    void doneCurrent()
    {
        m_fbo.reset();
        m_context.doneCurrent();
    }

    // Row 0 is the top row of the projection above; alpha is dropped.
    QImage read() const
    {
        const QSize size = m_fbo->size();
        QImage image(size, QImage::Format_ARGB32);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_BYTE, image.bits());
        return image.mirrored().convertToFormat(QImage::Format_RGB32);
    }

    QOpenGLContext& context() { return m_context; }

private:
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};
