/*
 * Lets the user choose between downloading a cloud task's video and using a file already on disk.
 * The constructor builds the form, fills the list of earlier files and sends a request whose
 * reply, arriving later, fills in the labels and suggests a choice. Both paths are gathered in the
 * widgets and copied into members when Ok is clicked, so callers read the choice and the target
 * after acceptance. The text of the local file box steers the suggestion: once it holds a path,
 * the local option is selected.
 */
#include "Frames/cloud/videodownloadoptiondialog.h"

#include "Frames/cloud/taskcloudfiledialog.h"
#include "Frames/cloud/taskform.h"
#include "core/common_files.h"
#include "core/common_format.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_filechooser.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

LocalStorage* store()
{
    return GlobalSettings::instance()->localStorage();
}

QLabel* captionLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setMaximumWidth(100);
    return label;
}

} // namespace

// The steps depend on their order: the form must exist before anything is set on it, and the
// history must be listed before the request, since the reply handler checks new paths against it.
VideoDownloadOptionDialog::VideoDownloadOptionDialog(qint64 taskId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_taskId(taskId)
{
    buildForm();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_download_option.qss"),
                                       QStringLiteral("UTF-8")));
    m_noVideoLabel->hide();
    m_downloadRadio->setChecked(true);
    on_downloadRadio_toggled(true);
    // The local option starts unchecked, so its toggled signal has not fired; the direct call is
    // what disables its box and Browse button at the start.
    on_selectedVideoRadio_toggled(false);
    fillHistory();
    query();
}

void VideoDownloadOptionDialog::buildForm()
{
    setObjectName(QStringLiteral("VideoDownloadOptionDialog"));
    setWindowTitle(tr("Task video"));
    resize(573, 296);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto* group = new QGroupBox(tr("Cloud video file"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setMinimumHeight(110);
    auto* info = new QGridLayout(group);
    m_nameLabel = new QLabel(group);
    m_nameLabel->setObjectName(QStringLiteral("cloudVideoNameLabel"));
    m_sizeLabel = new QLabel(group);
    m_sizeLabel->setObjectName(QStringLiteral("cloudVideoSizeLabel"));
    m_timeLabel = new QLabel(group);
    m_timeLabel->setObjectName(QStringLiteral("cloudVideoTimeLabel"));
    info->addWidget(captionLabel(QStringLiteral("label"), tr("Filename:"), group), 0, 0);
    info->addWidget(m_nameLabel, 0, 1);
    info->addWidget(captionLabel(QStringLiteral("label_3"), tr("Size:"), group), 1, 0);
    info->addWidget(m_sizeLabel, 1, 1);
    info->addWidget(captionLabel(QStringLiteral("label_5"), tr("Update time:"), group), 2, 0);
    info->addWidget(m_timeLabel, 2, 1);
    layout->addWidget(group);

    m_noVideoLabel = new QLabel(tr("Video not uploaded, or is being processed."), this);
    m_noVideoLabel->setObjectName(QStringLiteral("noVideoLabel"));
    m_noVideoLabel->setFixedHeight(28);
    layout->addWidget(m_noVideoLabel);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_3"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* choices = new QGridLayout(frame);
    m_downloadRadio = new QRadioButton(tr("Download"), frame);
    m_downloadRadio->setObjectName(QStringLiteral("downloadRadio"));
    m_downloadEdit = new QLineEdit(frame);
    m_downloadEdit->setObjectName(QStringLiteral("downloadVideoEdit"));
    m_browseDownload = new QPushButton(tr("Browse"), frame);
    m_browseDownload->setObjectName(QStringLiteral("browseDownloadButton"));
    m_selectedRadio = new QRadioButton(tr("Use selected local file"), frame);
    m_selectedRadio->setObjectName(QStringLiteral("selectedVideoRadio"));
    m_selectedCombo = new QComboBox(frame);
    m_selectedCombo->setObjectName(QStringLiteral("selectedVideoCombo"));
    m_selectedCombo->setEditable(true);
    // Ignoring the size hint keeps a long path in the list from widening the dialog; the box takes
    // whatever width the grid column leaves it.
    m_selectedCombo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* popup = new QListView(m_selectedCombo);
    // Eliding in the middle keeps both the drive or root and the file name of a long path
    // readable.
    popup->setTextElideMode(Qt::ElideMiddle);
    m_selectedCombo->setView(popup);
    m_browseSelected = new QPushButton(tr("Browse"), frame);
    m_browseSelected->setObjectName(QStringLiteral("browseSelectedButton"));
    for (QRadioButton* radio : {m_downloadRadio, m_selectedRadio})
        radio->setMinimumHeight(28);
    m_downloadEdit->setFixedHeight(28);
    m_selectedCombo->setFixedHeight(28);
    for (QPushButton* button : {m_browseDownload, m_browseSelected})
        button->setFixedSize(70, 28);
    choices->addWidget(m_downloadRadio, 0, 0);
    choices->addWidget(m_downloadEdit, 0, 1);
    choices->addWidget(m_browseDownload, 0, 2);
    choices->addWidget(m_selectedRadio, 1, 0);
    choices->addWidget(m_selectedCombo, 1, 1);
    choices->addWidget(m_browseSelected, 1, 2);
    layout->addWidget(frame);
    layout->addSpacing(16);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = TaskForm::fixedButton(QStringLiteral("okButton"), tr("Ok"), 70, this);
    auto* close = TaskForm::fixedButton(QStringLiteral("closeButton"), tr("Close"), 70, this);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Both radio buttons share the frame as parent, so Qt unchecks one when the other is checked.
    // Each change therefore runs both slots, and one row's controls are enabled as the other's are
    // disabled.
    connect(m_downloadRadio, &QRadioButton::toggled, this, &VideoDownloadOptionDialog::on_downloadRadio_toggled);
    connect(m_selectedRadio, &QRadioButton::toggled, this, &VideoDownloadOptionDialog::on_selectedVideoRadio_toggled);
    connect(m_browseDownload, &QPushButton::clicked, this, &VideoDownloadOptionDialog::on_browseDownloadButton_clicked);
    connect(m_browseSelected, &QPushButton::clicked, this, &VideoDownloadOptionDialog::on_browseSelectedButton_clicked);
    connect(ok, &QPushButton::clicked, this, &VideoDownloadOptionDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &VideoDownloadOptionDialog::on_closeButton_clicked);
}

void VideoDownloadOptionDialog::fillHistory()
{
    // Files that no longer exist are left out, and a file attached to several tasks is listed
    // once, at the place where it first appears in the history.
    for (const LocalStorage::AttachVideoHistoryItem& item : store()->attachVideoHistory()) {
        if (!m_history.contains(item.file) && QFileInfo::exists(item.file))
            m_history << item.file;
    }
    m_selectedCombo->addItems(m_history);
    // Adding items to an empty combo box makes the first one current and puts it into the edit
    // field. The text is cleared because showVideo() takes any text there as a reason to select
    // the local option.
    m_selectedCombo->setEditText(QString());
}

void VideoDownloadOptionDialog::query()
{
    // The reply may come after the dialog has been closed and deleted. The guarded pointer is then
    // null and the reply is dropped. On an error the form stays as it was, still usable with what
    // the user enters.
    QPointer<VideoDownloadOptionDialog> self(this);
    ServerRequest::querySubtitleAndVideo(
        m_taskId,
        [self](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::querySubtitleAndVideo ok";
            if (self)
                self->showVideo(reply.object().value(QStringLiteral("data")).toObject());
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::querySubtitleAndVideo error" << code << message;
        });
}

// The cloud video is named after the session MD5 of its upload, or the MD5 of the file.
QString VideoDownloadOptionDialog::localCopyOf(const QString& videoUrl) const
{
    // Taking the path of the address drops any query part, and baseName() stops at the first dot:
    // "/v/ab12.mp4?x=1" gives "ab12". An empty address gives an empty name and ends the search
    // before the store is asked.
    const QString md5 = QFileInfo(QUrl(videoUrl).path()).baseName();
    if (md5.isEmpty())
        return {};
    // Uploads are searched first, so a file sent from this computer wins over a downloaded copy of
    // it. A download record counts only in state 2. The path returned may no longer exist; the
    // caller checks that.
    LocalStorage::UploadTaskItem upload;
    if (store()->findUploadTaskBySessionMd5(md5, upload))
        return upload.mainFile.file;
    LocalStorage::DownloadTaskItem download;
    if (store()->findDownloadTaskByMd5(md5, download) && download.taskState == 2)
        return download.localFile;
    return {};
}

void VideoDownloadOptionDialog::showVideo(const QJsonObject& data)
{
    m_videoUrl = data.value(QStringLiteral("video")).toString();
    const QString name = data.value(QStringLiteral("videoName")).toString();
    m_nameLabel->setText(name);
    // Going through a variant accepts the number both as a JSON number and as a string of digits.
    // A missing or unreadable value becomes 0, which leaves the size label empty and further down
    // counts as no video.
    const qint64 size = data.value(QStringLiteral("videoSize")).toVariant().toLongLong();
    if (size != 0)
        m_sizeLabel->setText(Common::formatFileSize(size));
    const qint64 uploaded = data.value(QStringLiteral("videoUploadTime")).toVariant().toLongLong();
    if (uploaded != 0)
        m_timeLabel->setText(QDateTime::fromMSecsSinceEpoch(uploaded).toString(
            QStringLiteral("yyyy-M-d HH:mm:ss")));
    if (!name.isEmpty()) {
        // Only the last suffix is removed before ".mp4" is handed on as the new one:
        // "talk.part1.mkv" gives the base "talk.part1". Without a name in the reply the download
        // field is left as it is.
        const QString base = QFileInfo(Common::safeFileName(name)).completeBaseName();
        m_downloadEdit->setText(QDir::toNativeSeparators(Common::fitFileName(
            TaskCloudFileDialog::userDataFile(base.isEmpty() ? QString() : base), QStringLiteral(".mp4"))));
    }
    const QString copy = localCopyOf(m_videoUrl);
    // A copy found on disk goes into the edit field, replacing what is there, and is added to the
    // list unless the history already brought it in.
    if (!copy.isEmpty() && QFileInfo::exists(copy)) {
        if (!m_history.contains(copy))
            m_selectedCombo->addItem(copy);
        m_selectedCombo->setEditText(copy);
    }
    // With no video to fetch, the download option is disabled and the local one checked. Checking
    // it unchecks the other, so the toggled slots also switch the two rows' controls.
    if (size == 0) {
        m_noVideoLabel->show();
        m_downloadRadio->setEnabled(false);
        m_selectedRadio->setChecked(true);
    }
    LocalStorage::AttachVideoHistoryItem attached;
    // The file attached to this task earlier is a fallback: it is used only when neither a local
    // copy nor the user has put text into the field, and only while it still exists.
    if (m_selectedCombo->currentText().isEmpty()
        && store()->findAttachVideoHistoryByTaskId(m_taskId, attached)
        && QFileInfo::exists(attached.file))
        m_selectedCombo->setEditText(attached.file);
    // Any path in the field at this point makes the local file the suggested choice, even when the
    // video could be downloaded. This has to come after both attempts to fill the field.
    if (!m_selectedCombo->currentText().isEmpty())
        m_selectedRadio->setChecked(true);
}

void VideoDownloadOptionDialog::on_downloadRadio_toggled(bool checked)
{
    m_downloadEdit->setEnabled(checked);
    m_browseDownload->setEnabled(checked);
}

void VideoDownloadOptionDialog::on_selectedVideoRadio_toggled(bool checked)
{
    m_selectedCombo->setEnabled(checked);
    m_browseSelected->setEnabled(checked);
}

void VideoDownloadOptionDialog::on_browseDownloadButton_clicked()
{
    // The cloud file name is offered as the default. An empty result means the chooser was
    // cancelled, and the path entered before is kept.
    const QString file = Common::getSaveFileName(this, tr("Save"), m_nameLabel->text(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!file.isEmpty())
        m_downloadEdit->setText(QDir::toNativeSeparators(file));
}

void VideoDownloadOptionDialog::on_browseSelectedButton_clicked()
{
    const QString file = Common::getOpenFileName(this, tr("Open"), QString(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!file.isEmpty())
        m_selectedCombo->setEditText(QDir::toNativeSeparators(file));
}

// Copies the active row into the members that choice() and targetFile() read; the other row's text
// is ignored. The paths are not checked before accepting, so a caller has to expect an empty
// target.
void VideoDownloadOptionDialog::on_okButton_clicked()
{
    if (m_downloadRadio->isChecked()) {
        m_choice = Download;
        m_downloadFile = m_downloadEdit->text();
    } else if (m_selectedRadio->isChecked()) {
        m_choice = UseLocalFile;
        m_selectedFile = m_selectedCombo->currentText();
        // A typed path that names nothing is still the choice, but is not remembered.
        if (!m_selectedFile.isEmpty() && QFileInfo(m_selectedFile).isFile())
            store()->recordAttachVideo(m_taskId, m_selectedFile);
    }
    accept();
}

void VideoDownloadOptionDialog::on_closeButton_clicked()
{
    reject();
}

qint64 VideoDownloadOptionDialog::taskId() const
{
    return m_taskId;
}

void VideoDownloadOptionDialog::setVideoUrl(const QString& url)
{
    m_videoUrl = url;
}

int VideoDownloadOptionDialog::choice() const
{
    return m_choice;
}

QString VideoDownloadOptionDialog::videoUrl() const
{
    return m_videoUrl;
}

// Before Ok has been clicked both members are empty, so this answers an empty path until then.
QString VideoDownloadOptionDialog::targetFile() const
{
    return m_choice == Download ? m_downloadFile : m_selectedFile;
}
