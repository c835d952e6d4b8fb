#pragma once
// A toast: a grey rounded message over a window that stays a while, then fades and goes away.
// QDialog for pages and dialogs (a window of its own), QWidget for a child drawn inside a widget.

#include "core/common_files.h"

#include <QAbstractAnimation>
#include <QDialog>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Common {

template <typename Base>
class MessageWidget : public Base {
public:
    MessageWidget(QWidget* parent, const QString& text, const QSize& size, int displayTimeMs)
        : Base(parent), m_area(centringArea(parent)), m_size(size), m_displayTimeMs(displayTimeMs)
    {
        this->setWindowFlag(Qt::FramelessWindowHint);
        this->setAttribute(Qt::WA_TranslucentBackground);
        if (!parent)
            this->setWindowFlags(this->windowFlags() | Qt::WindowStaysOnTopHint | Qt::Tool);

        m_label = new QLabel(this);
        m_label->setText(text);
        m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        m_label->setStyleSheet(readTextFile(QStringLiteral(":/qss/MessageWidget.qss")));

        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_label);
        this->setLayout(layout);
    }

    ~MessageWidget() override = default;

    void popUp()
    {
        // A dialog (tool windows included) is placed over its parent's window when it is shown.
        if (!this->windowFlags().testFlag(Qt::Dialog))
            this->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, m_size, m_area));
        this->setMinimumSize(m_size);
        // A negative time would start no timer at all and leave the toast up for good.
        QTimer::singleShot(std::max(0, m_displayTimeMs), this, [this] { fadeOut(); });
        this->show();
    }

private:
    static constexpr int kFadeMs = 350;

    // In the toast's own coordinates: a child centres in its parent's rectangle.
    static QRect centringArea(QWidget* parent)
    {
        if (parent)
            return parent->rect();
        return QGuiApplication::primaryScreen()->availableGeometry();
    }

    void fadeOut()
    {
        auto* effect = new QGraphicsOpacityEffect(this);
        this->setGraphicsEffect(effect);
        auto* animation = new QPropertyAnimation(effect, "opacity");
        animation->setDuration(kFadeMs);
        animation->setStartValue(0.5);
        animation->setEndValue(0);
        animation->setEasingCurve(QEasingCurve::OutBack);
        // Nothing refers to a faded toast, so it does not wait for its parent to go.
        QObject::connect(animation, &QAbstractAnimation::finished, this, [this] {
            this->hide();
            this->deleteLater();
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QLabel* m_label = nullptr;
    QRect m_area;
    QSize m_size;
    int m_displayTimeMs;
};

// Shows a toast over `parent` (the screen when null) and returns at once.
void showMessage(QWidget* parent, const QString& text, const QSize& size, int displayTimeMs);

} // namespace Common
