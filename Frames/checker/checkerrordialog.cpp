/*
 * Lets the user switch check rules on and off, set their limits and colours, run them over a
 * subtitle model and browse the hits. The widgets hold the rule settings: ruleSettings collects
 * them, applyTemplateJson writes them back, and storeState saves them as JSON text. The check
 * itself is done by m_run, which reports its start, its end and each rule through signals that
 * drive the table and the rule filter. Actions on the subtitles leave the dialog as signals. Rule
 * ids index m_rows and m_contents alike, so the rule order ties the parts together.
 */
#include "Frames/checker/checkerrordialog.h"

#include "ui_checkerrordialog.h"

#include "Frames/checker/customcontentsdialog.h"
#include "Frames/checker/subtitlereversecheckdialog.h"
#include "Frames/edit/editpagehost.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"
#include "widgets/colorbutton.h"
#include "widgets/subtitletimeedit.h"

#include <QButtonGroup>
#include <QJsonDocument>
#include <QListView>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

using Tag = CheckRun::Tag;

// The check box and the parameter widget of each rule, in rule order; the colour button is the
// check box's name ending in Button instead of Check.
struct RuleWidgetNames {
    // Looked up with findChild, so it must equal the object name in the form letter for letter.
    const char* check;
    // Null for a rule without a limit; otherwise it names either a QSpinBox or a SubtitleTimeEdit.
    const char* parameter;
};

// The position in this table is the rule id, so a row may not be moved or inserted without the
// same change in CheckRules. The spelling follows the form, as in origContainsChSapceCheck, whose
// colour button is looked up as origContainsChSapceButton.
const RuleWidgetNames kRuleWidgets[CheckRules::RuleCount] = {
    {"startTimeLaterCheck", nullptr},
    {"overlappedCheck", nullptr},
    {"zeroDurationCheck", nullptr},
    {"durationGreaterCheck", "durationGreaterTimeEdit"},
    {"durationLessCheck", "durationLessTimeEdit"},
    {"spacingCheck", "spacingSpin"},
    {"linesExceedCheck", "linesExceedSpin"},
    {"transLinesExceedCheck", "transLinesExceedSpin"},
    {"origLinesExceedCheck", "origLinesExceedSpin"},
    {"transExceedCheck", "transExceedSpin"},
    {"origExceedCheck", "origExceedSpin"},
    {"transLessButMultiLinesCheck", "transLessButMultiLinesSpin"},
    {"origLessButMultiLinesCheck", "origLessButMultiLinesSpin"},
    {"transHasLineLessCheck", "transHasLineLessSpin"},
    {"transHasLineExceedCheck", "transHasLineExceedSpin"},
    {"origHasLineLessCheck", "origHasLineLessSpin"},
    {"origHasLineExceedCheck", "origHasLineExceedSpin"},
    {"transSpeedLessCheck", "transSpeedLessSpin"},
    {"transSpeedExceedCheck", "transSpeedExceedSpin"},
    {"origSpeedLessCheck", "origSpeedLessSpin"},
    {"origSpeedExceedCheck", "origSpeedExceedSpin"},
    {"textMisplacedCheck", nullptr},
    {"transHasExtraSpacesOnBOrECheck", nullptr},
    {"origHasExtraSpacesOnBOrECheck", nullptr},
    {"transHasExtraSpacesInTheMCheck", nullptr},
    {"origHasExtraSpacesInTheMCheck", nullptr},
    {"transHasMultipleConsecutiveSpacesCheck", nullptr},
    {"origHasMultipleConsecutiveSpacesCheck", nullptr},
    {"transHasRepeatedWordsOrPhrasesCheck", nullptr},
    {"origHasRepeatedWordsOrPhrasesCheck", nullptr},
    {"transHasDuplicateCharactersCheck", "transCharRepeatSpin"},
    {"origHasDuplicateCharactersCheck", "origCharRepeatSpin"},
    {"transHasMultUppercaseLettersAtTheBCheck", nullptr},
    {"origHasMultUppercaseLettersAtTheBCheck", nullptr},
    {"transEmptyCheck", nullptr},
    {"origEmptyCheck", nullptr},
    {"transAllUpperCaseCheck", nullptr},
    {"origAllUpperCaseCheck", nullptr},
    {"transContainsChPuncCheck", nullptr},
    {"origContainsChPuncCheck", nullptr},
    {"transContainsLatinPuncCheck", nullptr},
    {"origContainsLatinPuncCheck", nullptr},
    {"transContainsChSpaceCheck", "transChSpaceSpin"},
    {"origContainsChSapceCheck", "originalChSpaceSpin"},
    {"transContainsLatinSpaceCheck", "transLatinSpaceSpin"},
    {"origContainsLatinSpaceCheck", "originalLatinSpaceSpin"},
    {"transContainsContentsCheck", nullptr},
    {"origContainsContentsCheck", nullptr},
    {"transStartsWithContentsCheck", nullptr},
    {"origStartsWithContentsCheck", nullptr},
    {"transEndsWithContentsCheck", nullptr},
    {"origEndsWithContentsCheck", nullptr},
};

constexpr int kRuleRowHeight = 30;
// Cannot clash with a rule, since ids are list positions and start at 0.
constexpr int kAllRules = -1;

QPixmap colorSwatch(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

CheckErrorDialog::CheckErrorDialog(QWidget* parent, EditPageHost* host)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CheckErrorDialog>())
    , m_host(host)
    , m_contents(CheckRules::RuleCount)
{
    // Without a host from the caller the dialog makes its own and keeps it in m_ownHost, so later
    // code can use m_host without a null test.
    if (!m_host) {
        m_ownHost = std::make_unique<EditPageHost>();
        m_host = m_ownHost.get();
    }
    // Creates the child widgets and connects the on_object_signal slots by name. initCheckItems
    // looks these children up, so it has to come later.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/check_error.qss"),
                                       QStringLiteral("UTF-8")));
    setWindowTitle(tr("CheckErrorDialog"));
    initCheckItems();
}

CheckErrorDialog::~CheckErrorDialog()
{
    // The widgets are still alive here, because children are deleted after this body has run;
    // their values can still be read.
    storeState();
}

void CheckErrorDialog::storeState()
{
    GlobalSettings::instance()->setValue(GlobalSettings::CheckErrorSetting, templateText());
}

// Closing merely hides the dialog, so the settings are saved at that moment and do not wait for
// the destructor.
void CheckErrorDialog::hideEvent(QHideEvent* event)
{
    storeState();
    QDialog::hideEvent(event);
}

void CheckErrorDialog::findRuleRows()
{
    for (const RuleWidgetNames& names : kRuleWidgets) {
        RuleRow row;
        const QString check = QLatin1String(names.check);
        row.check = findChild<QCheckBox*>(check);
        // Cuts the five letters of "Check" and adds "Button": spacingCheck gives spacingButton.
        row.color = findChild<ColorButton*>(check.left(check.size() - 5) + QLatin1String("Button"));
        if (names.parameter) {
            const QString parameter = QLatin1String(names.parameter);
            // findChild also tests the type, so for one name at most one of spin and time is set
            // and the other stays null. Later code relies on this to tell the two kinds apart.
            row.spin = findChild<QSpinBox*>(parameter);
            row.time = findChild<SubtitleTimeEdit*>(parameter);
        }
        Q_ASSERT(row.check && row.color);
        m_rows.append(row);
    }
}

void CheckErrorDialog::initCheckItems()
{
    // Both entries go in before the signal is connected, because the first one moves the index
    // from -1 to 0 and would already call onCheckRangeChanged.
    ui->partComboBox->addItem(tr("curPart"));
    ui->partComboBox->addItem(tr("allPart"));
    connect(ui->partComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CheckErrorDialog::onCheckRangeChanged);

    ui->fpsCombo->setView(new QListView(ui->fpsCombo));
    ui->fpsCombo->addItems({QStringLiteral("23.976"), QStringLiteral("24"), QStringLiteral("25"),
                            QStringLiteral("29.97"), QStringLiteral("30"), QStringLiteral("59.94"),
                            QStringLiteral("60")});
    ui->fpsCombo->setCurrentText(QStringLiteral("24"));
    ui->fpsCombo->setEnabled(false);
    // Accepts digits with an optional fraction, such as 24 or 29.97. Text that is still being
    // typed, even an empty field, can reach the slot, so netflixMinimumDuration has its own
    // fallback.
    ui->fpsCombo->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9]+([\\.]{1}[0-9]+){0,1}$")), ui->fpsCombo));

    // The 31 rows of the text page scroll at one row height each.
    const int textRows =
        ui->textAreaContent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
    // With 31 rows this is 930 pixels. Each direct child widget counts as a row, so an extra
    // widget placed straight on the page adds 30 pixels.
    ui->textAreaContent->setFixedHeight(kRuleRowHeight * textRows);

    connect(ui->errorRangeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CheckErrorDialog::filterResultsByRule);

    // Must come before the button group is connected, since onCheckboxToggled and the loop below
    // read m_rows.
    findRuleRows();
    m_checkGroup = new QButtonGroup(this);
    m_checkGroup->setExclusive(false);
    connect(m_checkGroup, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this,
            &CheckErrorDialog::onCheckboxToggled);
    for (const CheckRules::Rule& rule : CheckRules::rules()) {
        // Colours start from the rule list each time; applyTemplateJson restores the checks,
        // limits and contents but does not touch the colour buttons.
        m_rows.at(rule.id).color->setColor(rule.color);
        m_checkGroup->addButton(m_rows.at(rule.id).check);
    }

    ui->durationGreaterTimeEdit->setValue(5000);
    // Filling fpsCombo above has already triggered on_fpsCombo_currentTextChanged, which wrote 834
    // for 24 frames per second. Setting 500 after it puts the plain default back.
    ui->durationLessTimeEdit->setValue(500);
    m_manualShortDuration = 500;
    ui->spacingSpin->setValue(100);

    ui->textMisplacedQuestionButton->setTip(tr("Text misplaced description"));
    ui->transEmptyQuestionButton->setTip(tr("Empty subtitle description"));
    ui->origEmptyQuestionButton->setTip(tr("Empty subtitle description"));

    initResultTable();

    // Applied after the defaults, because applyTemplateJson starts from the current widget values
    // and replaces them with what the saved text yields.
    const QString saved = GlobalSettings::instance()->value(GlobalSettings::CheckErrorSetting);
    applyTemplateJson(QJsonDocument::fromJson(saved.toUtf8()));

    connect(ui->tagRangeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CheckErrorDialog::onCheckRangeChanged);
    // With loggedIn false all three cloud buttons start hidden, until setCloudState reports
    // otherwise.
    updateTemplateButtons(false, false);
}

void CheckErrorDialog::initResultTable()
{
    QTableView* table = ui->errorTable;
    // Comes first because setModel creates the selection model connected below, and the columns do
    // not exist before it.
    table->setModel(m_run.resultModel());
    table->setColumnWidth(CheckRun::PartColumn, 100);
    table->setColumnHidden(CheckRun::PartColumn, true);
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CheckErrorDialog::targetOriginItem);
    // Clicking the row that is already current does not emit currentChanged, so a double click is
    // what lets the user jump to the same subtitle again.
    connect(table, &QTableView::doubleClicked, this, &CheckErrorDialog::targetOriginItem);

    connect(&m_run, &CheckRun::runStarted, this, [this] { setRunning(true); });
    connect(&m_run, &CheckRun::runFinished, this, [this] { setRunning(false); });
    // A rule's rows reach the table with its painting off; it repaints once per rule.
    connect(m_run.resultModel(), &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        // Insertions outside a run leave painting on, since no ruleReported signal would follow to
        // switch it back.
        if (m_run.isRunning())
            ui->errorTable->setUpdatesEnabled(false);
    });
    connect(&m_run, &CheckRun::ruleReported, this, &CheckErrorDialog::addReportedRule);
}

// The page --------------------------------------------------------------------------------------

void CheckErrorDialog::setModel(SubtitleModelBase* model)
{
    // A second pointer besides the one in m_run: on_reverseCheckButton_clicked passes this one to
    // the reverse check dialog.
    m_model = model;
    m_run.setModel(model);
}

void CheckErrorDialog::setProjectInfo(ProjectData* projectData)
{
    m_run.setProjectInfo(projectData);
}

void CheckErrorDialog::setBeforeCheckHandler(const std::function<void()>& handler)
{
    m_run.setBeforeCheckHandler(handler);
}

void CheckErrorDialog::setTaskId(qint64 taskId)
{
    m_taskId = taskId;
}

qint64 CheckErrorDialog::taskId() const
{
    return m_taskId;
}

void CheckErrorDialog::setCloudState(bool taskAdmin, bool onlineProject, bool loggedIn)
{
    // Stored before the call, because updateTemplateButtons reads it to decide what is visible.
    m_taskAdmin = taskAdmin;
    updateTemplateButtons(onlineProject, loggedIn);
}

QList<bool> CheckErrorDialog::cloudState() const
{
    // The same order as the arguments of setCloudState.
    return {m_taskAdmin, m_onlineProject, m_loggedIn};
}

void CheckErrorDialog::updateTemplateButtons(bool onlineProject, bool loggedIn)
{
    m_onlineProject = onlineProject;
    m_loggedIn = loggedIn;
    // Saving to the cloud needs an admin who is logged in; changing or updating a template also
    // needs an online project. An admin logged in with a local project therefore sees just the
    // save button.
    ui->saveCloudButton->setVisible(m_taskAdmin && loggedIn);
    ui->changeTemplateButton->setVisible(m_taskAdmin && onlineProject && loggedIn);
    ui->updateButton->setVisible(m_taskAdmin && onlineProject && loggedIn);
}

void CheckErrorDialog::clearResults()
{
    // Emptying the combo sets its index to -1, which filterResultsByRule treats as "all", so rows
    // hidden by a filter are shown again before the results go.
    ui->errorRangeCombo->clear();
    m_run.clearResults();
    ++m_clears;
}

int CheckErrorDialog::clearCount() const
{
    return m_clears;
}

void CheckErrorDialog::setTagList(const QList<SubCtx::SubtitleTag>& tags)
{
    {
        // Without the blocker, the clear and the first addItem would each call onCheckRangeChanged
        // on a half-filled list. The range is set once by hand afterwards.
        const QSignalBlocker blocker(ui->tagRangeCombo);
        ui->tagRangeCombo->clear();
        // The label is translated, but the stored Tag carries the fixed key "all", so the range
        // does not depend on the interface language.
        ui->tagRangeCombo->addItem(tr("all"), QVariant::fromValue(Tag(QStringLiteral("all"), {})));
        ui->tagRangeCombo->addItem(tr("no tagged"),
                                   QVariant::fromValue(Tag(QStringLiteral("no tagged"), {})));
        for (const SubCtx::SubtitleTag& tag : tags)
            ui->tagRangeCombo->addItem(tag.name, QVariant::fromValue(Tag(tag.top, tag.name)));
        ui->tagRangeCombo->setCurrentIndex(0);
    }
    m_run.setRange(false, Tag(QStringLiteral("all"), {}));
    ui->partComboBox->setCurrentIndex(0);
    // Set by hand, because the blocked tag combo sent no signal and the part combo sends none if
    // it was already at 0.
    ui->errorTable->setColumnHidden(CheckRun::PartColumn, true);
}

void CheckErrorDialog::onCheckRangeChanged(int index)
{
    // The part column follows the combo that changed: a tag or "allPart" shows it.
    ui->errorTable->setColumnHidden(CheckRun::PartColumn, index == 0);
    // Reads both combos whichever one changed, so picking a tag does not lose the chosen part and
    // the other way round.
    m_run.setRange(ui->partComboBox->currentIndex() != 0,
                   ui->tagRangeCombo->currentData().value<Tag>());
}

// The rules --------------------------------------------------------------------------------------

CheckSettings CheckErrorDialog::ruleSettings() const
{
    // Starting from the defaults gives a value to rules that have neither a spin box nor a time
    // edit.
    CheckSettings settings = CheckRules::defaultSettings();
    for (int id = 0; id < m_rows.size(); ++id) {
        const RuleRow& row = m_rows.at(id);
        settings.enabled[id] = row.check->isChecked();
        if (row.spin)
            settings.values[id] = row.spin->value();
        else if (row.time)
            settings.values[id] = row.time->value();
    }
    settings.contents = m_contents;
    return settings;
}

QJsonDocument CheckErrorDialog::templateJson() const
{
    return QJsonDocument(CheckRules::templateJson(ruleSettings()));
}

void CheckErrorDialog::applyTemplateJson(const QJsonDocument& document)
{
    // Seeded with the current widget values, so whatever the document leaves untouched is written
    // back unchanged.
    CheckSettings settings = ruleSettings();
    CheckRules::applyTemplateJson(document, settings);
    for (int id = 0; id < m_rows.size(); ++id) {
        const RuleRow& row = m_rows.at(id);
        // Not blocked, unlike the limits below: the toggles reach onCheckboxToggled, which keeps
        // the select-all box in step with the loaded template.
        row.check->setChecked(settings.enabled.at(id));
        if (row.spin) {
            const QSignalBlocker blocker(row.spin);
            row.spin->setValue(settings.values.at(id));
        } else if (row.time) {
            const QSignalBlocker blocker(row.time);
            row.time->setValue(settings.values.at(id));
        }
    }
    m_contents = settings.contents;
}

QString CheckErrorDialog::templateText() const
{
    return QString::fromUtf8(templateJson().toJson(QJsonDocument::Compact));
}

void CheckErrorDialog::on_selectAllCheck_clicked()
{
    // Makes onCheckboxToggled return at once while the rows are switched; otherwise it would
    // recount after each change and set the select-all box to partial midway. The old value
    // returns at the end of the scope.
    const QScopedValueRollback<bool> selecting(m_selectingAll, true);
    // A click moves a three-state box from unchecked to partial, a state meant for display alone.
    // It is raised to checked here, so a click selects all or none.
    if (ui->selectAllCheck->checkState() == Qt::PartiallyChecked)
        ui->selectAllCheck->setCheckState(Qt::Checked);
    const bool checked = ui->selectAllCheck->checkState() == Qt::Checked;
    for (const RuleRow& row : qAsConst(m_rows))
        row.check->setChecked(checked);
}

void CheckErrorDialog::onCheckboxToggled(QAbstractButton* /*button*/, bool /*checked*/)
{
    if (m_selectingAll)
        return;
    int checked = 0;
    for (const RuleRow& row : qAsConst(m_rows))
        checked += row.check->isChecked() ? 1 : 0;
    // No row checked gives unchecked, all rows give checked, anything between gives partial.
    // setCheckState does not emit clicked, so on_selectAllCheck_clicked does not run from here.
    ui->selectAllCheck->setCheckState(checked == 0              ? Qt::Unchecked
                                      : checked == m_rows.size() ? Qt::Checked
                                                                 : Qt::PartiallyChecked);
    ui->selectAllCheck->update();
}

// Takes five sixths of a second as whole frames, rounded up, and converts them to milliseconds,
// again rounded up. At 24 that is 20 frames and 833.3, so 834; at 25 it is 20.8, so 21 frames and
// 840. Text that is no number, or a rate outside 1 to 1000, counts as 24.
int CheckErrorDialog::netflixMinimumDuration(const QString& frameRateText)
{
    bool ok = false;
    double rate = frameRateText.toFloat(&ok);
    if (!ok || rate < 1 || rate > 1000)
        rate = 24;
    return int(std::ceil(std::ceil(rate * 5 / 6) * 1000 / rate));
}

void CheckErrorDialog::on_useNetflixButton_clicked()
{
    if (ui->useNetflixButton->isChecked()) {
        // Remembered before the computed value overwrites it, so that switching the option off can
        // bring the user's own limit back.
        m_manualShortDuration = ui->durationLessTimeEdit->value();
        ui->fpsCombo->setEnabled(true);
        ui->durationLessTimeEdit->setValue(netflixMinimumDuration(ui->fpsCombo->currentText()));
    } else {
        ui->fpsCombo->setEnabled(false);
        ui->durationLessTimeEdit->setValue(m_manualShortDuration);
    }
}

// Overwrites the short-duration limit on each change of the text. The combo is enabled just while
// the Netflix option is on, so otherwise only code that changes the text gets here.
void CheckErrorDialog::on_fpsCombo_currentTextChanged(const QString& text)
{
    ui->durationLessTimeEdit->setValue(netflixMinimumDuration(text));
}

void CheckErrorDialog::editContents(int ruleId)
{
    CustomContentsDialog dialog(this);
    dialog.setContents(m_contents.at(ruleId));
    // The dialog edits its own contents and they are copied back on acceptance, so cancelling
    // leaves the rule's list as it was.
    if (m_host->execDialog(&dialog) == QDialog::Accepted)
        m_contents[ruleId] = dialog.contents();
}

void CheckErrorDialog::on_transContainsContentsSettingButton_clicked()
{
    editContents(CheckRules::TranslationContainsCustomizedContents);
}

void CheckErrorDialog::on_origContainsContentsSettingButton_clicked()
{
    // The six content rules have consecutive ids, translation before original for contains, starts
    // and ends, as in kRuleWidgets. The offsets 1 to 4 in these slots depend on that order.
    editContents(CheckRules::TranslationContainsCustomizedContents + 1);
}

void CheckErrorDialog::on_transStartsWithContentsSettingButton_clicked()
{
    editContents(CheckRules::TranslationContainsCustomizedContents + 2);
}

void CheckErrorDialog::on_origStartsWithContentsSettingButton_clicked()
{
    editContents(CheckRules::TranslationContainsCustomizedContents + 3);
}

void CheckErrorDialog::on_transEndsWithContentsSettingButton_clicked()
{
    editContents(CheckRules::TranslationContainsCustomizedContents + 4);
}

void CheckErrorDialog::on_origEndsWithContentsSettingButton_clicked()
{
    editContents(CheckRules::OriginalEndsWithCustomizedContents);
}

// The run and its results ------------------------------------------------------------------------

void CheckErrorDialog::on_checkButton_clicked()
{
    runCheck();
}

void CheckErrorDialog::runCheck()
{
    // Hands over two functions instead of values, so the settings and colours are read from the
    // widgets at the moment m_run calls them.
    m_run.run([this] { return ruleSettings(); },
              [this](int id) { return m_rows.at(id).color->color(); });
}

void CheckErrorDialog::setRunning(bool running)
{
    const QList<QWidget*> controls{ui->checkButton,        ui->filterButton, ui->eliminateButton,
                                   ui->reverseCheckButton, ui->importButton, ui->partComboBox,
                                   ui->tagRangeCombo};
    for (QWidget* control : controls)
        control->setEnabled(!running);
    // Done both at the start and at the end, so a run that stops between an insertion and its
    // ruleReported signal cannot leave the table frozen.
    ui->errorTable->setUpdatesEnabled(true);
    if (running) {
        // Blocked so that resetting the list to its single "all" entry does not run
        // filterResultsByRule.
        const QSignalBlocker blocker(ui->errorRangeCombo);
        ui->errorRangeCombo->clear();
        ui->errorRangeCombo->addItem(tr("all"), kAllRules);
    }
}

void CheckErrorDialog::addReportedRule(int ruleId)
{
    // Ends the pause begun when this rule's rows were inserted, and the table repaints them in one
    // go.
    ui->errorTable->setUpdatesEnabled(true);
    const CheckRules::Rule& rule = CheckRules::rules().at(ruleId);
    ui->errorRangeCombo->addItem(colorSwatch(m_rows.at(ruleId).color->color()), tr(rule.text),
                                 ruleId);
}

void CheckErrorDialog::filterResultsByRule(int index)
{
    const QVariant data = ui->errorRangeCombo->itemData(index);
    // An index of -1, as after clearing the combo, has no data and counts as "all".
    const int ruleId = data.isValid() ? data.toInt() : kAllRules;
    QStandardItemModel* results = m_run.resultModel();
    for (int r = 0; r < results->rowCount(); ++r) {
        const QStandardItem* item = results->item(r, CheckRun::IndexColumn);
        const bool shown =
            ruleId == kAllRules || (item && item->data(CheckRun::kRuleRole).toInt() == ruleId);
        // Hides rows in the view alone; the result model keeps them. on_filterButton_clicked later
        // asks the view which rows are hidden.
        ui->errorTable->setRowHidden(r, !shown);
    }
}

void CheckErrorDialog::targetOriginItem()
{
    const QModelIndex current = ui->errorTable->currentIndex();
    if (!current.isValid())
        return;
    // Standard items are not QObjects, so dynamic_cast does the type test; a row whose item is of
    // another kind, or missing, sends no signal.
    const auto* item = dynamic_cast<const SubtitleModelItem*>(
        m_run.resultModel()->item(current.row(), CheckRun::IndexColumn));
    if (item)
        emit locateRow(item->dialog());
}

void CheckErrorDialog::on_filterButton_clicked()
{
    // The function passed in tells m_run which result rows the rule filter hides. The window is
    // then minimised so that it does not cover the page.
    emit filterRows(m_run.currentPartRows([this](int r) { return ui->errorTable->isRowHidden(r); }));
    showMinimized();
}

void CheckErrorDialog::on_eliminateButton_clicked()
{
    const QList<int> rows = m_run.overlapRows();
    if (!rows.isEmpty())
        emit eliminateOverlapRows(rows);
    // The page keeps the overlaps of a locked table: only those that went count.
    const QList<int> left = m_run.overlapRows();
    // Compares the overlaps before and after the signal: with rows 3, 7 and 9 before and 7 left,
    // the count is 2. This needs the receiver to do its work during the emit, that is, through a
    // direct connection.
    const int eliminated = int(std::count_if(rows.cbegin(), rows.cend(),
                                             [&left](int row) { return !left.contains(row); }));
    // The listed results describe the subtitles before the change, so they are dropped, even when
    // no overlap was found.
    clearResults();
    m_host->toast(this, tr("%1 overlap(s) eliminated").arg(eliminated), QSize(200, 80), 3000);
}

void CheckErrorDialog::on_reverseCheckButton_clicked()
{
    EditPageHost::DialogArgs args;
    args.model = m_model;
    auto* dialog = qobject_cast<SubtitleReverseCheckDialog*>(
        m_host->createDialogWith(EditPageHost::Dialog::ReverseCheck, this, args));
    if (!dialog)
        return;
    // Deletes the dialog on leaving this function, although it also has a parent; without it, each
    // click would leave another dialog alive until this one goes.
    const std::unique_ptr<SubtitleReverseCheckDialog> owned(dialog);
    connect(dialog, &SubtitleReverseCheckDialog::reverseSubtitleRequested, this,
            &CheckErrorDialog::reverseSubtitleRequested);
    m_host->execDialog(dialog);
}

void CheckErrorDialog::on_adjustRowButton_clicked()
{
    emit adjustRowSpacing();
}

void CheckErrorDialog::on_closeButton_clicked()
{
    // Hides without deleting, so the results stay for the next showing, and hideEvent saves the
    // settings.
    hide();
}

// Templates --------------------------------------------------------------------------------------

qint64 CheckErrorDialog::templateId() const
{
    return m_templateId;
}

qint64 CheckErrorDialog::lastModifyTime() const
{
    return m_lastModifyTime;
}

// This and the two getters below forward to the plain template functions, so a related template
// has no state of its own that could drift apart.
void CheckErrorDialog::loadRelatedTemplate(qint64 templateId, const QString& path)
{
    loadCachedTemplate(templateId, path);
}

qint64 CheckErrorDialog::relatedTemplateId() const
{
    return templateId();
}

qint64 CheckErrorDialog::relatedTemplateModifyTime() const
{
    return lastModifyTime();
}
