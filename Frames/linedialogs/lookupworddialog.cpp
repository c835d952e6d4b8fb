/*
 * Asks the server for a word's dictionary entry and shows the answer as plain text. Each lookup
 * stores its word and languages, shows a waiting message and takes a new number; the reply
 * handlers compare that number before they reach showEntry or showFailure. The stored values also
 * feed detailRequested, so Detail refers to the latest lookup even when its reply has not arrived.
 */
#include "Frames/linedialogs/lookupworddialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_placement.h"
#include "net/serverrequest_requests.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

LookupWordDialog::LookupWordDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LookupWordDialog"));
    setWindowTitle(tr("Lookup Dialog"));
    LineDialogForm::setPlainDialogFlags(this);
    m_translationText = new QPlainTextEdit(this);
    m_translationText->setObjectName(QStringLiteral("translationText"));
    m_translationText->setReadOnly(true);
    m_msgLabel = new QLabel(this);
    m_msgLabel->setObjectName(QStringLiteral("msgLabel"));
    // The service's failure text is never taken for markup.
    m_msgLabel->setTextFormat(Qt::PlainText);
    auto* detail = new QPushButton(tr("Detail"), this);
    detail->setObjectName(QStringLiteral("detailButton"));
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));

    auto* row = new QHBoxLayout;
    row->addWidget(m_msgLabel);
    // Keeps the buttons at the right while the status is hidden.
    row->addStretch();
    row->addWidget(detail);
    row->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_translationText, 1);
    layout->addLayout(row);

    connect(detail, &QPushButton::clicked, this, &LookupWordDialog::on_detailButton_clicked);
    connect(closeButton, &QPushButton::clicked, this, &LookupWordDialog::on_closeButton_clicked);
}

void LookupWordDialog::lookup(const QString& word, const QString& from, const QString& to)
{
    m_word = word;
    m_from = from;
    m_to = to;
    m_translationText->clear();
    m_msgLabel->setText(tr("Looking up..."));
    // Needed on reuse, because showEntry hides the label after a successful lookup.
    m_msgLabel->setVisible(true);
    // If a second lookup starts before the first is answered, the count is 2 while the first reply
    // still carries 1, so that reply is logged and dropped.
    const quint64 lookupNumber = ++m_lookupCount;
    // The request can outlive the dialog. QPointer turns null when the dialog is deleted, and
    // isCurrent tests it before reading the count.
    QPointer<LookupWordDialog> self(this);
    const auto isCurrent = [self, lookupNumber] {
        return self && self->m_lookupCount == lookupNumber;
    };
    ServerRequest::lookupWord(
        word, from, to,
        [self, isCurrent](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::lookupWord ok";
            if (isCurrent()) {
                // A reply without these fields gives an empty string, not an error; the word then
                // appears with nothing below it.
                const QJsonObject data = reply.object().value(QStringLiteral("data")).toObject();
                self->showEntry(data.value(QStringLiteral("cxs")).toString());
            }
        },
        [self, isCurrent](int code, const QString& message) {
            qWarning() << "ServerRequest::lookupWord error" << code << message;
            if (isCurrent())
                self->showFailure(message);
        });
}

void LookupWordDialog::showEntry(const QString& dictionaryText)
{
    m_msgLabel->hide();
    // m_word belongs to this entry because replies to older lookups do not get this far.
    m_translationText->setPlainText(m_word + QLatin1Char('\n') + dictionaryText);
}

void LookupWordDialog::showFailure(const QString& message)
{
    // The label is still visible from lookup(), and the text area was cleared there, so the
    // message stands alone.
    m_msgLabel->setText(message);
}

void LookupWordDialog::on_detailButton_clicked()
{
    // Sent while the dialog is still open; before the first lookup the three strings are empty.
    emit detailRequested(m_word, m_from, m_to);
    close();
}

void LookupWordDialog::on_closeButton_clicked()
{
    close();
}

void LookupWordDialog::setVisible(bool visible)
{
    // Checked just on the change from hidden to visible, so a new lookup shown in an open window
    // does not move it.
    if (visible && !isVisible())
        Common::forgetPlaceOffScreens(this);
    QDialog::setVisible(visible);
}

void LookupWordDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt's own close handling, so the window is hidden by hand. The base
    // handler is not called, and closing this way therefore emits no rejected signal.
    hide();
    event->ignore();
    // So that the next showing keeps the place and size the user gave it.
    setGeometry(geometry());
}
