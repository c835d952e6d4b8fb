#pragma once
// The language pair of a document: its original language and the language it is translated
// into, "Ignored" standing for none.

#include "core/translationproperty.h"

#include <QDialog>

class QComboBox;

class TranslationPropertyDialog : public QDialog {
    Q_OBJECT
public:
    explicit TranslationPropertyDialog(QWidget* parent = nullptr);

    void setTranslationProperty(const TranslationProperty& pair);
    // The pair given, with the two languages chosen.
    TranslationProperty translationProperty() const;

    // Every known language in both boxes; the translation box starts with "Ignored" (-1).
    static void fillLanguageCombos(QComboBox* original, QComboBox* translation);
    static void selectLanguage(QComboBox* combo, int id);

private:
    QComboBox* m_originalCombo = nullptr;
    QComboBox* m_translationCombo = nullptr;
    TranslationProperty m_pair;
};
