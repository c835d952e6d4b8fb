/*
 * Hosts the alignment widget as the sole content of a resizable window, and lets the window close
 * while the widget is still running.
 */
#include "Frames/timing/timeproofreaddialog.h"

#include "Frames/timing/timeproofreadwidget.h"

#include <QCloseEvent>
#include <QVBoxLayout>

TimeProofreadDialog::TimeProofreadDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_widget(new TimeProofreadWidget(this))
{
    setObjectName(QStringLiteral("TimeProofreadDialog"));
    setWindowTitle(tr("TimeProofreadDialog"));
    resize(1342, 569);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_widget->setObjectName(QStringLiteral("widget"));
    layout->addWidget(m_widget);
}

TimeProofreadWidget* TimeProofreadDialog::widget() const
{
    return m_widget;
}

void TimeProofreadDialog::closeEvent(QCloseEvent* event)
{
    if (m_widget && m_widget->isRunning()) {
        // The QPointer is cleared first, so a second close skips this branch and widget() returns
        // null from here on.
        TimeProofreadWidget* running = m_widget;
        m_widget = nullptr;
        running->hide();
        // Without a parent, the widget is not destroyed along with the dialog.
        running->setParent(nullptr);
        running->deleteWhenIdle();
    }
    QDialog::closeEvent(event);
}
