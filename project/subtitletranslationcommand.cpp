/*
 * Hands one of two stored language pairs to the callback: the new one on redo, the old one on
 * undo. Both pairs are fixed at construction, so neither call depends on the languages in force at
 * that moment. Without a callback the command does nothing.
 */
#include "project/subtitletranslationcommand.h"

#include "document/commoncommandcallback.h"

SubtitleTranslationCommand::SubtitleTranslationCommand(const TranslationProperty& oldLanguages,
                                                       const TranslationProperty& newLanguages,
                                                       CommonCommandCallBack* callBack)
    : m_callBack(callBack), m_oldLanguages(oldLanguages), m_newLanguages(newLanguages)
{
}

void SubtitleTranslationCommand::undo()
{
    if (m_callBack)
        m_callBack->updateTranslateLanguages(m_oldLanguages.originalLanguage,
                                             m_oldLanguages.translationLanguage);
}

void SubtitleTranslationCommand::redo()
{
    if (m_callBack)
        m_callBack->updateTranslateLanguages(m_newLanguages.originalLanguage,
                                             m_newLanguages.translationLanguage);
}
