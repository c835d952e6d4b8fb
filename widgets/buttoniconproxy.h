#pragma once
// Gives push buttons a picture per state (normal, hovered, pressed, disabled) and swaps the icon
// as the mouse and the enabled state change.

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>

class QAbstractButton;

class ButtonIconProxy : public QObject {
    Q_OBJECT
public:
    explicit ButtonIconProxy(QObject* parent = nullptr);

    // An invalid `iconSize` takes the size of `normal`.
    void setIcons(QAbstractButton* button, const QPixmap& normal, const QPixmap& hover,
                  const QPixmap& pressed, const QPixmap& disabled, const QSize& iconSize = {});

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct StatePixmaps {
        QPixmap normal;
        QPixmap hover;
        QPixmap pressed;
        QPixmap disabled;
    };

    // Entries stay for the proxy's life; the key is only compared, never used after the button goes.
    QMap<QAbstractButton*, StatePixmaps> m_pixmaps;
};
