/*
 * Sets up the edit page's timeline strip and runs shot-change detection. The constructor builds
 * the form first, since the later steps and the accessors find their widgets by object name. A
 * detection is one chain: hash the video, ask the service whether it is supported, upload it, then
 * poll for the result. The support check and the result wait sit in local event loops, so the user
 * can cancel or close the strip meanwhile; a QPointer guard and m_cancelled are therefore tested
 * between the steps, and one shared terminater ends the wait.
 */
#include "timeline/axisprocesswidget.h"

#include "widgets/common_boxes.h"
#include "core/common_paths.h"
#include "core/mediatask.h"
#include "net/common_upload.h"
#include "net/serverrequest_requests.h"
#include "net/uploader.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelbase.h"
#include "timeline/shotdetectresultcheck.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtDebug>

#include <climits>

namespace {

constexpr int kResultPollIntervalMs = 5000;

} // namespace

AxisProcessWidget::AxisProcessWidget(QWidget* parent) : QWidget(parent)
{
    buildForm();
    for (const char* name : {"hideDialogSettingNewButton", "absorbNewButton", "locateAxisFlagNewButton"})
        button(name)->hide();
    m_scrollArea->verticalScrollBar()->installEventFilter(this);
    button("scrollWaveBtn")->setChecked(true);
    connect(button("scrollWaveBtn"), &QPushButton::clicked, this, &AxisProcessWidget::scrollWaveClicked);
    connect(button("autoCommitBtn"), &QPushButton::clicked, this, &AxisProcessWidget::autoCommitClicked);
    connect(button("autoAddDlgBtn"), &QPushButton::clicked, this, &AxisProcessWidget::autoAddDialogClicked);
    button("nextLineAfterCommittedBtn")->setChecked(true);
    for (const char* name : {"autoCommitBtn", "autoAddDlgBtn", "nextLineAfterCommittedBtn"})
        button(name)->hide();
    m_terminater = QSharedPointer<MediaTaskTerminater>::create();
    m_cancelled = false;
    installValidators();
    configureLists();
    // A child of the list itself, not of its viewport, so it stays put while the thumbnails scroll
    // beneath it.
    m_thumbNotifyLabel = new QLabel(tr("Click the red shot change line above to generate a preview"), listWidget());
    m_thumbNotifyLabel->setObjectName(QStringLiteral("thumbNotifyLabel"));
    m_thumbNotifyLabel->adjustSize();
}

// A detection waiting in a local loop must not come back into a destroyed strip.
AxisProcessWidget::~AxisProcessWidget()
{
    // The flag goes up before the signal: a support request that fails because of the terminate
    // then finds m_cancelled set and opens no message box over the dying strip.
    m_cancelled = true;
    emit m_terminater->terminate();
}

void AxisProcessWidget::installValidators()
{
    // Accepts 1 to 255 without leading zeros: 27 and 255 match, while 0, 256 and 012 do not. The
    // user can still empty the field, which fieldValue() then reads as 0.
    auto* detection = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]\\d|[1-9])$")), this);
    lineEdit("fadeInOUtEdit")->setValidator(detection);
    lineEdit("fastCutEdit")->setValidator(detection);
    lineEdit("gapFrameIntervalEdit")
        ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([1-9]|10)$")), this));
}

void AxisProcessWidget::configureLists()
{
    QListWidget* list = listWidget();
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setSpacing(1);

    QTableWidget* table = m_gapTable;
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns must exist before a resize mode is set for section 0, because the header asserts
    // on a section it does not have.
    table->setColumnCount(2);
    // The description takes what the row links leave; the links column widens to hold them.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->setColumnWidth(1, 100);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // One sheet for the link buttons of every row: a sheet per button costs a parse per row.
    table->setStyleSheet(QStringLiteral(
        "QPushButton#gapLinkButton{font-size:14px;background:transparent;border:none;color:#3b96ec;}"
        "QPushButton#gapLinkButton:hover{color:#7598db;}"
        "QPushButton#gapLinkButton:pressed{color:#3598db;}"));
    // The rows' link cells follow the rows into view.
    QScrollBar* rows = table->verticalScrollBar();
    // valueChanged covers scrolling; rangeChanged covers added or removed rows and a resized
    // table, where the scroll value may not move at all.
    connect(rows, &QScrollBar::valueChanged, this, &AxisProcessWidget::addGapRowLinksInView);
    connect(rows, &QScrollBar::rangeChanged, this, &AxisProcessWidget::addGapRowLinksInView);
}

// Searches the whole child tree by name and gives null for an unknown one. The callers here use
// the result untested, so a renamed button must be renamed in them too.
QPushButton* AxisProcessWidget::button(const char* objectName) const
{
    return findChild<QPushButton*>(QString::fromLatin1(objectName));
}

QLineEdit* AxisProcessWidget::lineEdit(const char* objectName) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(objectName));
}

QLabel* AxisProcessWidget::label(const char* objectName) const
{
    return findChild<QLabel*>(QString::fromLatin1(objectName));
}

AxisContainer* AxisProcessWidget::axisContainer() const
{
    return findChild<AxisContainer*>(QStringLiteral("axisContainer"));
}

QPushButton* AxisProcessWidget::axisAlignAfterNewButton() const { return button("axisAlignAfterNewButton"); }
QPushButton* AxisProcessWidget::switchWavesOrSpectrumNewButton() const { return button("switchWavesOrSpectrumNewButton"); }
QPushButton* AxisProcessWidget::shotDetectButton() const { return button("shotDetectButton"); }
QLabel* AxisProcessWidget::shotDetectNotifyLabel() const { return label("shotDetectNotifyLabel"); }
QLabel* AxisProcessWidget::wavesLabel() const { return label("wavesLabel"); }
QLabel* AxisProcessWidget::labelTimeCode() const { return label("labelTimeCode"); }
QListWidget* AxisProcessWidget::listWidget() const { return findChild<QListWidget*>(QStringLiteral("listWidget")); }

int AxisProcessWidget::fieldValue(const char* objectName) const
{
    return lineEdit(objectName)->text().trimmed().toInt();
}

int AxisProcessWidget::fadeInOUt() const { return fieldValue("fadeInOUtEdit"); }
int AxisProcessWidget::fastCut() const { return fieldValue("fastCutEdit"); }
int AxisProcessWidget::gapFrameInterval() const { return fieldValue("gapFrameIntervalEdit"); }

void AxisProcessWidget::scrollWaveClicked()
{
    if (AxisPanelBase* panel = axisContainer()->axisPanel())
        panel->setFollowPlayback(button("scrollWaveBtn")->isChecked());
}

void AxisProcessWidget::autoCommitClicked()
{
    AxisPanelBase* panel = axisContainer()->axisPanel();
    if (!panel)
        return;
    const bool on = button("autoCommitBtn")->isChecked();
    // Auto commit and auto add exclude each other. setChecked() emits no clicked(), so unchecking
    // the other button does not reach the panel and the panel is told separately. Switching off
    // leaves the other mode alone.
    if (on) {
        button("autoAddDlgBtn")->setChecked(false);
        panel->setAutoAddDialog(false);
    }
    panel->setAutoCommit(on);
}

void AxisProcessWidget::autoAddDialogClicked()
{
    AxisPanelBase* panel = axisContainer()->axisPanel();
    if (!panel)
        return;
    const bool on = button("autoAddDlgBtn")->isChecked();
    if (on) {
        button("autoCommitBtn")->setChecked(false);
        panel->setAutoCommit(false);
    }
    panel->setAutoAddDialog(on);
}

bool AxisProcessWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A Qt scroll area hands its wheel events on to its scroll bar, so swallowing them there keeps
    // the wheel from scrolling the whole strip. Dragging the bar still works, and other events
    // pass through.
    return event->type() == QEvent::Wheel && watched == m_scrollArea->verticalScrollBar();
}

void AxisProcessWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centreThumbNotice();
}

void AxisProcessWidget::centreThumbNotice()
{
    const QListWidget* list = listWidget();
    // A list 800 wide and a notice 300 wide put it at x = 250. A notice wider than the list gets a
    // negative x and overhangs both sides equally.
    m_thumbNotifyLabel->move((list->width() - m_thumbNotifyLabel->width()) / 2,
                             (list->height() - m_thumbNotifyLabel->height()) / 2);
}

// Detection -------------------------------------------------------------------------------------

bool AxisProcessWidget::takeCancelled()
{
    // Reading the flag also clears it, so one cancel is used up by the run that sees it. Code that
    // only wants to look must read m_cancelled directly.
    const bool was = m_cancelled;
    m_cancelled = false;
    return was;
}

void AxisProcessWidget::cancelDetection()
{
    m_cancelled = true;
    emit m_terminater->terminate();
}

// Returns false for a failure, a cancel and a destroyed strip alike, so after false the caller
// must not assume the strip still exists. shotChanges is touched only on success.
bool AxisProcessWidget::detectShotChanges(const QString& videoPath, int fadeInOUt, int fastCut,
                                          int durationSeconds, ShotChanges& shotChanges)
{
    QPointer<AxisProcessWidget> guard(this);
    const QString md5 = Common::fileMd5(videoPath, m_terminater);
    if (!guard)
        return false;
    const bool supported = checkSupport(md5, durationSeconds);
    // The order matters: the guard comes first because takeCancelled() touches a member, and
    // takeCancelled() comes before the result so that the flag is cleared even when the cancelled
    // step also failed.
    if (!guard || takeCancelled() || !supported)
        return false;
    const bool uploaded = uploadForShotDetect(videoPath, md5, fadeInOUt, fastCut, -1);
    if (!guard || takeCancelled() || !uploaded)
        return false;
    return waitForResult(md5, fadeInOUt, fastCut, shotChanges);
}

bool AxisProcessWidget::checkSupport(const QString& md5, int durationSeconds)
{
    QPointer<AxisProcessWidget> guard(this);
    int exitCode = -1;
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            // The reply may come after the loop is gone, so the callbacks hold it through a
            // QPointer and not by reference.
            QPointer<QEventLoop> waiting(&loop);
            // quit() leaves the loop with code 0, the same as a positive answer, so a cancel can
            // look like support. The caller therefore has to test takeCancelled() as well.
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop, &QEventLoop::quit);
            ServerRequest::checkSupportShotChange(
                md5, durationSeconds,
                [waiting](const QJsonDocument&) {
                    if (waiting)
                        waiting->exit(0);
                },
                [waiting, guard](int code, const QString& message) {
                    qWarning().noquote() << "ServerRequest::checkSupportShotChange error" << code << message;
                    if (guard && !guard->m_cancelled)
                        Common::informationBox(message, tr("OK"), guard);
                    if (waiting)
                        waiting->exit(-1);
                },
                terminater);
        },
        -1, &exitCode, m_terminater);
    return exitCode == 0;
}

bool AxisProcessWidget::uploadForShotDetect(const QString& videoPath, const QString& md5, int fadeInOUt,
                                            int fastCut, int timeoutMs)
{
    Common::SingleUpload upload;
    upload.filePath = videoPath;
    // Looks at the flag without clearing it, so that detectShotChanges() can still take the cancel
    // after the upload returns.
    upload.stopped = [this] { return m_cancelled; };
    // The hash goes together with both parameters: the same video with other values is a different
    // question to the service.
    upload.alreadyHeld = [&] { return Uploader::canFlashUploadShotDetect(md5, fadeInOUt, fastCut); };
    upload.configure = [&](Uploader& uploader, const QString& host) {
        uploader.setShotDetectUpload(host, videoPath, md5, fadeInOUt, fastCut);
    };
    upload.timeoutMs = timeoutMs;
    upload.terminater = m_terminater;
    return Common::uploadOnce(this, upload);
}

bool AxisProcessWidget::waitForResult(const QString& md5, int fadeInOUt, int fastCut, ShotChanges& shotChanges)
{
    QPointer<AxisProcessWidget> guard(this);
    // The strip owns the check and would delete it on closing, which is why it is held through a
    // QPointer and tested after the wait.
    QPointer<ShotDetectResultCheck> check =
        new ShotDetectResultCheck(kResultPollIntervalMs, md5, fadeInOUt, fastCut, this);
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QObject::connect(check, &ShotDetectResultCheck::finished, &loop, &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, &loop, &QEventLoop::quit);
            QObject::connect(terminater.data(), &MediaTaskTerminater::terminate, check, &ShotDetectResultCheck::stop);
            check->start();
        },
        -1, nullptr, m_terminater);
    if (!guard || !check)
        return false;
    // deleteLater() acts only once control is back in an event loop, so the check can still be
    // read below.
    check->deleteLater();
    if (takeCancelled() || !check->isSucceeded())
        return false;
    // Appends, so entries already in the caller's list stay in front of the new ones.
    shotChanges.append(check->shotChanges());
    return true;
}
