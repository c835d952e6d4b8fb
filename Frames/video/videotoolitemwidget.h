#pragma once
// A tile of the video tool page: picture, name and description on a style-sheet panel that
// clicks like a button.

#include <QPushButton>

class QLabel;

class VideoToolItemWidget : public QPushButton {
    Q_OBJECT
public:
    explicit VideoToolItemWidget(QWidget* parent = nullptr);

    void setToolImage(const QString& path);
    void setToolName(const QString& text);
    void setToolInfo(const QString& text);
    // From the labels, not the button's own text (it has none).
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* toolImageLabel;
    QLabel* toolNameLabel;
    QLabel* toolInfoLabel;
};
