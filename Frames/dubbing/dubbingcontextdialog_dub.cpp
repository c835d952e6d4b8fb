// Dubbing every configured line through the worker, the results of each line, and keeping the
// dub records true to their lines while they are edited.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "core/globalsettings.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "table/commonitemfilterbase.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_confirm.h"

#include <QDialog>
#include <QFile>
#include <QJsonObject>
#include <QStandardItem>

#include <cmath>

namespace {

constexpr int kDubbingBusiness = 4;

} // namespace

void DubbingContextDialog::on_allDubbingPushButton_clicked()
{
    if (m_dubbing) {
        inform(tr("Currently in dubbing, please operate later!"), this);
        return;
    }
    SubtitleModelBase* model = m_subtitleModel;
    if (!model)
        return;
    resetMissingDubFiles();
    QList<QStandardItem*> pending;
    int emptyTextRow = -1;
    int unconfigured = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog line = model->dialogAt(row);
        const SubCtx::DubData& record = currentRecord(line);
        if (emptyTextRow < 0 && dubText(line).isEmpty())
            emptyTextRow = row;
        if (record.status == 1 || record.status == 3)
            pending << model->item(row, 0);
        if (record.status == 0)
            ++unconfigured;
    }
    if (emptyTextRow >= 0) {
        inform(tr("The dubbing text in line %1 is empty. Please correct it before dubbing.")
                   .arg(emptyTextRow + 1),
               this);
        return;
    }
    if (unconfigured == model->rowCount()) {
        inform(tr("The current dubbing status is not configured.Please click apply for dubbing."),
               this);
        return;
    }
    if (pending.isEmpty())
        return;
    if (!GlobalSettings::instance()->hasTtsPermission()) {
        if (m_dubMode == 1) {
            inform(tr("You do not have permission for this feature"), this);
            return;
        }
        consumeDubQuota();
        if (model->documentInfo().dubSerialNo.isEmpty())
            return;
    }
    m_overlapNotifyIndex = -1;
    m_lastDubError = 0;
    m_lastDubErrorText.clear();
    m_passLines = pending.size();
    m_passDubbed = 0;
    ui->allDubbingPushButton->setEnabled(false);
    m_dubbing = true;
    setProgressText(0, QString());
    resetFixView(true);
    emit attachPendingList(pending);
    emit processNext();
}

void DubbingContextDialog::on_allDubbingStopPushButton_clicked()
{
    emit dubTerminate();
}

void DubbingContextDialog::resetMissingDubFiles()
{
    SubtitleModelBase* model = m_subtitleModel;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* held = model->dialogPointer(row);
        if (!held || currentRecord(*held).status != 3)
            continue;
        SubCtx::SubtitleDialog line = *held;
        SubCtx::DubData& record = currentRecord(line);
        const QString path = record.text.isEmpty() ? QString() : dubFilePath(record.text);
        const bool exists = !path.isEmpty() && QFile::exists(path);
        if (exists && record.duration != 0)
            continue;
        // A file whose length reads 0 cannot be used by anything.
        if (exists)
            QFile::remove(path);
        discardDub(record);
        model->updateDialog(row, line);
    }
}

// Waits for the server at most the wait limit, through the failure path.
void DubbingContextDialog::consumeDubQuota()
{
    SubtitleModelBase* model = m_subtitleModel;
    if (!model || !model->documentInfo().dubSerialNo.isEmpty())
        return;
    int lastEnd = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (const SubCtx::SubtitleDialog* line = model->dialogPointer(row))
            lastEnd = qMax(lastEnd, line->end);
    }
    const int seconds = lastEnd / 1000;
    const int minutes = static_cast<int>(std::ceil(static_cast<float>(seconds) / 60.0f));
    if (seconds == 0) {
        inform(tr("Dubbing duration cannot be 0!"), this);
        return;
    }
    if (!Common::confirmQuotaUse(this, kDubbingBusiness, minutes))
        return;
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("dubListenConsume"),
        [minutes](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::dubListenConsume(minutes, success, failure);
        },
        m_serverWaitLimitMs);
    if (answer.succeeded) {
        model->setDubSerialNo(answer.reply.object().value(QStringLiteral("data")).toString());
        notifyModified();
        emit finishConsume();
    } else if (answer.timedOut) {
        inform(tr("Sorry, the current network connection is abnormal, please try again later!"),
               this);
    } else if (answer.code == -4) {
        emit alertAiFunctionDisabled(this, kDubbingBusiness);
    } else if (answer.code == -5) {
        emit rechargeMessageBox(qobject_cast<QDialog*>(parentWidget()), kDubbingBusiness, minutes,
                                answer.text.toInt());
    } else {
        inform(answer.text, this);
    }
}

void DubbingContextDialog::setProgressText(int level, const QString& text)
{
    const char* colour = level == -1 ? "red" : level == 1 ? "green" : "white";
    ui->progressNotifyLabel->setStyleSheet(QStringLiteral("QLabel{color:%1}").arg(colour));
    ui->progressNotifyLabel->setText(text);
}

int DubbingContextDialog::rowOfReportedItem(QStandardItem* item) const
{
    SubtitleTableModel* model = tableModel();
    if (!model || !model->isItemPending(item))
        return -1;
    return model->rowOfItem(item);
}

void DubbingContextDialog::onDubStart(QStandardItem* item)
{
    const int row = rowOfReportedItem(item);
    if (row < 0)
        return;
    SubCtx::SubtitleDialog line = m_subtitleModel->dialogAt(row);
    currentRecord(line).status = 2;
    m_subtitleModel->updateDialog(row, line);
}

void DubbingContextDialog::onDubComplete(QStandardItem* item, int retCode, const QString& errStr,
                                         const QString& filepath, int duration)
{
    const int row = rowOfReportedItem(item);
    if (row < 0)
        return;
    SubCtx::SubtitleDialog line = m_subtitleModel->dialogAt(row);
    SubCtx::DubData& record = currentRecord(line);
    if (retCode != 0) {
        m_lastDubError = retCode;
        m_lastDubErrorText = errStr;
        record.status = 1;
    } else {
        ++m_passDubbed;
        record.status = 3;
        record.text = filepath;
        record.duration = duration;
    }
    m_subtitleModel->updateDialog(row, line);
    refreshOverlaps(false, false);
    notifyModified();
}

void DubbingContextDialog::onDubFinished()
{
    if (!m_dubbing)
        return;
    QString message;
    QWidget* parent = nullptr;
    switch (m_lastDubError) {
    case 1:
        message = tr("Sorry, the current network connection is abnormal, please try again later!");
        if (!m_lastDubErrorText.isEmpty())
            message += QLatin1Char('\n') + m_lastDubErrorText;
        parent = this;
        break;
    case 2:
        message = tr("Order error, please try again!");
        if (m_subtitleModel)
            m_subtitleModel->setDubSerialNo(QString());
        break;
    case 3:
        message = tr("Unable to generate voice dubbing data. Please check whether the language in "
                     "the voice dubbing options is consistent with the text content!");
        break;
    case 4:
        message = m_lastDubErrorText;
        break;
    case 6:
        message = tr("Audio post processing failed!");
        break;
    default:
        break;
    }
    // The last failure speaks for all; the count tells how far the pass got.
    if (!message.isEmpty())
        inform(message + QLatin1Char('\n')
                   + tr("%1 of %2 lines could not be dubbed.").arg(m_passLines - m_passDubbed).arg(m_passLines),
               parent);
    ui->allDubbingPushButton->setEnabled(true);
    m_dubbing = false;
    refreshOverlaps(false, false);
    if (m_subtitleModel && m_subtitleModel->rowCount() > 0
        && m_finishedCount == m_subtitleModel->rowCount()) {
        resetFixView(true);
        advanceFixStep();
    }
}

void DubbingContextDialog::onDubTerminated()
{
    setProgressText(0, tr("Dubbing terminated!"));
    ui->allDubbingPushButton->setEnabled(true);
    m_dubbing = false;
    SubtitleModelBase* model = m_subtitleModel;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* held = model->dialogPointer(row);
        if (!held || currentRecord(*held).status != 2)
            continue;
        SubCtx::SubtitleDialog line = *held;
        currentRecord(line).status = 1;
        currentRecord(line).duration = 0;
        model->updateDialog(row, line);
    }
    refreshOverlaps(true, false);
}

QList<QStandardItem*> DubbingContextDialog::checkDubItems(bool checkMd5)
{
    QList<QStandardItem*> items;
    SubtitleTableModel* model = tableModel();
    if (!model)
        return items;
    for (const auto& entry : model->timeIndex()) {
        const SubCtx::SubtitleDialog* line = model->dialogPointer(entry.row);
        if (line && currentRecord(*line).status != 0)
            items << model->item(entry.row, 0);
    }
    if (!items.isEmpty())
        emit dubItemUpdateCheck(items, checkMd5);
    return items;
}

void DubbingContextDialog::onDubItemUpdated(QStandardItem* item, int status, int duration)
{
    if (!m_subtitleModel || m_subtitleModel->rowCount() == 0)
        return;
    const int row = rowOfReportedItem(item);
    if (row < 0)
        return;
    SubCtx::SubtitleDialog line = m_subtitleModel->dialogAt(row);
    SubCtx::DubData& record = currentRecord(line);
    record.status = status;
    record.duration = duration;
    if (status == 1 && !record.text.isEmpty()) {
        record.videoScale = 1.0;
        record.text.clear();
    }
    m_subtitleModel->updateDialog(row, line);
    notifyModified();
}

bool DubbingContextDialog::dubChanged(const SubCtx::SubtitleDialog& oldLine,
                                      const SubCtx::SubtitleDialog& newLine)
{
    const SubCtx::DubData& a = currentRecord(oldLine);
    const SubCtx::DubData& b = currentRecord(newLine);
    // Exact comparison: a NaN differs from everything, itself included.
    const auto differs = [](double x, double y) { return !(x == y); };
    bool changed = false;
    if (m_speedChangeDubbed)
        m_speedChangeDubbed = false;
    else
        changed = differs(a.speed, b.speed);
    changed = changed || dubText(oldLine) != dubText(newLine);
    changed = changed || (m_dubMode == 0 ? a.voiceCode != b.voiceCode : a.voiceId != b.voiceId);
    changed = changed || a.styleCode != b.styleCode || differs(a.volume, b.volume)
        || differs(a.pitch, b.pitch) || differs(a.similarity, b.similarity)
        || differs(a.stability, b.stability);
    return changed;
}

void DubbingContextDialog::onDialogDataUpdated(int row, const SubCtx::SubtitleDialog& oldLine,
                                               const SubCtx::SubtitleDialog& newLine)
{
    SubtitleModelBase* model = m_subtitleModel;
    if (!model || row < 0 || row >= model->rowCount())
        return;
    ui->tableView->setRowHeight(row, 40);
    const bool changed = dubChanged(oldLine, newLine);
    SubCtx::SubtitleDialog line = newLine;
    if (m_keepDubOnNextUpdate) {
        m_keepDubOnNextUpdate = false;
    } else if (changed) {
        SubCtx::DubData& record = currentRecord(line);
        // A line that brings a finished dub of its own (an undo, a redo) keeps it: only the audio
        // the line already had is stale.
        const SubCtx::DubData& before = currentRecord(oldLine);
        const bool staleAudio = before.status == 3 && before.text == record.text;
        if (record.status == 3 && staleAudio) {
            discardDub(record);
            model->updateDialog(row, line);
            notifyModified();
        }
        scheduleOverlapRefresh();
    }
    QStandardItem* item = model->item(row, 0);
    ui->tableView->setRowHidden(row, m_currentFilter && m_currentFilter->isFilteredOut(item));
    updateBlock(row, model->dialogAt(row));
    updateCounters();
}
