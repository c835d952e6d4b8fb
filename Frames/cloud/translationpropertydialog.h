#pragma once
// The language pair of a document: its original language and the language it is translated
// into, "Ignored" standing for none. Starts from the global pair.

#include "core/translationproperty.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

class TranslationPropertyDialog : public QDialog {
    Q_OBJECT
public:
    explicit TranslationPropertyDialog(QWidget* parent = nullptr);

    void setTranslationProperty(const TranslationProperty& pair);
    // The two languages chosen and the line-order flag; split by position as given (false
    // unless a pair was set).
    TranslationProperty translationProperty() const;

    // Every known language in both boxes; the translation box starts with "Ignored" (-1).
    static void fillLanguageCombos(QComboBox* original, QComboBox* translation);
    // The item with that id, else the first one.
    static void selectLanguage(QComboBox* combo, int id);

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void buildForm();

    QComboBox* m_originalCombo = nullptr;
    QComboBox* m_translationCombo = nullptr;
    QCheckBox* m_lineFirstCheck = nullptr;
    TranslationProperty m_pair;
};
