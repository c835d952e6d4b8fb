/*
 * Lets the user pick a language, a dialect and a voice, where each choice fills the list below it.
 * Choosing a language empties the two lower lists and emits requestAlignVoiceInfo; the answer
 * comes back through onSetAlignVoiceInfo, which fills the dialects and then the voices of the
 * current one. Codes set while an answer is awaited are held as pending and applied on arrival.
 * The setters belong in the order language, dialect, voice, because setting one can refill the
 * lists below it.
 */
#include "Frames/timing/timeproofreadoptiondialog.h"

#include "Frames/timing/namedwidget.h"
#include "core/languagehelper.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QComboBox* namedCombo(const QString& objectName, int minimumWidth, QWidget* parent)
{
    auto* combo = namedWidget<QComboBox>(objectName, parent);
    combo->setMinimumWidth(minimumWidth);
    return combo;
}

// A code missing from the list deselects the combo, since findData() gives -1; the matching getter
// then returns an empty string.
void selectData(QComboBox* combo, const QVariant& data)
{
    combo->setCurrentIndex(combo->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

TimeProofreadOptionDialog::TimeProofreadOptionDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    buildForm();
    m_languageCombo->addItem(tr("Unknown"), -1);
    for (const LanguageInfo& info : LanguageHelper::instance()->knownLanguages())
        m_languageCombo->addItem(info.name, info.id);
    // Connected last, so that filling the language list above runs no handler: the first addItem()
    // already makes index 0 current. The slots are found by the object names set in buildForm().
    QMetaObject::connectSlotsByName(this);
}

void TimeProofreadOptionDialog::buildForm()
{
    setObjectName(QStringLiteral("TimeProofreadOptionDialog"));
    setWindowTitle(tr("TimeProofreadOptionDialog"));
    resize(506, 122);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_languageCombo = namedCombo(QStringLiteral("languageCombo"), 100, this);
    m_dialectCombo = namedCombo(QStringLiteral("dialectCombo"), 200, this);
    m_dialectCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_voiceActorCombo = namedCombo(QStringLiteral("voiceActorCombo"), 100, this);
    grid->addWidget(namedLabel(QStringLiteral("label_2"), tr("Language"), this), 0, 0);
    grid->addWidget(m_languageCombo, 0, 1);
    grid->addWidget(namedLabel(QStringLiteral("label"), tr("Dialect"), this), 0, 2);
    grid->addWidget(m_dialectCombo, 0, 3);
    grid->addWidget(namedLabel(QStringLiteral("label_3"), tr("Voice actor"), this), 1, 0);
    grid->addWidget(m_voiceActorCombo, 1, 1);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto* buttons = new QHBoxLayout(frame);
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    auto* ok = new QPushButton(tr("Ok"), frame);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* close = new QPushButton(tr("Close"), frame);
    close->setObjectName(QStringLiteral("closeButton"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    buttons->addStretch();
    grid->addWidget(frame, 2, 0, 1, 4);
}

int TimeProofreadOptionDialog::language() const
{
    // Without the validity check an empty selection would read as id 0 instead of -1.
    return m_languageCombo->currentData().isValid() ? m_languageCombo->currentData().toInt() : -1;
}

QString TimeProofreadOptionDialog::dialect() const
{
    return m_dialectCombo->currentData().toString();
}

QString TimeProofreadOptionDialog::voice() const
{
    return m_voiceActorCombo->currentData().toString();
}

void TimeProofreadOptionDialog::setLanguage(int id)
{
    const int index = m_languageCombo->findData(id);
    if (index < 0)
        return;
    {
        // The signal is blocked and the handler called by hand, so it runs once even when this
        // language was already current and the combo would emit nothing.
        const QSignalBlocker blocker(m_languageCombo);
        m_languageCombo->setCurrentIndex(index);
    }
    on_languageCombo_currentIndexChanged(index);
}

void TimeProofreadOptionDialog::setDialect(const QString& code)
{
    if (m_loading) {
        m_pendingDialect = code;
        return;
    }
    const int before = m_dialectCombo->currentIndex();
    selectData(m_dialectCombo, code);
    // The first dialect is current once the list is filled; choosing it again fills no voices.
    if (m_dialectCombo->currentIndex() == before && before >= 0)
        on_dialectCombo_currentIndexChanged(before);
}

void TimeProofreadOptionDialog::setVoice(const QString& code)
{
    if (m_loading)
        m_pendingVoice = code;
    else
        selectData(m_voiceActorCombo, code);
}

void TimeProofreadOptionDialog::on_languageCombo_currentIndexChanged(int index)
{
    m_dialectCombo->clear();
    m_voiceActorCombo->clear();
    const int id = m_languageCombo->itemData(index).toInt();
    if (id == -1)
        return;
    // Set before the emit: a slot that answers at once clears the flag in onSetAlignVoiceInfo(),
    // and setting it afterwards would leave it stuck.
    m_loading = true;
    emit requestAlignVoiceInfo(id);
}

void TimeProofreadOptionDialog::onSetAlignVoiceInfo(int language, const QList<AlignVoiceInfo>& infos)
{
    // An answer for a language the user has since left is dropped.
    if (language != this->language())
        return;
    m_voiceInfos = infos;
    {
        // Blocked because the first addItem() would make index 0 current and run the handler
        // before the list is complete; it is called explicitly below.
        const QSignalBlocker dialects(m_dialectCombo);
        const QSignalBlocker voices(m_voiceActorCombo);
        m_dialectCombo->clear();
        m_voiceActorCombo->clear();
        for (const AlignVoiceInfo& info : infos)
            m_dialectCombo->addItem(info.localName, info.local);
    }
    // Must be false before setDialect() and setVoice() run below, or they would only store the
    // codes as pending again.
    m_loading = false;
    if (infos.isEmpty())
        return;
    if (m_pendingDialect.isEmpty()) {
        on_dialectCombo_currentIndexChanged(0);
    } else {
        setDialect(m_pendingDialect);
        m_pendingDialect.clear();
    }
    // The voice follows the dialect, whose handler refills the voice list and makes its first
    // entry current.
    if (!m_pendingVoice.isEmpty()) {
        setVoice(m_pendingVoice);
        m_pendingVoice.clear();
    }
}

void TimeProofreadOptionDialog::on_dialectCombo_currentIndexChanged(int index)
{
    m_voiceActorCombo->clear();
    const QString local = m_dialectCombo->itemData(index).toString();
    for (const AlignVoiceInfo& info : qAsConst(m_voiceInfos)) {
        if (info.local != local)
            continue;
        const QSignalBlocker blocker(m_voiceActorCombo);
        for (const AlignVoice& voice : info.voices)
            m_voiceActorCombo->addItem(voice.name, voice.code);
        if (!info.voices.isEmpty())
            m_voiceActorCombo->setCurrentIndex(0);
        break;
    }
}

void TimeProofreadOptionDialog::on_okButton_clicked()
{
    accept();
}

void TimeProofreadOptionDialog::on_closeButton_clicked()
{
    reject();
}

void TimeProofreadOptionDialog::onLoginSucceeded()
{
    // The handler is called directly because the language itself has not changed; with "Unknown"
    // current it still sends no request.
    if (m_dialectCombo->count() == 0)
        on_languageCombo_currentIndexChanged(m_languageCombo->currentIndex());
}
