/*
 * Sends chosen rows to a conversion service in batches driven by a timer, and hands the results on
 * by signal instead of writing to the model. Callers give the view and then the rows; Convert
 * starts the timer, and each tick expires old batches, collects the next one and sends it. Batches
 * wait in m_pending under an id until a reply, an error, a timeout or a reset removes them, and
 * whoever removes one accounts for its lines. A generation counter tells whether the document has
 * been replaced since a batch was read.
 */
#include "Frames/linedialogs/chineseconversiondialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "formats/subtitlelinguistbase.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelbase.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtDebug>

namespace {

constexpr int kTickMs = 300;
constexpr int kBatchSize = 20;

QString textOf(const SubCtx::SubtitleDialog& line, ChineseConversionDialog::TextChoice choice)
{
    return choice == ChineseConversionDialog::TextChoice::Translation ? line.ext.translation
                                                                       : line.ext.original;
}

void putText(SubCtx::SubtitleDialog& line, ChineseConversionDialog::TextChoice choice,
             const QString& text)
{
    if (choice == ChineseConversionDialog::TextChoice::Translation)
        line.ext.translation = text;
    else
        line.ext.original = text;
}

} // namespace

ChineseConversionDialog::ChineseConversionDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Chinese conversion"));
    LineDialogForm::setPlainDialogFlags(this);
    auto* layout = new QHBoxLayout(this);
    auto* label = new QLabel(tr("Conversion mode:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_modeCombo = new QComboBox(this);
    m_modeCombo->setObjectName(QStringLiteral("modeCombo"));
    m_modeCombo->setView(new QListView(m_modeCombo));
    auto* convert = new QPushButton(tr("Convert"), this);
    convert->setObjectName(QStringLiteral("convertButton"));
    auto* stop = new QPushButton(tr("Stop"), this);
    stop->setObjectName(QStringLiteral("stopConvertButton"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    // A range of 0 to 0 shows a busy indicator; setRows puts in the real row count.
    m_progressBar->setRange(0, 0);
    layout->addWidget(label);
    layout->addWidget(m_modeCombo, 1);
    layout->addWidget(convert);
    layout->addWidget(stop);
    layout->addWidget(m_progressBar, 1);

    m_convertTimer.setInterval(kTickMs);
    connect(&m_convertTimer, &QTimer::timeout, this, &ChineseConversionDialog::onConvertTimeout);
    connect(convert, &QPushButton::clicked, this,
            &ChineseConversionDialog::on_convertButton_clicked);
    connect(stop, &QPushButton::clicked, this,
            &ChineseConversionDialog::on_stopConvertButton_clicked);
    connect(GlobalSettings::instance(), &GlobalSettings::loginStateChanged, this,
            &ChineseConversionDialog::onLoginStateChanged);
}

// Picks the one Chinese side of the pair: English with a Chinese translation gives Translation,
// and the reverse gives Original. If both or neither are Chinese the result is None, and
// collectBatch then skips every row. A translation language of -1 selects the original without
// looking at its language.
ChineseConversionDialog::TextChoice
ChineseConversionDialog::textChoice(const TranslationProperty& languages)
{
    if (languages.translationLanguage == -1)
        return TextChoice::Original;
    const bool originalChinese = SubtitleLinguistBase::isChinese(languages.originalLanguage);
    const bool translationChinese = SubtitleLinguistBase::isChinese(languages.translationLanguage);
    if (originalChinese == translationChinese)
        return TextChoice::None;
    return translationChinese ? TextChoice::Translation : TextChoice::Original;
}

void ChineseConversionDialog::setTableView(QTableView* view)
{
    m_view = view;
    watchDocument(model());
}

// Batch ids are deliberately not restarted here: a late reply to a forgotten batch 4 must find no
// entry, not a new batch 4.
void ChineseConversionDialog::setRows(const QList<int>& rows)
{
    m_rows = rows;
    m_nextIndex = 0;
    m_unconverted = 0;
    m_pending.clear();
    m_progressBar->setRange(0, m_rows.size());
    m_progressBar->setValue(0);
}

void ChineseConversionDialog::setBatchTimeout(int milliseconds)
{
    m_batchTimeoutMs = milliseconds;
}

void ChineseConversionDialog::onLoginStateChanged(bool hasLogin)
{
    if (!hasLogin)
        return;
    // The reply may arrive after the dialog is gone; the guarded pointer is then null and the
    // answer is ignored.
    QPointer<ChineseConversionDialog> self(this);
    ServerRequest::queryChineseConversionModes(
        [self](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::queryChineseConversionModes ok";
            if (self)
                self->fillModes(reply.object().value(QStringLiteral("data")).toObject());
        },
        [](int code, const QString& message) {
            qWarning() << "ServerRequest::queryChineseConversionModes error" << code << message;
        });
}

void ChineseConversionDialog::fillModes(const QJsonObject& modes)
{
    // Each login answers with the whole list, so it replaces the previous one.
    m_modeCombo->clear();
    // The visible text is the value and the key travels as item data, which
    // on_convertButton_clicked turns into the mode number.
    for (auto it = modes.begin(); it != modes.end(); ++it)
        m_modeCombo->addItem(it.value().toString(), it.key());
}

// Moves the change tracking to another model and raises the generation, which makes batches read
// earlier fail the check in applyReply.
void ChineseConversionDialog::watchDocument(SubtitleModelBase* model)
{
    // Called for every batch, so an unchanged model must leave here: going on would connect the
    // signals twice and invalidate batches still under way.
    if (m_watchedModel == model)
        return;
    if (m_watchedModel)
        disconnect(m_watchedModel, nullptr, this, nullptr);
    m_watchedModel = model;
    ++m_documentGeneration;
    if (!model)
        return;
    // Any of these means the rows now hold another document, or none.
    const auto newDocument = [this] { ++m_documentGeneration; };
    // One load may raise several of these signals and bump the counter more than once; that is
    // harmless, as generations are only compared for equality.
    connect(model, &SubtitleModelBase::cleared, this, newDocument);
    connect(model, &SubtitleModelBase::loaded, this, newDocument);
    connect(model, &QAbstractItemModel::modelReset, this, newDocument);
}

SubtitleModelBase* ChineseConversionDialog::model() const
{
    return m_view ? qobject_cast<SubtitleModelBase*>(m_view->model()) : nullptr;
}

void ChineseConversionDialog::on_convertButton_clicked()
{
    // The mode is read once at the start, so changing the combo box during a run does not affect
    // later batches. A key of "3" becomes 3.
    m_mode = m_modeCombo->currentData().toString().toInt();
    m_convertTimer.start();
}

void ChineseConversionDialog::on_stopConvertButton_clicked()
{
    // Goes through closeEvent, so Stop and the window's close button ask the same question.
    close();
}

// Without a running conversion the dialog closes unasked. A refusal ignores the event and leaves
// the timer going; consent stops it and clears m_pending, so replies still on their way find no
// batch and change nothing.
void ChineseConversionDialog::closeEvent(QCloseEvent* event)
{
    if (!m_convertTimer.isActive()) {
        QDialog::closeEvent(event);
        return;
    }
    if (!Common::questionBox(tr("Stop converting?"), this)) {
        event->ignore();
        return;
    }
    m_convertTimer.stop();
    m_pending.clear();
    QDialog::closeEvent(event);
}

// Expiry comes first, so a batch that has just timed out no longer delays finishing. With 50
// Chinese rows three ticks send 20, 20 and 10 texts; later ticks only wait until m_pending is
// empty.
void ChineseConversionDialog::onConvertTimeout()
{
    expireOldBatches();
    if (m_nextIndex >= m_rows.size()) {
        if (m_pending.isEmpty())
            finish();
        return;
    }
    Batch batch = collectBatch();
    if (!batch.lines.isEmpty())
        send(std::move(batch));
}

ChineseConversionDialog::Batch ChineseConversionDialog::collectBatch()
{
    Batch batch;
    batch.model = model();
    // The view may have been given another model since the last tick; this must happen before the
    // generation is copied into the batch.
    watchDocument(batch.model);
    batch.documentGeneration = m_documentGeneration;
    // Stored with the batch, so the reply is compared with and written to the same side even if
    // the language settings change meanwhile.
    batch.choice = textChoice(GlobalSettings::instance()->translationProperty);
    // The limit counts collected texts, not examined rows. Rows without Chinese text are passed
    // over, so one tick can run through hundreds of them, and an empty batch is not sent. Rows
    // skipped here advance the progress but do not count as unconverted.
    while (batch.lines.size() < kBatchSize && m_nextIndex < m_rows.size()) {
        const int row = m_rows.at(m_nextIndex++);
        if (batch.choice == TextChoice::None || !batch.model)
            continue;
        const SubCtx::SubtitleDialog* line = batch.model->dialogPointer(row);
        if (!line)
            continue;
        const QString& text = textOf(*line, batch.choice);
        if (LanguageHelper::containsChinese(text))
            batch.lines.append({row, text});
    }
    // Once per tick: nothing repaints in between.
    m_progressBar->setValue(m_nextIndex);
    return batch;
}

void ChineseConversionDialog::send(Batch batch)
{
    QStringList texts;
    texts.reserve(batch.lines.size());
    for (const SentLine& line : qAsConst(batch.lines))
        texts.append(line.text);
    const int batchId = m_nextBatchId++;
    // The clock must be running before the batch is stored, because expireOldBatches queries it
    // for every pending entry.
    batch.age.start();
    m_pending.insert(batchId, std::move(batch));
    QPointer<ChineseConversionDialog> self(this);
    ServerRequest::convertChinese(
        m_mode, texts,
        [self, batchId](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::convertChinese ok";
            if (self)
                self->applyReply(batchId, reply.object().value(QStringLiteral("data")).toArray());
        },
        [self, batchId](int code, const QString& message) {
            qWarning() << "ServerRequest::convertChinese error" << code << message;
            if (self)
                self->dropBatch(batchId);
        });
}

void ChineseConversionDialog::applyReply(int batchId, const QJsonArray& texts)
{
    // Gone: stopped, timed out, or a new selection was given since.
    if (!m_pending.contains(batchId))
        return;
    // Taken out before any signal is emitted: the local copy stays valid if a receiver calls
    // setRows, and the batch cannot be counted again by a timeout.
    const Batch batch = m_pending.take(batchId);
    // Texts are matched to lines by position alone. If 20 went out and 19 came back, no pairing
    // can be relied on, so all 20 count as unconverted.
    if (texts.size() != batch.lines.size()) {
        qWarning() << QStringLiteral("ServerRequest::convertChinese count error: dlgCount=%1 "
                                     "resultCount=%2")
                          .arg(batch.lines.size())
                          .arg(texts.size());
        m_unconverted += batch.lines.size();
        return;
    }
    for (int i = 0; i < batch.lines.size(); ++i) {
        const SentLine& sent = batch.lines.at(i);
        // Checked per line: the receiver of the previous line may have replaced the document.
        const bool sameDocument = batch.model && batch.model == model()
            && batch.documentGeneration == m_documentGeneration;
        const SubCtx::SubtitleDialog* current =
            sameDocument ? batch.model->dialogPointer(sent.row) : nullptr;
        const QString converted = texts.at(i).toString();
        // A vanished document, a line edited since sending and an empty result all count as
        // failures. A JSON value that is not a string also reads as empty.
        if (!current || textOf(*current, batch.choice) != sent.text || converted.isEmpty()) {
            ++m_unconverted;
            continue;
        }
        // The line as it is now: anything else edited since the batch went out stays.
        SubCtx::SubtitleDialog line = *current;
        putText(line, batch.choice, converted);
        emit dialogModifyRequested(sent.row, line);
    }
}

// An error for a batch that has already expired or been cleared finds nothing, so its lines are
// not counted twice.
void ChineseConversionDialog::dropBatch(int batchId)
{
    const auto it = m_pending.find(batchId);
    if (it == m_pending.end())
        return;
    m_unconverted += it->lines.size();
    m_pending.erase(it);
}

void ChineseConversionDialog::expireOldBatches()
{
    // erase returns the next entry, so the iterator is advanced only when nothing was removed. Age
    // is checked on ticks, so a batch can outlive its limit by about one interval.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->age.hasExpired(m_batchTimeoutMs)) {
            qWarning() << "ServerRequest::convertChinese timed out";
            m_unconverted += it->lines.size();
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

void ChineseConversionDialog::finish()
{
    // Stopped first, because another tick would again find no rows and nothing pending and would
    // finish a second time.
    m_convertTimer.stop();
    const QString message =
        m_unconverted > 0
            ? tr("Convert completed! %1 lines could not be converted.").arg(m_unconverted)
            : tr("Convert completed!");
    Common::informationBox(message, tr("Ok"), this);
    accept();
}
