/*
 * Counts the syllables of the original and translated lines through server requests and lists the
 * lines whose translation is much longer or shorter. A run goes from on_checkButton_clicked to
 * checkBatch, then onOriginReply, onTranslationReply and continueWith, which schedules the next
 * batch until checkFinished ends the run. Without a translation language the translation step is
 * skipped. The counts are kept per item, and the check model reads them back through
 * syllableCounts. Since replies arrive later, item pointers are tested with isLine before use.
 */
#include "Frames/voices/syllableconsistencydialog.h"

#include "Frames/voices/syllableconsistencymodel.h"
#include "Frames/voices/syllablefilter.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelitem.h"
#include "table/subtitletablemodel.h"
#include "widgets/common_boxes.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Gives an empty code when the language helper finds no entry for the id.
QString languageCode(int id)
{
    LanguageInfo info;
    return LanguageHelper::instance()->findById(id, &info) ? info.code : QString();
}
} // namespace

SyllableConsistencyDialog::SyllableConsistencyDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QFile sheet(QStringLiteral(":/qss/syllable_dialog.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
    buildForm();

    // Accepts 1 to 99 without a leading zero, or 100: "7" and "45" pass, "05" and "101" do not. An
    // empty field can still occur while typing, and ratioPercent then gives 0.
    const QString ratioPattern = QStringLiteral("^([1-9][0-9]{0,1}|100)$");
    for (QLineEdit* edit : {m_overlapRatioEdit, m_tooShortRatioEdit})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(ratioPattern), edit));
    m_checkNotifyLabel->hide();
    m_overlapNotifyButton->hide();
    m_tooShortNotifyButton->hide();

    // The dialog owns these filters, and the destructor deletes them. The order must match the
    // names below, because both lists are paired by index.
    m_filters << new SyllableFilterAll << new SyllableFilterOverlap(this, true)
              << new SyllableFilterOverlap(this, false);
    {
        // Keeps the combo silent while it is filled; the current filter is set by hand afterwards.
        const QSignalBlocker blocker(m_filterCombo);
        const QStringList names{tr("All"), tr("Overlap"), tr("No overlap")};
        for (int i = 0; i < names.size(); ++i)
            m_filterCombo->addItem(names.at(i), QVariant::fromValue<void*>(m_filters.at(i)));
        m_filterCombo->setCurrentIndex(0);
    }
    m_currentFilter = m_filters.first();

    m_checkModel = new SyllableConsistencyModel(this);
    // The model stores no counts of its own for this; it asks the dialog, so a refreshed row shows
    // what the count maps hold at that moment.
    m_checkModel->setCountProvider(
        [this](QStandardItem* item, int& translation, int& origin, double& overlap, double& tooShort) {
            return syllableCounts(item, translation, origin, overlap, tooShort);
        });
    connect(m_checkModel, &SyllableConsistencyModel::cleared, this,
            &SyllableConsistencyDialog::onModelCleared);
    connect(m_tableView, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        emit tableItemSelected(m_checkModel->rowItem(index.row()));
    });
    m_terminater.reset(new MediaTaskTerminater);
    // Comes last because it makes the slots live: a filter change handled earlier would reach
    // onFilter before m_checkModel exists.
    QMetaObject::connectSlotsByName(this);
}

SyllableConsistencyDialog::~SyllableConsistencyDialog()
{
    // Signals running requests to stop before the dialog goes; replies that still arrive are held
    // off by the QPointer guards in their handlers.
    emit m_terminater->terminate();
    qDeleteAll(m_filters);
}

void SyllableConsistencyDialog::buildForm()
{
    setObjectName(QStringLiteral("SyllableConsistencyDialog"));
    resize(1460, 640);
    setWindowTitle(tr("SyllableConsistencyDialog"));
    auto* layout = new QVBoxLayout(this);

    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(tr("Filter"), this);
    filterLabel->setObjectName(QStringLiteral("label_2"));
    m_filterCombo = new QComboBox(this);
    m_filterCombo->setObjectName(QStringLiteral("filterCombo"));
    m_filterTextLabel = new QLabel(this);
    m_filterTextLabel->setObjectName(QStringLiteral("filterTextLabel"));
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filterCombo);
    filterRow->addWidget(m_filterTextLabel);
    filterRow->addStretch();
    layout->addLayout(filterRow);

    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setMinimumHeight(360);
    m_tableView->setMouseTracking(true);
    layout->addWidget(m_tableView);

    auto* notifyRow = new QHBoxLayout;
    m_checkNotifyLabel = new QLabel(this);
    m_checkNotifyLabel->setObjectName(QStringLiteral("checkNotifyLabel"));
    m_overlapNotifyButton = new QPushButton(this);
    // Object names are part of the wiring: connectSlotsByName ties this one to
    // on_overlapNotifyPushButton_clicked, so the two must be renamed together.
    m_overlapNotifyButton->setObjectName(QStringLiteral("overlapNotifyPushButton"));
    m_overlapNotifyButton->setFlat(true);
    m_tooShortNotifyButton = new QPushButton(this);
    m_tooShortNotifyButton->setObjectName(QStringLiteral("tooShortNotifyPushButton"));
    m_tooShortNotifyButton->setFlat(true);
    notifyRow->addWidget(m_checkNotifyLabel);
    notifyRow->addWidget(m_overlapNotifyButton);
    notifyRow->addWidget(m_tooShortNotifyButton);
    notifyRow->addStretch();
    layout->addLayout(notifyRow);

    // Builds one threshold row and returns its edit, the only part needed later, to read the
    // percentage.
    const auto thresholdRow = [this, layout](const char* labelName, const QString& text,
                                             const char* editName, const QString& value,
                                             const char* percentName) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        auto* edit = new QLineEdit(value, this);
        edit->setObjectName(QLatin1String(editName));
        edit->setFixedWidth(30);
        edit->setPlaceholderText(QStringLiteral("30"));
        auto* percent = new QLabel(QStringLiteral("%"), this);
        percent->setObjectName(QLatin1String(percentName));
        row->addWidget(label);
        row->addWidget(edit);
        row->addWidget(percent);
        row->addStretch();
        layout->addLayout(row);
        return edit;
    };
    m_overlapRatioEdit = thresholdRow(
        "label_10",
        tr("Overlap, meaning that the number of syllables in the translation exceeds the number "
           "of syllables in the original text"),
        "overlapRatioEdit", QStringLiteral("30"), "label_14");
    m_tooShortRatioEdit = thresholdRow(
        "label_8",
        tr("Too short, that is, the number of syllables in the translation is less than the "
           "number of syllables in the original text"),
        "tooShortRatioEdit", QStringLiteral("50"), "label_12");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_checkButton = new QPushButton(tr("Check"), this);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    auto* stopButton = new QPushButton(tr("Stop"), this);
    stopButton->setObjectName(QStringLiteral("stopCheckButton"));
    auto* markButton = new QPushButton(tr("Mark"), this);
    markButton->setObjectName(QStringLiteral("markButton"));
    buttons->addWidget(m_checkButton);
    buttons->addWidget(stopButton);
    buttons->addWidget(markButton);
    layout->addLayout(buttons);

    setTabOrder(m_checkButton, stopButton);
    setTabOrder(stopButton, markButton);
    setTabOrder(markButton, m_filterCombo);
    setTabOrder(m_filterCombo, m_tableView);
}

void SyllableConsistencyDialog::setModel(QStandardItemModel* model, const RowFilter& filter)
{
    // A model of another class gives null here, after which isLine answers false for every item.
    m_subtitleModel = qobject_cast<SubtitleModelBase*>(model);
    m_checkModel->setSourceModel(m_subtitleModel, [filter](SubtitleModelItem* item) {
        // An unset filter answers false instead of being called, which would throw
        // std::bad_function_call.
        return filter && filter(item);
    });
    // The header has sections only once the model is set, so the widths must be assigned after
    // this.
    m_tableView->setModel(m_checkModel);
    m_tableView->verticalHeader()->hide();
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setShowGrid(false);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[] = {90, 120, 120, 275, 275};
    // The sheet takes the header text a step smaller, so the eleven columns fit the window.
    QFont smaller = m_tableView->horizontalHeader()->font();
    smaller.setPixelSize(11);
    const QFontMetrics headerFont(smaller);
    for (int column = 0; column < SyllableColumnCount; ++column) {
        // A header text wider than its column with the fonts here widens the column.
        const QString title = m_checkModel->headerData(column, Qt::Horizontal).toString();
        // The title width plus 16 pixels competes with the preset: in the first column a title of
        // 100 gives 116 over 90, while in a later column a title of 40 gives 56 and the 85 stays.
        m_tableView->setColumnWidth(column, qMax(column < 5 ? widths[column] : 85,
                                                 headerFont.horizontalAdvance(title) + 16));
    }
    m_tableView->verticalHeader()->setDefaultSectionSize(40);
    // The window grows to show every column where the screen has the room.
    const int needed = m_tableView->horizontalHeader()->length() + 2 * m_tableView->frameWidth()
        + m_tableView->verticalScrollBar()->sizeHint().width() + 2 * layout()->contentsMargins().left();
    const QScreen* screen = this->screen();
    // Without a known screen the needed width counts as available. If 1600 is needed and the
    // screen offers 1366, the window becomes 1366 wide and the table scrolls.
    const int room = screen ? screen->availableGeometry().width() : needed;
    if (width() < needed)
        resize(qMin(needed, room), height());
    // Sets the hidden rows and the total for the new content with the filter already chosen.
    onFilter();
}

int SyllableConsistencyDialog::ratioPercent(const QLineEdit* edit) const
{
    return edit->text().trimmed().toInt();
}

// Reports whether the item has all the counts it needs: the original always, the translation only
// when a translation language is set. Use the outputs only on true, since origin may already be
// written when the translation count turns out to be missing. Without a translation language,
// translation is 0.
bool SyllableConsistencyDialog::syllableCounts(QStandardItem* item, int& translation, int& origin,
                                               double& overlapRatio, double& tooShortRatio) const
{
    const auto originFound = m_originCounts.constFind(item);
    if (originFound == m_originCounts.cend())
        return false;
    origin = *originFound;
    if (GlobalSettings::instance()->translationProperty.translationLanguage != -1) {
        const auto found = m_translationCounts.constFind(item);
        if (found == m_translationCounts.cend())
            return false;
        translation = *found;
    } else {
        translation = 0;
    }
    // Read from the edits on each call, so a changed threshold takes effect at the next refresh
    // without a new check.
    overlapRatio = ratioPercent(m_overlapRatioEdit) / 100.0;
    tooShortRatio = ratioPercent(m_tooShortRatioEdit) / 100.0;
    return true;
}

// Asks the subtitle table about a remembered pointer without dereferencing it here. Items can be
// removed while a request is under way, so code that holds them across a reply must ask this
// first.
bool SyllableConsistencyDialog::isLine(QStandardItem* item) const
{
    const auto* table = qobject_cast<const SubtitleTableModel*>(m_subtitleModel);
    return table && table->isItemPending(item);
}

// The check -------------------------------------------------------------------------------------

void SyllableConsistencyDialog::on_checkButton_clicked()
{
    // Must be reset before the first request, or a stop from the previous run would end this one
    // at its first reply.
    m_stopRequested = false;
    m_overlapPosition = m_tooShortPosition = -1;
    m_originCounts.clear();
    m_translationCounts.clear();
    m_overlapItems.clear();
    m_tooShortItems.clear();
    m_checkNotifyLabel->hide();
    m_overlapNotifyButton->hide();
    m_tooShortNotifyButton->hide();
    SyllableCheckBatch::Pairs translatedPairs;
    SyllableCheckBatch::Pairs originalPairs;
    // Takes the texts of all rows at once, hidden ones included. Later batches send these copies,
    // so text edited during the run is not picked up.
    for (int row = 0; row < m_checkModel->rowCount(); ++row) {
        QStandardItem* item = m_checkModel->rowItem(row);
        translatedPairs << qMakePair(item, m_checkModel->item(row, TransTextColumn)->text());
        originalPairs << qMakePair(item, m_checkModel->item(row, OriginTextColumn)->text());
        // The counts were cleared above, so this refresh makes the row drop the figures of the
        // previous run.
        m_checkModel->refreshItem(item);
    }
    // Keeps a second run from starting while this one fills the same maps; checkFinished enables
    // the button again.
    m_checkButton->setEnabled(false);
    checkBatch(0, 5, translatedPairs, originalPairs);
}

// Sends the original texts of one slice. With 12 pairs and a size of 5, the starts are 0, 5 and
// 10; the first two set more, and the last has count 2. Both pair lists must have the same length
// and order, since one index reads both.
void SyllableConsistencyDialog::checkBatch(int start, int size,
                                           const SyllableCheckBatch::Pairs& translatedPairs,
                                           const SyllableCheckBatch::Pairs& originalPairs)
{
    const TranslationProperty languages = GlobalSettings::instance()->translationProperty;
    SyllableCheckBatch batch;
    batch.startIndex = start;
    batch.guard = this;
    batch.dialog = this;
    batch.translatedPairs = translatedPairs;
    batch.originalPairs = originalPairs;
    batch.batchSize = size;
    batch.more = start + size < originalPairs.size();
    batch.hasTranslation = languages.translationLanguage != -1;
    // The lower bound of 0 covers an empty table.
    batch.count = batch.more ? size : qMax(0, originalPairs.size() - start);
    batch.translationLanguageCode = languageCode(languages.translationLanguage);
    for (int i = start; i < start + batch.count; ++i) {
        QStandardItem* item = originalPairs.at(i).first;
        // A line removed since the run began is left out, so fewer texts may be sent than count
        // says.
        if (!isLine(item))
            continue;
        // The maps are keyed by item, so equal texts stay separate. Their order is that of the
        // pointers, not of the rows, but keys() and values() agree, which is how replies are
        // matched to items later.
        batch.originBatch.insert(item, originalPairs.at(i).second);
        batch.translationBatch.insert(item, translatedPairs.at(i).second);
    }
    // The handlers may run after the dialog is destroyed; the guard is then null and they do
    // nothing.
    QPointer<SyllableConsistencyDialog> guard(this);
    ServerRequest::g2pCount(
        batch.originBatch.values(), languageCode(languages.originalLanguage),
        [batch](const QJsonDocument& reply) {
            if (batch.guard)
                batch.dialog->onOriginReply(batch, reply);
        },
        [guard](int code, const QString& text) {
            qWarning().noquote() << QStringLiteral("ServerRequest::g2pCount error");
            if (guard)
                guard->checkFinished(code, text);
        },
        m_terminater);
}

// Checks that the reply holds an array with one count per text sent. On a mismatch it ends the run
// itself, so callers only have to return.
bool SyllableConsistencyDialog::countsMatch(const QJsonDocument& reply, int sent)
{
    const QJsonValue data = reply.object().value(QStringLiteral("data"));
    const QJsonArray counts = data.toArray();
    if (data.isArray() && counts.size() == sent)
        return true;
    qWarning().noquote() << QStringLiteral("ServerRequest::g2pCount return count error, [count=%1]")
                                .arg(counts.size());
    qWarning().noquote() << QStringLiteral("data=%1").arg(
        data.isArray() ? QString::fromUtf8(QJsonDocument(counts).toJson(QJsonDocument::Compact))
                       : data.toVariant().toString());
    // The code -1 ends the run without a message box.
    checkFinished(-1, QString());
    return false;
}

void SyllableConsistencyDialog::onOriginReply(const SyllableCheckBatch& batch,
                                              const QJsonDocument& reply)
{
    qInfo().noquote() << QStringLiteral("ServerRequest::g2pCount origin ok, startIndex=%1, count=%2")
                             .arg(batch.startIndex)
                             .arg(batch.originBatch.size());
    // A reply that was already on its way when Stop was clicked is dropped here, before it changes
    // any count.
    if (m_stopRequested)
        return checkFinished(0, QString());
    if (!countsMatch(reply, batch.originBatch.size()))
        return;
    const QJsonArray counts = reply.object().value(QStringLiteral("data")).toArray();
    const QList<QStandardItem*> items = batch.originBatch.keys();
    for (int i = 0; i < items.size(); ++i) {
        // Skipping keeps i in step with the reply, so the counts after a removed line still go to
        // the right items.
        if (!isLine(items.at(i)))
            continue;
        m_originCounts.insert(items.at(i), counts.at(i).toInt());
        // With a translation language the refresh waits for onTranslationReply, because
        // syllableCounts reports nothing until both counts exist.
        if (!batch.hasTranslation)
            m_checkModel->refreshItem(items.at(i));
    }
    // Without a translation the batch is complete here, and no line is listed as overlapping or
    // too short.
    if (!batch.hasTranslation)
        return continueWith(batch, m_originCounts.size());
    QPointer<SyllableConsistencyDialog> guard(this);
    // The translations go out only after the original counts are stored, as the comparison in
    // onTranslationReply needs them.
    ServerRequest::g2pCount(
        batch.translationBatch.values(), batch.translationLanguageCode,
        [batch](const QJsonDocument& answer) {
            if (batch.guard)
                batch.dialog->onTranslationReply(batch, answer);
        },
        [guard](int code, const QString& text) {
            if (guard)
                guard->checkFinished(code, text);
        },
        m_terminater);
}

void SyllableConsistencyDialog::onTranslationReply(const SyllableCheckBatch& batch,
                                                   const QJsonDocument& reply)
{
    qInfo().noquote() << QStringLiteral("ServerRequest::g2pCount trans ok, startIndex=%1, count=%2")
                             .arg(batch.startIndex)
                             .arg(batch.count);
    if (m_stopRequested)
        return checkFinished(0, QString());
    if (!countsMatch(reply, batch.translationBatch.size()))
        return;
    const QJsonArray counts = reply.object().value(QStringLiteral("data")).toArray();
    const QList<QStandardItem*> items = batch.translationBatch.keys();
    // Read once per reply, so a threshold changed during a run applies to the batches that follow.
    const double overlapRatio = ratioPercent(m_overlapRatioEdit) / 100.0;
    const double tooShortRatio = ratioPercent(m_tooShortRatioEdit) / 100.0;
    for (int i = 0; i < items.size(); ++i) {
        QStandardItem* item = items.at(i);
        if (!isLine(item))
            continue;
        m_translationCounts.insert(item, counts.at(i).toInt());
        m_checkModel->refreshItem(item);
        const int row = m_checkModel->rowOf(item);
        // A row hidden by the filter keeps its counts but is not listed, so neither the two totals
        // nor the marks include it.
        if (row < 0 || m_tableView->isRowHidden(row))
            continue;
        const int origin = m_originCounts.value(item);
        const int translation = m_translationCounts.value(item);
        // Avoids dividing by zero and keeps lines with an empty translation from being listed as
        // too short.
        if (origin <= 0 || translation <= 0)
            continue;
        // The difference relative to the original. With 10 original syllables and thresholds of 30
        // and 50, 14 gives 0.4 and overlaps, 4 gives -0.6 and is too short; 13 and 5 lie exactly
        // on the limits and are not listed.
        const double ratio = double(translation - origin) / origin;
        if (ratio > overlapRatio)
            m_overlapItems << item;
        else if (ratio < -tooShortRatio)
            m_tooShortItems << item;
    }
    continueWith(batch, m_translationCounts.size());
}

// Closes one batch: shows the running total, then either ends the run or queues the next slice.
void SyllableConsistencyDialog::continueWith(const SyllableCheckBatch& batch, int counted)
{
    updateCheckProgress(counted);
    if (!batch.more)
        return checkFinished(0, QString());
    // From the event loop: a batch answered at once must not nest the next one in its call.
    const int next = batch.startIndex + batch.batchSize;
    const int size = batch.batchSize;
    const SyllableCheckBatch::Pairs translated = batch.translatedPairs;
    const SyllableCheckBatch::Pairs original = batch.originalPairs;
    // With this as context, the timer call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this, next, size, translated, original] {
        // Stop may be clicked between two batches, when no request is open whose handler could end
        // the run.
        if (m_stopRequested)
            return checkFinished(0, QString());
        checkBatch(next, size, translated, original);
    });
}

// The common end of a run, whether completed, stopped or failed. Codes 0 and -1 stay silent; any
// other shows the text.
void SyllableConsistencyDialog::checkFinished(int code, const QString& text)
{
    m_checkButton->setEnabled(true);
    if (code != 0 && code != -1)
        Common::informationBox(text, tr("OK"), this);
}

// Shows the progress against all rows of the check model, hidden ones included: 10 counted lines
// of 12 read "10 / 12".
void SyllableConsistencyDialog::updateCheckProgress(int counted)
{
    m_checkNotifyLabel->show();
    m_overlapNotifyButton->show();
    m_tooShortNotifyButton->show();
    m_checkNotifyLabel->setText(
        tr("%1 sentences have been ckecked ")
            .arg(QStringLiteral("%1 / %2").arg(counted).arg(m_checkModel->rowCount())));
    m_overlapNotifyButton->setText(tr("with %1 time overlaps,").arg(m_overlapItems.size()));
    m_tooShortNotifyButton->setText(tr("with %1 time too short").arg(m_tooShortItems.size()));
}

void SyllableConsistencyDialog::on_stopCheckButton_clicked()
{
    // The flag covers what the signal cannot reach, such as a reply already received or a batch
    // waiting on the timer.
    m_stopRequested = true;
    emit m_terminater->terminate();
}

void SyllableConsistencyDialog::onModelCleared()
{
    // The maps and lists hold item pointers from the cleared content, so they are emptied
    // together, and the positions restart with them.
    m_originCounts.clear();
    m_translationCounts.clear();
    m_overlapItems.clear();
    m_tooShortItems.clear();
    m_overlapPosition = m_tooShortPosition = -1;
    updateCheckProgress(0);
}

// Lists, filter, marks --------------------------------------------------------------------------

void SyllableConsistencyDialog::selectListed(const QList<QStandardItem*>& items, int& position,
                                             int& otherPosition)
{
    if (items.isEmpty())
        return;
    // Starts at -1, so the first click gives 0; with three items the clicks go 0, 1, 2 and then 0
    // again.
    position = (position + 1) % items.size();
    // Restarts the other list, so its next click begins with its first item.
    otherPosition = -1;
    QStandardItem* item = items.at(position);
    // The position has already moved on, so an item that is gone costs one click and does not
    // block the list.
    if (!isLine(item))
        return;
    const int row = m_checkModel->rowOf(item);
    if (row >= 0 && !m_tableView->isRowHidden(row))
        m_tableView->selectRow(row);
}

void SyllableConsistencyDialog::on_overlapNotifyPushButton_clicked()
{
    selectListed(m_overlapItems, m_overlapPosition, m_tooShortPosition);
}

void SyllableConsistencyDialog::on_tooShortNotifyPushButton_clicked()
{
    selectListed(m_tooShortItems, m_tooShortPosition, m_overlapPosition);
}

// Hides rows in the view only. The check model keeps them all, so row numbers stay the same under
// every filter.
void SyllableConsistencyDialog::onFilter()
{
    int shown = 0;
    for (int row = 0; row < m_checkModel->rowCount(); ++row) {
        const bool hidden = m_currentFilter->isFilteredOut(m_checkModel->rowItem(row));
        m_tableView->setRowHidden(row, hidden);
        shown += hidden ? 0 : 1;
    }
    m_filterTextLabel->setText(tr("total %1").arg(shown));
}

void SyllableConsistencyDialog::on_filterCombo_currentIndexChanged(int index)
{
    // Notes the selected rows that are visible under the old filter, to restore them after the
    // switch; their numbers remain valid because filtering does not touch the model.
    QList<int> kept;
    // The view has no selection model until setModel has given it a model.
    if (QItemSelectionModel* selection = m_tableView->selectionModel()) {
        for (const QModelIndex& selected : selection->selectedRows()) {
            if (!m_tableView->isRowHidden(selected.row()))
                kept << selected.row();
        }
    }
    auto* filter = static_cast<SyllableFilterBase*>(m_filterCombo->itemData(index).value<void*>());
    // An index without item data, such as -1 for no current item, leaves the present filter in
    // place.
    if (filter)
        m_currentFilter = filter;
    onFilter();
    if (QItemSelectionModel* selection = m_tableView->selectionModel()) {
        // Clears first, so rows that were selected while hidden do not stay selected.
        selection->clearSelection();
        for (int row : qAsConst(kept))
            selection->select(m_checkModel->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void SyllableConsistencyDialog::on_markButton_clicked()
{
    // Turns the listed items into rows of the model that owns them, which can differ from their
    // rows in the check table. Removed items are skipped before they are dereferenced.
    const auto rowsOf = [this](const QList<QStandardItem*>& items) {
        QList<int> rows;
        for (QStandardItem* item : items) {
            if (isLine(item))
                rows << item->row();
        }
        return rows;
    };
    // Both signals go out even when a list is empty, so receivers must accept an empty list.
    emit addOverlapTag(rowsOf(m_overlapItems));
    emit addTooShortTag(rowsOf(m_tooShortItems));
}
