/*
 * Shows an animated icon and a text side by side, held in the middle by an expanding spacer at
 * each end. The constructor first builds the labels and layout, then loads the stylesheet and
 * attaches the movie, which starts at once. After that, callers only exchange the text.
 */
#include "widgets/loadingframe.h"

#include "core/common_files.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QSpacerItem>

namespace {

QSpacerItem* sideSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

LoadingFrame::LoadingFrame(QWidget* parent) : QFrame(parent)
{
    setupUi();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/LoadingFrame.qss")));
    m_movie = new QMovie(QStringLiteral(":/icons/loading.gif"));
    m_iconLabel->setMovie(m_movie);
    m_iconLabel->setScaledContents(true);
    m_movie->start();
}

LoadingFrame::~LoadingFrame()
{
    // The movie has no parent and QLabel::setMovie() takes no ownership, so it must be deleted
    // here.
    delete m_movie;
}

void LoadingFrame::setText(const QString& text)
{
    m_textLabel->setText(text);
}

QString LoadingFrame::text() const
{
    return m_textLabel->text();
}

void LoadingFrame::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LoadingFrame"));
    resize(461, 74);
    setLineWidth(0);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addItem(sideSpacer());
    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setMinimumSize(30, 30);
    m_iconLabel->setMaximumSize(30, 30);
    layout->addWidget(m_iconLabel);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    layout->addWidget(m_textLabel);
    layout->addItem(sideSpacer());
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void LoadingFrame::retranslateUi()
{
    setWindowTitle(tr("LoadingFrame"));
    // Setting a text makes a QLabel drop its movie, so this has to run before the constructor
    // attaches one. The next line likewise puts the placeholder back over any text from setText().
    m_iconLabel->setText(QString());
    m_textLabel->setText(tr("text"));
}
