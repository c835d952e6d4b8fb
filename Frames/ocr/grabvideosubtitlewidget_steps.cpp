// The steps of the set-up, the embedded player and the main window's tab changes.

#include "Frames/ocr/grabvideosubtitlewidget.h"

#include "Frames/ocr/scaleimagewidget.h"
#include "Frames/ocr/selectrectwidget.h"
#include "Frames/videoplayerwrapwidget.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "player/bakaplayer.h"
#include "widgets/common_boxes.h"
#include "widgets/subtitletimeedit.h"

#include <QButtonGroup>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Longest wait for the player's picture. With a look every 50 ms that makes about 40 tries before
// giving up.
constexpr int kScreenshotWaitMs = 2000;
constexpr int kScreenshotPollMs = 50;

// Null when the image does not load: the caller keeps the cursor it has.
QCursor stepCursor(const QString& path, int size, bool* loaded)
{
    const QPixmap image(path);
    *loaded = !image.isNull();
    if (!*loaded)
        return QCursor();
    // With no hotspot given Qt takes the middle of the picture, (16, 16) for size 32, so the
    // drawing should point there.
    return QCursor(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace

void GrabVideoSubtitleWidget::setupSteps(bool withOpenVideo)
{
    if (withOpenVideo)
        m_steps = {{OpenVideo, tr("%1 Open Video").arg(1)},
                   {SelectSubtitle, tr("%1 Select Subtitle").arg(2)},
                   {PickColor, tr("%1 Pick Color").arg(3)},
                   {Recognize, tr("%1 Recognize").arg(4)}};
    else
        m_steps = {{SelectSubtitle, tr("%1 Select Subtitle").arg(1)},
                   {PickColor, tr("%1 Pick Color").arg(2)},
                   {Recognize, tr("%1 Recognize").arg(3)}};
    // Tied to the open-video step: with it the widget has its own player to answer from, without
    // it the host answers.
    connectOwnAnswers(withOpenVideo);
    m_screenshotButton->setVisible(!withOpenVideo);
    m_videoPathEdit->setVisible(withOpenVideo);
    // A spacer changed by changeSize takes effect only once its layout is invalidated, hence the
    // call below.
    m_backSpacer->changeSize(120, 20, withOpenVideo ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                             QSizePolicy::Minimum);
    m_bottomLayout->invalidate();
    // Needs m_steps filled, as it reads the first and last entry. It also creates the button group
    // that later step changes depend on.
    buildStepButtons();
    reset();
}

void GrabVideoSubtitleWidget::connectOwnAnswers(bool connected)
{
    // Removed first in every case, so that calling setupSteps again neither doubles a connection,
    // which would show each message twice, nor leaves one behind after switching to the short
    // form.
    disconnect(m_playerWrap, &VideoPlayerWrapWidget::setVideo, this, &GrabVideoSubtitleWidget::onSetVideo);
    disconnect(this, &GrabVideoSubtitleWidget::screenshotRequested, this, &GrabVideoSubtitleWidget::onScreenshotRequested);
    disconnect(this, &GrabVideoSubtitleWidget::fillStartTimeRequested, this, &GrabVideoSubtitleWidget::onFillStartTimeRequested);
    disconnect(this, &GrabVideoSubtitleWidget::fillEndTimeRequested, this, &GrabVideoSubtitleWidget::onFillEndTimeRequested);
    disconnect(this, &GrabVideoSubtitleWidget::rechargeMessageBox, this, &GrabVideoSubtitleWidget::onRechargeMessageBox);
    disconnect(this, &GrabVideoSubtitleWidget::alertAiFunctionDisabled, this, &GrabVideoSubtitleWidget::onAlertAiFunctionDisabled);
    if (!connected)
        return;
    connect(m_playerWrap, &VideoPlayerWrapWidget::setVideo, this, &GrabVideoSubtitleWidget::onSetVideo);
    connect(this, &GrabVideoSubtitleWidget::screenshotRequested, this, &GrabVideoSubtitleWidget::onScreenshotRequested);
    connect(this, &GrabVideoSubtitleWidget::fillStartTimeRequested, this, &GrabVideoSubtitleWidget::onFillStartTimeRequested);
    connect(this, &GrabVideoSubtitleWidget::fillEndTimeRequested, this, &GrabVideoSubtitleWidget::onFillEndTimeRequested);
    connect(this, &GrabVideoSubtitleWidget::rechargeMessageBox, this, &GrabVideoSubtitleWidget::onRechargeMessageBox);
    connect(this, &GrabVideoSubtitleWidget::alertAiFunctionDisabled, this, &GrabVideoSubtitleWidget::onAlertAiFunctionDisabled);
}

// Builds a new group whose ids are positions in m_steps. With four steps the two middle buttons
// get ids 1 and 2 and the last one 3; with three steps there is one middle button and the last
// gets 2.
void GrabVideoSubtitleWidget::buildStepButtons()
{
    m_tabFirstButton->setText(m_steps.first().second);
    m_tabLastButton->setText(m_steps.last().second);
    // Deleting the group does not delete its buttons, so the outer two can join the new one.
    if (m_stepGroup)
        m_stepGroup->deleteLater();
    for (QPushButton* button : m_middleButtons) {
        m_tabLayout->removeWidget(button);
        button->deleteLater();
    }
    m_middleButtons.clear();
    m_stepGroup = new QButtonGroup(this);
    m_stepGroup->setExclusive(true);
    m_stepGroup->addButton(m_tabFirstButton, 0);
    for (int i = 1; i < m_steps.size() - 1; ++i) {
        auto* button = new QPushButton(m_steps.at(i).second, m_tabFrame);
        button->setCheckable(true);
        button->setFixedSize(156, 42);
        // Makes the button a mere indicator: a click on it would check it without mayLeave, the
        // page change or arrive.
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_tabLayout->addWidget(button);
        m_stepGroup->addButton(button, i);
        m_middleButtons.append(button);
    }
    m_stepGroup->addButton(m_tabLastButton, m_steps.size() - 1);
    m_tabFirstButton->setChecked(true);
}

// Translates the checked position into a Step value: without the open-video step position 1 means
// PickColor. Gives -1 before setupSteps.
int GrabVideoSubtitleWidget::currentStepKind() const
{
    const int position = m_stepGroup ? m_stepGroup->checkedId() : -1;
    return position >= 0 && position < m_steps.size() ? m_steps.at(position).first : -1;
}

// Changes only what is shown; it neither checks nor prepares anything. Callers going forward ask
// mayLeave first and call arrive afterwards. A kind that is not among m_steps checks the first
// button.
void GrabVideoSubtitleWidget::switchToStep(int kind)
{
    int position = 0;
    for (int i = 0; i < m_steps.size(); ++i) {
        if (m_steps.at(i).first == kind)
            position = i;
    }
    // The checked button is the only record of the current step, so the back and next slots and
    // currentStepKind depend on this line.
    if (m_stepGroup && m_stepGroup->button(position))
        m_stepGroup->button(position)->setChecked(true);
    m_stackedWidget->setMinimumHeight(kind == OpenVideo ? 30 : 130);
    switch (kind) {
    case OpenVideo:
        m_modeStackedWidget->setCurrentWidget(m_playerPage);
        m_selectRectWidget->setCursor(Qt::ArrowCursor);
        break;
    case SelectSubtitle:
        m_modeStackedWidget->setCurrentWidget(m_selectRectPage);
        // Undoes the read-only state that Recognize puts on the same widget, since both steps
        // share one page.
        m_selectRectWidget->setReadOnly(false);
        break;
    case PickColor:
        m_modeStackedWidget->setCurrentWidget(m_pickColorPage);
        break;
    case Recognize:
        m_modeStackedWidget->setCurrentWidget(m_selectRectPage);
        m_selectRectWidget->setCursor(Qt::ArrowCursor);
        m_selectRectWidget->setReadOnly(true);
        break;
    default:
        break;
    }
    // The panel is picked by kind, not position; the clamp keeps an unexpected value inside the
    // four entries.
    m_stackedWidget->setCurrentWidget(m_panelPages[std::clamp(kind, 0, 3)]);
    // Runs after the switch above, which puts the plain arrow on the shared rectangle widget for
    // the steps where nothing is drawn.
    applyStepCursor(kind);

    // Starts from the look of a middle step, with both buttons and no extra space; the branches
    // below then adapt the first and last step.
    m_trailingSpacer->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_backStepButton->show();
    m_nextStepButton->show();
    if (!m_steps.isEmpty() && kind == m_steps.first().first) {
        m_backStepButton->hide();
    } else if (!m_steps.isEmpty() && kind == m_steps.last().first) {
        m_nextStepButton->hide();
        m_trailingSpacer->changeSize(106, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    m_bottomLayout->invalidate();
}

void GrabVideoSubtitleWidget::applyStepCursor(int kind)
{
    bool loaded = false;
    if (kind == SelectSubtitle) {
        const QCursor cross = stepCursor(QStringLiteral(":/icons/crossCursor.png"), 32, &loaded);
        if (loaded)
            m_selectRectWidget->setCursor(cross);
    } else if (kind == PickColor) {
        const QCursor sucker = stepCursor(QStringLiteral(":/icons/suckerCursor.png"), 20, &loaded);
        if (loaded)
            m_scaleImageWidget->setCursor(sucker);
    }
}

void GrabVideoSubtitleWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The step can be set while the widget is hidden, so the cursor is put on again whenever it
    // appears. Before setupSteps the kind is -1 and nothing happens.
    applyStepCursor(currentStepKind());
}

void GrabVideoSubtitleWidget::on_nextStepButton_clicked()
{
    const int position = m_stepGroup ? m_stepGroup->checkedId() : -1;
    // Also stops at the last step, where there is no next entry to read.
    if (position < 0 || position >= m_steps.size() - 1)
        return;
    const int from = m_steps.at(position).first;
    const int to = m_steps.at(position + 1).first;
    // Must come before switchToStep, so that a refusal leaves page, buttons and frame as they
    // were.
    if (!mayLeave(from, to))
        return;
    switchToStep(to);
    arrive(from, to);
}

void GrabVideoSubtitleWidget::on_backStepButton_clicked()
{
    const int position = m_stepGroup ? m_stepGroup->checkedId() : -1;
    if (position <= 0 || position >= m_steps.size())
        return;
    const int from = m_steps.at(position).first;
    const int to = m_steps.at(position - 1).first;
    // No mayLeave here: a rectangle that is too small must not keep the user from going back.
    switchToStep(to);
    arrive(from, to);
}

bool GrabVideoSubtitleWidget::mayLeave(int from, int to)
{
    if (from == SelectSubtitle && to == PickColor) {
        const QRect rect = spinRect();
        // At least 20 x 20 frame pixels are needed: 19 is refused, 20 passes. startProcedure
        // checks again with a lower limit of 10, because steps can be reached by other ways than
        // this one.
        if (rect.width() > 19 && rect.height() > 19)
            return true;
        inform(tr("The area you selected is too small to be recognized."));
        return false;
    }
    // Without a loaded video there would be no frame to take in arrive. Changes not named in this
    // method are allowed.
    if (from == OpenVideo && to == SelectSubtitle && !m_playerWrap->player()->isLoaded()) {
        inform(tr("Please open a video file first."));
        return false;
    }
    return true;
}

// Expects the new page to be showing already. Pairs without a branch, such as PickColor to
// Recognize, need no preparation, as the frame and the rectangle are kept.
void GrabVideoSubtitleWidget::arrive(int from, int to)
{
    BakaPlayer* player = m_playerWrap->player();
    if (from == SelectSubtitle && to == PickColor) {
        makeColorPickingCrop();
    } else if (from == SelectSubtitle && to == OpenVideo) {
        if (player->isLoaded() && player->isPaused())
            player->play();
    } else if (from == OpenVideo && to == SelectSubtitle) {
        // The frame is taken first and the player paused afterwards; the call returns only when
        // the picture has arrived or the wait has run out.
        takePlayerScreenshot();
        if (player->isLoaded() && player->isPlaying())
            player->pause();
    }
}

void GrabVideoSubtitleWidget::takePlayerScreenshot()
{
    const QString folder = Common::dataRootPath() + QStringLiteral("/screenshot-grab");
    // Has to be emptied before the request: a screenshot.jpg from last time would load at the
    // first look and pass for the new frame.
    Common::clearDirectory(folder);
    QDir().mkpath(folder);
    BakaPlayer* player = m_playerWrap->player();
    player->setScreenshotDirectory(folder);
    // The template must match the file name polled for below.
    player->setScreenshotTemplate(QStringLiteral("screenshot"));
    player->screenshot(false);
    // The player writes the file on its own thread; wait until it loads.
    const QString path = folder + QStringLiteral("/screenshot.jpg");
    QPixmap shot;
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    // Uses the loop as context, so the connection ends together with the local variables the
    // lambda refers to.
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (shot.load(path) || waited.elapsed() >= kScreenshotWaitMs)
            loop.quit();
    });
    poll.start(kScreenshotPollMs);
    // Events go on being handled, which the timer needs, but clicks and keys are held back so that
    // no further step change starts during the wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // After a timeout the picture is null and the page shows no frame; setScreenshot copes with
    // that.
    setScreenshot(shot);
}

void GrabVideoSubtitleWidget::onScreenshotRequested()
{
    takePlayerScreenshot();
}

void GrabVideoSubtitleWidget::onFillStartTimeRequested()
{
    // The player's position is used as milliseconds, the unit setStartTime takes.
    setStartTime(int(m_playerWrap->player()->currentTime()));
}

void GrabVideoSubtitleWidget::onFillEndTimeRequested()
{
    setEndTime(int(m_playerWrap->player()->currentTime()));
}

void GrabVideoSubtitleWidget::on_screenshotButton_clicked()
{
    emit screenshotRequested();
}

void GrabVideoSubtitleWidget::on_startTimeButton_clicked()
{
    emit fillStartTimeRequested();
}

void GrabVideoSubtitleWidget::on_endTimeButton_clicked()
{
    emit fillEndTimeRequested();
}

void GrabVideoSubtitleWidget::onSetVideo(const QString& file)
{
    m_playerWrap->openVideo(file, QString());
    setVideoFile(file);
    // Preselects the range up to the end of the video; the user can shorten it on the last step.
    setEndTime(MediaTool::mediaInfo(file).value(MediaTool::DurationMs).toInt());
}

void GrabVideoSubtitleWidget::onDropped(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // The path field is shown only with the open-video step, so a drop in the edit page's dialog
    // is ignored. Of several files only the first is used.
    if (!m_videoPathEdit->isVisible() || urls.isEmpty())
        return;
    const QString file = urls.first().toLocalFile();
    m_playerWrap->openVideo(file, QString());
    setVideoFile(file);
    reset();
}

// Runs before the main window changes its tab. It cannot hold the change back, so answering no
// lets the recognition go on in the background.
void GrabVideoSubtitleWidget::onPrePageChanged(int page)
{
    if (!isVisible() || page == kOcrTab)
        return;
    BakaPlayer* player = m_playerWrap->player();
    // A visible player means the open-video step is showing; pausing is then enough and no
    // question is asked.
    if (m_playerWrap->isVisible() && player->isLoaded() && player->isPlaying()) {
        player->pause();
        return;
    }
    if (m_worker->isBusy()
        && Common::questionBox(tr("Currently performing screen recognition, whether to stop?"), this))
        m_worker->stopGrab();
}

// Counterpart of the pause in onPrePageChanged, for coming back to this tab. On the other steps
// the player is hidden and stays as it is.
void GrabVideoSubtitleWidget::onPostPageChanged(int page)
{
    BakaPlayer* player = m_playerWrap->player();
    if (page == kOcrTab && m_playerWrap->isVisible() && player->isLoaded() && player->isPaused())
        player->play();
}
