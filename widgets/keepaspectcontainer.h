#pragma once
// Keeps one child at a fixed aspect ratio, as large as fits and centred.

#include <QPointer>
#include <QWidget>

class KeepAspectContainer : public QWidget {
    Q_OBJECT
public:
    explicit KeepAspectContainer(QWidget* parent = nullptr);
    ~KeepAspectContainer() override;

    // Not owned: the owner creates it as a child of the container and may delete it.
    void setWidget(QWidget* widget);
    // Width over height.
    void setAspectRatio(float ratio);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChild();

    QPointer<QWidget> m_child;
    float m_ratio = 4.0f / 3.0f;
};
