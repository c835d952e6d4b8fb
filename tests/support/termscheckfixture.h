#pragma once
// Lines, documents and terms for the terms check tests, and a registered worker on its own
// thread as the main window runs it.

#include "Frames/termbase/termmatchingworker.h"
#include "document/subctx.h"
#include "net/tbctx_term.h"
#include "tests/support/workerthread.h"

#include <QStringList>

namespace TermsCheckFixture {

inline TBCtx::Term term(qint64 id, const QString& original, const QString& translation)
{
    TBCtx::Term made;
    made.id = id;
    made.originalText = original;
    made.translateText = translation;
    return made;
}

inline SubCtx::SubtitleDialog line(const QString& original, const QString& translation)
{
    SubCtx::SubtitleDialog made;
    made.ext.original = original;
    made.ext.translation = translation;
    return made;
}

// English originals; the translation language decides whether translations are grouped.
inline SubCtx::SubtitleData document(const QList<SubCtx::SubtitleDialog>& lines,
                                     int originalLanguage = 0, int translationLanguage = 5)
{
    SubCtx::SubtitleData made;
    made.languages.originalLanguage = originalLanguage;
    made.languages.translationLanguage = translationLanguage;
    made.primaryPart.dialogs = lines;
    return made;
}

inline SubCtx::SubtitleData document(const QStringList& originals, const QStringList& translations,
                                     int originalLanguage = 0, int translationLanguage = 5)
{
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < originals.size(); ++i)
        lines << line(originals.at(i), translations.value(i));
    return document(lines, originalLanguage, translationLanguage);
}

// The worker the handlers made while it lives connect to.
class RegisteredWorker {
public:
    RegisteredWorker()
    {
        m_thread.start();
        TermMatchingWorker::setCurrent(m_thread.worker());
    }
    AppWorker* worker() const { return m_thread.worker(); }

private:
    WorkerThread m_thread;
};

} // namespace TermsCheckFixture
