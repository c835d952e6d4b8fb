/*
 * Takes one media file from choice to submitted task, as a chain of signals around a single upload
 * record. A path from the open button or a drop goes to the preparation tool, whose result fills
 * the record; the uploader then sends the prepared file, unless the result says that nothing needs
 * sending. Either way the set-up panel gets the MD5, and its accept signal starts the charge and
 * then the task creation. The record's taskState is 1 while preparing, 3 after a stop, 4 when
 * prepared, 5 while uploading and 6 when interrupted or paused.
 */
#include "Frames/cloud/aitranslatesubtitle.h"

#include "Frames/cloud/accountinfowidget.h"
#include "Frames/cloud/prepareaitransdialog.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/mainwindowtab.h"
#include "media/common_mediafiles.h"
#include "media/mediatool.h"
#include "media/videoprocesstool.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "net/uploader.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/dragdropproxy.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtDebug>

#include <cmath>

namespace {

using GS = GlobalSettings;

// Preparation finished: the chain's codes the page tells apart.
constexpr int kNoUploadHost = 2;
constexpr int kSourceMissing = 3;
constexpr int kReadError = 8;
// Compared with the uploader's last network error: a transfer that ended this way was stopped
// deliberately, so it is neither retried nor reported.
constexpr int kCancelledNetworkError = 5;
// Counts automatic restarts, not tries: from a zero count, the first upload and five restarts make
// six failures before the user is told.
constexpr int kMaxRetries = 5;
// This code and the next come from the charge request in consume(), not from the preparation.
constexpr int kDisabledAccount = -4;
constexpr int kQuotaTooSmall = -5;
// The same quota type goes to the account panel, the recharge signal and the main window's account
// refresh, so all three speak of one balance.
constexpr int kMinutesQuota = 1;

// The object name is what a style sheet or findChild() can select the label by, so changing one
// may cost it its styling.
QLabel* namedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QFrame* stepSeparator(const char* name, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setMinimumWidth(50);
    return line;
}

// With a zero offset the blur spreads evenly to all four sides. The widget that receives the
// effect through setGraphicsEffect() takes ownership of it.
QGraphicsDropShadowEffect* grayShadow(QWidget* owner)
{
    auto* shadow = new QGraphicsDropShadowEffect(owner);
    shadow->setBlurRadius(5);
    shadow->setColor(Qt::gray);
    shadow->setOffset(0);
    return shadow;
}

// The size is read from disk at this moment, and an item without a file gets 0. finishedSize and
// isUploadCompleted, which startUpload() reads, keep the values of a new UploadFileInfo.
LocalStorage::UploadFileInfo uploadFileOf(const VideoProcessTool::FileItem& item)
{
    LocalStorage::UploadFileInfo file;
    file.file = item.file;
    file.sessionMd5 = item.sessionMd5;
    file.originalMd5 = item.originalMd5;
    file.uploadHost = item.uploadHost;
    file.uploadChannel = item.uploadChannel;
    file.totalSize = item.file.isEmpty() ? 0 : QFileInfo(item.file).size();
    return file;
}

} // namespace

AITranslateSubtitle::AITranslateSubtitle(QWidget* parent)
    : QWidget(parent)
    , m_tool(new VideoProcessTool(this))
    , m_uploader(new Uploader(this))
    , m_displayTimer(new QTimer(this))
    , m_dropProxy(new DragDropProxy(this))
{
    // Has to come first: it creates m_setup and m_accountInfo, which serve as senders in the
    // connections below.
    buildForm();
    // A widget of our own class paints the ground its sheet gives it only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/AITranslateSubtitle.qss"),
                                       QStringLiteral("UTF-8")));
    // The uploader's reports only update the record; the display timer, with the same one-second
    // step, draws them through refreshPercentage().
    m_uploader->setProgressInterval(1000);
    m_displayTimer->setInterval(1000);
    connect(m_displayTimer, &QTimer::timeout, this, &AITranslateSubtitle::refreshPercentage);
    m_dropProxy->setTarget(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &AITranslateSubtitle::onDropTriggered);
    connectPreparation();
    connectUploader();
    connect(m_setup, &PrepareAITransDialog::accept, this, &AITranslateSubtitle::onGenerate);
    connect(m_setup, &PrepareAITransDialog::tryLogin, this, &AITranslateSubtitle::tryLogin);
    connect(m_accountInfo, &AccountInfoWidget::loginSuccessNotify, this,
            &AITranslateSubtitle::reloadPanelIfNeeded);
}

AITranslateSubtitle::~AITranslateSubtitle()
{
    // Both workers are child objects that the base class destructor deletes later, so they are
    // stopped here while the page's own members still exist.
    m_tool->stop();
    m_uploader->stop();
}

// Tested for dropped files; the open button relies on its dialog's filter. clip.mp4 passes and
// clip.MP4 does not. Keep single blanks between the words: a double one would add an empty entry,
// and files without a suffix would pass.
QStringList AITranslateSubtitle::acceptedSuffixes()
{
    return QStringLiteral(
               "asf avi wm wmp wmv rm ram rmvb rp rpm rt smi smil dat m1v m2p m2t m2ts m2v ts "
               "mp2v mpe mpeg mpg mpv2 tp pss pva tpr m4b m4p m4v qt mp4 mpeg4 3g2 3gp 3gp2 3gpp "
               "mov f4v flv hlv swf ifo vob amv bik csf divx evo ivm mkv mxf mod mts ogm pmp scm "
               "tod vp6 webm xlmv ogg mp3 wma asf wav ape flac aac dts thd m4a ac3")
        .split(QLatin1Char(' '));
}

// The same words as in acceptedSuffixes(), but as translatable text for display. A new format has
// to be added in both, as the acceptance test does not read this one.
QString AITranslateSubtitle::formatList() const
{
    return tr("asf avi wm wmp wmv rm ram rmvb rp rpm rt smi smil dat m1v m2p m2t m2ts m2v ts "
              "mp2v mpe mpeg mpg mpv2 tp pss pva tpr m4b m4p m4v qt mp4 mpeg4 3g2 3gp 3gp2 3gpp "
              "mov f4v flv hlv swf ifo vob amv bik csf divx evo ivm mkv mxf mod mts ogm pmp scm "
              "tod vp6 webm xlmv ogg mp3 wma asf wav ape flac aac dts thd m4a ac3");
}

// Cuts off the started second and turns a negative duration into 0: 90500 ms give 90.
int AITranslateSubtitle::durationSeconds(int milliseconds)
{
    return qMax(0, milliseconds) / 1000;
}

// Every started minute counts in full: 60 s cost 1, 61 s cost 2 and 0 s cost 0. Since
// durationSeconds() cuts fractions first, 60900 ms still cost 1.
int AITranslateSubtitle::costMinutes(int seconds)
{
    return int(std::ceil(float(seconds) / 60.0f));
}

void AITranslateSubtitle::setServerWaitLimit(int ms)
{
    m_waitLimitMs = ms;
    m_setup->setServerWaitLimit(ms);
}

void AITranslateSubtitle::buildForm()
{
    setObjectName(QStringLiteral("AITranslateSubtitle"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(18, 3, 18, 12);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(15);
    page->addLayout(columns);

    m_accountInfo = new AccountInfoWidget(this);
    m_accountInfo->setObjectName(QStringLiteral("accountInfo"));
    m_accountInfo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_accountInfo->setBusinessType(kMinutesQuota);
    columns->addWidget(m_accountInfo);

    columns->addWidget(buildMiddleColumn(), 1);

    m_setup = new PrepareAITransDialog(this);
    m_setup->setObjectName(QStringLiteral("AITranslationDialog"));
    m_setup->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // layout() is dereferenced at once, so the panel must already have its layout when its
    // constructor returns.
    m_setup->layout()->setContentsMargins(20, 15, 20, 15);
    m_setup->setNotice(tr("It will cost when upload repeatedly"));
    columns->addWidget(m_setup);
}

QWidget* AITranslateSubtitle::buildMiddleColumn()
{
    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("videoProgress"));
    auto* column = new QVBoxLayout(middle);
    column->setSpacing(20);

    auto* steps = new QHBoxLayout;
    steps->setSpacing(10);
    steps->addStretch(1);
    // The order here is the order on screen, because the step numbers are counted up in the loop.
    // A null separator marks the last step, which no line follows.
    const struct {
        const char* number;
        const char* label;
        QString text;
        const char* separator;
    } stepRows[] = {
        {"step1", "step1Lbl", tr("Upload the file and fill in the information"), "frame1"},
        {"step2", "step2Lbl", tr("Starting to generate subtitles"), "frame2"},
        {"step3", "step3Lbl", tr("Review the build records"), nullptr},
    };
    int number = 1;
    for (const auto& step : stepRows) {
        steps->addWidget(namedLabel(QString::number(number++), step.number, middle));
        QLabel* label = namedLabel(step.text, step.label, middle);
        // Whole on a wide window; on a laptop's the three wrap rather than widen the window,
        // and the row grows to the lines they wrap to.
        label->setWordWrap(true);
        steps->addWidget(label);
        if (step.separator)
            steps->addWidget(stepSeparator(step.separator, middle));
    }
    steps->addStretch(1);
    column->addLayout(steps);
    column->addStretch(1);

    auto* grid = new QGridLayout;
    // Equal stretch on the two empty outer columns keeps column 1 centred at any width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    auto* openButton = new QPushButton(middle);
    openButton->setObjectName(QStringLiteral("openFileBtn"));
    openButton->setFixedSize(188, 46);
    openButton->setIcon(QIcon(QStringLiteral(":/icons/openfile.png")));
    openButton->setIconSize(QSize(188, 46));
    openButton->setCursor(Qt::PointingHandCursor);
    connect(openButton, &QPushButton::clicked, this, &AITranslateSubtitle::onOpenFileClicked);
    grid->addWidget(openButton, 0, 1, Qt::AlignHCenter);
    QLabel* hint = namedLabel(tr("Please click Select or drag the audio/video file here"),
                              "selectHintLbl", middle);
    grid->addWidget(hint, 1, 1, Qt::AlignHCenter);
    grid->addWidget(namedLabel(tr("Supports files up to 5 hours in length"), "grayLbl", middle), 2,
                    1, Qt::AlignHCenter);
    m_formatLabel = namedLabel(tr("Review format support"), "ffLbl", middle);
    // Without this attribute the label gets no HoverMove events, and eventFilter() would not show
    // the format list.
    m_formatLabel->setAttribute(Qt::WA_Hover);
    m_formatLabel->installEventFilter(this);
    grid->addWidget(m_formatLabel, 3, 1, Qt::AlignHCenter);
    column->addLayout(grid);
    column->addSpacing(100);

    // Creates m_fileBox, so it must come before the row that places the box.
    buildFileBox();
    auto* fileRow = new QHBoxLayout;
    fileRow->addSpacing(30);
    fileRow->addWidget(m_fileBox);
    fileRow->addSpacing(30);
    column->addLayout(fileRow);
    // Spare height is shared 1 to 6 between the stretch above the grid and this one: of 70 spare
    // pixels, 10 go above and 60 below.
    column->addStretch(6);
    return middle;
}

void AITranslateSubtitle::buildFileBox()
{
    m_fileBox = new QGroupBox(this);
    m_fileBox->setObjectName(QStringLiteral("gb"));
    m_fileBox->setGraphicsEffect(grayShadow(m_fileBox));
    auto* rows = new QVBoxLayout(m_fileBox);
    rows->setSpacing(15);
    rows->setContentsMargins(20, 10, 20, 10);

    auto* first = new QHBoxLayout;
    first->setSpacing(20);
    m_fileNameLabel = namedLabel(QString(), "fileNameLbl", m_fileBox);
    first->addWidget(m_fileNameLabel);
    first->addStretch(1);
    m_statusLabel = namedLabel(QString(), "uploadcompletedLbl", m_fileBox);
    first->addWidget(m_statusLabel, 2);
    m_pauseButton = new QPushButton(m_fileBox);
    m_pauseButton->setObjectName(QStringLiteral("startpauseBtn"));
    m_pauseButton->setFixedSize(20, 20);
    m_pauseButton->setIcon(QIcon(QStringLiteral(":/icons/pause_1.png")));
    m_pauseButton->hide();
    connect(m_pauseButton, &QPushButton::clicked, this, &AITranslateSubtitle::onPauseClicked);
    first->addWidget(m_pauseButton);
    m_closeButton = new QPushButton(m_fileBox);
    m_closeButton->setObjectName(QStringLiteral("closeBtn"));
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/icons/close_1.png")));
    connect(m_closeButton, &QPushButton::clicked, this, &AITranslateSubtitle::onCloseClicked);
    first->addWidget(m_closeButton);
    rows->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(10);
    m_progressBar = new QProgressBar(m_fileBox);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(10);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    second->addWidget(m_progressBar);
    m_percentLabel = namedLabel(QString(), "percentLbl", m_fileBox);
    m_percentLabel->setMinimumSize(40, 20);
    second->addWidget(m_percentLabel);
    rows->addLayout(second);
    // intakeFile() shows the box and onCloseClicked() hides it again. The pause button inside is
    // switched separately, since it makes sense only during an upload.
    m_fileBox->hide();
}

void AITranslateSubtitle::connectPreparation()
{
    for (const VideoProcessTool::PreparationStep& step : VideoProcessTool::preparationSteps()) {
        // Translated in the tool's own context. The lambda keeps a copy of the text, because step
        // is gone once the loop ends.
        const QString text = VideoProcessTool::tr(step.name);
        connect(m_tool, step.progress, this,
                [this, text](float fraction) { showPreparationProgress(text, fraction); });
    }
    connect(m_tool, &VideoProcessTool::completed, this, &AITranslateSubtitle::onPreparationCompleted);
}

void AITranslateSubtitle::connectUploader()
{
    connect(m_uploader, &Uploader::uploadProgress, this, &AITranslateSubtitle::onUploadProgress);
    connect(m_uploader, &Uploader::error, this, &AITranslateSubtitle::onUploadError);
    connect(m_uploader, &Uploader::completed, this, &AITranslateSubtitle::onUploadCompleted);
}

// The page is passed as parent on purpose: showSubmissionBox() looks for its message box among the
// page's direct children.
void AITranslateSubtitle::inform(const QString& text, bool critical)
{
    const QString ok = QApplication::translate("Common", "OK");
    critical ? Common::criticalBox(text, ok, this) : Common::informationBox(text, ok, this);
}

// Returns false even if the user logs in while tryLogin is being handled, so the action that asked
// has to be repeated.
bool AITranslateSubtitle::checkLogin()
{
    if (GS::instance()->hasLogin())
        return true;
    inform(tr("Please login!"), false);
    emit tryLogin();
    return false;
}

void AITranslateSubtitle::onOpenFileClicked()
{
    // Asked before the file dialog opens, so nobody picks a file in vain. intakeFile() asks again,
    // because drops and outside callers reach it without this check.
    if (!checkLogin())
        return;
    const QString path = Common::getOpenFileName(this, tr("Open File"), QString(),
                                                 Common::fileFilter("AVFileFilter"));
    if (!path.isEmpty())
        intakeFile(path);
}

void AITranslateSubtitle::onDropTriggered(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    if (urls.size() > 1) {
        inform(tr("Only one audio or video file can be uploaded"), true);
        return;
    }
    // A URL that is not a local file gives an empty path, whose empty suffix is not in the list,
    // so it ends in the format message. suffix() takes what follows the last dot: a.b.mp4 counts
    // as mp4.
    const QString path = urls.first().toLocalFile();
    if (!acceptedSuffixes().contains(QFileInfo(path).suffix(), Qt::CaseSensitive)) {
        inform(tr("The file format is not supported") + QLatin1Char('\n') + tr("Format support: ")
                   + formatList(),
               false);
        return;
    }
    intakeFile(path);
}

// The tool tip holds the whole path; the elided text may be empty in a narrow box.
bool AITranslateSubtitle::showsFile() const
{
    return !m_fileNameLabel->toolTip().isEmpty();
}

// Login and the one-file rule are checked before anything changes, so a refused path leaves the
// file already shown and its upload untouched.
void AITranslateSubtitle::intakeFile(const QString& path)
{
    if (!checkLogin())
        return;
    if (showsFile()) {
        inform(tr("Only one audio or video file can be uploaded"), true);
        return;
    }
    m_fileBox->show();
    // The box was hidden, so its width is only known once the layout placed it.
    layout()->activate();
    // 200 pixels are kept back for the rest of the row: a box 600 wide leaves 400 for the name,
    // and one narrower than 200 gives 0 instead of a negative width.
    m_fileNameLabel->setText(QFontMetrics(m_fileNameLabel->font())
                                 .elidedText(path, Qt::ElideMiddle, qMax(0, m_fileBox->width() - 200)));
    // From here on showsFile() is true, so this must precede startPreparation():
    // onPreparationCompleted() discards a result when no file is shown.
    m_fileNameLabel->setToolTip(path);
    m_durationSeconds = durationSeconds(MediaTool::mediaDuration(path));
    m_setup->setFilePath(path);
    // The panel gets started minutes, while consume() later sends the seconds: 90500 ms become 2
    // minutes here and 90 seconds there.
    m_setup->setMinutes(costMinutes(m_durationSeconds));
    // A fresh record drops the MD5s, sizes and completion mark of the previous file, which
    // onCloseClicked() leaves in place.
    m_task = LocalStorage::UploadTaskItem();
    m_task.originalFile = path;
    m_task.taskState = 0;
    startPreparation();
}

void AITranslateSubtitle::startPreparation()
{
    m_task.taskState = 1;
    m_tool->setSource(m_task.originalFile, m_task.isOnlyAudio, m_task.isTrial, m_task.taskId,
                      m_task.preparationSwitch, false);
    m_tool->start();
}

void AITranslateSubtitle::showPreparationProgress(const QString& stage, float fraction)
{
    // Expects a fraction from 0 to 1 and cuts instead of rounding: 0.579 shows as 57%.
    const int percent = int(fraction * 100);
    m_statusLabel->setText(stage);
    m_progressBar->setValue(percent);
    m_percentLabel->setText(QString::number(percent) + QLatin1Char('%'));
}

void AITranslateSubtitle::onPreparationCompleted()
{
    const int code = m_tool->errorCode();
    // A hash stopped by the close button ends as a read error; the user closed it, nothing failed.
    if (code == VideoProcessTool::Stopped || !showsFile()) {
        m_task.taskState = 3;
        return;
    }
    if (code == VideoProcessTool::Success) {
        const VideoProcessTool::Result result = m_tool->result();
        m_task.originalFile = result.originalFile;
        m_task.originalFileMd5 = result.originalFileMd5;
        m_task.taskAttachedMd5 = result.attachedMd5;
        m_task.taskAttachedSize = result.attachedSize;
        m_task.isFlashUpload = result.isFlashUpload;
        m_task.encryptionKey = result.encryptionKey;
        // The record is filled completely before the branch below, because startUpload() reads the
        // main file and the encryption key from it at once.
        m_task.mainFile = uploadFileOf(result.mainFile);
        m_task.subFile = uploadFileOf(result.subFile);
        m_task.taskState = 4;
        // A flash upload has nothing to transfer, so the page goes straight to the completed view
        // without starting the uploader, the display timer or the pause button.
        if (m_task.isFlashUpload)
            showUploadCompleted();
        else
            startUpload();
        return;
    }
    if (code == VideoProcessTool::NotAudioOrVideo) {
        // Nothing of the file can be used: the box is freed for another one.
        onCloseClicked();
        inform(tr("The file is neither audio nor video and cannot be uploaded"), true);
        return;
    }
    // The fallback for codes not singled out below. After these messages the box still shows the
    // file, so it must be closed before another one is accepted.
    QString text = tr("Failed to extract audio");
    if (code == kNoUploadHost)
        text = tr("Sorry, the current network connection is abnormal, please try again later!");
    else if (code == kSourceMissing)
        text = tr("The video file does not exist");
    else if (code == kReadError)
        text = tr("The video file read error");
    inform(text, true);
}

void AITranslateSubtitle::startUpload()
{
    // State 5 means a transfer is under way. If the user resumes by hand while a retry is still
    // waiting, the retry ends here instead of starting the uploader a second time.
    if (m_task.taskState == 5)
        return;
    m_task.taskState = 5;
    const LocalStorage::UploadFileInfo& main = m_task.mainFile;
    if (main.file.isEmpty() || main.isUploadCompleted)
        return;
    m_uploader->setUploadTask(main.uploadHost, main.uploadChannel, main.file, main.sessionMd5,
                              main.originalMd5, m_task.encryptionKey);
    // Resumes behind the bytes last stored by onUploadProgress() or onUploadError(), so a pause or
    // a retry does not begin the file again.
    m_uploader->setStartPosition(main.finishedSize);
    m_uploader->start();
    m_displayTimer->start();
    m_pauseButton->show();
}

void AITranslateSubtitle::reportProgress(qint64 uploadSize)
{
    // Copied for the callbacks, since m_task may describe another file by the time they run. A
    // failed report is just logged; the transfer does not depend on it.
    const QString md5 = m_task.taskAttachedMd5;
    ServerRequest::setUpdateProgress(
        md5, uploadSize,
        [md5, uploadSize](const QJsonDocument&) {
            qDebug() << "ServerRequest::setUpdateProgress OK!" << md5 << uploadSize;
        },
        [](int code, const QString& text) {
            qDebug() << "ServerRequest::setUpdateProgress error" << code << text;
        });
}

void AITranslateSubtitle::onUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    // The uploader's total replaces the size that uploadFileOf() read from disk, so both numbers
    // of the percentage come from the same source.
    m_task.mainFile.totalSize = bytesTotal;
    m_task.mainFile.finishedSize = bytesSent;
    reportProgress(bytesSent);
}

void AITranslateSubtitle::refreshPercentage()
{
    // The timer may still tick after an interruption, so state 6 is let through too. In the
    // remaining states the bar and labels belong to the preparation or the completed view.
    if (m_task.taskState != 5 && m_task.taskState != 6)
        return;
    const LocalStorage::UploadFileInfo& main = m_task.mainFile;
    // No file or no known total gives 0 and avoids a division by zero. The result is cut, so 999
    // of 1000 bytes show 99, and 100 needs every byte.
    const int percent = main.file.isEmpty() || main.totalSize <= 0
        ? 0
        : int(double(main.finishedSize) * 100.0 / double(main.totalSize));
    m_progressBar->setValue(percent);
    m_statusLabel->setText(tr("Uploading"));
    m_percentLabel->setText(QString::number(percent) + QLatin1Char('%'));
}

void AITranslateSubtitle::onUploadError(int code, const QString& errorDesc)
{
    qDebug() << "AI page upload error" << code << errorDesc;
    // Stored before all the exits below, because any later restart begins at this position.
    m_task.mainFile.finishedSize = m_uploader->bytesSent();
    qDebug() << "main file successSent:" << m_task.mainFile.finishedSize;
    reportProgress(m_task.mainFile.finishedSize);

    const LocalStorage::UploadFileInfo& main = m_task.mainFile;
    if (main.file.isEmpty() || main.isUploadCompleted || m_task.isFlashUpload
        || m_uploader->isRunning())
        return;
    // Set before the cancel check: resuming in onPauseClicked() requires state 6, and
    // startUpload() refuses to run while it is 5.
    m_task.taskState = 6;
    if (m_uploader->lastNetworkError() == kCancelledNetworkError)
        return;
    // From a zero count, errors one to five each schedule a restart after m_retryDelayMs, 3000 ms
    // by default; the sixth resets the count and informs the user. With the page as context, a
    // waiting restart is dropped when the page is destroyed.
    if (m_retryCount < kMaxRetries) {
        ++m_retryCount;
        const int attempt = m_retryCount;
        QTimer::singleShot(m_retryDelayMs, this, [this, attempt] {
            qDebug() << "Retry upload..." << attempt;
            startUpload();
        });
        return;
    }
    m_retryCount = 0;
    inform(tr("The upload failed, please try again later"), true);
}

void AITranslateSubtitle::onUploadCompleted()
{
    m_task.mainFile.finishedSize = m_task.mainFile.totalSize;
    // With this mark set, a later startUpload() returns before sending anything, and
    // onUploadError() no longer schedules a retry.
    m_task.mainFile.isUploadCompleted = true;
    m_displayTimer->stop();
    showUploadCompleted();
}

// The common end of a real transfer and of a flash upload, and the one place where the page
// enables generating.
void AITranslateSubtitle::showUploadCompleted()
{
    m_pauseButton->hide();
    m_progressBar->setValue(100);
    m_percentLabel->setText(QStringLiteral("100%"));
    m_statusLabel->setText(tr("Upload completed"));
    m_setup->setGenerateEnabled(true);
    // Set before refreshCost(), so the refresh runs with the new MD5 in place; onCloseClicked()
    // keeps the same order.
    m_setup->setMd5(m_task.taskAttachedMd5);
    m_setup->refreshCost();
}

// m_paused decides which way the button toggles, while taskState decides whether there is a
// transfer to stop or to continue.
void AITranslateSubtitle::onPauseClicked()
{
    if (!showsFile())
        return;
    if (m_paused) {
        m_paused = false;
        m_pauseButton->setIcon(QIcon(QStringLiteral(":/icons/pause_1.png")));
        if (m_task.taskState == 6)
            startUpload();
        return;
    }
    m_paused = true;
    m_pauseButton->setIcon(QIcon(QStringLiteral(":/icons/play_1.png")));
    if (m_task.taskState == 5) {
        if (!m_task.mainFile.file.isEmpty())
            m_uploader->stop();
        // Set here as well as in onUploadError(), so resuming finds state 6 whether or not stop()
        // leads to an error report.
        m_task.taskState = 6;
    }
}

void AITranslateSubtitle::onCloseClicked()
{
    if (!showsFile())
        return;
    m_fileNameLabel->clear();
    // Emptied before the workers are stopped: if stopping makes the tool signal completion,
    // showsFile() is already false and onPreparationCompleted() ends quietly.
    m_fileNameLabel->setToolTip(QString());
    m_progressBar->setValue(0);
    m_paused = false;
    m_pauseButton->setIcon(QIcon(QStringLiteral(":/icons/pause_1.png")));
    m_percentLabel->clear();
    m_statusLabel->clear();
    m_pauseButton->hide();
    m_fileBox->hide();
    m_displayTimer->stop();
    m_tool->stop();
    m_uploader->stop();
    m_setup->setGenerateEnabled(false);
    m_setup->setMd5(QString());
    m_setup->refreshCost();
}

// Charging comes first because createTask() takes the serial number that the charge returns. The
// task is handed on only when both succeed.
void AITranslateSubtitle::onGenerate()
{
    QString serialNo;
    if (!consume(serialNo))
        return;
    if (m_setup->createTask(serialNo))
        handOverTask(serialNo);
}

// Sends the charge request and gives it m_waitLimitMs to be answered, 30000 ms by default. On
// false the message or the recharge signal has already gone out, so the caller just returns.
bool AITranslateSubtitle::consume(QString& serialNo)
{
    const QString accentKey = m_setup->accentKey();
    const QString md5 = m_task.taskAttachedMd5;
    const QString destLang = m_setup->destLang();
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("aiListenConsume"),
        [&](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::aiListenConsume(m_durationSeconds, accentKey, md5, destLang, success,
                                           failure);
        },
        m_waitLimitMs);
    if (answer.succeeded) {
        // Going through QVariant accepts a serial number sent as a JSON string or as a number;
        // QJsonValue::toString() would turn a number into an empty string.
        serialNo = answer.reply.object().value(QStringLiteral("data")).toVariant().toString();
        return true;
    }
    // For the quota code the answer's text is read as the current quantity, and text that is no
    // number counts as 0. For other codes the text is shown as it came, with the network message
    // standing in for an empty one.
    if (answer.code == kDisabledAccount)
        inform(tr("Your account has been disabled and cannot be used"), false);
    else if (answer.code == kQuotaTooSmall)
        emit rechargeMessageBox(nullptr, kMinutesQuota, m_setup->minutes(), answer.text.toInt());
    else
        inform(answer.text.isEmpty() ? tr("Network abnormal, please try again later") : answer.text,
               false);
    return false;
}

void AITranslateSubtitle::handOverTask(const QString& serialNo)
{
    // Built anew from the panel, which holds the id and name of the created task; m_task remains
    // the page's own record.
    LocalStorage::UploadTaskItem task;
    task.taskId = m_setup->createdTaskId();
    task.taskName = m_setup->taskName();
    task.originalFile = m_setup->filePath();
    task.isOnlyAudio = Common::isAudioFile(task.originalFile);
    task.isTrial = false;
    task.needAiTranslate = false;
    task.accentKey = m_setup->accentKey();
    task.serialNo = serialNo;
    emit addNewUploadTask(task);
    // Called by name, so a mismatch shows up only at run time: refreshAccountInfo must stay a slot
    // or invokable method that takes one int.
    if (QObject* window = AccountInfoWidget::mainWindow())
        QMetaObject::invokeMethod(window, "refreshAccountInfo", Q_ARG(int, kMinutesQuota));
    showSubmissionBox();
}

void AITranslateSubtitle::showSubmissionBox()
{
    // The page may be destroyed while the message box is open, so self is tested before any member
    // is touched again.
    QPointer<AITranslateSubtitle> self(this);
    // Started before inform(), which returns only after the box has closed. If the user closes it
    // sooner, the flag is already false and the timer does nothing.
    QTimer::singleShot(m_submissionTimeoutMs, this, [this] {
        if (!m_submissionBoxOpen)
            return;
        for (QMessageBox* box : findChildren<QMessageBox*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (box->isVisible())
                box->done(0);
        }
    });
    m_submissionBoxOpen = true;
    inform(tr("The submission was successful") + QLatin1Char('\n')
               + tr("Intelligent listening is being processed, please be patient, after 5 seconds, "
                    "you will be automatically redirected to the \"Generate Record\" page."),
           false);
    if (!self)
        return;
    m_submissionBoxOpen = false;
    // Reached after a click as well as after the timeout, so both lead to the same web page.
    emit viewWeb(GuideRecharge);
}

void AITranslateSubtitle::onMainWindowPostPageChanged(int tab)
{
    m_isCurrentPage = tab == ZORVU::AiTranslateTab;
    reloadPanelIfNeeded();
}

// Runs on page changes and after a login, since either can be the last condition to come true. An
// accent key that is already set prevents a reload, which keeps the user's choice.
void AITranslateSubtitle::reloadPanelIfNeeded()
{
    if (GS::instance()->hasLogin() && m_isCurrentPage && m_setup->accentKey().isEmpty())
        m_setup->reloadLanguages();
}

bool AITranslateSubtitle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_formatLabel && event->type() == QEvent::HoverMove)
        QToolTip::showText(QCursor::pos(), formatList(), m_formatLabel);
    // The event is passed on, so showing the tip does not take the hover away from the label.
    return QWidget::eventFilter(watched, event);
}
