#include "Frames/video/videoconcatdialog.h"

#include "Frames/video/videoconcattaskdialog.h"
#include "project/subtitlemakehelper.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_views.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kCommandColor(QStringLiteral("#eeee88"));
const QColor kFailColor(QStringLiteral("#ff8888"));
const QColor kDoneColor(QStringLiteral("#88ff88"));
const QColor kDefaultColor(QStringLiteral("#989898"));

QString timeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QFrame* separator(const char* name, QWidget* parent)
{
    auto* line = Common::named(new QFrame(parent), name);
    line->setFixedSize(1, 13);
    line->setStyleSheet(QStringLiteral("#%1{background-color:rgb(255, 255, 255);}").arg(QLatin1String(name)));
    return line;
}

} // namespace

VideoConcatDialog::VideoConcatDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_taskTable(Common::named(new QTableWidget(0, 3, this), "taskTable"))
    , m_totalLabel(Common::named(new QLabel(QStringLiteral("0"), this), "totalLabel"))
    , m_finishedLabel(Common::named(new QLabel(QStringLiteral("0"), this), "finishedLabel"))
    , m_failedLabel(Common::named(new QLabel(QStringLiteral("0"), this), "failedLabel"))
    , m_infoLabel(Common::named(new QLabel(this), "infoLabel"))
    , m_outputEdit(Common::named(new QTextEdit(this), "outputEdit"))
    , m_work(new FFmpegWork(this))
{
    setWindowTitle(tr("Video concat"));
    resize(948, 671);
    buildForm();
    connect(m_work, &FFmpegWork::outputed, this, &VideoConcatDialog::onFFmpegWorkOutputed);
    connect(m_work, &FFmpegWork::finished, this, &VideoConcatDialog::onFFmpegWorkFinished);
    QMetaObject::connectSlotsByName(this);
}

void VideoConcatDialog::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    auto* taskButtons = new QHBoxLayout;
    taskButtons->addWidget(Common::namedButton("addTaskButton", tr("Add task"), this, QSize(80, 28)));
    taskButtons->addWidget(Common::namedButton("modifyTaskButton", tr("Modify task"), this, QSize(80, 28)));
    taskButtons->addWidget(Common::namedButton("removeTasksButton", tr("Remove tasks"), this, QSize(80, 28)));
    taskButtons->addWidget(Common::namedButton("clearTasksButton", tr("Clear tasks"), this, QSize(80, 28)));
    taskButtons->addStretch();
    layout->addLayout(taskButtons);

    m_taskTable->setHorizontalHeaderLabels({tr("State"), tr("Input files"), tr("Output file")});
    m_taskTable->setColumnWidth(0, 100);
    m_taskTable->setColumnWidth(1, 500);
    m_taskTable->setColumnWidth(2, 500);
    m_taskTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_taskTable->setAlternatingRowColors(true);
    m_taskTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_taskTable->setShowGrid(false);
    layout->addWidget(m_taskTable, 1);

    auto* runRow = new QHBoxLayout;
    runRow->addWidget(Common::namedButton("startButton", tr("Start"), this, QSize(80, 28)));
    runRow->addWidget(Common::namedButton("stopButton", tr("Stop"), this, QSize(80, 28)));
    m_counterStrip = {new QLabel(tr("Total:"), this), m_totalLabel, separator("line", this),
                      new QLabel(tr("Finished:"), this), m_finishedLabel, separator("line_2", this),
                      new QLabel(tr("Failed:"), this), m_failedLabel};
    for (QWidget* part : qAsConst(m_counterStrip)) {
        runRow->addWidget(part);
        part->hide();
    }
    runRow->addWidget(m_infoLabel);
    runRow->addStretch();
    layout->addLayout(runRow);
    m_outputEdit->setReadOnly(true);
    layout->addWidget(m_outputEdit, 1);
}

// Tasks

QString VideoConcatDialog::inputsSummary(const FFmpegContext::Params& params)
{
    QStringList pairs;
    for (const QPair<QString, QString>& input : params.inputs) {
        QString text = QStringLiteral("(") + QFileInfo(input.first).fileName();
        if (!input.second.isEmpty())
            text += QStringLiteral(", ") + QFileInfo(input.second).fileName();
        pairs << text + QStringLiteral(")");
    }
    return pairs.join(QStringLiteral(", "));
}

void VideoConcatDialog::setRow(int row, const FFmpegContext::Params& params)
{
    for (int column = 0; column < 3; ++column)
        if (!m_taskTable->item(row, column))
            m_taskTable->setItem(row, column, new QTableWidgetItem);
    m_taskTable->item(row, 0)->setData(ParamsRole, QVariant::fromValue(params));
    setState(row, Ready);
    m_taskTable->item(row, 1)->setText(inputsSummary(params));
    m_taskTable->item(row, 2)->setText(params.output);
}

void VideoConcatDialog::setState(int row, TaskState state)
{
    static const char* const texts[] = {QT_TR_NOOP("Ready"), QT_TR_NOOP("Compressing"),
                                        QT_TR_NOOP("Compress completed"), QT_TR_NOOP("Compress error")};
    QTableWidgetItem* item = m_taskTable->item(row, 0);
    item->setData(StateRole, int(state));
    item->setText(tr(texts[state]));
}

int VideoConcatDialog::taskState(int row) const
{
    const QTableWidgetItem* item = m_taskTable->item(row, 0);
    return item ? item->data(StateRole).toInt() : -1;
}

void VideoConcatDialog::addTask(const FFmpegContext::Params& params)
{
    const int row = m_taskTable->rowCount();
    m_taskTable->insertRow(row);
    setRow(row, params);
    m_totalLabel->setText(QString::number(m_taskTable->rowCount()));
    showCounters();
}

void VideoConcatDialog::showCounters()
{
    for (QWidget* part : qAsConst(m_counterStrip))
        part->setVisible(m_taskTable->rowCount() > 0);
}

void VideoConcatDialog::on_addTaskButton_clicked()
{
    VideoConcatTaskDialog dialog(this);
    if (Common::execDialog(&dialog) == QDialog::Accepted)
        addTask(dialog.params());
}

void VideoConcatDialog::on_modifyTaskButton_clicked()
{
    const int row = m_taskTable->currentRow();
    if (row < 0)
        return;
    VideoConcatTaskDialog dialog(this);
    dialog.loadParams(m_taskTable->item(row, 0)->data(ParamsRole).value<FFmpegContext::Params>());
    // The running job keeps its own copy of the record.
    if (Common::execDialog(&dialog) == QDialog::Accepted)
        setRow(row, dialog.params());
}

void VideoConcatDialog::on_taskTable_itemDoubleClicked(QTableWidgetItem*)
{
    on_modifyTaskButton_clicked();
}

void VideoConcatDialog::on_removeTasksButton_clicked()
{
    if (isRunning()) {
        Common::informationBox(tr("The task is in progress.Please stop the task before removing it!"), tr("OK"),
                               this);
        return;
    }
    QList<int> rows = Common::selectedRows(m_taskTable);
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : qAsConst(rows))
        m_taskTable->removeRow(row);
    m_totalLabel->setText(QString::number(m_taskTable->rowCount()));
    showCounters();
}

void VideoConcatDialog::on_clearTasksButton_clicked()
{
    if (isRunning()) {
        Common::informationBox(tr("The task is in progress.Please stop the task before clearing it!"), tr("OK"),
                               this);
        return;
    }
    if (!Common::questionBox(tr("Are you sure to clear?"), this))
        return;
    m_taskTable->setRowCount(0);
    for (QLabel* counter : {m_totalLabel, m_finishedLabel, m_failedLabel})
        counter->setText(QStringLiteral("0"));
    showCounters();
    m_currentRow = 0;
}

// Running

bool VideoConcatDialog::isRunning() const
{
    return m_running;
}

void VideoConcatDialog::on_startButton_clicked()
{
    // The work object runs one job at a time.
    if (isRunning())
        return;
    m_finishedLabel->setText(QStringLiteral("0"));
    m_failedLabel->setText(QStringLiteral("0"));
    m_outputEdit->clear();
    for (int row = m_currentRow; row < m_taskTable->rowCount(); ++row)
        if (taskState(row) == Failed)
            m_taskTable->item(row, 0)->setData(StateRole, int(Ready));
    runNextTask();
}

void VideoConcatDialog::runNextTask()
{
    for (int row = m_currentRow; row < m_taskTable->rowCount(); ++row) {
        if (taskState(row) != Ready)
            continue;
        m_currentRow = row;
        setState(row, Compressing);
        FFmpegContext::Params params = m_taskTable->item(row, 0)->data(ParamsRole).value<FFmpegContext::Params>();
        for (QPair<QString, QString>& input : params.inputs)
            input.second = SubtitleMakeHelper::makeSubtitle(input.second, true);
        m_running = true;
        m_work->setParams(params);
        m_work->start();
        return;
    }
    m_running = false;
    QStringList failed;
    for (int row = 0; row < m_taskTable->rowCount(); ++row)
        if (taskState(row) == Failed)
            failed << QString::number(row + 1);
    if (!failed.isEmpty())
        Common::informationBox(tr("Suppression completed, task %1 Failed").arg(failed.join(tr(" "))), tr("OK"), this);
}

void VideoConcatDialog::on_stopButton_clicked()
{
    if (!isRunning())
        return;
    m_stopRequested = true;
    m_work->stop();
}

void VideoConcatDialog::onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString& content)
{
    appendOutputMessage(content, type == FFmpegWork::CommandLine ? kCommandColor : QColor());
    QString text = tr("Percent: %1%, cost: %2, remain: %3")
                       .arg(int(m_work->percent() * 100))
                       .arg(timeText(m_work->elapsedTime()), timeText(m_work->remainingTime()));
    const FFmpegContext::Params params = m_work->params();
    if (params.rateMode == FFmpegContext::TwoPass || params.rateMode == FFmpegContext::Gpu2Pass)
        text = (params.pass == 0 ? tr("Pass one") : tr("Pass two")) + QLatin1Char(' ') + text;
    m_infoLabel->setText(text);
}

void VideoConcatDialog::countUp(QLabel* label)
{
    label->setText(QString::number(label->text().toInt() + 1));
}

// A start failure arrives here too, as a crash exit: the task fails and the queue goes on.
void VideoConcatDialog::onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    const bool failed = exitCode != 0 || exitStatus != QProcess::NormalExit;
    appendOutputMessage(failed ? tr("Compress error.") : tr("Compress completed."), failed ? kFailColor : kDoneColor);
    if (m_currentRow < m_taskTable->rowCount() && taskState(m_currentRow) == Compressing)
        setState(m_currentRow, failed ? Failed : Completed);
    countUp(failed ? m_failedLabel : m_finishedLabel);
    m_infoLabel->clear();
    if (m_stopRequested) {
        m_stopRequested = false;
        m_running = false;
        return;
    }
    runNextTask();
}

void VideoConcatDialog::appendOutputMessage(const QString& content, const QColor& color)
{
    if (color.isValid())
        m_outputEdit->setTextColor(color);
    m_outputEdit->append(content);
    m_outputEdit->moveCursor(QTextCursor::End);
    m_outputEdit->setTextColor(kDefaultColor);
}
