#include "widgets/customgiflabel.h"

#include <QCoreApplication>
#include <QMovie>
#include <QResizeEvent>

CustomGifLabel::CustomGifLabel(QWidget* parent) : ClickableLabel(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CustomGifLabel"));
    resize(400, 300);
    setWindowTitle(tr("CustomGifLabel"));
    QMetaObject::connectSlotsByName(this);
}

CustomGifLabel::~CustomGifLabel()
{
    dropMovie();
}

void CustomGifLabel::setImage(const QString& path)
{
    m_source = QPixmap(path);
}

void CustomGifLabel::setGif(const QString& fileName)
{
    dropMovie();
    if (!fileName.isEmpty())
        m_movie = new QMovie(QCoreApplication::applicationDirPath() + QStringLiteral("/img/")
                                 + fileName,
                             QByteArray(), this);
}

bool CustomGifLabel::hasMovie() const
{
    return m_movie && m_movie->isValid();
}

void CustomGifLabel::dropMovie()
{
    if (!m_movie)
        return;
    m_movie->stop();
    m_movie->deleteLater();
    m_movie = nullptr;
}

void CustomGifLabel::enterEvent(QEvent* event)
{
    if (hasMovie()) {
        m_movie->setPaused(false);
        clear();
        m_movie->jumpToFrame(0);
        setMovie(m_movie);
    }
    ClickableLabel::enterEvent(event);
}

void CustomGifLabel::leaveEvent(QEvent* event)
{
    if (hasMovie()) {
        m_movie->setPaused(true);
        setMovie(nullptr);
        setPixmap(m_still);
    }
    ClickableLabel::leaveEvent(event);
}

void CustomGifLabel::resizeEvent(QResizeEvent* event)
{
    if (hasMovie()) {
        m_movie->stop();
        m_movie->setScaledSize(event->size());
        m_movie->start();
        m_movie->setPaused(true);
    }
    m_still = m_source.isNull()
        ? QPixmap()
        : m_source.scaled(event->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setPixmap(m_still);
    ClickableLabel::resizeEvent(event);
}
