#include "formats/highlighthelper.h"
#include "tests/support/cutformat.h"

#include <QtTest>

using HighlightHelper::HighlightCondition;
using Runs = QList<QPair<QString, int>>;
using Conditions = QList<HighlightCondition>;

namespace {

HighlightCondition condition(const QStringList& keywords, int type, bool wholeWord = false,
                             bool caseSensitive = false)
{
    HighlightCondition result;
    result.keywords = keywords;
    result.type = type;
    result.wholeWord = wholeWord;
    result.caseSensitive = caseSensitive;
    result.scope = 3;
    return result;
}

const QString kLoneSurrogate(QChar(0xD800));

// Ten characters each, distinct, ascending in keyword order.
QStringList tenCharacterKeywords(int count)
{
    QStringList keywords;
    for (int i = 0; i < count; ++i)
        keywords << QStringLiteral("k%1").arg(i, 9, 10, QLatin1Char('0'));
    return keywords;
}

} // namespace

class TestHighlightHelper : public QObject {
    Q_OBJECT

private slots:
    void splitsByConditions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Conditions>("conditions");
        QTest::addColumn<Runs>("expected");

        QTest::newRow("no conditions") << "abc" << Conditions() << Runs{{"abc", 0}};
        QTest::newRow("no conditions, empty text") << "" << Conditions() << Runs{{"", 0}};
        QTest::newRow("keyword condition, empty text")
            << "" << Conditions{condition({"a"}, 1)} << Runs();
        QTest::newRow("no hit") << "xyz" << Conditions{condition({"a"}, 1)} << Runs{{"xyz", 0}};
        QTest::newRow("longest keyword wins")
            << "I love New York" << Conditions{condition({"New", "New York"}, 2, true)}
            << Runs{{"I love ", 0}, {"New York", 2}};
        QTest::newRow("case ignored, not literal")
            << "apple pie" << Conditions{condition({"Apple"}, 1)}
            << Runs{{"apple", 3}, {" pie", 0}};
        QTest::newRow("case ignored, literal")
            << "Apple pie" << Conditions{condition({"Apple"}, 1)}
            << Runs{{"Apple", 1}, {" pie", 0}};
        QTest::newRow("case sensitive")
            << "apple Apple" << Conditions{condition({"Apple"}, 1, false, true)}
            << Runs{{"apple ", 0}, {"Apple", 1}};
        QTest::newRow("first condition takes priority")
            << "New York" << Conditions{condition({"York"}, 1), condition({"New York"}, 2)}
            << Runs{{"New ", 0}, {"York", 1}};
        QTest::newRow("later condition fills the gaps")
            << "dog cat dog" << Conditions{condition({"cat"}, 1), condition({"dog"}, 2)}
            << Runs{{"dog", 2}, {" ", 0}, {"cat", 1}, {" ", 0}, {"dog", 2}};
        QTest::newRow("whole word inside a word")
            << "concatenate" << Conditions{condition({"cat"}, 2, true)}
            << Runs{{"concatenate", 0}};
        QTest::newRow("whole word off inside a word")
            << "concatenate" << Conditions{condition({"cat"}, 2)}
            << Runs{{"con", 0}, {"cat", 2}, {"enate", 0}};
        QTest::newRow("Chinese keyword needs no boundary")
            << QString::fromUtf8("小猫") << Conditions{condition({QString::fromUtf8("猫")}, 2, true)}
            << Runs{{QString::fromUtf8("小"), 0}, {QString::fromUtf8("猫"), 2}};
        QTest::newRow("whole word ending in an accented letter")
            << QString::fromUtf8("un café noir")
            << Conditions{condition({QString::fromUtf8("café")}, 1, true)}
            << Runs{{"un ", 0}, {QString::fromUtf8("café"), 1}, {" noir", 0}};
        QTest::newRow("all keywords empty: skipped")
            << "abc" << Conditions{condition({"", ""}, 1), condition({"b"}, 2)}
            << Runs{{"a", 0}, {"b", 2}, {"c", 0}};
        QTest::newRow("all keywords empty, empty text")
            << "" << Conditions{condition({""}, 1)} << Runs{{"", 0}};
        QTest::newRow("no keywords: skipped")
            << "abc" << Conditions{condition({}, 1)} << Runs{{"abc", 0}};
        QTest::newRow("dot is literal")
            << "axb a.b" << Conditions{condition({"a.b"}, 1)} << Runs{{"axb ", 0}, {"a.b", 1}};
        QTest::newRow("parentheses are literal")
            << "x (x)" << Conditions{condition({"(x)"}, 1)} << Runs{{"x ", 0}, {"(x)", 1}};
        QTest::newRow("adjacent hits")
            << "abab" << Conditions{condition({"ab"}, 2)} << Runs{{"ab", 2}, {"ab", 2}};
        QTest::newRow("lone surrogate in one keyword spoils no other")
            << "cat dog" << Conditions{condition({"cat", "x" + kLoneSurrogate, "dog"}, 2, true)}
            << Runs{{"cat", 2}, {" ", 0}, {"dog", 2}};
        QTest::newRow("lone surrogate in a thousand terms")
            << "x k000000005 y"
            << Conditions{condition(tenCharacterKeywords(1000) << "k" + kLoneSurrogate, 2)}
            << Runs{{"x ", 0}, {"k000000005", 2}, {" y", 0}};
        QTest::newRow("lone surrogate in the text stays in its run")
            << "cat " + kLoneSurrogate + " dog" << Conditions{condition({"cat", "dog"}, 2, true)}
            << Runs{{"cat", 2}, {" " + kLoneSurrogate + " ", 0}, {"dog", 2}};
        QTest::newRow("lone surrogate keyword finds itself")
            << "a" + kLoneSurrogate + "b" << Conditions{condition({kLoneSurrogate}, 1)}
            << Runs{{"a", 0}, {kLoneSurrogate, 1}, {"b", 0}};
    }

    void splitsByConditions()
    {
        QFETCH(QString, text);
        QFETCH(Conditions, conditions);
        QFETCH(Runs, expected);
        QCOMPARE(formatRuns(HighlightHelper::splitByConditions(text, conditions)), formatRuns(expected));
    }

    void comparesLongestFirst_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("expected");
        QTest::newRow("longer first") << "abc" << "z" << true;
        QTest::newRow("shorter after") << "z" << "abc" << false;
        QTest::newRow("same length, code units") << "B" << "a" << true;
        QTest::newRow("same length, after") << "a" << "B" << false;
        QTest::newRow("equal") << "a" << "a" << false;
    }

    void comparesLongestFirst()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, expected);
        QCOMPARE(HighlightHelper::compareLongestFirst(a, b), expected);
    }

    void buildsOnePattern_data()
    {
        QTest::addColumn<HighlightCondition>("condition");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::newRow("longest first, word boundaries")
            << condition({"New", "", "New York"}, 2, true) << true
            << "\\bNew\\ York\\b|\\bNew\\b" << true;
        QTest::newRow("no boundaries around Chinese")
            << condition({QString::fromUtf8("小猫"), "cat"}, 2, true) << true
            << QString::fromUtf8("\\bcat\\b|\\小\\猫") << true;
        QTest::newRow("case sensitive") << condition({"a+b"}, 1, false, true) << true
                                        << "a\\+b" << false;
        QTest::newRow("all empty") << condition({""}, 1) << false << "" << true;
        QTest::newRow("lone surrogate escaped as a replacement character")
            << condition({"a" + kLoneSurrogate}, 1) << true
            << "a\\" + QString(QChar::ReplacementCharacter) << true;
    }

    void buildsOnePattern()
    {
        QFETCH(HighlightCondition, condition);
        QFETCH(bool, made);
        QFETCH(QString, pattern);
        QFETCH(bool, caseInsensitive);
        QRegularExpression expression;
        QCOMPARE(condition.toRegularExpression(expression), made);
        QCOMPARE(expression.pattern(), pattern);
        QCOMPARE(bool(expression.patternOptions() & QRegularExpression::CaseInsensitiveOption),
                 caseInsensitive);
        if (made)
            QVERIFY2(expression.isValid(), qPrintable(expression.errorString()));
    }

    void splitsLongKeywordListsIntoPatterns()
    {
        const HighlightCondition longList = condition(tenCharacterKeywords(3000), 2);
        QList<QRegularExpression> expressions;
        QVERIFY(longList.toRegularExpressions(expressions));
        QCOMPARE(expressions.size(), 2);
        QCOMPARE(expressions.at(0).pattern().size(), 20008);
        QCOMPARE(expressions.at(1).pattern().size(), 12990);
        for (const QRegularExpression& expression : expressions) {
            QVERIFY(expression.isValid());
            QVERIFY(expression.patternOptions() & QRegularExpression::CaseInsensitiveOption);
        }

        QList<QRegularExpression> none;
        QVERIFY(!condition({"", ""}, 1).toRegularExpressions(none));
        QVERIFY(none.isEmpty());
    }

    // Conditions that share their keywords still differ in their other choices.
    void conditionsWithTheSameKeywordsKeepTheirOwnChoices()
    {
        const QString text = QStringLiteral("apple Apple");
        QCOMPARE(formatRuns(HighlightHelper::splitByConditions(text, {condition({"Apple"}, 1)})),
                 formatRuns({{"apple", 3}, {" ", 0}, {"Apple", 1}}));
        QCOMPARE(formatRuns(HighlightHelper::splitByConditions(text, {condition({"Apple"}, 2)})),
                 formatRuns({{"apple", 3}, {" ", 0}, {"Apple", 2}}));
        QCOMPARE(formatRuns(HighlightHelper::splitByConditions(
                     text, {condition({"Apple"}, 2, false, true)})),
                 formatRuns({{"apple ", 0}, {"Apple", 2}}));
        QCOMPARE(formatRuns(HighlightHelper::splitByConditions(
                     QStringLiteral("pineapple"), {condition({"Apple"}, 2, true)})),
                 formatRuns({{"pineapple", 0}}));
    }

    // Hits from both patterns, the later pattern's first, and one whose case differs.
    void runsDoNotDependOnThePatternSplit()
    {
        const QStringList keywords = tenCharacterKeywords(3000);
        const QString text = QStringLiteral("x k000002999 y k000000005 K000001818 k000001819");
        const Runs expected{{"x ", 0},         {"k000002999", 2}, {" y ", 0}, {"k000000005", 2},
                            {" ", 0},          {"K000001818", 3}, {" ", 0},   {"k000001819", 2}};
        QCOMPARE(formatRuns(HighlightHelper::splitByConditions(text, {condition(keywords, 2)})),
                 formatRuns(expected));
        const QStringList few{"k000002999", "k000000005", "k000001818", "k000001819"};
        QCOMPARE(formatRuns(HighlightHelper::splitByConditions(text, {condition(few, 2)})),
                 formatRuns(expected));
    }
};

QTEST_GUILESS_MAIN(TestHighlightHelper)
#include "tst_highlighthelper.moc"
