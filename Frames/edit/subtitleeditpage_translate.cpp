// Machine translation of the current line and of every untranslated line, the word look-up and
// the submission of a finished part of a cloud task.

#include "Frames/edit/subtitleeditpage.h"

#include "Frames/cloud/translatebatchdialog.h"
#include "Frames/cloud/translationpropertydialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/linedialogs/lookupworddialog.h"
#include "core/languagehelper.h"
#include "document/subctx_overridetags.h"
#include "net/serverrequest_requests.h"
#include "table/modifysubtitlecommand.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "ui_subtitleeditpage.h"
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUndoStack>
#include <QtDebug>

#include <memory>

namespace {

constexpr int kConsumeOneLine = 201;
constexpr int kConsumeBatch = 200;
constexpr int kQuotaTypeTranslation = 2;

// Where a wait on the server ended; a reply that comes after the wait gave up finds no loop.
struct ServerWait {
    // The loop is a local of consumeTranslationQuota(), while this struct is shared with reply
    // handlers that can outlive it. The QPointer turns null once the loop is destroyed.
    QPointer<QEventLoop> loop;
    bool waiting = true;
    // Starts as a failure, so a loop that stops without end(0), for instance because the
    // application quits, is not read as a booking.
    int result = 1;
    // The first ending wins. If the time limit calls end(1) and a reply then calls end(0), the
    // result stays 1 and the caller's answer does not change.
    void end(int code)
    {
        if (!waiting)
            return;
        waiting = false;
        result = code;
        if (loop)
            loop->exit(code);
    }
};

} // namespace

void SubtitleEditPage::setServerWaitLimit(int ms)
{
    m_serverWaitLimitMs = ms;
}

QString SubtitleEditPage::languageCode(int languageId)
{
    LanguageInfo info;
    return LanguageHelper::instance()->findById(languageId, &info) ? info.code : QString();
}

// True means that a target language is set or was chosen just now in the dialog. Callers read the
// pair from GlobalSettings after this call, not before, because the dialog may have changed it.
bool SubtitleEditPage::ensureTargetLanguage()
{
    if (GlobalSettings::instance()->translationProperty.translationLanguage != -1)
        return true;
    m_host->inform(tr("The target language is unspecified, please specify!"), this);
    std::unique_ptr<QWidget> widget(
        m_host->createDialog(EditPageHost::Dialog::TranslationProperty, this));
    auto* dialog = qobject_cast<TranslationPropertyDialog*>(widget.get());
    if (!dialog)
        return false;
    dialog->setTranslationProperty(GlobalSettings::instance()->translationProperty);
    if (m_host->execDialog(dialog) != QDialog::Accepted)
        return false;
    const TranslationProperty chosen = dialog->translationProperty();
    // Accepting the dialog with no translation language chosen counts as a refusal, and
    // updateTranslateLanguages() is not called.
    if (chosen.translationLanguage == -1)
        return false;
    updateTranslateLanguages(chosen.originalLanguage, chosen.translationLanguage);
    return true;
}

// Asks the user first, then books the quantity on the server and blocks in a nested event loop
// until a reply, an error or the time limit. serialNo holds the booking's number only when the
// answer is true; a refusal by the user returns before anything is sent.
bool SubtitleEditPage::consumeTranslationQuota(int consumeType, int quantity, QString from,
                                               QString to, qint64 taskId, QString& serialNo)
{
    if (!Common::confirmQuotaUse(this, kQuotaTypeTranslation, quantity))
        return false;
    serialNo.clear();
    QEventLoop loop(this);
    auto wait = std::make_shared<ServerWait>();
    wait->loop = &loop;
    // The handlers write here and not into serialNo, which is a reference into the caller and may
    // be gone when a late reply comes. Such a reply changes a string that nobody reads any more.
    auto booked = std::make_shared<QString>();
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::transConsume(
        consumeType, quantity, taskId, from, to,
        [wait, booked](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::transConsume ok";
            *booked = reply.object().value("data").toString();
            wait->end(0);
        },
        [wait, self, quantity](int code, const QString& message) {
            qDebug() << "ServerRequest::transConsume error" << code << message;
            if (!wait->waiting || !self)
                return;
            // The box must not run inside a wait that has already given up.
            wait->end(1);
            // Two codes have boxes of their own. For -5 the message is read as a number, and text
            // that is no number becomes 0. The other codes show the message, or a general network
            // text when it is empty.
            if (code == -4)
                self->alertAiFunctionDisabled(self, 4);
            else if (code == -5)
                self->rechargeMessageBox(nullptr, 2, quantity, message.toInt());
            else
                self->m_host->inform(message.isEmpty()
                                         ? tr("Network abnormal, please try again later")
                                         : message,
                                     self);
        });
    // A handler may already have run inside transConsume(). An exit() called before exec() has no
    // effect, so entering the loop then would wait for an ending that has already been spent.
    if (wait->waiting) {
        QTimer::singleShot(m_serverWaitLimitMs, &loop, [wait] {
            qDebug() << "ServerRequest::transConsume error: no answer in time";
            wait->end(1);
        });
        loop.exec();
    }
    wait->loop.clear();
    if (wait->result != 0)
        return false;
    serialNo = *booked;
    return true;
}

// Works in two steps: the quota booking blocks, the translation itself does not. successCallback
// runs later, when the reply arrives, and nothing here checks that the page still exists then, so
// the callback has to do it, as the one in onMachineTrans() does.
void SubtitleEditPage::onSingleLineTranslate(QString originText,
                                             std::function<void(QJsonDocument&)> successCallback)
{
    if (!GlobalSettings::instance()->hasLogin()) {
        m_host->inform(tr("Please login!"), this);
        return;
    }
    if (!ensureTargetLanguage())
        return;
    if (originText.isEmpty()) {
        m_host->inform(tr("The original text is empty!"), this);
        return;
    }
    // The quota is counted on the same string that is sent, after replaceAssTags() has worked on
    // this copy; originText stays as it was.
    QString text = originText;
    SubCtx::replaceAssTags(text, QString());
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    const QString from = languageCode(pair.originalLanguage);
    const QString to = languageCode(pair.translationLanguage);
    QString serialNo;
    if (!consumeTranslationQuota(kConsumeOneLine, text.size(), from, to, m_projectData.taskId,
                                 serialNo))
        return;
    QPointer<SubtitleEditPage> self(this);
    ServerRequest::translate(
        text, from, to, m_projectData.taskId, serialNo,
        [successCallback](const QJsonDocument& reply) {
            QJsonDocument document = reply;
            successCallback(document);
        },
        [self](int code, const QString& message) {
            qDebug() << "ServerRequest::translate error" << code << message;
            if (!self)
                return;
            if (code == 402 || code == 403 || code == 405)
                self->m_host->inform(message, self);
            // The request layer shows the service's own text of a 404; any other failure left
            // the line as it was, which the user must hear as for an answer without text.
            else if (code != ServerRequest::kServerErrorBoxCode)
                self->showMessage(tr("The translation service returned no text."));
        });
}

bool SubtitleEditPage::checkMachineTranslation()
{
    if (!checkSubtitleLoaded(tr("Please load subtitle files before using 'Machine Translation'!")))
        return false;
    if (!GlobalSettings::instance()->hasLogin()) {
        m_host->inform(tr("Please login!"), this);
        return false;
    }
    if (!queryProjectState().editable) {
        m_host->inform(tr("The current content is not editable!"), this);
        return false;
    }
    return true;
}

void SubtitleEditPage::onMachineTrans()
{
    if (!checkMachineTranslation())
        return;
    const int row = ui->subtitleTable->currentRow();
    if (row < 0)
        return;
    // Row and line are fixed when the request goes out, so moving to another row while waiting
    // does not send the answer there.
    const SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    QPointer<SubtitleEditPage> self(this);
    onSingleLineTranslate(line.ext.original, [self, row, line](QJsonDocument& reply) {
        // A missing key on the way to data.txt gives an empty string here rather than an error,
        // and write() reports that as no text.
        const QString text = reply.object().value("data").toObject().value("txt").toString();
        // Kept as a closure because it may run now or be held back by deferDuringLongWork(). The
        // page may be gone and the table shorter by then, so both are tested again before the undo
        // command is pushed.
        const auto write = [self, row, line, text] {
            if (!self || row >= self->ui->subtitleTable->subtitleModel()->rowCount())
                return;
            if (text.isEmpty()) {
                self->showMessage(tr("The translation service returned no text."));
                return;
            }
            SubCtx::SubtitleDialog translated = line;
            translated.ext.translation = text;
            self->m_undoStack->push(
                new ModifySubtitleCommand(self->ui->subtitleTable, {row}, {translated}, self));
        };
        // Written once a change of many rows under way has ended.
        if (self && !self->deferDuringLongWork(write))
            write();
    });
}

void SubtitleEditPage::onMachineTransBatch()
{
    onMultiLineTranslate();
}

void SubtitleEditPage::onMultiLineTranslate()
{
    if (!checkMachineTranslation())
        return;
    if (!ensureTargetLanguage() || ui->subtitleTable->subtitleModel()->rowCount() == 0)
        return;
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    const QString from = languageCode(pair.originalLanguage);
    const QString to = languageCode(pair.translationLanguage);
    // Created before the booking because the dialog counts the characters to be charged. The early
    // exits below therefore have to release it with deleteLater().
    TranslateBatchDialog* dialog = m_host->createTranslateBatchDialog(
        ui->subtitleTable, m_projectData.taskId, this, this);
    dialog->setLanguages(from, to);
    const int count = dialog->charCount();
    if (count == 0) {
        dialog->deleteLater();
        m_host->inform(tr("Please clear the translation before translating!"), this);
        return;
    }
    QString serialNo;
    if (!consumeTranslationQuota(kConsumeBatch, count, from, to, m_projectData.taskId,
                                 serialNo)) {
        dialog->deleteLater();
        return;
    }
    // start() comes after the booking, so no batch begins before its serial number is set, and
    // before exec(), which returns only when the dialog is closed.
    dialog->setSerialNo(serialNo);
    // Set before exec(), whose event loop lets other handlers of the page run during the batch.
    m_multiLineTranslating = true;
    m_taskTimeTimer->stop();
    dialog->start();
    dialog->exec();
    // The flag and the paused timer outlast the closed dialog by one second. The dialog is the
    // context object, so if it is destroyed sooner the lambda does not run.
    QTimer::singleShot(1000, dialog, [this, dialog] {
        dialog->deleteLater();
        m_taskTimeTimer->start();
        m_multiLineTranslating = false;
    });
}

void SubtitleEditPage::on_queryWordsButton_clicked()
{
    if (!checkLogin())
        return;
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    if (pair.translationLanguage == -1) {
        m_host->inform(tr("Word loop up not supported in no translation subtitle!"), this);
        return;
    }
    const QString selected = m_lastFocusedEdit->textCursor().selectedText();
    if (selected.isEmpty()) {
        m_host->inform(tr("Please select texts!"), this);
        return;
    }
    m_lookupWordDialog->lookup(selected, languageCode(pair.originalLanguage),
                               languageCode(pair.translationLanguage));
    m_lookupWordDialog->showNormal();
    m_lookupWordDialog->raise();
}

void SubtitleEditPage::on_completeTransButton_clicked()
{
    if (!GlobalSettings::instance()->hasLogin())
        return;
    // A successful submission sets the role to 2 in endSubmission(), so a second click ends here.
    if (m_projectData.editRole == 2) {
        m_host->inform(tr("Your account does not have permission to edit this task."), this);
        return;
    }
    if (m_projectData.editRole == 3) {
        m_host->inform(
            tr("You are no longer a participant in this task and cannot submit your work."), this);
        return;
    }
    if (m_projectData.editRole != 1
        || !m_host->askYesNo(tr("Are you sure to submit the part?"), this))
        return;
    if (!m_submitWaitBox) {
        m_submitWaitBox = new QMessageBox(QMessageBox::NoIcon, Common::untitledBoxTitle(),
                                          tr("Submitting, please wait..."), QMessageBox::NoButton,
                                          this);
        m_submitWaitBox->setModal(false);
    }
    if (isModified()) {
        saveProjectToLocal();
        m_submitWaitBox->show();
        // Noted before the sync starts, since partIdToSubmit() chooses from this list only when
        // the submission is sent, which may be in the callback.
        m_partIdsToSubmit = m_projectData.modifiedPartIds();
        QPointer<SubtitleEditPage> self(this);
        // A part that did not go up cannot be submitted: the wait ends as a failed submission.
        if (!syncProjectToServer([self](bool pushed) {
                if (!self)
                    return;
                if (pushed)
                    self->submitTaskPart();
                else
                    self->endSubmission(false);
            }))
            submitTaskPart();
        return;
    }
    m_partIdsToSubmit.clear();
    m_submitWaitBox->show();
    submitTaskPart();
}

// The current part is preferred if it was modified. With modified parts 4 and 7, current part 7
// gives 7 and current part 5 gives 4; with an empty list it is the current one.
qint64 SubtitleEditPage::partIdToSubmit() const
{
    qint64 current = -1;
    m_projectData.currentPartId(current);
    if (m_partIdsToSubmit.isEmpty() || m_partIdsToSubmit.contains(current))
        return current;
    return m_partIdsToSubmit.first();
}

// A reply, an error or the timer can end a submission, and the first one wins. If this call takes
// id 5, endSubmission() raises the counter to 6, and the endings still holding 5 are ignored.
void SubtitleEditPage::submitTaskPart()
{
    const int submission = ++m_submissionId;
    QPointer<SubtitleEditPage> self(this);
    auto answered = [self, submission] {
        return self && self->m_submissionId == submission;
    };
    ServerRequest::completeTask(
        m_projectData.taskId, m_projectData.taskMemberId, partIdToSubmit(),
        [self, answered](const QJsonDocument&) {
            qDebug() << "ServerRequest::completeTask ok";
            if (answered())
                self->endSubmission(true);
        },
        [self, answered](int code, const QString& message) {
            qDebug() << "ServerRequest::completeTask error" << code << message;
            if (answered())
                self->endSubmission(false);
        });
    // Not cancelled when an answer arrives; it still fires, and answered() turns it away.
    QTimer::singleShot(m_serverWaitLimitMs, this, [self, answered] {
        if (!answered())
            return;
        qDebug() << "ServerRequest::completeTask error: no answer in time";
        self->endSubmission(false);
    });
}

void SubtitleEditPage::endSubmission(bool succeeded)
{
    // Raised before the boxes below, whose event loops could otherwise let the timer or a late
    // reply end the same submission again.
    ++m_submissionId;
    if (m_submitWaitBox)
        m_submitWaitBox->hide();
    if (!succeeded) {
        m_host->inform(tr("Submit failed!"), this);
        return;
    }
    Common::MessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.text = tr("The part has been submit successfully!");
    request.parent = this;
    request.buttons = {Common::MessageBoxButton(tr("Ok"), QMessageBox::AcceptRole),
                       Common::MessageBoxButton(tr("Go to task detail"), QMessageBox::RejectRole)};
    request.buttonWidth = 100;
    if (m_host->messageBox(request) == 1) {
        emit navigate(taskDetailUrl(m_projectData.taskId, m_projectData.taskName()));
        emit switchTab(ZORVU::MainWindowTab(3));
    }
    // Done whichever button was pressed, and before updateUiState(), so that the update finds the
    // new role.
    m_projectData.editRole = 2;
    m_projectData.isShowSubmit = false;
    updateUiState();
}
