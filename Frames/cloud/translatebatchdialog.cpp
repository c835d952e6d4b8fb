/*
 * Sends the lines of a subtitle table to a translation service in timed batches and writes the
 * answers back to the table. The constructor copies the lines into batches, so charCount can be
 * asked before start sets the timer going. Each tick sends one batch; its reply goes through
 * replyPieces and applyReply, and the last one ends the run in finish. A failure or a confirmed
 * close ends it early. The shared m_stopped flag makes late replies fall away, and an active timer
 * means that a run is still under way, even after the last batch was sent. Serial number and
 * languages are read at each tick, so set them before start.
 */
#include "Frames/cloud/translatebatchdialog.h"

#include "Frames/cloud/taskform.h"
#include "core/common_text.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "document/common_dialogtext.h"
#include "document/commoncommandcallback.h"
#include "document/subctx_overridetags.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>

namespace {

// Takes its argument by value because the tags are replaced in place; the caller's string stays
// whole.
QString withoutTags(QString text)
{
    SubCtx::replaceAssTags(text, QString());
    return text;
}

// Gives an empty code for an id the language helper does not know.
QString codeOf(int languageId)
{
    LanguageInfo info;
    return LanguageHelper::instance()->findById(languageId, &info) ? info.code : QString();
}

} // namespace

TranslateBatchDialog::TranslateBatchDialog(SubtitleTableView* view, qint64 taskId,
                                           CommonCommandCallBack* callback, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_view(view)
    , m_taskId(taskId)
    , m_callback(callback)
    , m_timer(new QTimer(this))
{
    buildForm();
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    m_from = codeOf(pair.originalLanguage);
    m_to = codeOf(pair.translationLanguage);
    m_timer->setInterval(SendIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &TranslateBatchDialog::onTranslateTimeout);
    // Comes last in the constructor and fixes what will be sent: rows added to the table later are
    // not picked up.
    collectBatches();
}

void TranslateBatchDialog::buildForm()
{
    setObjectName(QStringLiteral("TranslateBatchDialog"));
    setWindowTitle(tr("Translate batch"));
    resize(488, 112);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(15, 15, 15, 15);
    auto* progressRow = new QHBoxLayout;
    progressRow->setSpacing(6);
    auto* label = new QLabel(tr("Progress:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedHeight(28);
    m_progressBar->setMinimum(0);
    m_progressBar->setValue(0);
    progressRow->addWidget(label);
    progressRow->addWidget(m_progressBar);
    layout->addLayout(progressRow);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    auto* stop = TaskForm::fixedButton(QStringLiteral("stopTransButton"), tr("Stop"), 70, this);
    buttons->addWidget(stop);
    layout->addLayout(buttons);
    connect(stop, &QPushButton::clicked, this, &TranslateBatchDialog::on_stopTransButton_clicked);
}

QString TranslateBatchDialog::sendableText(const QString& original)
{
    // Tags are gone before breaks are merged, so breaks that a tag kept apart also become one:
    // "a\r\n\r\nb" is sent as "a\nb". The pattern is static, so it is compiled once.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    return withoutTags(original).replace(lineBreaks, QStringLiteral("\n"));
}

int TranslateBatchDialog::partCount(const QString& sendable)
{
    return sendable.isEmpty() ? 0 : sendable.count(QLatin1Char('\n')) + 1;
}

bool TranslateBatchDialog::needsTranslation(const SubCtx::SubtitleDialog& line)
{
    const QString translation = withoutTags(line.ext.translation);
    return translation.isEmpty() || Common::hasPlaceholderText(translation);
}

// A batch is kept or dropped whole, so already translated lines are sent along with an
// untranslated neighbour. With 23 rows the batches start at 0, 10 and 20 and hold 10, 10 and 3
// lines.
void TranslateBatchDialog::collectBatches()
{
    if (!m_view || !m_view->subtitleModel())
        return;
    const SubtitleModelBase* model = m_view->subtitleModel();
    const int rows = model->rowCount();
    for (int first = 0; first < rows;) {
        Batch batch;
        batch.startRow = first;
        model->appendDialogs(first, qMin(first + BatchSize, rows), batch.lines);
        // The loop moves on by the number of lines it got, so an empty result would otherwise
        // repeat forever.
        if (batch.lines.isEmpty())
            break;
        first += batch.lines.size();
        if (std::any_of(batch.lines.cbegin(), batch.lines.cend(), needsTranslation))
            m_batches << batch;
    }
}

// Counts the already translated lines of a kept batch too, since they are sent as well. The line
// breaks that join the lines in a request are not included.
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
    m_timer->start();
}

void TranslateBatchDialog::onTranslateTimeout()
{
    // The timer keeps ticking after the last batch is out, and those ticks end here. It is left
    // running on purpose of closeEvent, which takes an active timer as a sign that replies are
    // still due.
    if (m_stopped || m_sent >= m_batches.size())
        return;
    m_progressBar->setMaximum(m_batches.size());
    const Batch batch = m_batches.at(m_sent);
    QStringList texts;
    QList<int> partCounts;
    for (const SubCtx::SubtitleDialog& line : batch.lines) {
        // The part count is taken from the very text that is sent, because replyPieces relies on
        // it to find each line's share of the reply.
        texts << sendableText(line.ext.original);
        partCounts << partCount(texts.last());
    }
    const QString text = texts.join(QLatin1Char('\n'));
    // Counted before the request goes out, so the next tick takes the next batch whatever becomes
    // of this one.
    ++m_sent;
    qDebug() << "send Row = " << batch.startRow << "data =" << text;
    // A reply may arrive after the dialog is destroyed; the guarded pointer is then null and the
    // reply is ignored. Batch and part counts are captured by value, so each reply brings its own
    // rows.
    QPointer<TranslateBatchDialog> self(this);
    ServerRequest::translate(
        text, m_from, m_to, m_taskId, m_serialNo,
        [self, batch, partCounts](const QJsonDocument& reply) {
            if (self && !self->m_stopped)
                self->applyReply(batch, partCounts,
                                 reply.object().value("data").toObject().value("txt").toString());
        },
        [self](int code, const QString& message) {
            if (self && !self->m_stopped)
                self->replyFailed(code, message);
        });
}

// Walks the reply with a running index. For part counts 1, 0, 2 and the reply "A\n\nB\nC" the
// lines get "A", an empty string and "B\nC". This holds as long as the service keeps the number of
// line breaks.
QStringList TranslateBatchDialog::replyPieces(const QList<int>& partCounts, const QString& reply)
{
    const QStringList pieces = reply.split(QLatin1Char('\n'));
    QStringList candidates;
    int at = 0;
    for (const int parts : partCounts) {
        if (parts == 0) {
            candidates << QString();
            // An empty line still took up one line in the joined text, so its piece is skipped;
            // otherwise the lines after it would get their neighbours' translations.
            ++at;
            continue;
        }
        QStringList taken;
        for (int i = 0; i < parts; ++i)
            taken << pieces.value(at + i);
        candidates << taken.join(QLatin1Char('\n'));
        at += parts;
    }
    return candidates;
}

void TranslateBatchDialog::applyReply(const Batch& batch, const QList<int>& partCounts,
                                      const QString& text)
{
    qDebug() << "receive Row = " << batch.startRow << "data =" << text;
    // A blank reply yields no candidates, so each line that waited for one is counted as
    // untranslated.
    const QStringList candidates =
        Common::isBlank(text) ? QStringList() : replyPieces(partCounts, text);
    // The row count is taken anew because the table may have become shorter since the batch was
    // copied.
    const int rows = m_view && m_view->subtitleModel() ? m_view->subtitleModel()->rowCount() : 0;
    for (int i = 0; i < batch.lines.size(); ++i) {
        // A line without text was sent as an empty line; nothing could come back for it.
        if (!needsTranslation(batch.lines.at(i)) || partCounts.value(i) == 0)
            continue;
        const QString candidate = candidates.value(i);
        const int row = batch.startRow + i;
        if (candidate.isEmpty() || row >= rows || !m_callback) {
            ++m_untranslatedLines;
            continue;
        }
        // Starts from the stored copy of the line and replaces just its translation before handing
        // it to the callback.
        SubCtx::SubtitleDialog line = batch.lines.at(i);
        line.ext.translation = candidate;
        m_callback->modifyDialog(row, line);
        ++m_translatedLines;
    }
    ++m_received;
    countReply();
}

void TranslateBatchDialog::countReply()
{
    if (m_stopped)
        return;
    m_progressBar->setValue(m_received);
    if (m_received >= m_batches.size())
        finish();
}

// Every failure ends the run: the batches after it would fail alike, and a run left waiting
// would ask the user to stop a translation that is no longer under way.
void TranslateBatchDialog::replyFailed(int code, const QString& message)
{
    qDebug() << "ServerRequest::translate" << code << message;
    ++m_received;
    // Timer and flag are set before the message box opens: while it is shown no further batch is
    // sent and replies still under way are dropped.
    m_timer->stop();
    m_stopped = true;
    const QString shown = failureText(code, message);
    if (!shown.isEmpty())
        Common::informationBox(shown, QCoreApplication::translate("Common", "OK"), this);
    reject();
}

// For 402, 403 and 405 the service's message is shown as it came; other codes get a sentence
// around it, or a general one if there is no message. An empty result makes replyFailed close
// without a box.
QString TranslateBatchDialog::failureText(int code, const QString& message)
{
    if (code == 402 || code == 403 || code == 405)
        return message;
    // The request layer shows the service's own text of a 404.
    if (code == ServerRequest::kServerErrorBoxCode)
        return {};
    if (code == ServerRequest::kUnreadableReplyCode || message.isEmpty())
        return tr("Machine translation failed: the translation service gave no usable answer.");
    return tr("Machine translation failed: %1").arg(message);
}

void TranslateBatchDialog::finish()
{
    m_progressBar->setValue(m_received);
    // Stopped before the box, so that closing the dialog no longer asks for confirmation.
    m_timer->stop();
    QString summary = tr("Translate completed!");
    // With 0 lines translated and 3 not, the run is reported as fruitless; with 12 and 3, as
    // completed with 3 left over. If neither was counted, as when the untranslated lines have no
    // original text, it is simply completed.
    if (m_untranslatedLines > 0 && m_translatedLines == 0)
        summary = tr("No line was translated: the translation service returned no text.");
    else if (m_untranslatedLines > 0)
        summary = tr("Translate completed! Lines without a translation: %1").arg(m_untranslatedLines);
    Common::informationBox(summary, QCoreApplication::translate("Common", "OK"), this);
    m_stopped = true;
    accept();
}

void TranslateBatchDialog::on_stopTransButton_clicked()
{
    // Goes through closeEvent, so the button asks the same question as the window's close button.
    close();
}

void TranslateBatchDialog::closeEvent(QCloseEvent* event)
{
    if (m_timer->isActive()) {
        if (!Common::questionBox(
                tr("Machine translation is in progress. Please wait patiently. If you want to force "
                   "manual stop, the number of machine translation characters consumed cannot be "
                   "returned."),
                this, tr("Service stop confirmation"))) {
            // Ignoring the event keeps the dialog open, and the run goes on because the timer was
            // not touched.
            event->ignore();
            return;
        }
        m_stopped = true;
        m_timer->stop();
    }
    event->accept();
    // The base class handler is not called, so reject() is what ends the dialog with a rejected
    // result.
    reject();
}
