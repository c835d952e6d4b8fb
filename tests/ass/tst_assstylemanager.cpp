/*
 * Runs AssStyleManager on a temporary folder that holds an index named config and one file per
 * template. Most tests write an index and template files first, then construct the library, since
 * the constructor does the reading, the upgrade from older versions and the first start. Results
 * are checked both through the library and in the bytes on disk, and some tests build a second
 * library on the same folder to stand for a restart. The remaining tests cover the name check, the
 * built-in templates and a folder that refuses writes.
 */
#include "core/common_files.h"
#include "ass/assstylemanager.h"
#include "tests/support/readonlyfolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList styleNames(const SubCtx::SubtitleData& document)
{
    QStringList names;
    for (const SubCtx::SubtitleStyle& style : document.styles)
        names << style.value("Name").toString();
    return names;
}

// Has three style columns and no script size, custom info or events, so the upgrade steps and the
// writer have something to fill in. Default has size 20 and Original 14, which tells later which
// of them a style was made from.
const QByteArray kOldTemplate = "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
                                "Format: Name, Fontname, Fontsize\r\n"
                                "Style: Default,Arial,20\r\nStyle: Original,Arial,14\r\n";

} // namespace

class TestAssStyleManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstStartWritesBuiltins();
    void builtinResourcesAreEncodedAsShipped_data();
    void builtinResourcesAreEncodedAsShipped();
    void builtinStylesMatchTheirTable();
    void currentIndexIsNotRewritten();
    void indexWithoutVersionLineGivesEmptyLibrary_data();
    void indexWithoutVersionLineGivesEmptyLibrary();
    void lfIndexReads();
    void upgradeFromVersionOne();
    void upgradeFromVersionFourTakesPlainNames();
    void unknownVersionRewritesOnlyTheIndex();
    void dialogueLinesAreDropped();
    void templateWithoutEventsReadsAndIsWrittenWhole();
    void missingOriginalStyleEntryIsFound();
    void removingTheLastTemplateEmptiesTheIndex();
    void resetRestoresBuiltinsButNotRemovedOnes();
    void templateDataOfUnknownName();
    void nameGuard_data();
    void nameGuard();
    void indexCannotNameFilesOutsideTheFolder();
    void refusedNameLeavesNothingForTheNextStart();
    void readOnlyFolderReportsFailure();

private:
    // A folder below the temporary one, so a name such as ../outside would land where the tests
    // can look for it.
    QString folder() const { return m_dir->path() + "/ass_style"; }
    QString file(const QString& name) const { return folder() + '/' + name; }
    void writeIndex(const QByteArray& text);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAssStyleManager::init()
{
    // Each test and each data row gets an empty folder; assigning the new one deletes the
    // previous.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestAssStyleManager::writeIndex(const QByteArray& text)
{
    // The index is written before a library exists, so the folder has to be made here.
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(Common::writeFile(file("config"), text));
}

void TestAssStyleManager::firstStartWritesBuiltins()
{
    AssStyleManager library(folder());
    QCOMPARE(library.templateNames(), QStringList({"Black", "Blue", "Yahei"}));
    // The first line gives the version and each further line a template name. Line ends stand
    // between the lines, with none after the last.
    QCOMPARE(Common::readFile(file("config")), QByteArray("version: 5\r\nBlack\r\nBlue\r\nYahei"));
    // Sorting by name puts capitals before small letters, so config comes last.
    QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name),
             QStringList({"Black", "Blue", "Yahei", "config"}));
    for (const QString& name : library.templateNames()) {
        const QByteArray bytes = Common::readFile(file(name));
        // The file begins with the section header itself, without a byte order mark in front.
        QVERIFY2(bytes.startsWith("[Script Info]\r\n"), qPrintable(name));
        QVERIFY(bytes.contains("\r\n[Custom Info]\r\n"));
        QVERIFY(bytes.contains(QString("Style: 原文字幕,").toUtf8()));
        QVERIFY(!bytes.contains("Dialogue:"));
        // One built-in resource is UTF-16, whose Latin letters contain zero bytes. Finding none
        // shows that the text was converted on writing.
        QVERIFY(!bytes.contains('\0'));
        // The events section ends with its format line: a template holds styles, not subtitle
        // lines.
        QVERIFY2(bytes.endsWith("\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, "
                                "MarginL, MarginR, MarginV, Effect, Text\r\n"),
                 qPrintable(name));
    }
}

void TestAssStyleManager::builtinResourcesAreEncodedAsShipped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("Black") << "Black" << QByteArray("[Script Info]\r\nSynch Point:1\r\n");
    QTest::newRow("Blue") << "Blue" << QByteArray("[Script Info]\r\nSynch Point:1\r\n");
    // The length is given because the bytes contain zeros, and a plain C string would end at the
    // first one. FF FE is the byte order mark of little-endian UTF-16.
    QTest::newRow("Yahei") << "Yahei" << QByteArray("\xFF\xFE[\0S\0", 6);
}

void TestAssStyleManager::builtinResourcesAreEncodedAsShipped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, head);
    const QByteArray bytes = Common::readFile(":/ass/" + name + ".ass");
    QVERIFY(bytes.startsWith(head));
    // Black and Blue are 8-bit text without an events section, so the one that
    // firstStartWritesBuiltins finds in their files is added on writing.
    QVERIFY(!bytes.contains("[Events]"));
}

void TestAssStyleManager::builtinStylesMatchTheirTable()
{
    AssStyleManager library(folder());
    SubCtx::SubtitleData blue;
    QVERIFY(library.templateData("Blue", blue));
    QCOMPARE(styleNames(blue), QStringList({"Default", "译文字幕", "原文字幕"}));
    // The custom info names the styles used for original and translated text, and both names occur
    // in the style list above.
    QCOMPARE(blue.customInfo.value("OriginalTextStyle").toString(), QString("原文字幕"));
    QCOMPARE(blue.customInfo.value("TranslationTextStyle").toString(), QString("译文字幕"));
    QCOMPARE(blue.scriptInfo.value("PlayResY").toString(), QString("288"));
    SubCtx::SubtitleStyle original;
    QVERIFY(blue.findStyle("原文字幕", original));
    QCOMPARE(original.value("Fontname").toString(), QString("方正综艺_GBK"));
    QCOMPARE(original.value("OutlineColour").toString(), QString("&H002F2F2F"));
    // Compared as text, so the -1 of the file must come through unchanged and not turn into 1 or
    // true.
    QCOMPARE(original.value("Bold").toString(), QString("-1"));
    SubCtx::SubtitleData yahei;
    QVERIFY(library.templateData("Yahei", yahei));
    SubCtx::SubtitleStyle translation;
    QVERIFY(yahei.findStyle("译文字幕", translation));
    QCOMPARE(translation.value("Fontname").toString(), QString("微软雅黑"));
    QCOMPARE(translation.value("MarginL").toString(), QString("30"));
}

void TestAssStyleManager::currentIndexIsNotRewritten()
{
    writeIndex("version: 5\r\nMine");
    QVERIFY(Common::writeFile(file("Mine"), kOldTemplate));
    const QDateTime before = QFileInfo(file("config")).lastModified();
    // Lets the clock move on, so that a rewrite with the same bytes would still show as a later
    // modification time.
    QTest::qWait(20);
    AssStyleManager library(folder());
    QCOMPARE(library.templateNames(), QStringList({"Mine"}));
    QCOMPARE(Common::readFile(file("config")), QByteArray("version: 5\r\nMine"));
    QCOMPARE(QFileInfo(file("config")).lastModified(), before);
    // The template lacks everything an upgrade would add, but at version 5 it is left alone.
    QCOMPARE(Common::readFile(file("Mine")), kOldTemplate);
}

void TestAssStyleManager::indexWithoutVersionLineGivesEmptyLibrary_data()
{
    QTest::addColumn<QByteArray>("index");
    // The word is matched with its case, so a capital V does not count as a version line.
    QTest::newRow("capital V") << QByteArray("Version: 5\r\nBlack");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x01\x02\xff\xfe garbage\r\nBlack");
}

void TestAssStyleManager::indexWithoutVersionLineGivesEmptyLibrary()
{
    QFETCH(QByteArray, index);
    writeIndex(index);
    AssStyleManager library(folder());
    QVERIFY(library.templateNames().isEmpty());
    // An index that cannot be read is not treated as a first start: it keeps its bytes, and no
    // built-in templates are written beside it.
    QCOMPARE(Common::readFile(file("config")), index);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList({"config"}));
}

void TestAssStyleManager::lfIndexReads()
{
    // Byte order mark and bare line feeds are both accepted. Two gets no file, yet it is listed,
    // since the names come from the index.
    writeIndex("\xEF\xBB\xBFversion: 5\nOne\nTwo\n");
    QVERIFY(Common::writeFile(file("One"), kOldTemplate));
    AssStyleManager library(folder());
    // The last part is the empty text after the final line end, which names no file.
    QCOMPARE(library.templateNames(), QStringList({"One", "Two"}));
    SubCtx::SubtitleData one;
    QVERIFY(library.templateData("One", one));
    QCOMPARE(styleNames(one), QStringList({"Default", "Original"}));
}

void TestAssStyleManager::upgradeFromVersionOne()
{
    writeIndex("version: 1\r\nOld");
    QVERIFY(Common::writeFile(file("Old"), kOldTemplate));
    AssStyleManager library(folder());
    SubCtx::SubtitleData old;
    QVERIFY(library.templateData("Old", old));
    // Original has become 原文字幕, and a 译文字幕 style was added at the end.
    QCOMPARE(styleNames(old), QStringList({"Default", "原文字幕", "译文字幕"}));
    // The added style has the size 20 of Default, not the 14 of Original.
    QCOMPARE(old.styles.last().value("Fontsize").toString(), QString("20"));
    QCOMPARE(old.customInfo.value("OriginalTextStyle").toString(), QString("原文字幕"));
    QCOMPARE(old.customInfo.value("TranslationTextStyle").toString(), QString("译文字幕"));
    // The script had no size, so the upgrade enters 384 by 288.
    QCOMPARE(old.scriptInfo.value("PlayResX").toString(), QString("384"));
    QCOMPARE(old.scriptInfo.value("PlayResY").toString(), QString("288"));
    QCOMPARE(old.scriptInfo.value("ScaledBorderAndShadow").toString(), QString("no"));
    // Both the index and the template file are written after the upgrade, so the next start finds
    // version 5 and does not repeat the steps.
    QCOMPARE(Common::readFile(file("config")), QByteArray("version: 5\r\nOld"));
    QVERIFY(Common::readFile(file("Old")).contains(QString("OriginalTextStyle: 原文字幕\r\n").toUtf8()));
}

void TestAssStyleManager::upgradeFromVersionFourTakesPlainNames()
{
    writeIndex("version: 4\r\nOld");
    // One name is wrapped in an override tag and the other is plain. The upgrade takes Top out of
    // {\rTop} and leaves Bottom as it is.
    QVERIFY(Common::writeFile(file("Old"), "[Script Info]\r\nPlayResX: 640\r\n\r\n[Custom Info]\r\n"
                                           "OriginalTextStyle: {\\rTop}\r\nTranslationTextStyle: Bottom\r\n"));
    AssStyleManager library(folder());
    SubCtx::SubtitleData old;
    QVERIFY(library.templateData("Old", old));
    QCOMPARE(old.customInfo.value("OriginalTextStyle").toString(), QString("Top"));
    QCOMPARE(old.customInfo.value("TranslationTextStyle").toString(), QString("Bottom"));
    // Steps 2 and 3 belong to older libraries.
    QVERIFY(!old.scriptInfo.contains("PlayResY"));
    QVERIFY(!old.scriptInfo.contains("ScaledBorderAndShadow"));
}

void TestAssStyleManager::unknownVersionRewritesOnlyTheIndex()
{
    // No upgrade step starts from version 9, so the index moves to the current version and the
    // template keeps its bytes.
    writeIndex("version: 9\r\nOld");
    QVERIFY(Common::writeFile(file("Old"), kOldTemplate));
    AssStyleManager library(folder());
    QCOMPARE(Common::readFile(file("config")), QByteArray("version: 5\r\nOld"));
    QCOMPARE(Common::readFile(file("Old")), kOldTemplate);
}

void TestAssStyleManager::dialogueLinesAreDropped()
{
    writeIndex("version: 5\r\nLines");
    QVERIFY(Common::writeFile(file("Lines"), kOldTemplate
                                                 + "\r\n[Events]\r\nFormat: Layer, Start, End, Style, Text\r\n"
                                                   "Dialogue: 0,0:00:00.00,0:00:01.00,Default,hello\r\n"));
    AssStyleManager library(folder());
    SubCtx::SubtitleData lines;
    QVERIFY(library.templateData("Lines", lines));
    QVERIFY(lines.primaryPart.dialogs.isEmpty());
    // Writing the data back shows that the dropped line does not return to the file.
    QVERIFY(library.updateTemplate("Lines", lines));
    QVERIFY(!Common::readFile(file("Lines")).contains("Dialogue:"));
}

void TestAssStyleManager::templateWithoutEventsReadsAndIsWrittenWhole()
{
    writeIndex("version: 5\r\nOld");
    QVERIFY(Common::writeFile(file("Old"), kOldTemplate));
    AssStyleManager library(folder());
    SubCtx::SubtitleData old;
    QVERIFY(library.templateData("Old", old));
    QCOMPARE(styleNames(old), QStringList({"Default", "Original"}));
    QCOMPARE(old.styles.first().value("Fontsize").toString(), QString("20"));
    QVERIFY(library.updateTemplate("Old", old));
    const QByteArray written = Common::readFile(file("Old"));
    // Three columns were read but the full set is written. For Original, three colours stay empty,
    // the back colour becomes &H00000000, both scales 100, alignment 2 and the margins 0.
    QVERIFY(written.endsWith("\r\nStyle: Original,Arial,14,,,,&H00000000,0,0,0,0,100,100,0,0,1,1,1,"
                             "2,0,0,0,1\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, "
                             "MarginL, MarginR, MarginV, Effect, Text\r\n"));
    SubCtx::SubtitleData reread;
    // Reads the file directly, without the library, so the result comes from what was written to
    // disk.
    AssStyleManager::loadTemplateFile(file("Old"), reread);
    QCOMPARE(styleNames(reread), styleNames(old));
    QVERIFY(reread.primaryPart.dialogs.isEmpty());
}

void TestAssStyleManager::missingOriginalStyleEntryIsFound()
{
    writeIndex("version: 5\r\nNamed");
    // No custom info names a style here. Top does not contain 原文, 上原文 does, and 原文2 does too but
    // comes later, so the first match in file order wins.
    QVERIFY(Common::writeFile(file("Named"), "[V4+ Styles]\r\nFormat: Name, Fontsize\r\nStyle: Top,10\r\n"
                                             "Style: 上原文,12\r\nStyle: 原文2,14\r\n"));
    AssStyleManager library(folder());
    SubCtx::SubtitleData named;
    QVERIFY(library.templateData("Named", named));
    QCOMPARE(named.customInfo.value("OriginalTextStyle").toString(), QString("上原文"));
    // No style name suggests a translation, so that entry stays absent and is not filled with a
    // guess.
    QVERIFY(!named.customInfo.contains("TranslationTextStyle"));
}

void TestAssStyleManager::removingTheLastTemplateEmptiesTheIndex()
{
    writeIndex("version: 5\r\nOnly");
    QVERIFY(Common::writeFile(file("Only"), kOldTemplate));
    {
        // The inner scope destroys the library before the folder is inspected and opened again.
        AssStyleManager library(folder());
        QSignalSpy updated(&library, &AssStyleManager::styleUpdated);
        QVERIFY(library.removeTemplate("Only"));
        QCOMPARE(updated.count(), 1);
        // Removing a name that is no longer there returns false but still sends the signal, hence
        // the count of two.
        QVERIFY(!library.removeTemplate("Only"));
        QCOMPARE(updated.count(), 2);
    }
    QVERIFY(!QFile::exists(file("Only")));
    QCOMPARE(Common::readFile(file("config")), QByteArray("version: 5"));
    // An index with just its version line means a library emptied on purpose, so the built-ins do
    // not come back as they would on a first start.
    AssStyleManager again(folder());
    QVERIFY(again.templateNames().isEmpty());
}

void TestAssStyleManager::resetRestoresBuiltinsButNotRemovedOnes()
{
    AssStyleManager library(folder());
    QVERIFY(library.removeTemplate("Yahei"));
    SubCtx::SubtitleData blank;
    // Overwrites Blue with an empty document, so that the reset has damage to undo.
    QVERIFY(library.updateTemplate("Blue", blank));
    // Created after the two changes above, so just the signals of the reset are counted.
    QSignalSpy updated(&library, &AssStyleManager::styleUpdated);
    QVERIFY(library.resetBuiltinTemplates());
    QCOMPARE(updated.count(), 3);
    QCOMPARE(library.templateNames(), QStringList({"Black", "Blue"}));
    SubCtx::SubtitleData blue;
    QVERIFY(library.templateData("Blue", blue));
    QCOMPARE(blue.styles.size(), 3);
    // A built-in template that was removed stays removed: the reset goes by the names still in the
    // index.
    QVERIFY(!QFile::exists(file("Yahei")));
}

void TestAssStyleManager::templateDataOfUnknownName()
{
    AssStyleManager library(folder());
    SubCtx::SubtitleData out;
    out.title = "kept";
    // The built-in is called Blue, and names are matched with their case. On failure the output
    // document is left untouched.
    QVERIFY(!library.templateData("blue", out));
    QCOMPARE(out.title, QString("kept"));
}

void TestAssStyleManager::nameGuard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    // The index itself has this name, so a template called config would overwrite it.
    QTest::newRow("index") << "config" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("escape") << "../outside" << false;
    // Put together from parts, because a zero inside a literal would end the string there.
    QTest::newRow("nul") << QString("a") + QChar(0) + "b" << false;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("carriage return") << "a\r" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("escape character") << "a\x1b" << false;
    QTest::newRow("delete") << "a\x7f" << false;
    QTest::newRow("C1 next line") << QString("a") + QChar(0x85) << false;
    QTest::newRow("hidden") << ".hidden" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("spaces and dots") << "My style 1.2" << true;
    QTest::newRow("chinese") << "蓝色 模板" << true;
    QTest::newRow("fifty") << QString(50, 'x') << true;
    // Just the exact spelling of the index name is refused.
    QTest::newRow("Config") << "Config" << true;
}

void TestAssStyleManager::nameGuard()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(AssStyleManager::isValidTemplateName(name), valid);
    AssStyleManager library(folder());
    const QByteArray index = Common::readFile(file("config"));
    // Adding a template must agree with the static check: a valid name is stored and a refused one
    // returns false.
    QCOMPARE(library.addTemplate(name, {}), valid);
    QCOMPARE(library.templateNames().contains(name), valid);
    if (!valid) {
        // A refusal must leave no trace, neither in the index nor outside the folder.
        QCOMPARE(Common::readFile(file("config")), index);
        QVERIFY(!QFile::exists(m_dir->path() + "/outside"));
    } else {
        QVERIFY(QFile::exists(file(name)));
    }
}

void TestAssStyleManager::indexCannotNameFilesOutsideTheFolder()
{
    QVERIFY(Common::writeFile(m_dir->path() + "/secret", kOldTemplate));
    // Version 1 makes the library rewrite the templates it lists, so a path leading out of the
    // folder would change the file there if it were accepted. The line config would do the same to
    // the index.
    writeIndex("version: 1\r\n../secret\r\nconfig\r\nKept");
    AssStyleManager library(folder());
    // Refused names are skipped one by one; the valid name after them is still read.
    QCOMPARE(library.templateNames(), QStringList({"Kept"}));
    QCOMPARE(Common::readFile(m_dir->path() + "/secret"), kOldTemplate);
}

// A line feed in a name would split its index line in two names without files.
void TestAssStyleManager::refusedNameLeavesNothingForTheNextStart()
{
    QStringList names;
    {
        AssStyleManager library(folder());
        names = library.templateNames();
        QVERIFY(!library.addTemplate("two\nlines", {}));
    }
    // Reads the folder again, so a broken index line from the refused name would show up as extra
    // templates.
    AssStyleManager restarted(folder());
    QCOMPARE(restarted.templateNames(), names);
    QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name),
             QStringList({"Black", "Blue", "Yahei", "config"}));
}

void TestAssStyleManager::readOnlyFolderReportsFailure()
{
    ReadOnlyFolder guard(folder());
    // Permissions do not hold everywhere, for example for a user with full rights, and then there
    // is no failure to test.
    if (!guard.binds())
        QSKIP("this system cannot make a folder refuse writes");
    // Has to come before the library is built, since its constructor already writes.
    QVERIFY(guard.makeReadOnly());
    AssStyleManager library(folder());
    // The first start's writes fail, but the built-ins are there in memory.
    QCOMPARE(library.templateNames(), QStringList({"Black", "Blue", "Yahei"}));
    QVERIFY(!library.addTemplate("New", {}));
    // False means that the change did not reach the disk, not that it was turned down: the new
    // template is still listed in memory.
    QVERIFY(library.templateNames().contains("New"));
    QVERIFY(!library.updateTemplate("Blue", {}));
    QVERIFY(!library.removeTemplate("Black"));
}

QTEST_GUILESS_MAIN(TestAssStyleManager)
#include "tst_assstylemanager.moc"
