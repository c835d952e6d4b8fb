/*
 * Compares LanguagePattern with QRegularExpression, which serves as the reference, on the same
 * patterns and sample texts. The patterns come from the program's own resource file and from a
 * handwritten list of unusual or invalid ones. For each text both the yes-or-no answer and the
 * count have to agree, so a faster way through LanguagePattern may not change any result.
 */
#include "core/languagepattern.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The answers of the regular expression itself, which the pattern must give in every case.
int countOfExpression(const QString& pattern, const QString& text)
{
    const QRegularExpression expression(pattern);
    int count = 0;
    // The end position is tried as well, so an empty text still gets one attempt.
    for (int from = 0; from <= text.size();) {
        const QRegularExpressionMatch match = expression.match(text, from);
        if (!match.hasMatch())
            break;
        ++count;
        // The search goes on one unit after the start of the match, not after its end, so
        // overlapping matches count: "[a-z]+b" finds two in "aab", at 0 and at 1. It also keeps an
        // empty match from looping forever.
        from = match.capturedStart() + 1;
    }
    return count;
}

// An invalid expression warns at every match; it must simply find nothing.
class WarningsSilenced
{
public:
    explicit WarningsSilenced(bool silence)
        : m_previous(silence ? qInstallMessageHandler(ignore) : nullptr)
        , m_silenced(silence)
    {
    }
    ~WarningsSilenced()
    {
        // Without silencing, m_previous is null, and installing null would bring back Qt's default
        // handler in place of the one QtTest uses.
        if (m_silenced)
            qInstallMessageHandler(m_previous);
    }

private:
    static void ignore(QtMsgType, const QMessageLogContext&, const QString&) {}

    QtMessageHandler m_previous;
    bool m_silenced;
};

QStringList sampleTexts()
{
    // The last four texts hold characters beyond 16 bits and halves of surrogate pairs, where
    // counting units and counting characters can differ.
    return {
        QString(),
        QStringLiteral("Hello, world!"),
        QStringLiteral("12 34 !?"),
        QStringLiteral("你好，世界"),
        QStringLiteral("こんにちは カタカナ"),
        QStringLiteral("안녕하세요"),
        QStringLiteral("Привет"),
        QStringLiteral("مرحبا"),
        QStringLiteral("Γειά σου"),
        QStringLiteral("Čeština Słowo Ñandú"),
        QStringLiteral("OK，我们明天见。See you"),
        QStringLiteral("ก ຂ က ஆ א ᠮ ཀ"),
        QStringLiteral("\U00010140\U0001D200"),
        QStringLiteral("a\U00020000b"),
        QStringLiteral("Hello ") + QChar(0xD800),
        QChar(0xDC00) + QStringLiteral("你好"),
    };
}

} // namespace

class TestLanguagePattern : public QObject
{
    Q_OBJECT

private slots:
    void sameAnswersAsTheExpression_data();
    void sameAnswersAsTheExpression();
};

void TestLanguagePattern::sameAnswersAsTheExpression_data()
{
    QTest::addColumn<QString>("pattern");

    QFile file(QStringLiteral(":/regex/languages.re"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject patterns = QJsonDocument::fromJson(file.readAll()).object();
    // Unreadable JSON gives an empty object; without this check only the handwritten rows would
    // run.
    QVERIFY(!patterns.isEmpty());
    for (auto it = patterns.constBegin(); it != patterns.constEnd(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value().toString();
    // Patterns beyond one plain class take the expression's way.
    QTest::newRow("alternatives") << QStringLiteral("a|你");
    QTest::newRow("negated class") << QStringLiteral("[^A-Z]");
    QTest::newRow("class with a trailing dash") << QStringLiteral("[a-]");
    QTest::newRow("class then more") << QStringLiteral("[a-z]+b");
    QTest::newRow("escape class") << QStringLiteral("[\\d]");
    // The bounds are in the wrong order, so the expression is invalid and both sides have to find
    // nothing.
    QTest::newRow("reversed range") << QStringLiteral("[z-a]");
    // The range runs from H to o. In "Hello, world!" it counts 8: all of Hello, then o, l and d.
    QTest::newRow("short escape") << QStringLiteral("[\\x{48}-\\x{6F}]");
    QTest::newRow("prefixed hex") << QStringLiteral("[\\x{0x41}]");
    QTest::newRow("surrogate code point") << QStringLiteral("[\\x{D800}]");
    QTest::newRow("unclosed class") << QStringLiteral("[a-z");
}

void TestLanguagePattern::sameAnswersAsTheExpression()
{
    QFETCH(QString, pattern);
    const LanguagePattern languagePattern(pattern);
    const QRegularExpression expression(pattern);
    // The guard has to outlive the loop, since the warnings come from matching.
    const WarningsSilenced silenced(!expression.isValid());
    for (const QString& text : sampleTexts()) {
        QVERIFY2(languagePattern.isFoundIn(text) == expression.match(text).hasMatch(),
                 qPrintable(text));
        QCOMPARE(languagePattern.countIn(text), countOfExpression(pattern, text));
    }
}

QTEST_GUILESS_MAIN(TestLanguagePattern)
#include "tst_languagepattern.moc"
