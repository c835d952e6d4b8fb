#pragma once
// Asks for the language pair of a document. The language choosers come with the cloud screens;
// until then the dialog gives back the pair it was given or a caller set.

#include <QDialog>

class TranslationPropertyDialog : public QDialog {
    Q_OBJECT
public:
    explicit TranslationPropertyDialog(QWidget* parent = nullptr);

    void setLanguages(int original, int translation);
    int originalLanguage() const;
    // -1: no translation.
    int translationLanguage() const;

private:
    int m_original = -1;
    int m_translation = -1;
};
