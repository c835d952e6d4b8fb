/*
 * Checks the spelling of subtitle lines through a server, sending one line per timer tick, with
 * its original and translation as separate requests. Starting a check fixes the options and the
 * number of lines; replies are then stored per side under the line's position and processed line
 * by line. m_pending counts the requests still open, and the run ends once the last line is sent
 * and that count is back to 0. m_run changes at each start and end, and a reply carrying another
 * number is dropped, so late answers cannot mix into a newer run.
 */
#include "Frames/termbase/typocheckdialog.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "document/projectdata.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelbase.h"
#include "ui_typocheckdialog.h"
#include "widgets/common_boxes.h"

#include <QDebug>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPointer>

namespace {
// One line goes out per tick, so sending 100 lines takes about 50 seconds.
constexpr int kStepMs = 500;
// The values are the indexes of the combo box items and must follow the order in which the
// constructor adds them.
enum PartChoice { CurrentPart = 0, AllParts = 1 };
} // namespace

TypoCheckDialog::TypoCheckDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::TypoCheckDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    for (QComboBox* combo : {ui->originalDialectCombo, ui->translationDialectCombo, ui->partComboBox})
        combo->setView(new QListView(combo));
    ui->partComboBox->addItem(tr("curPart"));
    ui->partComboBox->addItem(tr("allPart"));
    ui->partComboBox->setCurrentIndex(AllParts);

    QHeaderView* header = ui->resultTable->horizontalHeader();
    const int widths[] = {80, 400, 600, 166};
    for (int column = 0; column < 4; ++column)
        ui->resultTable->setColumnWidth(column, widths[column]);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);

    m_stepTimer.setObjectName(QStringLiteral("stepTimer"));
    m_stepTimer.setInterval(kStepMs);
    connect(&m_stepTimer, &QTimer::timeout, this, &TypoCheckDialog::onCheckTimeout);
    connect(ui->resetBtn, &QPushButton::clicked, this, &TypoCheckDialog::resetSpellRejectAndIgnore);
    connect(ui->resultTable, &QTableWidget::currentItemChanged, this,
            [this](QTableWidgetItem* current) {
                // The current item becomes null when the rows are removed, as starting or
                // resetting a check does.
                if (!current)
                    return;
                QTableWidgetItem* numberItem = ui->resultTable->item(current->row(), 0);
                if (numberItem)
                    emit locateRow(numberItem->data(LineRole).value<SubCtx::SubtitleDialog>());
            });
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss"), QStringLiteral("UTF-8")));
}

TypoCheckDialog::~TypoCheckDialog()
{
    delete ui;
}

void TypoCheckDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

void TypoCheckDialog::setProjectData(ProjectData* projectData)
{
    m_projectData = projectData;
}

// The pointers are kept, not copies of the sets, so the caller has to keep both sets alive while
// the dialog uses them.
void TypoCheckDialog::setTermWordSets(QSet<QString>* confirmedTermWords,
                                      QSet<QString>* termTranslations)
{
    m_confirmedTermWords = confirmedTermWords;
    m_termTranslations = termTranslations;
}

void TypoCheckDialog::setBeforeCheckHandler(const std::function<void()>& handler)
{
    m_beforeCheck = handler;
}

void TypoCheckDialog::setProjectPermission(bool permitted)
{
    m_permitted = permitted;
}

bool TypoCheckDialog::projectPermission() const
{
    return m_permitted;
}

void TypoCheckDialog::loadDialects()
{
    ++m_dialectRequests;
    ui->originalDialectCombo->clear();
    ui->translationDialectCombo->clear();
    const TranslationProperty languages = GlobalSettings::instance()->translationProperty;
    requestDialects(languages.originalLanguage, ui->originalDialectCombo);
    const bool withTranslation = languages.translationLanguage != -1;
    ui->translationGroup->setEnabled(withTranslation);
    if (!withTranslation) {
        // Disabling the group does not uncheck it, and on_checkButton_clicked reads only the check
        // mark, so it has to be cleared here.
        ui->translationGroup->setChecked(false);
        return;
    }
    requestDialects(languages.translationLanguage, ui->translationDialectCombo);
}

// The reply may arrive after the dialog is gone, hence the QPointer; `combo` belongs to the
// dialog's form, so the test on `self` covers it too. An unknown language is still asked for, with
// an empty code.
void TypoCheckDialog::requestDialects(int languageId, QComboBox* combo)
{
    LanguageInfo info;
    const QString code = LanguageHelper::instance()->findById(languageId, &info) ? info.code : QString();
    QPointer<TypoCheckDialog> self(this);
    const int generation = m_dialectRequests;
    ServerRequest::listSpellingDialects(
        code,
        [self, generation, combo](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::listSpellingDialects ok";
            // A later load has emptied the lists again and asked anew.
            if (self && generation == self->m_dialectRequests)
                self->fillDialectCombo(combo, reply);
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::listSpellingDialects error" << code << message;
        });
}

void TypoCheckDialog::fillDialectCombo(QComboBox* combo, const QJsonDocument& reply)
{
    const QJsonArray dialects = reply.object().value(QStringLiteral("data")).toArray();
    for (const QJsonValue& value : dialects) {
        const QJsonObject dialect = value.toObject();
        combo->addItem(dialect.value(QStringLiteral("value")).toString(),
                       dialect.value(QStringLiteral("key")).toString());
    }
}

bool TypoCheckDialog::allPartsMode() const
{
    return ui->partComboBox->currentIndex() == AllParts;
}

void TypoCheckDialog::on_checkButton_clicked()
{
    if (m_stepTimer.isActive())
        return;
    // Runs before the options and lines are read, so whatever the handler changes in them counts
    // for this check.
    if (m_beforeCheck)
        m_beforeCheck();
    m_checkOriginal = ui->originalGroup->isChecked();
    m_checkTranslation = ui->translationGroup->isChecked();
    m_originalDialect = ui->originalDialectCombo->currentData().toString();
    m_translationDialect = ui->translationDialectCombo->currentData().toString();
    if (!m_checkOriginal && !m_checkTranslation) {
        Common::informationBox(tr("Please select a check option at least!"), tr("OK"), this);
        return;
    }
    ui->resultTable->setRowCount(0);
    m_originalAnswers.clear();
    m_translationAnswers.clear();
    m_refused = false;
    m_uncheckedLines.clear();
    m_failureReason.clear();
    m_position = 0;
    m_pending = 0;
    ++m_run;
    m_stepTimer.start();
    updateResultCount();
    // Has to be emptied even when nothing is collected below, because lineAt prefers these lines
    // to the model in all-parts mode.
    m_collectedLines.clear();
    SubCtx::SubtitleData merged;
    // Parts are joined into one list, the primary part first, and a position is an index into it:
    // with 10 primary lines, position 12 is the third line of the next part. With a single part or
    // a failed merge, the model's rows are checked instead.
    if (allPartsMode() && m_projectData && m_projectData->partCount() > 1
        && m_projectData->mergedSubtitleData(merged, true)) {
        m_collectedLines = merged.primaryPart.dialogs;
        for (const SubCtx::SubtitlePart& part : qAsConst(merged.parts))
            m_collectedLines += part.dialogs;
        m_total = m_collectedLines.size();
    } else {
        m_total = m_model ? m_model->rowCount() : 0;
    }
}

void TypoCheckDialog::on_stopCheckButton_clicked()
{
    endRun();
}

// Raising m_run makes open replies stale. They will no longer lower m_pending, so it is set to 0
// here. Findings already in the table stay.
void TypoCheckDialog::endRun()
{
    ++m_run;
    m_pending = 0;
    m_stepTimer.stop();
    ui->checkingLabel->clear();
}

void TypoCheckDialog::onCheckTimeout()
{
    if (m_position < m_total) {
        checkLine(m_position);
        ++m_position;
        return;
    }
    // A line with only empty texts gets no reply, so if it is the last one, this tick is what ends
    // the run. The same goes for a run with no lines at all.
    finishIfAllAnswered();
}

// The run ends when the last line has been sent and every request of it has an answer, so
// slow answers still add their findings.
void TypoCheckDialog::finishIfAllAnswered()
{
    if (!m_stepTimer.isActive() || m_position < m_total || m_pending > 0)
        return;
    // Stopping the timer before the message keeps further ticks from ending the run again while
    // the box is open.
    endRun();
    if (m_uncheckedLines.isEmpty()) {
        Common::informationBox(tr("Spelling check completed!"), tr("OK"), this);
        return;
    }
    Common::informationBox(tr("Spelling check ended, but %1 lines could not be checked: %2")
                               .arg(m_uncheckedLines.size())
                               .arg(m_failureReason),
                           tr("OK"), this);
}

// Returns an empty line for a position out of range. The tags are removed from a copy, so the
// source keeps them, and the server sees the text without them.
SubCtx::SubtitleDialog TypoCheckDialog::lineAt(int position) const
{
    SubCtx::SubtitleDialog line;
    if (allPartsMode() && position >= 0 && position < m_collectedLines.size())
        line = m_collectedLines.at(position);
    else if (m_model && position >= 0 && position < m_model->rowCount())
        line = m_model->dialogAt(position);
    line.removeAssTags();
    return line;
}

void TypoCheckDialog::checkLine(int position)
{
    ui->checkingLabel->setText(tr("Checking %1 / %2...").arg(position + 1).arg(m_total));
    const SubCtx::SubtitleDialog line = lineAt(position);
    if (m_checkOriginal)
        sendText(position, Side::Original, line.ext.original, m_originalDialect);
    if (m_checkTranslation)
        sendText(position, Side::Translation, line.ext.translation, m_translationDialect);
}

void TypoCheckDialog::sendText(int position, Side side, const QString& text, const QString& dialect)
{
    // An empty text is answered on the spot with no findings; it sends no request and must not
    // raise m_pending.
    if (text.isEmpty()) {
        (side == Side::Original ? m_originalAnswers : m_translationAnswers).insert(position, {});
        processLineResults(position);
        return;
    }
    ++m_pending;
    QPointer<TypoCheckDialog> self(this);
    const int run = m_run;
    ServerRequest::checkSpelling(
        text, dialect,
        [self, run, position, side](const QJsonDocument& reply) {
            if (self)
                self->onCheckReply(run, position, side, reply);
        },
        [self, run, position, side](int code, const QString& message) {
            if (self)
                self->onCheckError(run, position, side, code, message);
        });
}

void TypoCheckDialog::onCheckReply(int run, int position, Side side, const QJsonDocument& reply)
{
    qDebug() << "ServerRequest::checkSpelling ok";
    // A stale reply must leave before answerArrived, or it would lower the m_pending count of a
    // newer run.
    if (run != m_run)
        return;
    (side == Side::Original ? m_originalAnswers : m_translationAnswers)
        .insert(position, readSpellingFindings(reply));
    answerArrived(position);
}

void TypoCheckDialog::onCheckError(int run, int position, Side side, int code,
                                   const QString& message)
{
    qDebug() << "ServerRequest::checkSpelling error" << code << message;
    if (run != m_run)
        return;
    // Code 403 ends the whole run, and since reset() raises m_run, the errors of other open
    // requests are dropped before they can show the message again. Other codes cost only the one
    // text, and the run goes on.
    if (code == 403 && !m_refused) {
        m_refused = true;
        reset();
        Common::informationBox(message, tr("OK"), this);
        return;
    }
    // Positions are kept once, so a line whose two sides both fail counts as one. Only the first
    // reason is kept for the closing message.
    m_uncheckedLines.insert(position);
    if (m_failureReason.isEmpty())
        m_failureReason = message.isEmpty() ? tr("error %1").arg(code) : message;
    (side == Side::Original ? m_originalAnswers : m_translationAnswers).insert(position, {});
    updateResultCount();
    answerArrived(position);
}

// The line is processed before the end is tested, so the findings of the last answer are handled
// before the closing message appears.
void TypoCheckDialog::answerArrived(int position)
{
    --m_pending;
    processLineResults(position);
    finishIfAllAnswered();
}

// Missing fields become 0 or an empty string, and a reply without a "data" array gives an empty
// list, just like a text without errors.
QList<TypoCheckDialog::SpellFinding> TypoCheckDialog::readSpellingFindings(const QJsonDocument& reply)
{
    QList<SpellFinding> findings;
    const QJsonArray data = reply.object().value(QStringLiteral("data")).toArray();
    for (const QJsonValue& value : data) {
        const QJsonObject object = value.toObject();
        findings.append({object.value(QStringLiteral("fromPos")).toInt(),
                         object.value(QStringLiteral("toPos")).toInt(),
                         object.value(QStringLiteral("replacement")).toString(),
                         object.value(QStringLiteral("message")).toString()});
    }
    return findings;
}

void TypoCheckDialog::reset()
{
    endRun();
    ui->resultTable->setRowCount(0);
    ui->resultLabel->clear();
}

void TypoCheckDialog::resetSpellRejectAndIgnore()
{
    ui->resultTable->setRowCount(0);
    if (m_stepTimer.isActive())
        return;
    // The receiver has to call setProjectPermission before this emit returns, since m_permitted is
    // read right after it; with a queued connection the old value would decide.
    emit chkProjectPermission();
    if (m_permitted)
        emit signalResetSpellRejectAndIgnore(false);
}

void TypoCheckDialog::updateResultCount()
{
    const QString found = tr("%1 errors checked").arg(ui->resultTable->rowCount());
    ui->resultLabel->setText(m_uncheckedLines.isEmpty()
                                 ? found
                                 : tr("%1, %2 lines not checked").arg(found).arg(m_uncheckedLines.size()));
}
