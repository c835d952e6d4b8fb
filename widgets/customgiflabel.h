#pragma once
// A picture that plays an animation while the mouse is over it and shows a still otherwise.

#include "widgets/clickablelabel.h"

#include <QPixmap>

class QMovie;

class CustomGifLabel : public ClickableLabel {
    Q_OBJECT
public:
    explicit CustomGifLabel(QWidget* parent = nullptr);
    ~CustomGifLabel() override;

    void setImage(const QString& path);
    // `fileName` in the folder "img" beside the program; empty for none.
    void setGif(const QString& fileName);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool hasMovie() const;
    void dropMovie();

    QPixmap m_still;
    QPixmap m_source;
    QMovie* m_movie = nullptr;
};
