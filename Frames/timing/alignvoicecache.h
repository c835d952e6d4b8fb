#pragma once
// The voice lists of the forced-alignment languages, shared by every panel for the life of the
// program. A request in flight is kept apart from the lists, so an empty answer stays an answer.

#include "Frames/timing/alignvoiceinfo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

class AlignVoiceCache : public QObject {
    Q_OBJECT
public:
    static AlignVoiceCache& instance();

    bool hasList(int language) const { return m_lists.contains(language); }
    bool isInFlight(int language) const { return m_inFlight.contains(language); }
    QList<AlignVoiceInfo> list(int language) const { return m_lists.value(language); }

    void markInFlight(int language) { m_inFlight.insert(language); }
    // Announces the list to every panel: one request serves them all.
    void store(int language, const QList<AlignVoiceInfo>& list);
    // A failed request: the next refresh asks again.
    void forgetRequest(int language) { m_inFlight.remove(language); }
    // For tests: the program never forgets a list.
    void clear();

signals:
    void listArrived(int language, const QList<AlignVoiceInfo>& list);

private:
    AlignVoiceCache() = default;

    QHash<int, QList<AlignVoiceInfo>> m_lists;
    QSet<int> m_inFlight;
};
