#pragma once
// The table of languages the program can name, and the language tests on texts.

#include "core/languagepattern.h"

#include <QList>
#include <QPair>
#include <QVarLengthArray>
#include <QRegularExpression>
#include <QString>

struct LanguageInfo {
    int id = -1;
    QString code;
    QString name;
};

class LanguageHelper {
public:
    static LanguageHelper* instance();

    bool findById(int id, LanguageInfo* info) const;
    bool findByCode(const QString& code, LanguageInfo* info) const;
    QList<LanguageInfo> knownLanguages() const;

    // A pair kept in one int is (original << 16) | translation.
    bool makeLanguageAccent(int original, int translation, QPair<int, int>* pair) const;
    bool splitLanguageAccent(int packed, QPair<int, int>* pair) const;

    static bool containsChinese(const QString& text);
    static int countChinese(const QString& text);
    static bool containsKana(const QString& text);
    static bool containsNonLatin1(const QString& text);
    static bool isNotWordSequence(const QString& text);
    static bool usesWordSpacing(int languageId);
    static QList<int> rightToLeftLanguages();

    // CLD2 language numbers; -1 for an empty text.
    static int detectLanguage(const QString& text, bool* reliable = nullptr);
    static QList<int> detectLanguages(const QString& text, bool* reliable = nullptr);

private:
    LanguageHelper();
    LanguageHelper(const LanguageHelper&) = delete;
    LanguageHelper& operator=(const LanguageHelper&) = delete;

    void initLanguages();
    QString withoutPunctuation(const QString& text) const;
    using Utf8Buffer = QVarLengthArray<char, 1024>;
    // Appends the UTF-8 form of the text without punctuation; whether it holds Chinese characters.
    bool encodeWithoutPunctuation(const QString& text, Utf8Buffer& bytes) const;

    QList<LanguageInfo> m_languages;
    QRegularExpression m_asciiPunctuation;
    LanguagePattern m_chinesePunctuation;
};
