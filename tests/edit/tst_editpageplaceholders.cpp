// Names kept in the original script inside translations: extraction into the exchange file and
// replacement back from it, driven through the page's two ribbon buttons.

#include "../support/editpagetesthost.h"

#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Installed as the desktop handler for file links, so that a file the page opens lands in this
// list instead of in an external program.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// These are the numbers the settings use for a language. The Japanese extraction row passes 8 in
// the same place.
constexpr int kEnglish = 0;
constexpr int kChinese = 16;
constexpr int kUzbek = 624; // a language the pattern resource has no entry for

// An unreadable file and an empty one both give an empty array. The expected bytes in the
// extraction rows start with a byte order mark, so neither can pass for a good result.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY in a helper marks the running test as failed but returns from the helper alone, so the
// calling test carries on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestEditPagePlaceholders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void patternResourceHoldsEveryLanguage();
    void extraction_data();
    void extraction();
    void extractionRefusals();
    void failedWriteIsReportedAndNothingOpens();
    void replacement_data();
    void replacement();
    void replacementIsOneUndoStep();

private:
    // The slot is called by its name through the meta-object, so it need not be public. A renamed
    // slot still compiles here; the call then merely warns and returns false.
    void clickExtract() { QMetaObject::invokeMethod(m_page, "on_extractPlaceholdersButton_clicked"); }
    void clickReplace() { QMetaObject::invokeMethod(m_page, "on_replacePlaceholdersButton_clicked"); }

    // Handed to catchRealBoxes and checked after every test. Nothing in this class empties it, so
    // one text left in it fails the following cleanups too.
    QStringList m_escaped;
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
    UrlRecorder m_urls;
    // One folder serves the whole run, which is why the tests use different file names in it.
    QTemporaryDir m_dir;
};

void TestEditPagePlaceholders::initTestCase()
{
    GlobalSettings::instance()->init();
    catchRealBoxes(m_escaped);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    QVERIFY(m_dir.isValid());
}

void TestEditPagePlaceholders::init()
{
    GlobalSettings::instance()->translationProperty = TranslationProperty{kEnglish, kChinese};
    // Assigning a new host clears the answers, boxes and choosers of the previous test. The object
    // itself stays in place, so its address can be given to each new page.
    m_host = EditPageTestHost();
    m_urls.urls.clear();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
}

void TestEditPagePlaceholders::cleanup()
{
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestEditPagePlaceholders::patternResourceHoldsEveryLanguage()
{
    QFile file(QStringLiteral(":/regex/name_list.re"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject patterns = QJsonDocument::fromJson(file.readAll()).object();
    // The space that ends each piece but the last keeps the codes apart where the literals join,
    // as between "id" and "mn".
    const QStringList codes = QStringLiteral(
        "cn jp kor en fr ru sp de it pt ar est nl da cs sv pl el bg vi hu sl ro th fi hi ms uk id "
        "mn bo ug tr ur fa km lo my ta tl tgk ka si bn kg ne hr sk lv lt").split(' ');
    // The list above also has 50 codes. With each of them found below, the resource can hold no
    // further key.
    QCOMPARE(patterns.size(), 50);
    for (const QString& code : codes) {
        const QRegularExpression pattern(patterns.value(code).toString());
        // A missing key yields an empty string, which is a valid expression, so validity alone
        // would not reveal it.
        QVERIFY2(pattern.isValid() && !pattern.pattern().isEmpty(), qPrintable(code));
        // The closing bracket and plus make the pattern match a whole run of characters rather
        // than one.
        QVERIFY2(pattern.pattern().endsWith(QLatin1String("]+")), qPrintable(code));
    }
    // The space in the class is what keeps a name such as "Tom Smith" in one run.
    QCOMPARE(patterns.value("en").toString(), QStringLiteral("[A-Za-z\\-+_0-9 ]+"));
    QCOMPARE(patterns.value("jp").toString(),
             QStringLiteral("[\\x{3040}-\\x{309F}\\x{30A0}-\\x{30FF}\\x{31F0}-\\x{31FF}]+"));
    // Only the scripts written with them hold the joiners and digits.
    QVERIFY(QRegularExpression(patterns.value("ru").toString()).match("Иван-2").captured() == "Иван-2");
    // The match stops at the hyphen because the Georgian class holds neither hyphen nor digits.
    QCOMPARE(QRegularExpression(patterns.value("ka").toString()).match("ანა-2").captured(),
             QStringLiteral("ანა"));
}

void TestEditPagePlaceholders::extraction_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QByteArray>("expected");

    // The file starts with the UTF-8 mark. Each name then takes two identical lines and a blank
    // one, the layout the replacement reads, so the second line can be overwritten with a
    // translation.
    const QByteArray bom("\xEF\xBB\xBF");
    QTest::newRow("a name inside Chinese")
        << kEnglish << QStringList{QStringLiteral("你好Tom Smith，再见")}
        << bom + "Tom Smith\r\nTom Smith\r\n\r\n";
    // The comma is outside the English class, so the runs are " Tom " and "Jerry ", and their
    // outer spaces must go.
    QTest::newRow("runs split by a comma are trimmed apart")
        << kEnglish << QStringList{QStringLiteral("是 Tom ,Jerry 吗")}
        << bom + "Tom\r\nTom\r\n\r\nJerry\r\nJerry\r\n\r\n";
    QTest::newRow("first appearance order, once each")
        << kEnglish
        << QStringList{QStringLiteral("Bob来了"), QStringLiteral("Anna和Bob"),
                       QStringLiteral("Anna")}
        << bom + "Bob\r\nBob\r\n\r\nAnna\r\nAnna\r\n\r\n";
    // Letters and digits inside the braces, such as "fs20", would match the English class as well,
    // yet Lily alone is expected.
    QTest::newRow("override blocks are not names")
        << kEnglish << QStringList{QStringLiteral("{\\fs20\\c&H00FF00&}Lily说")}
        << bom + "Lily\r\nLily\r\n\r\n";
    QTest::newRow("Japanese original") << 8 << QStringList{QStringLiteral("Hi カタカナ!")}
                                       << bom + "カタカナ\r\nカタカナ\r\n\r\n";
    // Finding nothing is no error: the file is still written, with the mark alone, and still
    // opened.
    QTest::newRow("no names") << kEnglish << QStringList{QStringLiteral("全是中文")} << bom;
    // Tom is present here, but without a pattern nothing is looked for, and the result equals that
    // of the row above.
    QTest::newRow("language without a pattern")
        << kUzbek << QStringList{QStringLiteral("Tom来了")} << bom;
}

void TestEditPagePlaceholders::extraction()
{
    QFETCH(int, original);
    QFETCH(QStringList, translations);
    QFETCH(QByteArray, expected);

    // The page was already built in init() with English, so the rows for other languages depend on
    // the setting being read afterwards.
    GlobalSettings::instance()->translationProperty.originalLanguage = original;
    QList<SubCtx::SubtitleDialog> lines;
    // The size is read before the append, giving 0 to 900, 1000 to 1900 and so on. The original
    // text "x" fits the English class but appears in no expected file, which shows that the
    // translations are what is searched.
    for (const QString& text : translations)
        lines << testLine(lines.size() * 1000, lines.size() * 1000 + 900, text, "x");
    loadLines(*m_page, lines);
    const QString path = m_dir.filePath(QStringLiteral("names.txt"));
    // Queues the path the host gives back when the page asks for a file.
    m_host.files << path;

    clickExtract();

    QCOMPARE(fileBytes(path), expected);
    QCOMPARE(m_urls.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(m_host.boxes.isEmpty());
    QCOMPARE(pageTranslations(*m_page), translations);
}

void TestEditPagePlaceholders::extractionRefusals()
{
    loadLines(*m_page, {testLine(0, 900, "Tom来了")});
    const QString path = m_dir.filePath(QStringLiteral("refused.txt"));

    // With no target language the page must stop before asking for a file, so the chooser list
    // stays empty.
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    m_host.files << path;
    clickExtract();
    QCOMPARE(m_host.boxes, QStringList{"There is no target language, extract failed!"});
    QVERIFY(m_host.choosers.isEmpty());

    // An unknown original language stops without a word; a cancelled chooser writes nothing.
    GlobalSettings::instance()->translationProperty = TranslationProperty{99999, kChinese};
    clickExtract();
    GlobalSettings::instance()->translationProperty = TranslationProperty{kEnglish, kChinese};
    // The empty string plays the cancelled chooser. Assigning the list also drops the path queued
    // above, which no chooser has used.
    m_host.files = QStringList{QString()};
    clickExtract();
    QCOMPARE(m_host.boxes.size(), 1);
    // Three clicks give one chooser, from the last of them, and one box, from the first.
    QCOMPARE(m_host.choosers.size(), 1);
    QVERIFY(!QFile::exists(path));
    QVERIFY(m_urls.urls.isEmpty());
}

void TestEditPagePlaceholders::failedWriteIsReportedAndNothingOpens()
{
    loadLines(*m_page, {testLine(0, 900, "Tom来了")});
    // QFile does not create missing parent folders, so opening this path for writing fails.
    m_host.files << m_dir.filePath(QStringLiteral("missing/folder/names.txt"));
    clickExtract();
    QCOMPARE(m_host.boxes,
             QStringList{"File written failed! Please delete app data directory."});
    QVERIFY(m_urls.urls.isEmpty());
}

void TestEditPagePlaceholders::replacement_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QStringList>("expected");

    const QStringList names{QStringLiteral("Tom来了"), QStringLiteral("TOM和Jerry")};
    // The mark must not become part of the first name, or "Tom" would not match. "TOM" is replaced
    // as well, since case does not count.
    QTest::newRow("CR LF pairs, case ignored")
        << QByteArray("\xEF\xBB\xBFTom\r\n汤姆\r\n\r\nJerry\r\n杰瑞\r\n\r\n") << names
        << QStringList{QStringLiteral("汤姆来了"), QStringLiteral("汤姆和杰瑞")};
    // The last pair ends with the file, without a blank line after it.
    QTest::newRow("line feeds only") << QByteArray("tom\n汤姆\n\njerry\n杰瑞\n") << names
                                     << QStringList{QStringLiteral("汤姆来了"),
                                                    QStringLiteral("汤姆和杰瑞")};
    // Pairs are applied in file order to the text as it stands: Tom becomes Jerry, and the second
    // pair turns that Jerry into Spike.
    QTest::newRow("later pairs rewrite earlier output")
        << QByteArray("Tom\r\nJerry\r\n\r\nJerry\r\nSpike\r\n\r\n") << names
        << QStringList{QStringLiteral("Spike来了"), QStringLiteral("Spike和Spike")};
    // Unlike extraction, replacement does reach into the braces.
    QTest::newRow("inside override blocks too")
        << QByteArray("fs20\r\nfs30\r\n\r\n") << QStringList{QStringLiteral("{\\fs20}Tom")}
        << QStringList{QStringLiteral("{\\fs30}Tom")};
    // The pair with the empty first line is passed over without upsetting the pairing after it, so
    // Tom is still replaced. Jerry has no pair and stays.
    QTest::newRow("empty placeholder skipped")
        << QByteArray("\r\n汤姆\r\n\r\nTom\r\n汤姆\r\n\r\n") << names
        << QStringList{QStringLiteral("汤姆来了"), QStringLiteral("汤姆和Jerry")};
}

void TestEditPagePlaceholders::replacement()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, translations);
    QFETCH(QStringList, expected);

    QList<SubCtx::SubtitleDialog> lines;
    for (const QString& text : translations)
        lines << testLine(lines.size() * 1000, lines.size() * 1000 + 900, text, "orig");
    loadLines(*m_page, lines);
    const QString path = m_dir.filePath(QStringLiteral("pairs.txt"));
    writeBytes(path, file);
    m_host.files << path;

    clickReplace();

    QCOMPARE(pageTranslations(*m_page), expected);
    QCOMPARE(m_host.boxes, QStringList{"Replace completed!"});
    // The original text is not touched by a replacement.
    QCOMPARE(pageModel(*m_page)->dialogAt(0).ext.original, QStringLiteral("orig"));
}

void TestEditPagePlaceholders::replacementIsOneUndoStep()
{
    // The middle line has no name in it, so the step covers two changed lines around an unchanged
    // one.
    const QStringList before{QStringLiteral("Tom来了"), QStringLiteral("无名"),
                             QStringLiteral("是Tom")};
    loadLines(*m_page, {testLine(0, 900, before[0]), testLine(1000, 1900, before[1]),
                        testLine(2000, 2900, before[2])});
    const QString path = m_dir.filePath(QStringLiteral("undo.txt"));
    writeBytes(path, "Tom\r\n汤姆\r\n\r\n");
    m_host.files << path;
    clickReplace();
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(pageTranslations(*m_page),
             (QStringList{QStringLiteral("汤姆来了"), before[1], QStringLiteral("是汤姆")}));
    m_page->undoStack()->undo();
    QCOMPARE(pageTranslations(*m_page), before);

    // Files that give no change say nothing and push nothing.
    m_host.boxes.clear();
    // The length is given because the second entry starts with a zero byte, at which a plain
    // string would end. The others are an empty file, a name without its second line, and a name
    // no line contains.
    const QList<QByteArray> unchanging{QByteArray(), QByteArray("\x00\xFF\xFE\x01", 4),
                                       QByteArray("Tom"), QByteArray("Nobody\r\nX\r\n\r\n")};
    for (const QByteArray& bytes : unchanging) {
        writeBytes(path, bytes);
        m_host.files << path;
        clickReplace();
    }
    m_host.files << QString();
    clickReplace();
    QCOMPARE(pageTranslations(*m_page), before);
    QVERIFY(m_host.boxes.isEmpty());
    // The count would not reveal a new step: pushing one discards the undone step and leaves the
    // count at 1. The index would move from 0 to 1.
    QCOMPARE(m_page->undoStack()->index(), 0);
}

QTEST_MAIN(TestEditPagePlaceholders)
#include "tst_editpageplaceholders.moc"
