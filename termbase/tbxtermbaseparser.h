#pragma once
// TBX, the program's own storage of term bases: the entries of the template's body, each with
// an original and a translation language set and four text fields. The language codes are this
// parser's own TBX codes, not those of the language table.

#include "termbase/termbaseparserbase.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class QXmlStreamWriter;

class TbxTermBaseParser : public TermBaseParserBase {
public:
    TbxTermBaseParser();

    bool read(const QString& path, TBCtx::TermBase& base) override;
    void write(const TBCtx::TermBase& base, const QString& path) override;

    // The code written for a language id; empty for one the table lacks.
    QString codeOfLanguage(int language) const;
    // The id of a lower-case code; -1 for one the table lacks.
    int languageOfCode(const QString& code) const;

private:
    bool fillTemplate(const TBCtx::TermBase& base, QByteArray& document) const;
    static void writeEntries(QXmlStreamWriter& writer, const TBCtx::TermBase& base,
                             const QString& originalCode, const QString& translationCode);

    QHash<int, QString> m_codeOfLanguage;
    QHash<QString, int> m_languageOfCode;
};
