#include "Frames/cloud/translatebatchdialog.h"

#include "document/common_dialogtext.h"
#include "document/commoncommandcallback.h"
#include "document/subctx_overridetags.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// A placeholder such as "字幕" stands for a translation still to come.
bool needsTranslation(const SubCtx::SubtitleDialog& line)
{
    QString translation = line.ext.translation;
    SubCtx::replaceAssTags(translation, QString());
    return translation.trimmed().isEmpty() || Common::hasPlaceholderText(translation);
}

int textLineCount(const QString& text)
{
    return text.split(QLatin1Char('\n')).size();
}

} // namespace

TranslateBatchDialog::TranslateBatchDialog(SubtitleTableView* view, qint64 taskId,
                                           CommonCommandCallBack* callback, QWidget* parent)
    : QDialog(parent)
    , m_view(view)
    , m_taskId(taskId)
    , m_callback(callback)
    , m_sendTimer(new QTimer(this))
    , m_progressLabel(new QLabel(this))
{
    (new QVBoxLayout(this))->addWidget(m_progressLabel);
    m_sendTimer->setInterval(300);
    m_sendTimer->setSingleShot(true);
    connect(m_sendTimer, &QTimer::timeout, this, &TranslateBatchDialog::sendNext);
    collectBatches();
}

QString TranslateBatchDialog::sendableText(const QString& original)
{
    QString text = original;
    SubCtx::replaceAssTags(text, QString());
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    text.replace(lineBreaks, QStringLiteral("\n"));
    return text;
}

void TranslateBatchDialog::collectBatches()
{
    if (!m_view || !m_view->subtitleModel())
        return;
    const SubtitleModelBase* model = m_view->subtitleModel();
    for (int first = 0; first < model->rowCount(); first += BatchSize) {
        Batch batch;
        bool kept = false;
        for (int row = first; row < qMin(first + BatchSize, model->rowCount()); ++row) {
            const SubCtx::SubtitleDialog line = model->dialogAt(row);
            batch.rows << row;
            batch.lines << line;
            kept = kept || needsTranslation(line);
        }
        if (kept)
            m_batches << batch;
    }
}

int TranslateBatchDialog::charCount() const
{
    int count = 0;
    for (const Batch& batch : m_batches) {
        for (const SubCtx::SubtitleDialog& line : batch.lines)
            count += sendableText(line.ext.original).size();
    }
    return count;
}

void TranslateBatchDialog::setSerialNo(const QString& serialNo)
{
    m_serialNo = serialNo;
}

void TranslateBatchDialog::setLanguages(const QString& from, const QString& to)
{
    m_from = from;
    m_to = to;
}

void TranslateBatchDialog::start()
{
    m_next = 0;
    m_sendTimer->start();
}

void TranslateBatchDialog::sendNext()
{
    if (m_next >= m_batches.size()) {
        finish(tr("Translate completed!"));
        return;
    }
    const Batch batch = m_batches.at(m_next++);
    m_progressLabel->setText(tr("Translating %1/%2").arg(m_next).arg(m_batches.size()));
    QStringList texts;
    for (const SubCtx::SubtitleDialog& line : batch.lines)
        texts << sendableText(line.ext.original);
    QPointer<TranslateBatchDialog> self(this);
    ServerRequest::translate(
        texts.join(QLatin1Char('\n')), m_from, m_to, m_taskId, m_serialNo,
        [self, batch](const QJsonDocument& reply) {
            if (!self)
                return;
            self->applyReply(batch, reply.object().value("data").toObject().value("txt").toString());
            self->m_sendTimer->start();
        },
        [self](int code, const QString& message) {
            qDebug() << "ServerRequest::translate error" << code << message;
            if (!self)
                return;
            if (code == 402 || code == 403 || code == 405)
                self->finish(message);
            else
                self->m_sendTimer->start();
        });
}

// The reply has one text line per sent text line; each line takes as many as its original has.
void TranslateBatchDialog::applyReply(const Batch& batch, const QString& text)
{
    const QStringList replyLines = text.split(QLatin1Char('\n'));
    int at = 0;
    for (int i = 0; i < batch.lines.size(); ++i) {
        const int count = textLineCount(sendableText(batch.lines.at(i).ext.original));
        const QString translated = replyLines.mid(at, count).join(QLatin1Char('\n'));
        at += count;
        if (!m_callback || !needsTranslation(batch.lines.at(i)) || translated.isEmpty())
            continue;
        SubCtx::SubtitleDialog line = batch.lines.at(i);
        line.ext.translation = translated;
        m_callback->modifyDialog(batch.rows.at(i), line);
    }
}

void TranslateBatchDialog::finish(const QString& message)
{
    m_sendTimer->stop();
    Common::execMessageBox(Common::informationRequest(
        message, QCoreApplication::translate("Common", "OK"), this, QString()));
    accept();
}
