/*
 * Fixes the behaviour of the language table, the script tests on single characters and the
 * detection built on CLD2. Table lookups go through one shared instance and fill a caller's record
 * only when they succeed, while script tests and detection are static. The numbers matter as much
 * as the names, because ids are packed in pairs and returned by detection: 0 is English, 16
 * Chinese, and -1 stands for Unknown. Several detection rows record what the detector answers,
 * even where a human reader would answer otherwise.
 */
#include "core/languagehelper.h"

#include <QtTest>

namespace {

const QString kEnglishSample = QStringLiteral(
    "The committee met on Tuesday morning to discuss the new budget for the coming year. "
    "Several members raised concerns about the rising cost of public transport, while others "
    "argued that the city should invest more in schools and libraries.");
const QString kChineseSample = QStringLiteral(
    "今天早上委员会开会讨论了明年的新预算。几位委员对公共交通费用不断上涨表示担忧，"
    "另一些委员则认为城市应该在学校和图书馆方面投入更多资金。");
// The same passage as the sample above, in traditional characters, so only the script differs
// between the two.
const QString kTraditionalSample = QStringLiteral(
    "今天早上委員會開會討論了明年的新預算。幾位委員對公共交通費用不斷上漲表示擔憂，"
    "另一些委員則認為城市應該在學校和圖書館方面投入更多資金。");
// detectLanguage and detectLanguages give different answers for this text, 0 and a list that
// begins with 39.
const QString kLatinSample = QStringLiteral(
    "Gallia est omnis divisa in partes tres, quarum unam incolunt Belgae, aliam Aquitani, "
    "tertiam qui ipsorum lingua Celtae, nostra Galli appellantur. Hi omnes lingua, institutis, "
    "legibus inter se differunt.");

} // namespace

class TestLanguageHelper : public QObject {
    Q_OBJECT

private slots:
    void table();
    void findByCode_data();
    void findByCode();
    void findById_data();
    void findById();
    void packedPairs();
    void scriptTests();
    void isNotWordSequence_data();
    void isNotWordSequence();
    void wordSpacingAndDirection();
    void detectLanguage_data();
    void detectLanguage();
    void detectEmptyText();
    void detectSubtitleLine_data();
    void detectSubtitleLine();
    void detectLanguages();
};

void TestLanguageHelper::table()
{
    const QList<LanguageInfo> known = LanguageHelper::instance()->knownLanguages();
    // Adding or removing a language changes this number and those below, so the table cannot
    // change unnoticed.
    QCOMPARE(known.size(), 80);
    QStringList firstNames;
    for (int i = 0; i < 4; ++i)
        firstNames << known.at(i).name;
    // The order of the table is part of what is checked: these four come first and pt-BR comes
    // last.
    QCOMPARE(firstNames, (QStringList{"English", "Chinese", "Japanese", "Korean"}));
    QCOMPARE(known.last().code, QStringLiteral("pt-BR"));

    QSet<int> ids;
    QSet<QString> codes;
    int ownIds = 0;
    for (const LanguageInfo& language : known) {
        ids.insert(language.id);
        // findByCode ignores letter case, so codes that differ only in case would hide one
        // another. Lowering them first makes such a pair show up as a missing entry in the set.
        codes.insert(language.code.toLower());
        // 38 ids from 617 on fit the range 617 to 654, and findById_data expects 655 to be
        // missing.
        if (language.id >= 617)
            ++ownIds;
    }
    QCOMPARE(ids.size(), 80);
    QCOMPARE(codes.size(), 80);
    QCOMPARE(ownIds, 38);
}

void TestLanguageHelper::findByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    // An empty code is a successful lookup of the Unknown entry, not a failure.
    QTest::newRow("empty is Unknown") << "" << true << -1 << "Unknown";
    QTest::newRow("own code") << "cn" << true << 16 << "Chinese";
    QTest::newRow("any letter case") << "PT-br" << true << 620 << "Portuguese Brasileiro";
    QTest::newRow("ka is Kazak") << "ka" << true << 621 << "Kazak";
    QTest::newRow("Taiwan") << "ct-tw" << true << 618 << "Chinese Taiwan";
    // The table has its own codes: Chinese is "cn", so the ISO code "zh" finds nothing.
    QTest::newRow("ISO code not in the table") << "zh" << false << 0 << "";
}

void TestLanguageHelper::findByCode()
{
    QFETCH(QString, code);
    QFETCH(bool, found);
    QFETCH(int, id);
    QFETCH(QString, name);
    // The odd starting values show whether a failed lookup leaves the caller's record alone. A
    // caller may therefore fill in a default first and ignore the failure.
    LanguageInfo info{12345, "untouched", "untouched"};
    QCOMPARE(LanguageHelper::instance()->findByCode(code, &info), found);
    if (found) {
        QCOMPARE(info.id, id);
        QCOMPARE(info.name, name);
    } else {
        QCOMPARE(info.id, 12345);
        QCOMPARE(info.code, QStringLiteral("untouched"));
    }
}

void TestLanguageHelper::findById_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("code");
    QTest::newRow("Unknown") << -1 << true << "";
    QTest::newRow("English") << 0 << true << "en";
    QTest::newRow("Hebrew") << 6 << true << "heb";
    // Croatian has the table's own id 627. The number that CLD2 uses for it, 28, is not a table
    // id, so a raw CLD2 result cannot be looked up without being mapped first.
    QTest::newRow("Croatian by its own id") << 627 << true << "hr";
    QTest::newRow("CLD2 Croatian") << 28 << false << "";
    QTest::newRow("beyond the table") << 655 << false << "";
}

void TestLanguageHelper::findById()
{
    QFETCH(int, id);
    QFETCH(bool, found);
    QFETCH(QString, code);
    LanguageInfo info{12345, "untouched", "untouched"};
    QCOMPARE(LanguageHelper::instance()->findById(id, &info), found);
    QCOMPARE(info.id, found ? id : 12345);
    QCOMPARE(info.code, found ? code : QStringLiteral("untouched"));
}

void TestLanguageHelper::packedPairs()
{
    LanguageHelper* helper = LanguageHelper::instance();
    QPair<int, int> pair;
    // The language sits in the upper 16 bits and the accent in the lower 16: 16 << 16 is 1048576
    // and splits into 16 and 0.
    QVERIFY(helper->splitLanguageAccent(16 << 16 | 0, &pair));
    QCOMPARE(pair, qMakePair(16, 0));
    // With all bits set, the upper half is read as signed and gives -1, but the lower half is read
    // as unsigned and gives 65535. Code that looks for a missing accent after a split has to
    // expect 65535.
    QVERIFY(helper->splitLanguageAccent(-1, &pair));
    QCOMPARE(pair, qMakePair(-1, 65535));
    QVERIFY(helper->splitLanguageAccent(620 << 16 | 654, &pair));
    QCOMPARE(pair, qMakePair(620, 654));
    // Building a pair from two numbers keeps them as they are, so here a missing accent stays -1.
    QVERIFY(helper->makeLanguageAccent(8, -1, &pair));
    QCOMPARE(pair, qMakePair(8, -1));
}

void TestLanguageHelper::scriptTests()
{
    // The range runs from 4E00 to 9FA5 with both ends included; 3400 and 9FA6 lie outside,
    // although Unicode has Chinese characters there too.
    QVERIFY(LanguageHelper::containsChinese(QString(QChar(0x4E00))));
    QVERIFY(LanguageHelper::containsChinese(QStringLiteral("abc") + QChar(0x9FA5)));
    QVERIFY(!LanguageHelper::containsChinese(QString(QChar(0x3400))));
    QVERIFY(!LanguageHelper::containsChinese(QString(QChar(0x9FA6))));
    QVERIFY(!LanguageHelper::containsChinese(QString()));
    // The full stop between the characters is Chinese punctuation and is not counted, so the
    // result is 3 and not 4.
    QCOMPARE(LanguageHelper::countChinese(QStringLiteral("中a文。字")), 3);

    // The middle dot 30FB counts as kana even without a syllable beside it.
    QVERIFY(LanguageHelper::containsKana(QString(QChar(0x30FB))));
    QVERIFY(LanguageHelper::containsKana(QStringLiteral("ひらがな")));
    QVERIFY(!LanguageHelper::containsKana(QStringLiteral("漢字")));

    // ÿ is 00FF, the last Latin-1 character; Œ is 0152 and lies past it.
    QVERIFY(!LanguageHelper::containsNonLatin1(QStringLiteral("Ça coûte ÿ")));
    QVERIFY(LanguageHelper::containsNonLatin1(QStringLiteral("Œuvre")));
    QVERIFY(LanguageHelper::containsNonLatin1(QStringLiteral("abc") + QChar(0xD800)));
}

void TestLanguageHelper::isNotWordSequence_data()
{
    // The answer is negative: true means that the text is not a plain run of words. One separator
    // between words is accepted, but two in a row or one at the end are not, and an empty text
    // counts as no words.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("notWords");
    QTest::newRow("dashed word") << "well-known" << false;
    QTest::newRow("words and digits") << "Room 101" << false;
    QTest::newRow("accented letters") << QStringLiteral("déjà vu") << false;
    QTest::newRow("apostrophe joins") << "don't" << false;
    QTest::newRow("two spaces") << "a  b" << true;
    QTest::newRow("trailing separator") << "end." << true;
    QTest::newRow("symbol") << "a+b" << true;
    QTest::newRow("Chinese characters are not cased letters") << QStringLiteral("中文") << true;
    QTest::newRow("empty") << "" << true;
}

void TestLanguageHelper::isNotWordSequence()
{
    QFETCH(QString, text);
    QFETCH(bool, notWords);
    QCOMPARE(LanguageHelper::isNotWordSequence(text), notWords);
}

void TestLanguageHelper::wordSpacingAndDirection()
{
    // Japanese, id 8, is treated as a language with spaces between words, unlike Chinese. Unknown
    // is too, so text in an undetected language keeps its spacing rules.
    QVERIFY(LanguageHelper::usesWordSpacing(8));
    QVERIFY(LanguageHelper::usesWordSpacing(-1));
    QVERIFY(LanguageHelper::usesWordSpacing(0));
    for (int id : {16, 618, 619, 53, 105})
        QVERIFY2(!LanguageHelper::usesWordSpacing(id), qPrintable(QString::number(id)));
    // Comparing lists checks the order as well as the members.
    QCOMPARE(LanguageHelper::rightToLeftLanguages(), (QList<int>{54, 50, 6, 77}));
}

void TestLanguageHelper::detectLanguage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    // These answers are folded: traditional script gives 16 like simplified, and Latin gives 0
    // like English. Callers cannot tell the folded languages apart from this result.
    QTest::newRow("English") << kEnglishSample << 0;
    QTest::newRow("Chinese") << kChineseSample << 16;
    QTest::newRow("Traditional Chinese folds into Chinese") << kTraditionalSample << 16;
    QTest::newRow("Latin folds into English") << kLatinSample << 0;
    QTest::newRow("short mixed line") << QStringLiteral("ok！好") << 16;
    // CLD2 answers English, unreliably, when no letters are left.
    QTest::newRow("punctuation only") << QStringLiteral("!?，。") << 0;
    QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << 0;
}

void TestLanguageHelper::detectLanguage()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    QCOMPARE(LanguageHelper::detectLanguage(text), language);
}

void TestLanguageHelper::detectEmptyText()
{
    bool reliable = false;
    // Empty text is a certain answer: -1 with the flag set to true. Code that checks only the flag
    // would take -1 for a detected language.
    QCOMPARE(LanguageHelper::detectLanguage(QString(), &reliable), -1);
    QVERIFY(reliable);
    bool longReliable = false;
    QCOMPARE(LanguageHelper::detectLanguage(kEnglishSample, &longReliable), 0);
    QVERIFY(longReliable);
}

// Lines as the splitter hands them over, with the punctuation that is removed before detection.
void TestLanguageHelper::detectSubtitleLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("reliable");
    QTest::newRow("English") << QStringLiteral("I told you we should have left before the storm.") << 0 << true;
    QTest::newRow("English question") << QStringLiteral("Wait, what did you just say?") << 0 << true;
    QTest::newRow("French") << QStringLiteral("Je te l'ai déjà dit, nous partons à l'aube.") << 4 << true;
    // The flag does not promise a correct answer: this French line comes back as English and
    // reliable.
    QTest::newRow("short French line taken for English") << QStringLiteral("« Où est-il ? » demanda-t-elle.") << 0 << true;
    QTest::newRow("German") << QStringLiteral("Ich habe dir doch gesagt, dass wir früh aufbrechen.") << 5 << true;
    QTest::newRow("Spanish") << QStringLiteral("¿Dónde está él? ¡Abajo, en el puerto, con los barcos!") << 14 << true;
    // Full-width punctuation does not turn the line into Chinese, but the answer is no longer
    // reliable.
    QTest::newRow("English with Chinese punctuation") << QStringLiteral("Stop！Who goes there？") << 0 << false;
    QTest::newRow("French with ASCII symbols") << QStringLiteral("Réplique 12 de la série, dite lentement... [musique]") << 4 << true;
    QTest::newRow("English with a dash and an ellipsis") << QStringLiteral("Well — I don't know… maybe tomorrow, maybe never.") << 0 << true;
    QTest::newRow("English with an emoji") << QStringLiteral("See you 😀 tomorrow, my dear friend.") << 0 << true;
    QTest::newRow("German with a lone surrogate") << QStringLiteral("Ich habe dir doch gesagt, dass wir früh aufbrechen.") + QChar(0xD800) << 5 << true;
    // A line with both languages counts as Chinese, although much of it is English.
    QTest::newRow("mixed English and Chinese") << QStringLiteral("OK，我们明天见。See you tomorrow!") << 16 << true;
    QTest::newRow("Chinese") << QStringLiteral("我早就说过我们应该在暴风雨来临之前离开。") << 16 << true;
    QTest::newRow("Chinese with quotes") << QStringLiteral("“你刚才说什么？”《再说一遍》！") << 16 << true;
    QTest::newRow("Japanese") << QStringLiteral("嵐が来る前に出発すべきだと言ったでしょう。") << 8 << true;
    QTest::newRow("Japanese kana only") << QStringLiteral("ちょっと、まって！") << 8 << true;
    QTest::newRow("digits and punctuation") << QStringLiteral("1, 2, 3... 4!") << 0 << false;
    // Blanks do not count as empty: they give English and unreliable, whereas the empty row gives
    // -1 and reliable.
    QTest::newRow("blank") << QStringLiteral("   ") << 0 << false;
    QTest::newRow("empty") << QString() << -1 << true;
}

void TestLanguageHelper::detectSubtitleLine()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(bool, reliable);
    // Starts as the opposite of the expected value, so a call that never sets the flag fails the
    // row.
    bool isReliable = !reliable;
    QCOMPARE(LanguageHelper::detectLanguage(text, &isReliable), language);
    QCOMPARE(isReliable, reliable);
}

void TestLanguageHelper::detectLanguages()
{
    bool reliable = false;
    const QList<int> mixed =
        LanguageHelper::detectLanguages(kEnglishSample + ' ' + kChineseSample, &reliable);
    // Only membership is checked, because the order of the two languages is not part of this case.
    QVERIFY2(mixed.contains(0) && mixed.contains(16), qPrintable(QString::number(mixed.size())));
    QVERIFY(!mixed.contains(26));

    QCOMPARE(LanguageHelper::detectLanguages(kTraditionalSample), QList<int>{16});
    // One language found in a text that still holds Chinese characters: Chinese is added.
    QCOMPARE(LanguageHelper::detectLanguages(kEnglishSample + QStringLiteral(" 好")),
             (QList<int>{0, 16}));
    // Unlike detectLanguage, the list keeps Latin under its own id.
    QCOMPARE(LanguageHelper::detectLanguages(kLatinSample).first(), 39);
    // Empty text gives an empty list, not a list holding -1, so a caller has to check before
    // taking the first entry.
    QCOMPARE(LanguageHelper::detectLanguages(QString()), QList<int>());
}

QTEST_GUILESS_MAIN(TestLanguageHelper)
#include "tst_languagehelper.moc"
