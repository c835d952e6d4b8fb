// Booking the OCR minutes, running the grabbing worker and reporting how it ended.

#include "Frames/ocr/grabvideosubtitlewidget.h"

#include "Frames/cloud/accountinfowidget.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "net/serverrequest_requests.h"
#include "widgets/colorbutton.h"
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"
#include "widgets/subtitletimeedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtDebug>

#include <cmath>

namespace {

// Answer codes of the booking request that bookingFailed reports through signals of their own;
// other codes just show the server's message.
constexpr int kDisabledAccount = -4;
constexpr int kQuotaTooSmall = -5;
constexpr int kDisabledType = 4;

// The main window offers the login itself when nobody is logged in.
bool checkLogin()
{
    bool loggedIn = GlobalSettings::instance()->hasLogin();
    // The window is reached by method name, so its checkLogin must stay invokable and return bool.
    // The direct connection is needed to get the return value; with no main window the stored
    // login state decides.
    if (QObject* window = AccountInfoWidget::mainWindow())
        QMetaObject::invokeMethod(window, "checkLogin", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, loggedIn));
    return loggedIn;
}

} // namespace

// Puts the result next to the video: /v/film.part1.mkv gives /v/film.part1_AI grab.srt when the
// suffix is untranslated. Only the last extension is dropped, and the suffix follows the interface
// language.
QString GrabVideoSubtitleWidget::outputFilePath() const
{
    const QFileInfo video(m_videoFile);
    return QFileInfo(QDir(video.absolutePath()).filePath(video.completeBaseName() + tr("_AI grab")
                                                         + QStringLiteral(".srt")))
        .absoluteFilePath();
}

void GrabVideoSubtitleWidget::inform(const QString& text)
{
    Common::execMessageBox(
        Common::informationRequest(text, QApplication::translate("Common", "OK"), this, QString()));
}

// Called by name like checkLogin, so a renamed method or changed parameter in the main window
// fails at run time, not when building. Without a main window nothing happens.
void GrabVideoSubtitleWidget::refreshAccount()
{
    if (QObject* window = AccountInfoWidget::mainWindow())
        QMetaObject::invokeMethod(window, "refreshAccountInfo", Q_ARG(int, kOcrBusiness));
}

void GrabVideoSubtitleWidget::on_startGrabButton_clicked()
{
    // A fresh run reads the frames anew, so the retry offer of the previous one no longer applies.
    m_retryGrabButton->hide();
    startProcedure(true);
}

void GrabVideoSubtitleWidget::on_retryGrabButton_clicked()
{
    // Skips reading the frames and goes straight on with those of the previous run. The minutes
    // are booked again, since the failed run that offered the retry had its booking released.
    startProcedure(false);
}

// Ends a booking attempt that did not lead to a run. The back button is not covered; callers that
// locked it must unlock it themselves.
void GrabVideoSubtitleWidget::restoreStartButtons()
{
    m_bookingPending = false;
    m_startGrabButton->setEnabled(true);
    m_retryGrabButton->setEnabled(true);
}

void GrabVideoSubtitleWidget::startProcedure(bool readFrames)
{
    // The disabled buttons stop clicks, but the slots are public and can be called directly; this
    // stops that path too.
    if (m_bookingPending)
        return;
    // Until the booking is answered no second one can be asked for.
    m_startGrabButton->setEnabled(false);
    m_retryGrabButton->setEnabled(false);
    const int start = m_startTimeEdit->value();
    const int end = m_endTimeEdit->value();
    const QString language = m_languageCombo->currentData().toString();
    const float seconds = float(end - start) / 1000.0f;
    // Catches an end before the start as well: 5000 to 3000 ms gives -2 seconds. The shortest
    // range that passes is 1 ms, or 0.001 seconds.
    if (seconds < 0.00001f) {
        inform(tr("Identification end time must be greater than start time."));
        restoreStartButtons();
        return;
    }
    if (!checkLogin()) {
        restoreStartButtons();
        return;
    }
    // Locked so that the set-up cannot be left while minutes are booked and used. From here on
    // every early exit has to enable it again.
    m_backStepButton->setEnabled(false);
    qDebug() << "ServerRequest::checkOcrEnabled ok";
    // Taken from the spin boxes, in frame pixels, and carried by value through the booking, so the
    // worker gets the rectangle that was checked here.
    const QRect rect = spinRect();
    if (rect.width() < 10 || rect.height() < 10) {
        inform(tr("Please check the selected rect."));
        m_backStepButton->setEnabled(true);
        restoreStartButtons();
        return;
    }
    if (m_worker->isBusy()) {
        m_backStepButton->setEnabled(true);
        restoreStartButtons();
        return;
    }
    // Started minutes count in full: 60 seconds book 1 minute, 61 seconds book 2.
    const int minutes = int(std::ceil(seconds / 60.0f));
    if (!Common::confirmQuotaUse(this, kOcrBusiness, minutes)) {
        m_backStepButton->setEnabled(true);
        restoreStartButtons();
        return;
    }
    // Set only after all checks and questions have passed, just before the request goes out;
    // either answer handler clears it on its normal way out.
    m_bookingPending = true;
    // The answer can arrive after the widget is gone, for instance when the dialog was closed. The
    // guarded pointer is then null and the answer is dropped.
    QPointer<GrabVideoSubtitleWidget> self(this);
    ServerRequest::ocrConsume(
        minutes, language,
        [self, rect, language, readFrames](const QJsonDocument& reply) {
            if (self)
                self->bookingSucceeded(reply.object().value(QStringLiteral("data")).toString(),
                                       rect, language, readFrames);
        },
        [self, minutes](int code, const QString& message) {
            if (self)
                self->bookingFailed(code, message, minutes);
        });
}

void GrabVideoSubtitleWidget::bookingSucceeded(const QString& serialNo, const QRect& rect,
                                               const QString& language, bool readFrames)
{
    qDebug() << "ServerRequest::ocrConsume ok";
    if (m_worker->isBusy()) {
        // A booking the running worker cannot use is given back at once.
        const QString held = m_serialNo;
        // releaseBooking works on m_serialNo and clears it, so the new number is put there for the
        // call and the running worker's number restored afterwards. Without the swap the wrong
        // booking would be closed.
        m_serialNo = serialNo;
        releaseBooking();
        m_serialNo = held;
        return;
    }
    m_serialNo = serialNo;
    // The picture is written by renderSelectionPreview when a valid rectangle lies on a loaded
    // frame. If it is missing there is nothing to recognise, so the minutes just booked are given
    // back.
    if (!QFileInfo::exists(selectionPreviewPath())) {
        inform(tr("Unable to perform orc identification detection."));
        m_backStepButton->setEnabled(true);
        releaseBooking();
        restoreStartButtons();
        return;
    }
    refreshAccount();
    // All settings are handed over before startGrab, including the serial number, which the worker
    // needs for the booked minutes.
    m_worker->setVideoFile(m_videoFile);
    m_worker->setTimeRange(m_startTimeEdit->value(), m_endTimeEdit->value());
    m_worker->setSubtitleRect(rect);
    m_worker->setLanguage(language);
    m_worker->setSubtitleColor(m_subtitleColorButton->color());
    m_worker->setOutputFile(outputFilePath());
    m_worker->setSerialNo(m_serialNo);
    m_worker->setRecognitionMode(m_recognitionModeSlider->value());
    // False on a retry; the label then keeps its text until the worker reports its next stage.
    m_worker->setReadFrames(readFrames);
    if (readFrames)
        m_progressLabel->setText(tr("Reading video frames %1%...").arg(0));
    m_bookingPending = false;
    // Start stays clickable while the run goes; a click then ends at the running check.
    m_startGrabButton->setEnabled(true);
    m_worker->startGrab();
}

void GrabVideoSubtitleWidget::bookingFailed(int code, const QString& message, int minutes)
{
    qDebug() << "ServerRequest::ocrConsume error" << code << message;
    if (code == kDisabledAccount) {
        emit alertAiFunctionDisabled(this, kDisabledType);
    } else if (code == kQuotaTooSmall) {
        // On the tab the widget passes itself, which onRechargeMessageBox leaves open. In the
        // dialog it passes its parent, so that the host can close it. For this code the message
        // holds the remaining minutes as a number; text that is no number becomes 0.
        const bool onTab = !m_steps.isEmpty() && m_steps.first().first == OpenVideo;
        emit rechargeMessageBox(onTab ? this : parentWidget(), kOcrBusiness, minutes, message.toInt());
    } else {
        inform(message);
    }
    m_backStepButton->setEnabled(true);
    restoreStartButtons();
}

void GrabVideoSubtitleWidget::releaseBooking()
{
    if (m_serialNo.isEmpty())
        return;
    const QString serialNo = m_serialNo;
    // Cleared before the request is sent, so a second call finds nothing to release and one
    // booking is not closed twice. The callbacks use the local copy.
    m_serialNo.clear();
    QPointer<GrabVideoSubtitleWidget> self(this);
    ServerRequest::closeConsume(
        serialNo,
        [self, serialNo](const QJsonDocument&) {
            qDebug().noquote() << "ServerRequest::closeConsume ok " + serialNo;
            if (self)
                self->refreshAccount();
        },
        [serialNo](int, const QString& message) {
            qDebug().noquote() << "ServerRequest::closeConsume error " + serialNo + ", " + message;
        });
}

// Reading frames has no text here, because onGrabWorkerProgress writes that one with its
// percentage.
void GrabVideoSubtitleWidget::onGrabWorkerStageChanged(GrabSubtitleWorker::Stage stage)
{
    if (stage == GrabSubtitleWorker::CompressSubtitleImages)
        m_progressLabel->setText(tr("Compressing subtitle images..."));
    else if (stage == GrabSubtitleWorker::BatchOcrImages)
        m_progressLabel->setText(tr("Generating subtitle file..."));
}

void GrabVideoSubtitleWidget::onGrabWorkerProgress(GrabSubtitleWorker::Stage stage, float percent)
{
    // percent is a fraction and is cut, not rounded: 0.256 shows as 25%. Progress of other stages
    // is ignored so that it does not overwrite their text.
    if (stage == GrabSubtitleWorker::ReadVideoFrames)
        m_progressLabel->setText(tr("Reading video frames %1%...").arg(int(percent * 100)));
}

QString GrabVideoSubtitleWidget::finishedText(GrabSubtitleWorker::ErrorCode code) const
{
    switch (code) {
    case GrabSubtitleWorker::NoError:
        return tr("The work has finished, subtitle file generated.");
    case GrabSubtitleWorker::VideoFileNotExist:
        return tr("The video does not exists.");
    case GrabSubtitleWorker::VideoFileOpenFailed:
        return tr("The video has open failed.");
    case GrabSubtitleWorker::NoGrabImages:
        return tr("Error, there are no grabbed subtitle images.");
    case GrabSubtitleWorker::CommpressError:
        return tr("Error, failed to generate compressed file.");
    case GrabSubtitleWorker::ImageOcrError:
        return tr("Ocr error.") + QStringLiteral("(") + m_worker->serverErrorMessage()
            + QStringLiteral(")");
    case GrabSubtitleWorker::Interrupted:
        return tr("The work has been interrupted.");
    case GrabSubtitleWorker::OutputWriteFailed:
        return tr("Unable to write the subtitle file.") + QLatin1Char(' ') + m_worker->outputFile();
    }
    // Reached only for a value the switch does not list; the label then keeps what it shows. There
    // is no default branch, so the compiler can warn when a new code is left out.
    return m_progressLabel->text();
}

void GrabVideoSubtitleWidget::onGrabWorkerFinished()
{
    const GrabSubtitleWorker::ErrorCode code = m_worker->errorCode();
    const bool written = m_worker->outputWritten();
    // A run can end without error and still have written nothing, when no text was found. That
    // must not be announced as a generated file, nor opened in the file manager below.
    if (code == GrabSubtitleWorker::NoError && !written)
        m_progressLabel->setText(tr("No subtitles were recognised."));
    else
        m_progressLabel->setText(finishedText(code));
    if (code == GrabSubtitleWorker::NoError && written)
        Common::showInExplorer(m_worker->outputFile());
    // The service did its work for a result it could not be given; that booking stays.
    const bool keepBooking = code == GrabSubtitleWorker::NoError
        || code == GrabSubtitleWorker::Interrupted || code == GrabSubtitleWorker::OutputWriteFailed;
    // For example ImageOcrError gives the minutes back, while Interrupted keeps them spent, as the
    // question in on_stopGrabButton_clicked warns.
    if (!keepBooking)
        releaseBooking();
    m_backStepButton->setEnabled(true);
    m_startGrabButton->setEnabled(true);
    m_retryGrabButton->setEnabled(true);
    // Only a failed recognition can be repeated without reading the video again, so the retry
    // button shows for that error alone.
    m_retryGrabButton->setVisible(code == GrabSubtitleWorker::ImageOcrError);
}

void GrabVideoSubtitleWidget::on_stopGrabButton_clicked()
{
    // Without a run there is nothing to stop, and the warning about lost minutes would be
    // misleading.
    if (!m_worker->isBusy())
        return;
    if (!Common::questionBox(
            tr("The subtitle of intelligent recognition screen is in progress. Please wait "
               "patiently. If you want to force manual stop, the consumed subtitle recognition "
               "time cannot be refunded."),
            this, tr("Service stop confirmation")))
        return;
    m_worker->stopGrab();
    m_backStepButton->setEnabled(true);
    m_startGrabButton->setEnabled(true);
    // The button is touched only where an earlier recognition error has made it visible.
    if (m_retryGrabButton->isVisible())
        m_retryGrabButton->setEnabled(true);
}

void GrabVideoSubtitleWidget::onRechargeMessageBox(QWidget* topWidget, int /*type*/,
                                                   int reqQuantity, int currQuantity)
{
    // Closes the window the request came from, but not this widget itself, which is a page of the
    // main window and has to stay.
    if (topWidget && topWidget != this)
        topWidget->close();
    Common::informationBox(
        QObject::tr("The current content takes %1 minutes, but the account quota is %2 minutes. "
                    "The quota is insufficient. Please go to the recharge center to recharge.")
            .arg(reqQuantity)
            .arg(currQuantity),
        tr("Ok"), this, tr("Insufficient account quota"));
}

void GrabVideoSubtitleWidget::onAlertAiFunctionDisabled(QWidget* /*topWidget*/, int /*type*/)
{
    inform(tr("Your account has been disabled and cannot be used"));
}
