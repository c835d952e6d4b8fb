#pragma once
// The picture editor's canvas: shows the preview, marks the picture or the backdrop under the
// mouse with eight handles, and drags them or their edges. Positions live in the editor's
// controls; the canvas hands it rectangles in its own pixels.

#include <QImage>
#include <QPen>
#include <QWidget>

class AssPictureEditDialog;

class ConvertPicToAssEditWidget : public QWidget {
    Q_OBJECT
public:
    // Handles in hit-test order; Inside moves the whole rectangle.
    enum Handle {
        TopLeft = 0,
        TopRight,
        BottomLeft,
        BottomRight,
        TopMiddle,
        BottomMiddle,
        LeftMiddle,
        RightMiddle,
        Inside,
        NoHandle
    };

    // Without a parent: the owner's preview layout adopts it.
    explicit ConvertPicToAssEditWidget(AssPictureEditDialog* owner);
    ~ConvertPicToAssEditWidget() override;

    void setImage(const QImage& image);
    QImage image() const;
    bool isPictureHovered() const;
    bool isBackgroundHovered() const;
    int activeHandle() const;

    static int handleAt(const QRect& rect, const QPoint& point);
    // The rectangle with the edges of that handle moved by delta; edges move independently.
    static QRect dragged(const QRect& rect, int handle, const QPoint& delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void hover(const QPoint& point);
    void drag(const QPoint& point);
    void release();
    void mark(QPainter& painter, const QRect& rect) const;

    AssPictureEditDialog* m_owner;
    QImage m_image;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
    QRect m_pressPictureRect;
    QRect m_pressBackgroundRect;
    bool m_pressed = false;
    bool m_moved = false; // the drag has changed the controls since the press
    bool m_draggingPicture = false;
    bool m_draggingBackground = false;
    bool m_backgroundHovered = false;
    bool m_pictureHovered = false;
    int m_activeHandle = NoHandle;
    QPen m_redPen;
    QPen m_greenPen;
};
