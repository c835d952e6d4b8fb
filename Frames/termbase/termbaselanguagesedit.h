#pragma once
// Asks for the languages of a term-base file that does not name them (XLSX, text) and, for
// XLSX, which columns hold which term field. The language and column choosers come with the
// term-base screens; until then the dialog keeps what it was given and what a caller set.

#include "net/termbaseparserbase.h"

#include <QDialog>

class TermBaseLanguagesEdit : public QDialog {
    Q_OBJECT
public:
    explicit TermBaseLanguagesEdit(QWidget* parent = nullptr);

    void setLanguages(int original, int translation);
    void setXlsxMode(bool xlsx);
    bool isXlsxMode() const;
    int originalLanguage() const;
    int translationLanguage() const;
    void setColumnMapping(const TermBaseParserBase::ColumnMapping& mapping);
    TermBaseParserBase::ColumnMapping columnMapping() const;

private:
    int m_original = -1;
    int m_translation = -1;
    bool m_xlsx = false;
    TermBaseParserBase::ColumnMapping m_mapping;
};
