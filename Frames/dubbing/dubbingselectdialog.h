#pragma once
// Asks which text of the document is dubbed: the original or the translation.

#include "document/subctx.h"

#include <QDialog>

class QRadioButton;

class DubbingSelectDialog : public QDialog {
    Q_OBJECT
public:
    DubbingSelectDialog(const SubCtx::SubtitleData& document, QWidget* parent = nullptr);

    bool isTranslation() const;
    void setTranslation(bool translation);

private:
    QRadioButton* m_original = nullptr;
    QRadioButton* m_translation = nullptr;
};
