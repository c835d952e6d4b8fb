/*
 * Joins one result widget to one data handler and decides when a check starts, stops or starts
 * over. A start clears the old findings and progress before startCheck; a stop raises the
 * operation count and asks the shared worker to leave its group. A reset waits until the worker is
 * idle, emits resetSpellRejectAndIgnore, and begins a new check if the receiver answers through
 * onResetSpellRejectAndIgnoreSucc.
 */
#include "Frames/termbase/termscheckdialog.h"

#include "Frames/termbase/termmatchingworker.h"
#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termscheckwidget.h"
#include "widgets/common_boxes.h"

#include <QCloseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

TermsCheckDialog::TermsCheckDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowMaximizeButtonHint)
    , m_widget(new TermsCheckWidget(this))
    , m_handler(new TermsCheckDataHandler(this))
    , m_idleWait(new QTimer(this))
{
    setObjectName(QStringLiteral("TermsCheckDialog"));
    setWindowTitle(tr("Terms check"));
    resize(1372, 585);
    m_widget->setObjectName(QStringLiteral("widget"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 9);
    layout->addWidget(m_widget);
    m_widget->setDataHandler(m_handler);

    // With interval 0 the timer fires on each pass of the event loop, so the wait for the worker
    // does not block the window.
    m_idleWait->setInterval(0);
    connect(m_idleWait, &QTimer::timeout, this, &TermsCheckDialog::emitResetOnceIdle);
    connect(m_widget, &TermsCheckWidget::checkStart, this, &TermsCheckDialog::onCheckStart);
    connect(m_widget, &TermsCheckWidget::checkStop, this, &TermsCheckDialog::onCheckStop);
    connect(m_widget, &TermsCheckWidget::resetCheckIgnore, this,
            &TermsCheckDialog::onResetCheckIgnore);
    connect(m_handler, &TermsCheckDataHandler::updateProgress, this,
            &TermsCheckDialog::onProgress);
}

void TermsCheckDialog::setProviders(const Providers& providers)
{
    m_handler->documentProvider = providers.document;
    m_handler->termsProvider = providers.terms;
    m_handler->contentLockCheck = providers.contentLockPasses;
    m_handler->editPermissionCheck = providers.editPermitted;
}

TermsCheckWidget* TermsCheckDialog::widget() const
{
    return m_widget;
}

TermsCheckDataHandler* TermsCheckDialog::dataHandler() const
{
    return m_handler;
}

void TermsCheckDialog::onCheckStart()
{
    // The table and the handler's results are emptied together, since they are matched by row
    // index.
    m_widget->resetResults();
    m_handler->results.clear();
    m_handler->resetProgress();
    // A refused start sends no group, so no progress signal would come to end the running state.
    if (!m_handler->startCheck())
        m_widget->setRunning(false);
}

void TermsCheckDialog::onCheckStop()
{
    // Answers already queued carry the old count and are dropped, however soon the worker stops.
    m_handler->nextOperation();
    askWorkerToStop();
    m_widget->setNotifyText(tr("Detection terminated"));
    m_widget->setRunning(false);
}

void TermsCheckDialog::askWorkerToStop()
{
    if (TermMatchingWorker* worker = TermMatchingWorker::current())
        worker->stopTermCheck();
}

void TermsCheckDialog::onProgress(int row, int sum)
{
    const int found = m_widget->resultTable()->rowCount();
    // With 10 lines, row 6 shows "Checking 7/10", since row is the next one to check; row 10 means
    // that all are done.
    if (row < sum) {
        m_widget->setNotifyText(tr("Checking %1/%2... %3 problematic statement detected")
                                    .arg(row + 1)
                                    .arg(sum)
                                    .arg(found));
        return;
    }
    m_widget->setRunning(false);
    m_widget->setNotifyText(
        tr("The check is complete, and %1 problematic statement has been detected").arg(found));
}

// The group under way is abandoned; the request goes out once the worker has left it, while
// the window stays live.
void TermsCheckDialog::onResetCheckIgnore()
{
    if (m_widget->isRunning()) {
        m_handler->nextOperation();
        askWorkerToStop();
    }
    emitResetOnceIdle();
}

void TermsCheckDialog::emitResetOnceIdle()
{
    const TermMatchingWorker* worker = TermMatchingWorker::current();
    // Looks at the worker, not at this window's state, because another handler's group may be
    // occupying it. No registered worker counts as idle.
    if (worker && worker->isTermCheckRunning()) {
        m_idleWait->start();
        return;
    }
    m_idleWait->stop();
    // Cleared just before the signal, because the flag is read right after it: the receiver has to
    // answer during the emit for its answer to count.
    m_resetAnswered = false;
    emit resetSpellRejectAndIgnore(true);
    // Without an answer the page refused: the abandoned check is over.
    if (!m_resetAnswered && m_widget->isRunning()) {
        m_widget->setRunning(false);
        m_widget->setNotifyText(tr("Detection terminated"));
    }
}

void TermsCheckDialog::onResetSpellRejectAndIgnoreSucc()
{
    m_resetAnswered = true;
    // onCheckStart does not set the running state itself, and a reset may come while the widget is
    // idle.
    m_widget->setRunning(true);
    onCheckStart();
}

void TermsCheckDialog::closeEvent(QCloseEvent* event)
{
    if (!m_widget->isRunning()) {
        QDialog::closeEvent(event);
        return;
    }
    // Answering no ignores the event, so the window stays open and the check goes on.
    if (!Common::questionBox(tr("Term matching, do you want to stop?"), this)) {
        event->ignore();
        return;
    }
    // Ends the run before the dialog is hidden, so its late answers are not added to the results.
    onCheckStop();
    reject();
    QDialog::closeEvent(event);
}
