/*
 * Collects a project's tasks in a table, has the service create them in one request and then
 * delivers their files row by row. The first cell of a row carries the full task data, and the
 * visible texts are derived from it. Returned ids are matched to rows by position alone, so the
 * table's order links a task to its files. After creation a chain of callbacks walks down the
 * rows: subtitles and documents are sent from here, while video files are handed out through a
 * signal. If uploading is switched off, the work ends once the ids are counted.
 */
#include "Frames/cloud/createtasksforprojectdialog.h"

#include "Frames/cloud/taskbatcheditdialog.h"
#include "Frames/cloud/taskform.h"
#include "core/common_files.h"
#include "core/delaytask.h"
#include "core/languagehelper.h"
#include "media/mediatool.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_views.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>

namespace {

// The values are sent to the service as transType, so they cannot be renumbered freely.
enum TaskType { DocumentTask = 1, VideoTask = 2, AttachmentTask = 3 };

QString okText()
{
    return QCoreApplication::translate("Common", "OK");
}

void inform(const QString& text, QWidget* parent)
{
    Common::informationBox(text, okText(), parent);
}

// An id the language helper does not find gives an empty text instead of an error; languageCode()
// does the same.
QString languageName(int id)
{
    LanguageInfo info;
    return LanguageHelper::instance()->findById(id, &info) ? info.name : QString();
}

QString languageCode(int id)
{
    LanguageInfo info;
    return LanguageHelper::instance()->findById(id, &info) ? info.code : QString();
}

QPair<int, int> splitPair(int packed)
{
    // Both halves start equal, so if the helper fills in nothing, callers see a pair without a
    // separate target language.
    QPair<int, int> pair(-1, -1);
    LanguageHelper::instance()->splitLanguageAccent(packed, &pair);
    return pair;
}

// Ids as 64-bit integers; the list ends at the first element that is no id.
QList<qint64> readTaskIds(const QJsonValue& value)
{
    QList<qint64> ids;
    for (const QJsonValue& element : value.toArray()) {
        bool ok = element.isDouble();
        const qint64 id = ok ? element.toVariant().toLongLong() : element.toString().toLongLong(&ok);
        // Stops instead of skipping, because position ties an id to its row: from 11, "x", 13 only
        // 11 is kept, as skipping would move 13 up to the second row.
        if (!ok)
            break;
        ids << id;
    }
    return ids;
}

} // namespace

CreateTasksForProjectDialog::CreateTasksForProjectDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    // Must run before the lines below, which work on the table it creates.
    buildForm();
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    // Without tracking, the viewport reports mouse moves only while a button is held, and the cell
    // tips would not appear on plain hovering.
    m_table->viewport()->setMouseTracking(true);
    m_tipDelay = new DelayTask(DelayTask::Restart, this);
    m_tipDelay->setInterval(500);
}

void CreateTasksForProjectDialog::buildForm()
{
    setObjectName(QStringLiteral("CreateTasksForProjectDialog"));
    setWindowTitle(tr("Create tasks"));
    resize(1175, 490);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto* top = new QHBoxLayout;
    // The order matters: m_lockedButtons is filled in this order, followed by create and close,
    // and the handlers further down are paired with it by index.
    const QList<QPair<QString, QString>> topButtons = {
        {QStringLiteral("addTaskButton"), tr("Add task")},
        {QStringLiteral("addDirButton"), tr("Batch add")},
        {QStringLiteral("modifyTaskButton"), tr("Modify task")},
        {QStringLiteral("removeTaskButton"), tr("Remove task")}};
    for (const auto& button : topButtons) {
        m_lockedButtons << TaskForm::fixedButton(button.first, button.second, 80, this);
        top->addWidget(m_lockedButtons.last());
    }
    top->addStretch();
    top->addStretch();
    m_noUploadBox = new QCheckBox(tr("Temporarily not upload file"), this);
    m_noUploadBox->setObjectName(QStringLiteral("noUploadFileCheckBox"));
    top->addWidget(m_noUploadBox);
    layout->addLayout(top);

    m_table = new QTableWidget(0, 8, this);
    m_table->setObjectName(QStringLiteral("taskTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->hide();
    m_table->setHorizontalHeaderLabels({tr("Task type"), tr("Task name"), tr("From"), tr("To"),
                                        tr("Audio/Video/Document files"), tr("Subtitle files"),
                                        tr("Encrypted"), tr("DeadLine")});
    // Paths lose their middle, so the file name stays in sight; the kind of task is never cut.
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    // The column follows the translated text: 130 pixels of text give 146, while 50 give 66 and
    // are raised to the minimum of 80.
    const int typeWidth = m_table->fontMetrics().horizontalAdvance(tr("Video and audio task")) + 16;
    const int widths[] = {qMax(80, typeWidth), 160, 80, 80, 245, 245, 100, 150};
    for (int column = 0; column < 8; ++column)
        m_table->setColumnWidth(column, widths[column]);
    layout->addWidget(m_table);

    auto* bottom = new QHBoxLayout;
    m_msgLabel = new QLabel(this);
    m_msgLabel->setObjectName(QStringLiteral("msgLabel"));
    bottom->addWidget(m_msgLabel);
    bottom->addStretch();
    m_lockedButtons << TaskForm::fixedButton(QStringLiteral("createButton"), tr("Create"), 80, this);
    bottom->addWidget(m_lockedButtons.last());
    m_lockedButtons << TaskForm::fixedButton(QStringLiteral("closeButton"), tr("Close"), 80, this);
    bottom->addWidget(m_lockedButtons.last());
    layout->addLayout(bottom);

    const QList<void (CreateTasksForProjectDialog::*)()> handlers = {
        &CreateTasksForProjectDialog::on_addTaskButton_clicked,
        &CreateTasksForProjectDialog::on_addDirButton_clicked,
        &CreateTasksForProjectDialog::on_modifyTaskButton_clicked,
        &CreateTasksForProjectDialog::on_removeTaskButton_clicked,
        &CreateTasksForProjectDialog::on_createButton_clicked,
        &CreateTasksForProjectDialog::on_closeButton_clicked};
    // Button i gets handler i, so a button added to m_lockedButtons needs its handler at the same
    // position in the list above.
    for (int i = 0; i < handlers.size(); ++i)
        connect(m_lockedButtons.at(i), &QPushButton::clicked, this, handlers.at(i));
    connect(m_noUploadBox, &QCheckBox::clicked, this,
            &CreateTasksForProjectDialog::on_noUploadFileCheckBox_clicked);
    connect(m_table, &QTableWidget::itemDoubleClicked, this,
            &CreateTasksForProjectDialog::on_taskTable_itemDoubleClicked);
}

void CreateTasksForProjectDialog::setProjectId(qint64 projectId)
{
    m_projectId = projectId;
}

void CreateTasksForProjectDialog::setLanguagePair(int languagePair)
{
    m_languagePair = languagePair;
}

qint64 CreateTasksForProjectDialog::projectId() const
{
    return m_projectId;
}

int CreateTasksForProjectDialog::languagePair() const
{
    return m_languagePair;
}

// Returns eight texts in the order of the table's header. They are for display; nothing is read
// back from them when the tasks are created.
QStringList CreateTasksForProjectDialog::rowTexts(const TaskEditDialog::TaskData& data)
{
    const QPair<int, int> pair = splitPair(data.languages);
    const bool video = data.taskType == VideoTask;
    QString typeText;
    if (video)
        typeText = tr("Video and audio task");
    else if (data.taskType == DocumentTask || data.taskType == AttachmentTask)
        typeText = tr("Document task");
    // Stays empty for document rows, since the password state is shown for video tasks alone.
    QString encrypted;
    if (video)
        encrypted = data.password.isEmpty() ? tr("Not set") : tr("Set");
    // When source and target are the same language, the target column is left blank, which marks a
    // task without translation.
    return {typeText,
            data.taskName,
            languageName(pair.first),
            pair.second == pair.first ? QString() : languageName(pair.second),
            video ? data.videoFile : data.docFile,
            video ? data.subtitleFile : QString(),
            encrypted,
            data.deadline};
}

// An empty path or one that is no regular file gives 0 without asking the media tool, so document
// tasks carry a duration of 0.
int CreateTasksForProjectDialog::mediaDurationMs(const QString& file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return 0;
    return MediaTool::mediaInfo(file).value(MediaTool::DurationMs).toInt();
}

void CreateTasksForProjectDialog::appendTask(const TaskEditDialog::TaskData& data)
{
    Common::appendTableRow(m_table, rowTexts(data));
    // The row just added is the last one. Its first cell holds the whole record, including the
    // password and duration that the columns do not spell out, and taskAt() reads it back.
    m_table->item(m_table->rowCount() - 1, 0)->setData(TaskDataRole, QVariant::fromValue(data));
}

TaskEditDialog::TaskData CreateTasksForProjectDialog::taskAt(int row) const
{
    const QTableWidgetItem* item = m_table->item(row, 0);
    // A row without a first cell yields default task data, so callers need no null check.
    return item ? item->data(TaskDataRole).value<TaskEditDialog::TaskData>()
                : TaskEditDialog::TaskData();
}

void CreateTasksForProjectDialog::on_addTaskButton_clicked()
{
    TaskEditDialog::TaskData data;
    data.taskType = VideoTask;
    data.languages = m_languagePair;
    TaskEditDialog dialog(this);
    dialog.setTaskData(data);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    data = dialog.taskData();
    // Measured after the dialog is accepted, because the user may have chosen the video there.
    data.duration = mediaDurationMs(data.videoFile);
    appendTask(data);
}

void CreateTasksForProjectDialog::on_modifyTaskButton_clicked()
{
    // Works on the current row alone, even if several are selected; a double click makes its row
    // current first.
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    TaskEditDialog dialog(this);
    // The form offers video and document tasks only: an attachment row opens as a document
    // task and comes back as one when accepted.
    TaskEditDialog::TaskData data = taskAt(row);
    if (data.taskType == AttachmentTask)
        data.taskType = DocumentTask;
    dialog.setTaskData(data);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    data = dialog.taskData();
    data.duration = mediaDurationMs(data.videoFile);
    // Record and texts are replaced together; otherwise the table would show something other than
    // what is later sent.
    m_table->item(row, 0)->setData(TaskDataRole, QVariant::fromValue(data));
    Common::setTableRowTexts(m_table, row, rowTexts(data));
}

void CreateTasksForProjectDialog::on_taskTable_itemDoubleClicked(QTableWidgetItem* /*item*/)
{
    on_modifyTaskButton_clicked();
}

void CreateTasksForProjectDialog::on_addDirButton_clicked()
{
    TaskBatchEditDialog dialog(this);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    const TaskBatchEditDialog::BatchSettings settings = dialog.batchSettings();
    if (settings.folder.isEmpty())
        return;
    scanFolder(settings.folder, settings.password, settings.languages, settings.deadline);
}

void CreateTasksForProjectDialog::scanFolder(const QString& folder, const QString& password,
                                             int languages, const QString& deadline)
{
    const QDir dir(folder);
    // Takes the files directly inside the folder, hidden ones included, and does not enter
    // subfolders.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString path = QDir::toNativeSeparators(entry.absoluteFilePath());
        TaskEditDialog::TaskData data;
        data.languages = languages;
        data.deadline = deadline;
        // The name up to its first dot pairs a video with its subtitle.
        const QString baseName = entry.baseName();
        if (Common::isVideoFileBySuffix(path)) {
            data.taskType = VideoTask;
            // The task name keeps all but the last suffix, while the subtitle search uses the part
            // before the first dot: ep1.en.mp4 is named ep1.en and looks for ep1.ass.
            data.taskName = entry.completeBaseName();
            data.videoFile = path;
            data.duration = mediaDurationMs(path);
            data.password = password;
            // The order is a preference: if both ep1.ass and ep1.srt exist, the .ass file is taken
            // and the search ends.
            for (const char* suffix : {".ass", ".srt", ".zvuml"}) {
                const QString subtitle = dir.filePath(baseName + QLatin1String(suffix));
                if (QFileInfo::exists(subtitle)) {
                    data.subtitleFile = QDir::toNativeSeparators(QFileInfo(subtitle).absoluteFilePath());
                    break;
                }
            }
            appendTask(data);
        } else if (Common::isDocumentFile(path)) {
            data.taskType = DocumentTask;
            data.taskName = baseName;
            data.docFile = path;
            appendTask(data);
        }
        // A separate test, not an else branch: a file that counts as both document and attachment
        // gets two rows. The box is read during the scan, so ticking it later adds nothing for
        // folders already scanned.
        if (m_noUploadBox->isChecked() && Common::isAttachmentFile(path)) {
            TaskEditDialog::TaskData attachment;
            attachment.languages = languages;
            attachment.deadline = deadline;
            attachment.taskType = AttachmentTask;
            attachment.taskName = baseName;
            attachment.docFile = path;
            appendTask(attachment);
        }
    }
}

void CreateTasksForProjectDialog::on_removeTaskButton_clicked()
{
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() || !Common::questionBox(tr("Are you sure to remove the task?"), this))
        return;
    // The selection comes in no promised order. Removing from the highest row down keeps the other
    // numbers valid: with rows 1 and 4, taking out 1 first would turn 4 into 3.
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        m_table->removeRow(*it);
}

void CreateTasksForProjectDialog::on_noUploadFileCheckBox_clicked()
{
    if (m_noUploadBox->isChecked())
        return;
    // Attachment rows belong to the mode without upload and leave with it. Counting down means
    // that a removal does not shift rows still to be checked.
    for (int row = m_table->rowCount() - 1; row >= 0; --row) {
        if (taskAt(row).taskType == AttachmentTask)
            m_table->removeRow(row);
    }
}

void CreateTasksForProjectDialog::setControlsEnabled(bool enabled)
{
    for (QPushButton* button : qAsConst(m_lockedButtons))
        button->setEnabled(enabled);
    m_table->setEnabled(enabled);
}

// Called before a message is shown or the dialog accepts, because closeEvent() ignores closing
// while m_busy is set.
void CreateTasksForProjectDialog::backToIdle()
{
    m_busy = false;
    m_msgLabel->clear();
    setControlsEnabled(true);
}

void CreateTasksForProjectDialog::on_createButton_clicked()
{
    if (m_table->rowCount() == 0) {
        inform(tr("Please add at least one task!"), this);
        return;
    }
    m_msgLabel->setText(tr("Creating tasks..."));
    // Read once, so the request and the handling of its reply follow the same choice.
    const bool noFile = m_noUploadBox->isChecked();
    QList<BatchTaskItem> tasks;
    // Tasks are listed in row order, the order by which the returned ids are later assigned to the
    // rows.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const TaskEditDialog::TaskData data = taskAt(row);
        const QPair<int, int> pair = splitPair(data.languages);
        BatchTaskItem task;
        task.taskName = data.taskName;
        task.transType = data.taskType;
        task.origLang = languageCode(pair.first);
        task.transLang = pair.second == pair.first ? QString() : languageCode(pair.second);
        // The duration goes out in milliseconds, as mediaDurationMs() measured it, in text form.
        task.duration = QString::number(data.duration);
        task.password = data.password;
        task.endtime = data.deadline;
        tasks << task;
    }
    m_busy = true;
    setControlsEnabled(false);
    // The reply may arrive after the dialog has been destroyed; the guarded pointer is then null
    // and both callbacks leave without touching it.
    QPointer<CreateTasksForProjectDialog> self(this);
    ServerRequest::createTasksForProject(
        m_projectId, noFile ? QStringLiteral("1") : QStringLiteral("0"), tasks,
        [self, noFile](const QJsonDocument& reply) {
            if (self)
                self->tasksCreated(reply, noFile);
        },
        [self](int code, const QString& message) {
            qDebug() << "ServerRequest::createTasksForProject error" << code << message;
            if (!self)
                return;
            self->backToIdle();
            inform(message, self.data());
        });
}

// A reply without the expected objects or array gives an empty id list, which is then treated like
// any other shortfall.
void CreateTasksForProjectDialog::tasksCreated(const QJsonDocument& reply, bool noFile)
{
    m_childTaskIds =
        readTaskIds(reply.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("childTaskIds")));
    const int rows = m_table->rowCount();
    // Surplus ids have no row to belong to and are cut off, so an index into the list is also a
    // valid row.
    if (m_childTaskIds.size() > rows) {
        qDebug() << "createTasksForProject: ignored" << m_childTaskIds.size() - rows << "extra ids";
        m_childTaskIds = m_childTaskIds.mid(0, rows);
    }
    // Without uploads the count alone decides: 5 ids for 5 rows finish the dialog, 3 ids for 5
    // rows give the message and leave it open.
    if (noFile && m_childTaskIds.size() == rows) {
        finishSuccessfully();
        return;
    }
    if (noFile) {
        backToIdle();
        inform(tr("Only %1 of %2 tasks were created.").arg(m_childTaskIds.size()).arg(rows), this);
        return;
    }
    uploadNext();
}

// The busy state ends before the message appears, and accept() comes last, so the dialog closes
// after the user has confirmed.
void CreateTasksForProjectDialog::finishSuccessfully()
{
    backToIdle();
    inform(tr("Create tasks successfully!"), this);
    accept();
}

// Handles the row at m_nextRow and is called again when its request has ended, so one subtitle or
// document is sent at a time. With 3 ids for 5 rows, rows 0 to 2 are delivered and the fourth ends
// the run with the message.
void CreateTasksForProjectDialog::uploadNext()
{
    const int rows = m_table->rowCount();
    if (m_nextRow >= rows) {
        finishSuccessfully();
        return;
    }
    // A row the service gave no id to cannot be delivered; nor can the rows after it.
    if (m_nextRow >= m_childTaskIds.size()) {
        backToIdle();
        inform(tr("Only %1 of %2 tasks were created.").arg(m_childTaskIds.size()).arg(rows), this);
        return;
    }
    const TaskEditDialog::TaskData data = taskAt(m_nextRow);
    const qint64 taskId = m_childTaskIds.at(m_nextRow);
    m_msgLabel->setText(tr("Upload for %1...").arg(data.taskName));
    // Emitted before the subtitle is looked at, so a video without one is still delivered. The
    // last argument tells the receiver whether a password is set.
    if (!data.videoFile.isEmpty())
        emit uploadVideoFileRequested(taskId, QFileInfo(data.videoFile).fileName(), data.videoFile,
                                      !data.password.isEmpty());
    const bool video = data.taskType == VideoTask;
    const QString file = video ? data.subtitleFile
                               : (data.taskType == DocumentTask ? data.docFile : QString());
    // A row with nothing to send from here, such as a video without a subtitle, is passed over by
    // a direct call, as no reply will come to continue the chain.
    if (file.isEmpty()) {
        ++m_nextRow;
        uploadNext();
        return;
    }
    // Used in the log lines. The callbacks may keep the bare pointer, because string literals live
    // as long as the program.
    const char* name = video ? "ServerRequest::uploadNormalSubtitle" : "ServerRequest::uploadDocument";
    QPointer<CreateTasksForProjectDialog> self(this);
    // Shared by both outcomes: a failed upload is logged and the next row follows, so one bad file
    // does not hold up the rest.
    auto next = [self] {
        if (!self)
            return;
        ++self->m_nextRow;
        self->uploadNext();
    };
    auto success = [next, name](const QJsonDocument&) {
        qDebug() << name << "ok";
        next();
    };
    auto failure = [next, name](int code, const QString& message) {
        qDebug() << name << "error" << code << message;
        next();
    };
    if (video)
        ServerRequest::uploadNormalSubtitle(file, taskId, success, failure);
    else
        ServerRequest::uploadDocument(file, taskId, success, failure);
}

void CreateTasksForProjectDialog::on_closeButton_clicked()
{
    reject();
}

// While tasks are being created or delivered, a request to close the window is refused, since the
// upload chain runs on this dialog's members.
void CreateTasksForProjectDialog::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool CreateTasksForProjectDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->pos();
            const int row = m_table->rowAt(at.y());
            const int column = m_table->columnAt(at.x());
            QPointer<CreateTasksForProjectDialog> self(this);
            // The cell is worked out now, but its item is looked up when the task runs, so no item
            // pointer has to survive the delay.
            m_tipDelay->post([self, row, column] {
                if (self)
                    self->showCellTip(row, column);
            });
        } else if (event->type() == QEvent::Leave) {
            QToolTip::hideText();
            // Makes an empty task the last one posted once the mouse has left, so that this post
            // brings up no tip.
            m_tipDelay->post([] {});
        }
    }
    return QDialog::eventFilter(watched, event);
}

// rowAt() gives -1 below the last row, and a row removed during the delay has no item any more;
// both cases hide the tip, as an empty cell does.
void CreateTasksForProjectDialog::showCellTip(int row, int column)
{
    const QTableWidgetItem* item = row != -1 && (column == 3 || column == 4) ? m_table->item(row, column)
                                                                            : nullptr;
    if (!item || item->text().isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), item->text(), m_table->viewport());
}
