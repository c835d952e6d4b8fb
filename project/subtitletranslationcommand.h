#pragma once
// Changes the language pair; the layout flags are carried along but not applied.

#include "core/translationproperty.h"

#include <QUndoCommand>

class CommonCommandCallBack;

class SubtitleTranslationCommand : public QUndoCommand
{
public:
    SubtitleTranslationCommand(const TranslationProperty& oldLanguages,
                               const TranslationProperty& newLanguages,
                               CommonCommandCallBack* callBack);

    void undo() override;
    void redo() override;

private:
    CommonCommandCallBack* m_callBack;
    TranslationProperty m_oldLanguages;
    TranslationProperty m_newLanguages;
};
