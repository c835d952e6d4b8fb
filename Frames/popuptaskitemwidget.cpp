/*
 * Lays out the row that the upload and download pop-ups share, with a name and two buttons above a
 * progress bar. Subclasses supply the name and path through showTransfer, and the buttons pass
 * that path to FileTransferServer.
 */
#include "Frames/popuptaskitemwidget.h"

#include "net/filetransferserver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

PopupTaskItemWidget::PopupTaskItemWidget(QObject* key, QWidget* parent)
    : QWidget(parent), m_key(key), m_nameLabel(new QLabel(this)),
      m_progressBar(new QProgressBar(this))
{
    auto* viewButton = new QPushButton(tr("View"), this);
    auto* openButton = new QPushButton(tr("Open"), this);
    // m_filePath is read at the click, so a path set later needs no new connection.
    connect(viewButton, &QPushButton::clicked, this,
            [this] { FileTransferServer::instance()->viewFile(m_filePath); });
    connect(openButton, &QPushButton::clicked, this,
            [this] { FileTransferServer::instance()->openFile(m_filePath); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_nameLabel, 1);
    buttons->addWidget(viewButton);
    buttons->addWidget(openButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_progressBar);
}

QObject* PopupTaskItemWidget::key() const
{
    return m_key;
}

void PopupTaskItemWidget::setKey(QObject* key)
{
    m_key = key;
}

void PopupTaskItemWidget::setProgress(qint64 /*speed*/, qint64 finished, qint64 total)
{
    // A total of 0 or less shows 0 and avoids the division. Multiplying first keeps the fraction:
    // 50 of 200 gives 25, while 50 / 200 would already be 0.
    m_progressBar->setValue(total > 0 ? int(finished * 100 / total) : 0);
}

void PopupTaskItemWidget::showTransfer(const QString& name, const QString& filePath)
{
    m_nameLabel->setText(name);
    m_filePath = filePath;
}
