/*
 * Drives one row of the download list by turning the record's state number (0 running, 1 paused, 2
 * finished) into downloader calls, stored changes and visible widgets. The downloader's signals
 * write sizes and states into m_task, which is then stored. refresh() redraws what depends on the
 * state, while updateTransferInfo() redraws the figures when the page's tick calls it. setTask()
 * has to come before start(), because it gives the downloader its url and file.
 */
#include "Frames/transfer/downloadtaskitemwidget.h"

#include "Frames/transfer/transferfigures.h"
#include "Frames/transfer/transferrowform.h"
#include "core/common_files.h"
#include "core/common_format.h"
#include "core/globalsettings.h"
#include "formats/common_subtitlefiles.h"
#include "net/downloader.h"
#include "widgets/messagewidget.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>

namespace {

// Each progress signal ends in a store write, so this interval also bears on how often a running
// download writes its record.
constexpr int kProgressIntervalMs = 1000;

} // namespace

DownloadTaskItemWidget::DownloadTaskItemWidget(QWidget* parent)
    : QWidget(parent), m_downloader(new Downloader(this))
{
    // The form comes first, since the connects below need the button pointers it fills in.
    buildForm();
    m_downloader->setProgressInterval(kProgressIntervalMs);
    connect(m_downloader, &Downloader::progress, this, &DownloadTaskItemWidget::onDownloadProgress);
    connect(m_downloader, &Downloader::error, this, &DownloadTaskItemWidget::onDownloadError);
    connect(m_downloader, &Downloader::completed, this, &DownloadTaskItemWidget::onDownloadCompleted);
    connect(m_startPauseButton, &QPushButton::clicked, this, &DownloadTaskItemWidget::on_startPauseButton_clicked);
    connect(m_removeButton, &QPushButton::clicked, this, &DownloadTaskItemWidget::on_removeButton_clicked);
    connect(m_viewFileButton, &QPushButton::clicked, this, &DownloadTaskItemWidget::on_viewFileButton_clicked);
    connect(m_openFileButton, &QPushButton::clicked, this, &DownloadTaskItemWidget::on_openFileButton_clicked);
}

DownloadTaskItemWidget::~DownloadTaskItemWidget()
{
    // The downloader is a child object and goes only in the base class destructor, so it still
    // exists here.
    m_downloader->stop();
}

// The form is a local value, so the pointers needed later are copied out of it into members.
void DownloadTaskItemWidget::buildForm()
{
    resize(1192, 106);
    TransferRowForm form = TransferRowForm::build(this, 150, 140);
    m_taskNameLabel = form.taskNameLabel;
    m_sizeLabel = form.sizeLabel;
    m_statusLabel = form.statusLabel;
    m_progressBar = form.progressBar;
    m_speedLabel = form.speedLabel;
    m_leftTimeLabel = form.leftTimeLabel;
    m_finishedTimeLabel = form.finishedTimeLabel;
    m_startPauseButton = form.addButton("startPauseButton", tr("Start download"));
    // A click flips the checked look by itself. refresh() sets it again from the task state, so a
    // start that fails does not leave the button pressed.
    m_startPauseButton->setCheckable(true);
    m_removeButton = form.addButton("removeButton", tr("Remove"));
    m_viewFileButton = form.addButton("viewFileButton", tr("View"));
    m_openFileButton = form.addButton("openFileButton", tr("Open"));
    form.buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// Only remembered, so that the list entry can be found from the row; the row never deletes it.
void DownloadTaskItemWidget::setListWidgetItem(QListWidgetItem* item)
{
    m_item = item;
}

QListWidgetItem* DownloadTaskItemWidget::listWidgetItem() const
{
    return m_item;
}

void DownloadTaskItemWidget::setTask(LocalStorage::DownloadTaskItem& task, QWebEngineDownloadItem* webItem)
{
    m_task = task;
    // A record set up before (a restored paused or finished one, however few bytes it has)
    // keeps its name and its partial file; only a new one looks for a free name.
    if (m_task.finishedSize != 0 || m_task.taskState != 0) {
        // The page's restoreDownloads() turns state 0 into 1 beforehand, so a download cut off at
        // 0 bytes also comes this way.
        m_downloader->setExistingTask(m_task.url, m_task.localFile);
    } else {
        m_downloader->setTask(m_task.url, m_task.localFile, webItem);
        // The downloader may have picked another name than the one asked for. The row's copy, the
        // caller's record and the store must then all get it, or a later start would look for the
        // wrong file.
        if (m_downloader->localFile() != m_task.localFile) {
            m_task.localFile = m_downloader->localFile();
            task.localFile = m_task.localFile;
            store();
        }
    }
    refresh();
}

LocalStorage::DownloadTaskItem DownloadTaskItemWidget::task() const
{
    return m_task;
}

void DownloadTaskItemWidget::store()
{
    GlobalSettings::instance()->localStorage()->updateDownloadTask(m_task.id, m_task);
}

// Stores but does not redraw; start() and pause() call refresh() after they have dealt with the
// downloader.
void DownloadTaskItemWidget::setState(int state)
{
    m_task.taskState = state;
    store();
}

void DownloadTaskItemWidget::start()
{
    setState(0);
    // A total of -1 means the size is not known. The partial file is then removed and the download
    // begins again from nothing, unless the downloader is still running and using that file.
    if (m_task.totalSize == -1 && !m_downloader->isRunning())
        Downloader::removeFiles(m_task.localFile);
    // Cookies are looked up by host at every start, so a resumed download gets the ones held now,
    // not those of its first start.
    const QString host = QUrl(m_task.url).host(QUrl::FullyDecoded);
    m_downloader->setCookies(GlobalSettings::instance()->cookiesForDomain(host));
    // The chosen folder may not exist yet; the file cannot be written before it does.
    const QString folder = QFileInfo(m_task.localFile).absolutePath();
    // mkpath() also succeeds when the folder is already there. On failure state 0 has been stored
    // above, and pauseFor() takes it back to 1.
    if (!QDir().mkpath(folder)) {
        pauseFor(tr("Cannot create the folder"), QDir::toNativeSeparators(folder));
        return;
    }
    m_downloader->start();
    refresh();
}

// pause() has to run first because it clears both texts. It also draws the row without a reason,
// hence the second refresh().
void DownloadTaskItemWidget::pauseFor(const QString& reason, const QString& detail)
{
    pause();
    m_pauseReason = reason;
    m_pauseDetail = detail;
    refresh();
}

void DownloadTaskItemWidget::pause()
{
    // Cleared at every pause, so a reason from an earlier failure does not show up when the user
    // pauses later.
    m_pauseReason.clear();
    m_pauseDetail.clear();
    setState(1);
    m_downloader->pause();
    refresh();
}

void DownloadTaskItemWidget::on_startPauseButton_clicked()
{
    // Goes by the task state and not by the button's checked flag, which the click has already
    // flipped. State 2 does not get here by a click, as refresh() hides the button then.
    if (m_task.taskState == 1)
        start();
    else
        pause();
}

void DownloadTaskItemWidget::on_removeButton_clicked()
{
    emit removeRequested();
}

// Touches the record only; the labels follow when the page next calls updateTransferInfo(). The
// total may be -1 when the size is not known.
void DownloadTaskItemWidget::onDownloadProgress(qint64 received, qint64 total)
{
    m_task.totalSize = total;
    m_task.finishedSize = received;
    store();
}

void DownloadTaskItemWidget::onDownloadError(int code, const QString& errorDesc)
{
    qWarning() << "download error" << code << errorDesc << "of" << m_task.url;
    // A network failure can pass by itself and the row resumes; a file that cannot be written
    // or is not on the server will not, so the row says why it stopped.
    if (code == Downloader::LocalFileError)
        pauseFor(tr("Cannot write the file"), QDir::toNativeSeparators(m_task.localFile) + QLatin1Char('\n') + errorDesc);
    else if (code == QNetworkReply::ContentNotFoundError || code == QNetworkReply::ContentGoneError)
        pauseFor(tr("The file is not on the server"), errorDesc);
    else
        pause();
}

void DownloadTaskItemWidget::onDownloadCompleted()
{
    // Set directly instead of through setState(), so that state, time and size reach the store in
    // one write, before the signal lets others read the record.
    m_task.taskState = 2;
    m_task.finishedTime = QDateTime::currentDateTime();
    if (m_task.totalSize == -1)
        m_task.totalSize = QFileInfo(m_task.localFile).size();
    store();
    emit downloadCompleted();
}

void DownloadTaskItemWidget::on_viewFileButton_clicked()
{
    if (QFileInfo::exists(m_task.localFile))
        Common::showInExplorer(m_task.localFile);
    else
        Common::openContainingFolder(m_task.localFile);
}

void DownloadTaskItemWidget::on_openFileButton_clicked()
{
    if (QFileInfo::exists(m_task.localFile))
        emit openRequested(m_task.localFile);
    else
        Common::showMessage(this, tr("The file does not exist"), QSize(200, 80), 3000);
}

void DownloadTaskItemWidget::refresh()
{
    m_taskNameLabel->setText(QFileInfo(m_task.localFile).fileName());
    // Shows the total alone. For running and paused rows the next tick replaces it with finished
    // and total; finished rows are not ticked and keep it.
    m_sizeLabel->setText(Common::formatFileSize(m_task.totalSize));
    const int state = m_task.taskState;
    if (state == 0 || state == 1) {
        const bool running = state == 0;
        m_statusLabel->setText(running ? tr("Downloading...")
                                       : m_pauseReason.isEmpty() ? tr("Download paused") : m_pauseReason);
        m_statusLabel->setToolTip(running ? QString() : m_pauseDetail);
        m_startPauseButton->show();
        // setChecked() does not emit clicked(), so redrawing cannot start or pause the download.
        m_startPauseButton->setChecked(running);
        m_startPauseButton->setToolTip(running ? tr("Pause download") : tr("Start download"));
        m_progressBar->show();
        m_speedLabel->show();
        m_leftTimeLabel->show();
        m_finishedTimeLabel->hide();
        m_openFileButton->hide();
    } else if (state == 2) {
        m_statusLabel->setText(tr("Download finished"));
        m_startPauseButton->hide();
        m_progressBar->hide();
        m_speedLabel->hide();
        m_leftTimeLabel->hide();
        m_finishedTimeLabel->setText(Common::relativeDateText(m_task.finishedTime));
        m_finishedTimeLabel->show();
        m_openFileButton->setVisible(Common::isSubtitleFile(m_task.localFile)
                                     || Common::isVideoFileBySuffix(m_task.localFile));
    }
}

// Fills the three out parameters for the page's sums and redraws the figures from the same values.
void DownloadTaskItemWidget::updateTransferInfo(qint64& speed, qint64& finished, qint64& total)
{
    speed = m_downloader->speed();
    finished = m_task.finishedSize;
    total = m_task.totalSize;
    // Without a total there is no remaining time to work out, so only the bytes received so far
    // are shown.
    if (total < 0) {
        m_sizeLabel->setText(Common::formatFileSize(finished));
        m_leftTimeLabel->setText(QStringLiteral("--"));
    } else {
        m_sizeLabel->setText(TransferFigures::sizeText(finished, total));
        m_leftTimeLabel->setText(TransferFigures::remainingText(speed, finished, total));
    }
    m_speedLabel->setText(TransferFigures::speedText(speed));
    m_progressBar->setValue(TransferFigures::progressValue(finished, total, m_progressBar->maximum()));
}
