#pragma once
// Draws a still frame or picture with its watermark masks and turns mouse drags into new, moved
// and resized masks. Works in widget pixels; the owner stores what a drag proposes.

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QWidget>

class WatermarkMaskEdit;
class WatermarkMaskEditList;

class VideoWatermarkMaskEditWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoWatermarkMaskEditWidget(QWidget* parent = nullptr);
    ~VideoWatermarkMaskEditWidget() override;

    WatermarkMaskEditList* maskList() const { return m_maskList; }
    WatermarkMaskEdit* currentMask() const;
    void resetMasks();
    // Only while two or more masks exist.
    void removeCurrentMask();
    void setImage(const QString& path);
    const QImage& image() const { return background; }

    static constexpr int maxMasks = 5;

signals:
    void createMaskRect(WatermarkMaskEdit* pEdit);
    void updateMaskRect(WatermarkMaskEdit* pEdit, const QRect& rect);
    void switchMaskRect(WatermarkMaskEdit* pEdit);
    void resizeWidget();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void hover(const QPoint& position);
    void drag(const QPoint& position);
    void createFromRubberBand();
    void switchToCurrent();
    QRect rubberBand() const;
    void paintMask(QPainter& painter, const WatermarkMaskEdit* mask) const;
    void paintCloseButton(QPainter& painter, const QRect& outline) const;

    QImage background;
    QPoint pressPos;
    QPoint cursorPos;
    bool pressed = false;
    QPen outlinePen;
    QPen handlePen;
    WatermarkMaskEdit* dragMask = nullptr;
    WatermarkMaskEditList* m_maskList;
};
