// The AI tools of the edit page: AI transcription of the video into a new task, forced alignment
// of the lines to the speech, recognition of burnt-in text, times of lines from it, the
// hand-over of a dictation text and the task's evaluation page.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/cloud/prepareaitransdialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/start/custombrowser.h"
#include "Frames/ocr/grabvideosubtitlewidget.h"
#include "Frames/ocr/grabvideosubtitledialog.h"
#include "media/hardsubtitleocr.h"
#include "Frames/timing/timeproofreaddialog.h"
#include "Frames/timing/timeproofreadwidget.h"
#include "core/globalsettings.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/mainwindowtab.h"
#include "media/mediatool.h"
#include "net/blockingrequest.h"
#include "net/serverrequest_requests.h"
#include "table/addnewlinescommand.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletableview.h"
#include "widgets/customprogressdialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QUuid>
#include <QVBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace {

// One line per non-empty line of the text, without times.
QList<SubCtx::SubtitleDialog> dictationLines(const QString& content)
{
    QList<SubCtx::SubtitleDialog> lines;
    // Pieces are trimmed before the emptiness test, so a text of "a", a blank line and "b" with
    // carriage returns still gives two lines: a piece holding just a carriage return or spaces
    // drops out here.
    for (const QString& piece : content.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString text = piece.trimmed();
        if (text.isEmpty())
            continue;
        SubCtx::SubtitleDialog line;
        line.ext.original = text;
        lines << line;
    }
    return lines;
}

} // namespace

// The dialog is created when none is held yet; a later click brings the held one back with its
// range and connections as they were set at creation.
void SubtitleEditPage::on_aiTimeProofreadButton_clicked()
{
    if (!checkSubtitleLoaded() || !checkTimeLock())
        return;
    if (!m_timeProofreadDialog)
        openTimeProofread();
    // Tested again because openTimeProofread leaves the pointer unset when the host hands back no
    // TimeProofreadDialog.
    if (m_timeProofreadDialog)
        m_timeProofreadDialog->showNormal();
}

// Wires the dialog's widget to the page and then sets what it works on. Line changes made in the
// widget come back through pushModifyCommand, and the table selection at this moment decides the
// time range and the lines offered.
void SubtitleEditPage::openTimeProofread()
{
    auto* dialog = qobject_cast<TimeProofreadDialog*>(
        m_host->createDialog(EditPageHost::Dialog::TimeProofread, nullptr));
    if (!dialog)
        return;
    m_timeProofreadDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Not a child of the page: it would outlive it otherwise.
    connect(this, &QObject::destroyed, dialog, &QObject::deleteLater);
    TimeProofreadWidget* widget = dialog->widget();
    widget->setExtraInputArgsProvider([this] { return extraInputArgs(); });
    widget->setModifiedCallback([this](bool modified) { updateModified(modified); });
    connect(widget, &TimeProofreadWidget::batchModifyDialog, this,
            [this](const QList<int>& rows, const QList<SubCtx::SubtitleDialog>& lines) {
                pushModifyCommand(rows, lines);
            });
    connect(widget, &TimeProofreadWidget::locateItemAndSeek, this,
            [this](QStandardItem* item) { onLocateItemAndSeek(item); });
    connect(widget, &TimeProofreadWidget::tryLogin, this, &SubtitleEditPage::tryLogin);

    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const QList<int> selected = ui->subtitleTable->selectedRows();
    QList<int> times;
    // Two or more selected rows set the range from their earliest to their latest time: rows of
    // 5000 to 6000 and 2000 to 3000 give 2000 to 6000. A single selected row does not narrow the
    // range.
    if (selected.size() >= 2) {
        for (int row : selected) {
            const SubCtx::SubtitleDialog line = model->dialogAt(row);
            times << line.start << line.end;
        }
        std::sort(times.begin(), times.end());
    }
    int start = times.isEmpty() ? 0 : times.first();
    int end = times.isEmpty() ? 0 : times.last();
    // Without a range from the selection, the work covers the whole video, or the time span of the
    // project when no video is loaded.
    if (start == 0 && end == 0) {
        end = m_currentVideo.isEmpty() ? m_projectData.timeSpan() : m_videoDuration;
    }
    widget->setTimeRange(start, end);
    const QSet<int> selectedRows(selected.begin(), selected.end());
    // The filter holds copies of the range and the selected rows, so it stays usable after this
    // method returns and does not follow later changes of the selection.
    widget->setSubtitleModel(model, [start, end, selectedRows](SubtitleModelItem* item) {
        const SubCtx::SubtitleDialog* line = item ? item->dialogPointer() : nullptr;
        if (!line)
            return false;
        // Both ends can still be 0 here when neither the selection nor the video or project gave a
        // length; the selected rows decide then.
        if (start == 0 && end == 0)
            return selectedRows.contains(item->row());
        // The line must lie wholly inside the range: with 2000 to 6000, a line of 5500 to 6500 is
        // left out. qMin and qMax give the right answer for a line whose start lies after its end
        // too.
        return qMin(line->start, line->end) >= start && qMax(line->start, line->end) <= end;
    });
}

void SubtitleEditPage::initAiTools()
{
    connect(ui->evaluationBtn, &QPushButton::clicked, this,
            &SubtitleEditPage::evaluationBtnClicked);
}

// The steps depend on each other: the settings dialog gives the accent and language, the server
// answers them with a serial number, and the task is created with that number before it is queued
// for upload. Leaving at one step skips those after it.
void SubtitleEditPage::on_aiListenButton_clicked()
{
    if (!checkLoginAndVideo())
        return;
    if (!m_currentFile.isEmpty()) {
        if (!m_host->askYesNo(tr("A subtitle has been loaded, are you sure to close?"), this))
            return;
        closeSubtitleFile(true);
    }
    // Milliseconds are cut to whole seconds, so a video shorter than one second is refused like
    // one whose duration cannot be read.
    const int seconds = MediaTool::mediaDuration(m_currentVideo) / 1000;
    if (seconds <= 0) {
        m_host->inform(tr("The duration of the video cannot be read!"), this);
        return;
    }
    // A started minute counts in full: 60 seconds give 1, 61 seconds give 2.
    const int minutes = int(std::ceil(seconds / 60.0));

    QDialog outer;
    outer.setWindowTitle(QCoreApplication::translate("PrepareAITransDialog", "AI translate"));
    outer.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(&outer);
    EditPageHost::DialogArgs args;
    args.videoPath = m_currentVideo;
    args.minutes = minutes;
    // The setup widget gets outer as its parent and is still read after the dialog has closed.
    // That works because outer lives on the stack until this method ends.
    auto* setup = qobject_cast<PrepareAITransDialog*>(
        m_host->createDialogWith(EditPageHost::Dialog::PrepareAITrans, &outer, args));
    if (!setup)
        return;
    layout->addWidget(setup);
    setup->setMd5(m_videoMd5);
    setup->refreshCost();
    connect(setup, &PrepareAITransDialog::accept, &outer, &QDialog::accept);
    connect(setup, &PrepareAITransDialog::reject, &outer, &QDialog::reject);
    if (m_host->execDialog(&outer) != QDialog::Accepted)
        return;

    QString serialNo;
    if (!consumeAiListening(seconds, minutes, *setup, serialNo))
        return;
    setup->setServerWaitLimit(m_serverWaitLimitMs);
    if (setup->createTask(serialNo))
        startAiListening(*setup, serialNo);
}

// Waits for the server's answer, with m_serverWaitLimitMs as the limit. serialNo is written on
// success alone; on failure the user is told here, so the caller can return without a message of
// its own.
bool SubtitleEditPage::consumeAiListening(int seconds, int minutes,
                                          const PrepareAITransDialog& setup, QString& serialNo)
{
    const BlockingRequest answer = BlockingRequest::run(
        QStringLiteral("aiListenConsume"),
        [&](ServerRequest::SuccessCallback success, ServerRequest::FailureCallback failure) {
            ServerRequest::aiListenConsume(seconds, setup.accentKey(), m_videoMd5,
                                           setup.destLang(), success, failure);
        },
        m_serverWaitLimitMs);
    if (answer.succeeded) {
        serialNo = answer.reply.object().value(QStringLiteral("data")).toString();
        return true;
    }
    // Codes -4 and -5 have their own message boxes. For -5 the answer's text is read as a number
    // and passed on with the minutes needed; another code shows the text itself, or the network
    // message if it is empty.
    if (answer.code == -4)
        alertAiFunctionDisabled(nullptr, 1);
    else if (answer.code == -5)
        rechargeMessageBox(nullptr, 1, minutes, answer.text.toInt());
    else
        m_host->inform(answer.text.isEmpty() ? tr("Network abnormal, please try again later")
                                             : answer.text,
                       this);
    return false;
}

// Needs a setup whose createTask has succeeded, since the task id is read from it. The serial
// number must be the one that task was created with.
void SubtitleEditPage::startAiListening(const PrepareAITransDialog& setup,
                                        const QString& serialNo)
{
    LocalStorage::UploadTaskItem task;
    task.taskId = setup.createdTaskId();
    task.taskName = setup.taskName();
    task.originalFile = m_currentVideo;
    task.isOnlyAudio = false;
    task.isTrial = false;
    task.needAiTranslate = true;
    task.accentKey = setup.accentKey();
    task.serialNo = serialNo;
    emit addNewUploadTask(task);
    startAiMonitoring(task.taskId);
    ui->subtitleTable->showLoading();
    ui->subtitleTable->setLoadingText(tr("AI translating..."));
}

// A visible evaluation page is brought to the front as it stands. A hidden one is loaded again
// just when its address differs, so reopening it for the same task keeps the loaded page.
void SubtitleEditPage::evaluationBtnClicked()
{
    if (!GlobalSettings::instance()->hasLogin())
        return;
    ensureBrowserDialog();
    if (m_browserDialog->isVisible()) {
        m_browserDialog->setWindowState(m_browserDialog->windowState() | Qt::WindowActive);
        m_browserDialog->raise();
        return;
    }
    const QString url =
        mainHostUrl(GlobalSettings::AppraisalUrl) + QString::number(m_projectData.taskId);
    if (m_browser->url().toString() != url)
        m_browser->load(QUrl(url));
    m_browserDialog->show();
}

// With no subtitle open the dictation becomes a new project; otherwise its lines join the open
// document through a single undo command.
void SubtitleEditPage::onListenRecordLoadRequested(const QString& content)
{
    if (content.isEmpty())
        return;
    emit switchTab(ZORVU::SubtitleEditTab);
    if (m_currentFile.isEmpty()) {
        openDictationAsProject(content);
        return;
    }
    QList<SubCtx::SubtitleDialog> lines = dictationLines(content);
    if (lines.isEmpty())
        return;
    // Without a part at the current sub-unit the lines start at 0, as a new document's would.
    int start = 0;
    int end = 0;
    m_projectData.partTimeRange(m_projectData.currentPartIndex(), start, end);
    // The new lines share one time for start and end, the start of the current part, with a
    // negative start raised to 0. Lines left at 0 and 0 count as untimed in runFrameToFrame.
    for (SubCtx::SubtitleDialog& line : lines)
        line.start = line.end = qMax(0, start);
    // The undo stack takes ownership of the command.
    m_undoStack->push(new AddNewLinesCommand(ui->subtitleTable, 0, lines, QStringLiteral("-1"),
                                             this, m_tagModeTags, false));
}

void SubtitleEditPage::onFrameToFrame()
{
    if (!checkTimeLock())
        return;
    if (m_currentVideo.isEmpty()) {
        m_host->inform(tr("Please load a video file!"), this);
        return;
    }
    // The selected rows are corrected; with none selected, the current row stands in.
    QList<int> rows = ui->subtitleTable->selectedRows();
    if (rows.isEmpty() && ui->subtitleTable->currentRow() >= 0)
        rows << ui->subtitleTable->currentRow();
    if (rows.isEmpty())
        return;
    auto* progress = new CustomProgressDialog(tr("Frame to frame ..."), this);
    // Clearing the flag does not interrupt the search by itself: runFrameToFrame notices it in its
    // stop test and before its next row.
    connect(progress->cancelButton(), &QPushButton::clicked, this,
            [this] { m_frameToFrameRunning = false; });
    progress->setWorkFunction([this, rows, progress] { runFrameToFrame(rows, progress); });
    progress->start();
    m_host->execDialog(progress);
    // The page is the parent of the progress dialog, so without this call each run would leave one
    // behind until the page goes.
    progress->deleteLater();
}

// Pushes a change for each line as soon as it is found. A cancel, a failed search or a missing row
// ends the run, and the times pushed before that stay.
void SubtitleEditPage::runFrameToFrame(const QList<int>& rows, CustomProgressDialog* progress)
{
    m_frameToFrameRunning = true;
    // Read once before the loop, so the untimed lines of a run are searched for from the same
    // player position.
    const int position = int(ui->videoPlayer->currentTime());
    const SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    const int count = rows.size();
    QProgressBar* bar = progress->progressBar();
    for (int i = 1; i <= count && m_frameToFrameRunning; ++i) {
        const int row = rows.at(i - 1);
        // A line deleted while the work waited is not there to correct.
        if (row >= model->rowCount())
            break;
        SubCtx::SubtitleDialog line = model->dialogAt(row);
        // Without text there is nothing to look for in the picture; the line keeps its times but
        // still counts towards the progress.
        if (line.ext.original.isEmpty() && line.ext.translation.isEmpty()) {
            bar->setValue(100 * i / count);
            continue;
        }
        const bool untimed = line.start == 0 && line.end == 0;
        const int start = untimed ? position : line.start;
        const int end = untimed ? position : line.end;
        const QString text = line.ext.original.isEmpty() ? line.ext.translation : line.ext.original;
        QPair<int, int> found;
        // During a search the bar stands half a step on: with 4 rows the first search shows 12 and
        // its end 25. The value the search reports is not used for it.
        const bool ok = HardSubtitleOcr::findTextBoundary(
            m_currentVideo, text, start, end, found,
            [bar, i, count](int) { bar->setValue(int(100 * (i - 0.5) / count)); },
            [this] {
                // Without handling events here a click on the cancel button would not reach the
                // page while the search runs.
                QCoreApplication::processEvents();
                return !m_frameToFrameRunning;
            });
        if (!ok) {
            progress->accept();
            // The error text is held by reference and cleared once shown, so a later failure
            // without a text of its own does not repeat it. An empty text ends the run without a
            // message.
            QString& error = HardSubtitleOcr::errorText();
            if (!error.isEmpty()) {
                m_host->inform(error, nullptr);
                error.clear();
            }
            return;
        }
        line.start = found.first;
        line.end = found.second;
        bar->setValue(100 * i / count);
        // A cancel can arrive during a search that still succeeds; its result is then dropped.
        if (m_frameToFrameRunning)
            pushModifyCommand({row}, {line});
    }
    progress->accept();
}

// Login is tested first, so a user with neither login nor video sees the login message alone.
bool SubtitleEditPage::checkLoginAndVideo()
{
    if (!GlobalSettings::instance()->hasLogin()) {
        m_host->inform(tr("Please login!"), this);
        return false;
    }
    if (m_currentVideo.isEmpty()) {
        m_host->inform(tr("Please load a video file!"), this);
        return false;
    }
    return true;
}

void SubtitleEditPage::onAiGrabSubtitle()
{
    if (!checkLoginAndVideo())
        return;
    GrabVideoSubtitleDialog* grab = grabVideoSubtitleDialog();
    // Shown before the frame is taken, because screenShotForAss can wait up to two seconds.
    grab->showNormal();
    grab->widget()->setScreenshot(QPixmap(screenShotForAss()));
}

void SubtitleEditPage::onRecognizeSubtitle()
{
    if (!checkLoginAndVideo())
        return;
    const QString image = screenShotForAss();
    if (image.isEmpty())
        return;
    // The reply can arrive after the page has been closed. The guarded pointer is null then, and
    // both callbacks do nothing.
    QPointer<SubtitleEditPage> page(this);
    ServerRequest::ocrImage(
        image, QStringLiteral("auto"), QString(),
        [page](const QJsonDocument& reply) {
            if (!page)
                return;
            const QString text = reply.object().value(QStringLiteral("data")).toString();
            QPlainTextEdit* edit = page->originalEdit();
            // Setting the text resets the cursor and the undo history of the box, so an equal text
            // is left alone.
            if (text != edit->toPlainText())
                edit->setPlainText(text);
        },
        [page](int, const QString& message) {
            if (page)
                page->m_host->inform(message, page);
        });
}

// The text import makes the new project, as for a text file: the dictation goes through a
// file of the work folder that lives only as long as the import.
void SubtitleEditPage::openDictationAsProject(const QString& content)
{
    // The random part of the name keeps two imports from using the same file.
    const QString path = Common::tempPath() + QStringLiteral("/dictation_")
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".txt");
    if (!Common::writeFile(path, content.toUtf8())) {
        m_host->inform(tr("The dictation could not be written to the work folder!"), this);
        return;
    }
    openText(path);
    QFile::remove(path);
}
