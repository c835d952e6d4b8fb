/*
 * Lets the user choose a video and, if wanted, a subtitle by typing, browsing or dropping a file,
 * and hands the two paths back as a pair. The two line edits hold the whole state: setFiles fills
 * them, the browse and drop handlers overwrite one of them, and files reads them. Ok accepts the
 * dialog once the video edit holds some text.
 */
#include "Frames/video/videoconcatinputdialog.h"

#include "core/common_files.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VideoConcatInputDialog::VideoConcatInputDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_videoFileEdit(Common::named(new QLineEdit(this), "videoFileEdit"))
    , m_subFileEdit(Common::named(new QLineEdit(this), "subFileEdit"))
{
    setWindowTitle(tr("Input files"));
    resize(613, 132);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Video file"), this), 0, 0);
    grid->addWidget(m_videoFileEdit, 0, 1);
    grid->addWidget(Common::folderButton("videoFileBrowseButton", this), 0, 2);
    grid->addWidget(new QLabel(tr("Subtitle file"), this), 1, 0);
    grid->addWidget(m_subFileEdit, 1, 1);
    grid->addWidget(Common::folderButton("subFileBrowseButton", this), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Common::namedButton("okButton", tr("Ok"), this, QSize(80, 0)));
    buttons->addWidget(Common::namedButton("cancelButton", tr("Cancel"), this, QSize(80, 0)));
    grid->addLayout(buttons, 2, 0, 1, 3);

    DragDropProxy::forFirstFile(this, this, [this](const QString& path) { onDropped(path); });
    // Binds the on_name_signal slots to the children by object name, so it must come after the
    // edits and buttons are made.
    QMetaObject::connectSlotsByName(this);
}

QPair<QString, QString> VideoConcatInputDialog::files() const
{
    return {m_videoFileEdit->text(), m_subFileEdit->text()};
}

void VideoConcatInputDialog::setFiles(const QPair<QString, QString>& files)
{
    m_videoFileEdit->setText(QDir::toNativeSeparators(files.first));
    m_subFileEdit->setText(QDir::toNativeSeparators(files.second));
}

void VideoConcatInputDialog::onDropped(const QString& path)
{
    // The video test comes first and decides which edit is filled. A file that passes none of the
    // tests leaves both edits as they were.
    if (Common::isVideoFileBySuffix(path))
        m_videoFileEdit->setText(QDir::toNativeSeparators(path));
    else if (Common::isSrtAssOrProjectFile(path) || Common::isTextFile(path))
        m_subFileEdit->setText(QDir::toNativeSeparators(path));
}

void VideoConcatInputDialog::on_videoFileBrowseButton_clicked()
{
    const QString path = Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("VideoFileFilter"));
    // An empty path means nothing was chosen, and the earlier text stays.
    if (!path.isEmpty())
        m_videoFileEdit->setText(QDir::toNativeSeparators(path));
}

void VideoConcatInputDialog::on_subFileBrowseButton_clicked()
{
    const QString path =
        Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("SrtAssZvumlFileFilter"));
    if (!path.isEmpty())
        m_subFileEdit->setText(QDir::toNativeSeparators(path));
}

void VideoConcatInputDialog::on_okButton_clicked()
{
    // Only the video is required. An empty subtitle edit goes through and comes back from files as
    // an empty second string.
    if (m_videoFileEdit->text().isEmpty()) {
        Common::informationBox(tr("Please input video file!"), tr("OK"), this);
        return;
    }
    accept();
}

void VideoConcatInputDialog::on_cancelButton_clicked()
{
    reject();
}
