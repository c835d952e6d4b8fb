#include "widgets/customprogressbutton.h"

#include "widgets/customprogressbar.h"

#include <QLabel>
#include <QMovie>
#include <QTimer>

namespace {

constexpr int kIdleDelayMs = 1000;

QString picturePath(int kind, const char* suffix)
{
    const char* base = kind == CustomProgressButton::Upload ? ":/icons/uploadfile." : ":/icons/downloadfile.";
    return QLatin1String(base) + QLatin1String(suffix);
}

} // namespace

CustomProgressButton::CustomProgressButton(int kind, QWidget* parent)
    : QPushButton(parent)
    , m_kind(kind)
    , m_picture(new QLabel(this))
    , m_animation(new QLabel(this))
    , m_movie(new QMovie(picturePath(kind, "gif")))
    , m_bar(new CustomProgressBar(this))
{
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_picture),
                            static_cast<QWidget*>(m_animation)})
        widget->setAttribute(Qt::WA_TranslucentBackground);
    m_picture->setObjectName(QStringLiteral("pictureLabel"));
    m_picture->setScaledContents(true);
    m_picture->setPixmap(QPixmap(picturePath(kind, "png")));
    m_picture->hide();
    m_animation->setObjectName(QStringLiteral("animationLabel"));
    m_animation->setAlignment(Qt::AlignCenter);
    m_animation->setScaledContents(true);
    m_animation->setMovie(m_movie);
    m_bar->setRadius(2, 2);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(4);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    setTransferState(Transferring);
}

CustomProgressButton::~CustomProgressButton()
{
    delete m_movie;
}

int CustomProgressButton::kind() const
{
    return m_kind;
}

void CustomProgressButton::setButtonSize(int width, int height)
{
    setFixedSize(width, height);
    const QRect bounds(0, 0, width, height);
    m_picture->setGeometry(bounds.adjusted(21, 3, -21, -3));
    m_animation->setGeometry(bounds.adjusted(0, 0, 0, -8).adjusted(23, 1, -23, -1));
    m_bar->setGeometry(5, height - 6, width - 10, 4);
}

void CustomProgressButton::setTransferState(int state)
{
    m_state = state;
    const bool transferring = state == Transferring;
    m_picture->setVisible(!transferring);
    m_animation->setVisible(transferring);
    m_bar->setVisible(transferring);
    if (transferring)
        m_movie->start();
    else
        m_movie->stop();
}

int CustomProgressButton::transferState() const
{
    return m_state;
}

void CustomProgressButton::setProgress(int percent)
{
    if ((percent >= 0 && percent < 100) && m_state != Transferring)
        setTransferState(Transferring);
    m_bar->setValue(percent);
    if (percent == 100)
        QTimer::singleShot(kIdleDelayMs, this, [this] { setTransferState(Done); });
}

int CustomProgressButton::progress() const
{
    return m_bar->value();
}

void CustomProgressButton::setActive(bool active)
{
    m_active = active;
}

bool CustomProgressButton::isActive() const
{
    return m_active;
}
