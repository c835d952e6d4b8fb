/*
 * Lets the user pick a voice and its rates on one of two pages: synthetic voices, where language,
 * dialect, actor and style each fill the next combo, or cloned voice tracks. Selecting a synthetic
 * language emits requestDubInfo, and the host answers through onSetDubInfo. Until then m_loading
 * is set, the setters park their codes and the getters report the parked ones. Callers use
 * setDubMode first, then set the language, its code, the voice and the style in that order.
 */
#include "Frames/dubbing/dubbingitemwidget.h"

#include "ui_dubbingitemwidget.h"

#include "Frames/voices/voicetracklistdialog.h"
#include "core/languagehelper.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_views.h"
#include "widgets/messagewidget.h"

#include <QJsonArray>
#include <QRegularExpressionValidator>

namespace {

// Holds an actor's index in its dialect's children, beside the voice code stored under
// Qt::UserRole.
constexpr int kVoicePositionRole = 5000;

} // namespace

DubbingItemWidget::DubbingItemWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , ui(new Ui::DubbingItemWidget)
    , m_rateValidator(new QRegularExpressionValidator(
          QRegularExpression(QStringLiteral("^([1-9]\\d*(\\.\\d{1,2})?|(0(\\.(\\d{1,2}))))$")), this))
    , m_cloneValidator(new QRegularExpressionValidator(
          QRegularExpression(QStringLiteral("^(0\\.\\d{2}|1\\.00)$")), this))
{
    ui->setupUi(this);
    // Accepts 1, 12.5 and 0.75, but not a bare 0, 01 or 1.234.
    for (QLineEdit* edit : {ui->speedEdit, ui->volumeEdit, ui->pitchEdit})
        edit->setValidator(m_rateValidator);
    // Exactly two decimals from 0.00 to 1.00: 0.50 passes, 0.5 does not.
    for (QLineEdit* edit : {ui->similarityEdit, ui->stabilityEdit})
        edit->setValidator(m_cloneValidator);
    // The first item added to an empty combo becomes current; the blocker keeps that from running
    // the language slot during construction.
    const QSignalBlocker blocker(ui->languageCombo);
    ui->languageCombo->addItem(tr("No dubbing required"), -1);
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages())
        ui->languageCombo->addItem(language.name, language.id);
    Common::fitComboPopupWidth(ui->languageCombo);
}

DubbingItemWidget::~DubbingItemWidget()
{
    delete ui;
}

QList<DubSpeakerInfo> DubbingItemWidget::parseDubSpeakerInfos(const QJsonValue& data)
{
    return DubSpeakerInfo::fromVoiceTree(data.toArray());
}

void DubbingItemWidget::setDubMode(SubtitleModelBase* model, int mode)
{
    m_model = model;
    m_mode = mode;
    ui->stackedWidget->setCurrentIndex(mode != 0 ? 1 : 0);
    if (mode != 1 || !model)
        return;
    // Filled once, so a repeated call adds no duplicates.
    if (ui->voiceTrackCombo->count() == 0) {
        const SubCtx::SubtitleVoiceCharacters characters = model->documentInfo().characters;
        for (const SubCtx::VoiceCharacter& character : characters) {
            // Only verified tracks with a voice id are offered, so setVoiceTrack finds no entry
            // for other characters.
            if (!character.track.voiceId.isEmpty() && character.track.verified)
                ui->voiceTrackCombo->addItem(character.name, character.track.voiceId);
        }
        Common::fitComboPopupWidth(ui->voiceTrackCombo);
    }
    // Nothing to do if the languages are there or already asked for.
    if (ui->languageCombo2->count() > 0 || m_cloneLanguageWaiting)
        return;
    if (VoiceTrackListDialog::cloneLanguagesLoaded()) {
        fillCloneLanguages();
        return;
    }
    // Not loaded yet: asked without holding the window; the combo fills when the answer comes.
    m_cloneLanguageWaiting = true;
    VoiceTrackListDialog::requestCloneLanguages(this, [this] { fillCloneLanguages(); });
}

void DubbingItemWidget::fillCloneLanguages()
{
    m_cloneLanguageWaiting = false;
    if (ui->languageCombo2->count() > 0)
        return;
    ui->languageCombo2->addItem(tr("No dubbing required"), -1);
    for (const LanguageInfo& language : VoiceTrackListDialog::supportedCloneLanguages())
        ui->languageCombo2->addItem(language.name, language.id);
    Common::fitComboPopupWidth(ui->languageCombo2);
    // A language set before the list was there is selected now. If the list lacks it, nothing is
    // selected and language() gives -1.
    if (m_pendingCloneLanguage != -1) {
        selectByData(ui->languageCombo2, m_pendingCloneLanguage);
        m_pendingCloneLanguage = -1;
    }
}

// Taken from the visible page, which the setters and getters follow.
int DubbingItemWidget::dubMode() const
{
    return ui->stackedWidget->currentIndex();
}

// The voice cascade

void DubbingItemWidget::on_languageCombo_currentIndexChanged(int index)
{
    // Emptying this combo fires its own slot, which empties the voices and through them the
    // styles.
    ui->dialectCombo->clear();
    const int id = ui->languageCombo->itemData(index).toInt();
    if (index < 0 || id == -1)
        return;
    // Set before the emit: a host with a cached list calls onSetDubInfo inside it, and setting the
    // flag afterwards would leave the widget loading forever.
    m_loading = true;
    emit requestDubInfo(id);
}

void DubbingItemWidget::onSetDubInfo(int languageId, QList<DubSpeakerInfo> infos)
{
    // The signal reaches every connected picker and may be late. If the user has moved from
    // language 3 to 5, the answer for 3 is ignored.
    if (languageId != ui->languageCombo->currentData().toInt())
        return;
    m_dialects = infos;
    {
        // Blocked while refilling, so that the cascade does not run on half-filled combos; it is
        // started by hand below.
        const QSignalBlocker dialects(ui->dialectCombo);
        const QSignalBlocker voices(ui->voiceActorCombo);
        const QSignalBlocker styles(ui->styleCombo);
        ui->dialectCombo->clear();
        ui->voiceActorCombo->clear();
        ui->styleCombo->clear();
        for (const DubSpeakerInfo& dialect : qAsConst(m_dialects))
            ui->dialectCombo->addItem(dialect.name, dialect.code);
        Common::fitComboPopupWidth(ui->dialectCombo);
    }
    // Must be cleared before the parked codes are applied, or setVoice and setStyle would park
    // them again and the clear() after each would lose them.
    m_loading = false;
    // An empty list leaves the parked codes in place, ready for a full list that arrives later.
    if (ui->dialectCombo->count() == 0)
        return;
    if (m_pendingLanguageCode.isEmpty()) {
        on_dialectCombo_currentIndexChanged(ui->dialectCombo->currentIndex());
    } else {
        selectDialect(m_pendingLanguageCode);
        m_pendingLanguageCode.clear();
    }
    // Voice before style, since selecting a voice refills the styles.
    if (!m_pendingVoice.isEmpty()) {
        setVoice(m_pendingVoice);
        m_pendingVoice.clear();
    }
    if (!m_pendingStyle.isEmpty()) {
        setStyle(m_pendingStyle);
        m_pendingStyle.clear();
    }
}

void DubbingItemWidget::on_dialectCombo_currentIndexChanged(int index)
{
    ui->voiceActorCombo->clear();
    const QString code = ui->dialectCombo->itemData(index).toString();
    for (const DubSpeakerInfo& dialect : qAsConst(m_dialects)) {
        if (dialect.code != code)
            continue;
        const QSignalBlocker blocker(ui->voiceActorCombo);
        for (int i = 0; i < dialect.children.size(); ++i) {
            ui->voiceActorCombo->addItem(dialect.children.at(i).name, dialect.children.at(i).code);
            // The position leads the actor slot straight to this child's styles, even if two
            // actors share a code.
            ui->voiceActorCombo->setItemData(i, i, kVoicePositionRole);
        }
        break;
    }
    if (ui->voiceActorCombo->count() == 0)
        return;
    Common::fitComboPopupWidth(ui->voiceActorCombo);
    {
        const QSignalBlocker blocker(ui->voiceActorCombo);
        ui->voiceActorCombo->setCurrentIndex(0);
    }
    // Called directly because the signals were blocked; the styles are thus filled once, from the
    // complete voice list.
    on_voiceActorCombo_currentIndexChanged(0);
}

void DubbingItemWidget::on_voiceActorCombo_currentIndexChanged(int index)
{
    ui->styleCombo->clear();
    const QString dialectCode = ui->dialectCombo->currentData().toString();
    const int position = ui->voiceActorCombo->itemData(index, kVoicePositionRole).toInt();
    for (const DubSpeakerInfo& dialect : qAsConst(m_dialects)) {
        // An index of -1 has no stored position and would read as 0, showing the first actor's
        // styles, so it is excluded here.
        if (dialect.code != dialectCode || index < 0 || position >= dialect.children.size())
            continue;
        const QSignalBlocker blocker(ui->styleCombo);
        for (const DubSpeakerInfo& style : dialect.children.at(position).children)
            ui->styleCombo->addItem(style.name, style.code);
        break;
    }
    if (ui->styleCombo->count() == 0)
        return;
    Common::fitComboPopupWidth(ui->styleCombo);
    const QSignalBlocker blocker(ui->styleCombo);
    ui->styleCombo->setCurrentIndex(0);
}

// Selecting by value

void DubbingItemWidget::selectByData(QComboBox* combo, const QVariant& data)
{
    combo->setCurrentIndex(combo->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void DubbingItemWidget::selectDialect(const QString& code)
{
    const int index = ui->dialectCombo->findData(code, Qt::UserRole,
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The slot is called by hand because setCurrentIndex emits nothing when the index stays the
    // same, and the voices must be rebuilt then too.
    const QSignalBlocker blocker(ui->dialectCombo);
    ui->dialectCombo->setCurrentIndex(index);
    on_dialectCombo_currentIndexChanged(index);
}

void DubbingItemWidget::setLanguage(int languageId)
{
    if (dubMode() == 1) {
        // The clone languages may still be on their way; fillCloneLanguages selects the parked id.
        if (ui->languageCombo2->count() == 0)
            m_pendingCloneLanguage = languageId;
        else
            selectByData(ui->languageCombo2, languageId);
        return;
    }
    const int index = ui->languageCombo->findData(languageId);
    // An unknown language leaves the current selection as it is.
    if (index < 0)
        return;
    {
        const QSignalBlocker blocker(ui->languageCombo);
        ui->languageCombo->setCurrentIndex(index);
    }
    // Run directly so that the voice list is requested even if this language was already current.
    on_languageCombo_currentIndexChanged(index);
}

void DubbingItemWidget::setLanguageCode(const QString& code)
{
    if (m_loading)
        m_pendingLanguageCode = code;
    else
        selectDialect(code);
}

void DubbingItemWidget::setVoice(const QString& code)
{
    if (m_loading) {
        m_pendingVoice = code;
        return;
    }
    // Fires the actor slot, which resets the style to the first one; call setStyle afterwards.
    selectByData(ui->voiceActorCombo, code);
}

void DubbingItemWidget::setStyle(const QString& code)
{
    if (m_loading)
        m_pendingStyle = code;
    else
        selectByData(ui->styleCombo, code);
}

void DubbingItemWidget::setVoiceTrack(const QString& name)
{
    // An unknown name clears the selection, and voice() is then empty.
    ui->voiceTrackCombo->setCurrentIndex(
        ui->voiceTrackCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void DubbingItemWidget::setSpeed(double value)
{
    // Two decimals are the most the validator accepts: 1 becomes "1.00" and 1.256 becomes "1.26".
    ui->speedEdit->setText(QString::number(value, 'f', 2));
}

void DubbingItemWidget::setVolume(double value)
{
    ui->volumeEdit->setText(QString::number(value, 'f', 2));
}

void DubbingItemWidget::setPitch(double value)
{
    ui->pitchEdit->setText(QString::number(value, 'f', 2));
}

void DubbingItemWidget::setSimilarity(double value)
{
    // The clone validator demands both decimals, so 0.5 has to be written as "0.50".
    ui->similarityEdit->setText(QString::number(value, 'f', 2));
}

void DubbingItemWidget::setStability(double value)
{
    ui->stabilityEdit->setText(QString::number(value, 'f', 2));
}

// Reading values. A code still waiting for its voice list is the value: reading it as empty
// would wipe the voices of the lines a host writes back.

int DubbingItemWidget::language() const
{
    // Before the clone list is filled the parked language counts; with no selection the result is
    // -1, the same as "No dubbing required".
    if (dubMode() == 1)
        return ui->languageCombo2->count() == 0 && m_pendingCloneLanguage != -1
            ? m_pendingCloneLanguage
            : ui->languageCombo2->currentIndex() < 0 ? -1 : ui->languageCombo2->currentData().toInt();
    return ui->languageCombo->currentIndex() < 0 ? -1 : ui->languageCombo->currentData().toInt();
}

QString DubbingItemWidget::languageCode() const
{
    // The clone page has no dialect combo to read, so the code is looked up from the language id;
    // none or an unknown one gives an empty code.
    if (dubMode() == 1) {
        LanguageInfo info;
        const int id = language();
        return id != -1 && LanguageHelper::instance()->findById(id, &info) ? info.code : QString();
    }
    return m_loading && !m_pendingLanguageCode.isEmpty() ? m_pendingLanguageCode
                                                         : ui->dialectCombo->currentData().toString();
}

QString DubbingItemWidget::voice() const
{
    // Each track entry carries its voice id as item data.
    if (dubMode() == 1)
        return ui->voiceTrackCombo->currentData().toString();
    return m_loading && !m_pendingVoice.isEmpty() ? m_pendingVoice
                                                  : ui->voiceActorCombo->currentData().toString();
}

QString DubbingItemWidget::style() const
{
    if (dubMode() == 0)
        return m_loading && !m_pendingStyle.isEmpty() ? m_pendingStyle
                                                      : ui->styleCombo->currentData().toString();
    // For a clone the style field carries the track's cloneUpdateMd5, read from the model at each
    // call. When that value changes, the line's stored style no longer matches, and
    // dubSettingsChanged reports a change.
    const QString name = ui->voiceTrackCombo->currentText();
    if (!m_model || name.isEmpty())
        return QString();
    return m_model->documentInfo().characters.value(name).track.cloneUpdateMd5;
}

QString DubbingItemWidget::voiceTrack() const
{
    return ui->voiceTrackCombo->currentText();
}

// Text that is not a number reads as 0.
double DubbingItemWidget::numberOf(const QLineEdit* edit)
{
    return edit->text().trimmed().toDouble();
}

double DubbingItemWidget::speed() const
{
    return numberOf(ui->speedEdit);
}

double DubbingItemWidget::volume() const
{
    return numberOf(ui->volumeEdit);
}

double DubbingItemWidget::pitch() const
{
    return numberOf(ui->pitchEdit);
}

double DubbingItemWidget::similarity() const
{
    return numberOf(ui->similarityEdit);
}

double DubbingItemWidget::stability() const
{
    return numberOf(ui->stabilityEdit);
}

// Stops at the first bad field and shows the message. The validator alone is not enough, as it
// lets unfinished input such as "1." stay in the field. Speed and pitch must also reach
// kLeastRate, while volume may go down to 0.00.
bool DubbingItemWidget::validateRates()
{
    for (QLineEdit* edit : {ui->speedEdit, ui->volumeEdit, ui->pitchEdit}) {
        const bool tooLow = edit != ui->volumeEdit && numberOf(edit) < kLeastRate;
        if (!edit->hasAcceptableInput() || tooLow) {
            Common::showMessage(window(), QStringLiteral("0.1-N"), QSize(200, 80), 3000);
            return false;
        }
    }
    return true;
}
