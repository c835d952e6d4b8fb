/*
 * Ties a count label and its button to a character that is looked up through the getter at the
 * time of use, so a renamed row needs no new observer.
 */
#include "Frames/voices/voicecharacterobserver.h"

#include <QLabel>
#include <QPushButton>

VoiceCharacterObserver::VoiceCharacterObserver(Getter getter, QLabel* countLabel,
                                               QPushButton* viewButton, QObject* parent)
    : QObject(parent)
    , m_getter(std::move(getter))
    , m_countLabel(countLabel)
{
    connect(viewButton, &QPushButton::clicked, this, [this] {
        if (m_getter)
            emit filterVoiceCharacter(m_getter());
    });
}

void VoiceCharacterObserver::onVcStatisticsChanged(SubCtx::VoiceCharacter character, int count)
{
    if (m_getter && m_getter().name == character.name)
        m_countLabel->setText(QString::number(count));
}

void VoiceCharacterObserver::showCounts(const QList<VoiceCharacterObserver*>& observers,
                                        const SubCtx::SubtitleVoiceCharacters& characters,
                                        const QHash<QString, int>& counts)
{
    for (VoiceCharacterObserver* observer : observers) {
        if (!observer->m_getter)
            continue;
        const QString name = observer->m_getter().name;
        // A name without lines reads 0 from the hash, so its label drops to 0; a name outside the
        // characters keeps its old text.
        if (characters.contains(name))
            observer->m_countLabel->setText(QString::number(counts.value(name)));
    }
}
