/*
 * Checks the file helpers: telling file types apart, building names that are free and fit the
 * disk, walking and clearing folders, reading and writing text in several encodings, and showing
 * files on the desktop. Tests that touch the disk build their own small tree in a temporary
 * folder, which is deleted with its contents when the test function ends. Expected lists are
 * compared in order, so they fix the sorting as well as the contents. For the whole run, requests
 * to open file URLs go to a recorder installed before the first test and removed after the last.
 */
#include "core/common_files.h"

#include "formats/common_encodedtext.h"
#include "formats/common_subtitlefiles.h"
#include "media/common_mediafiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <functional>

namespace {

// Creates the parent folders too, and replaces a file that is already there. The result of mkpath
// needs no check, since opening fails if the folder could not be made.
bool makeFile(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Makes paths relative to `root`, as the temporary folder has a different name on each run. The
// order of `infos` is kept, so callers can check the sorting.
QStringList names(const QList<QFileInfo>& infos, const QString& root)
{
    QStringList result;
    for (const QFileInfo& info : infos)
        result << QDir(root).relativeFilePath(info.absoluteFilePath());
    return result;
}

// A first line that marks a csv file as subtitles: quoted columns and a language code in brackets
// after each text column.
const QByteArray csvHeader = "\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\","
                             "\"Original text(en)\",\"Translation text(cn)\"\r\n";

} // namespace

// Stands in for the desktop, recording the folders it is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Has to be a slot (or otherwise invokable), because QDesktopServices calls it by the name
    // given to setUrlHandler.
    void openUrl(const QUrl& url) { urls.append(url); }
};

class TestCommonFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void suffixTests_data();
    void suffixTests();
    void csvSubtitleFile_data();
    void csvSubtitleFile();
    void imageFiles();

    void uniqueFilePath();
    void fitFileName_data();
    void fitFileName();
    void longNamesFitWhenMadeUnique();
    void sanitizedUniqueFilePath();
    void nativeCleanPath();

    void listFilesIgnoresCaseAndHidden();
    void findFilesRecursive();
    void collectFilesWithRelativeDirs();
    void clearDirectoryKeepsListedAndHidden();
    void dirSizeCountsHidden();

    void readTextFile();
    void writeTextFile_data();
    void writeTextFile();
    void writeEncodedTextFile_data();
    void writeEncodedTextFile();
    void failedWritesKeepTheOldFile();
    void writeFile();

    void showInExplorer();
    void openContainingFolder();

private:
    // One recorder serves all tests, so a test clears `urls` before it acts.
    UrlRecorder recorder;
};

void TestCommonFiles::initTestCase()
{
    // No session bus, so the desktop fallback is the one taken.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zorvue-test-bus");
    // From here on file URLs land in the recorder and no file manager opens.
    QDesktopServices::setUrlHandler("file", &recorder, "openUrl");
}

void TestCommonFiles::cleanupTestCase()
{
    // Unregistered while the recorder still exists, so the desktop service keeps no pointer to a
    // destroyed object.
    QDesktopServices::unsetUrlHandler("file");
}

// The paths are not meant to exist. What is checked is the answer a name alone gives, and the
// functions must not need a readable file for it.
void TestCommonFiles::suffixTests_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("expected");

    QTest::newRow("subtitle, upper case") << "subtitle" << "/x/EPISODE.SRT" << true;
    // The ending is matched without its dot, so a name that merely ends in "sub" counts as well.
    QTest::newRow("subtitle, 'sub' without dot") << "subtitle" << "/x/moviesub" << true;
    QTest::newRow("subtitle, video") << "subtitle" << "/x/movie.mp4" << false;
    // A csv counts as subtitles only by its first line, which cannot be read here.
    QTest::newRow("subtitle, missing csv") << "subtitle" << "/x/notes.csv" << false;
    QTest::newRow("autosave") << "autosave" << "/x/a.zvuml.~a~" << true;
    // The autosave ending comes after the project ending, and the file must not count as a project
    // as well.
    QTest::newRow("project, autosave") << "project" << "/x/a.zvuml.~a~" << false;
    QTest::newRow("project") << "project" << "/x/A.ZVUML" << true;
    // The suffix belongs to both lists, so the audio and the video test by suffix both say yes.
    QTest::newRow("asf is audio") << "audioSuffix" << "/x/a.asf" << true;
    QTest::newRow("asf is video") << "videoSuffix" << "/x/a.ASF" << true;
    QTest::newRow("media, audio") << "media" << "/x/a.flac" << true;
    QTest::newRow("media, partial download") << "media" << "/x/a.mp4.part" << false;
    QTest::newRow("document, txt") << "document" << "/x/a.txt" << true;
    QTest::newRow("attachment") << "attachment" << "/x/a.PSD" << true;
    QTest::newRow("term base") << "termBase" << "/x/a.tbx" << true;
    QTest::newRow("srt/ass/project, ssa") << "srtAssProject" << "/x/a.ssa" << false;
    QTest::newRow("srt/ass/project, ass") << "srtAssProject" << "/x/a.Ass" << true;
    // With no file to look into, isVideoFile and isAudioFile must fall back on the suffix.
    QTest::newRow("missing video by suffix") << "video" << "/x/missing.mkv" << true;
    QTest::newRow("missing audio by suffix") << "audio" << "/x/missing.flac" << true;
    QTest::newRow("missing video is no audio") << "audio" << "/x/missing.mkv" << false;
}

void TestCommonFiles::suffixTests()
{
    QFETCH(QString, test);
    QFETCH(QString, path);
    QFETCH(bool, expected);

    const QHash<QString, std::function<bool(const QString&)>> tests = {
        {"subtitle", Common::isSubtitleFile},
        {"autosave", Common::isAutoSaveProjectFile},
        {"project", Common::isProjectFile},
        {"audioSuffix", Common::isAudioFileBySuffix},
        {"videoSuffix", Common::isVideoFileBySuffix},
        {"media", Common::isMediaFile},
        {"document", Common::isDocumentFile},
        {"attachment", Common::isAttachmentFile},
        {"termBase", Common::isTermBaseFile},
        {"srtAssProject", Common::isSrtAssOrProjectFile},
        {"video", Common::isVideoFile},
        {"audio", Common::isAudioFile},
    };
    // Catches a mistyped name in a row: value() would return an empty std::function, and calling
    // that throws.
    QVERIFY(tests.contains(test));
    QCOMPARE(tests.value(test)(path), expected);
}

void TestCommonFiles::csvSubtitleFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("expected");

    QTest::newRow("quoted header")
        << "notes.csv" << csvHeader + "\"1\",\"\",\"\",\"a\",\"b\"" << true;
    QTest::newRow("upper-case name") << "NOTES.CSV" << csvHeader << true;
    // The mark's three bytes must be skipped before the header is compared.
    QTest::newRow("after a byte-order mark") << "notes.csv" << "\xEF\xBB\xBF" + csvHeader << true;
    // Only headers with quoted times alone may leave the translation code empty.
    QTest::newRow("plain header, no translation code")
        << "notes.csv"
        << QByteArray("Number,Start time,End time,Original text(en),Translation text(),"
                      "Character,Voice Actor\n")
        << false;
    QTest::newRow("no original code")
        << "notes.csv"
        << QByteArray("Number,Start time,End time,Original text(),Translation text(cn)\n")
        << false;
    // A single empty line in front is enough to turn the file down, since only the first line is
    // looked at.
    QTest::newRow("header not on the first line") << "notes.csv" << "\n" + csvHeader << false;
    QTest::newRow("plain table") << "notes.csv" << QByteArray("name,price\napple,3\n") << false;
    // The right header is not enough; the name must end in csv too.
    QTest::newRow("header, other ending") << "notes.dat" << csvHeader << false;
}

void TestCommonFiles::csvSubtitleFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(makeFile(path, content));
    QCOMPARE(Common::isSubtitleFile(path), expected);
}

// Covers pictures and picture-based subtitles. In both cases the content decides when the suffix
// says nothing or could mean two things.
void TestCommonFiles::imageFiles()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("picture.dat");
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The format is named because ".dat" gives QImage nothing to derive it from.
    QVERIFY(image.save(picture, "PNG"));
    const QString text = dir.filePath("notes.dat");
    QVERIFY(makeFile(text, "just words\n"));

    QVERIFY(Common::isImageFile(picture));
    QVERIFY(!Common::isImageFile(text));
    // Without a file to read, the suffix has to do.
    QVERIFY(Common::isImageFile(dir.filePath("missing.png")));

    QVERIFY(Common::isImageSubtitleFile("/x/a.idx"));
    QVERIFY(Common::isImageSubtitleFile("/x/a.SUP"));
    QVERIFY(!Common::isImageSubtitleFile("/x/a.srt"));
    const QString vobSub = dir.filePath("a.sub");
    // The length is given because the data starts with a zero byte, which would end it if it were
    // taken as a C string.
    QVERIFY(makeFile(vobSub, QByteArray("\x00\x00\x01\xBA\x44", 5)));
    QVERIFY(Common::isImageSubtitleFile(vobSub));
    const QString microDvd = dir.filePath("b.sub");
    QVERIFY(makeFile(microDvd, "{1}{25}Hello\n"));
    // The same suffix as the file above, but with text inside, so the suffix alone cannot settle
    // it.
    QVERIFY(!Common::isImageSubtitleFile(microDvd));
}

void TestCommonFiles::uniqueFilePath()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(makeFile(root + "/a.srt"));
    QVERIFY(makeFile(root + "/a (1).srt"));
    QVERIFY(makeFile(root + "/readme"));
    QVERIFY(makeFile(root + "/100%1.srt"));

    // "a.srt" and "a (1).srt" are both taken, so counting goes on to 2.
    QCOMPARE(Common::uniqueFilePath(root + "/a.srt"), root + "/a (2).srt");
    QCOMPARE(Common::uniqueFilePath(root + "/free.srt"), root + "/free.srt");
    QCOMPARE(Common::uniqueFilePath(root + "/readme"), root + "/readme (1)");
    // A "%1" in the name must come through unchanged; building the new name with QString::arg on
    // the path would replace it.
    QCOMPARE(Common::uniqueFilePath(root + "/100%1.srt"), root + "/100%1 (1).srt");
    // Only the last suffix moves behind the counter.
    QVERIFY(makeFile(root + "/b.tar.gz"));
    QCOMPARE(Common::uniqueFilePath(root + "/b.tar.gz"), root + "/b.tar (1).gz");
}

// The limit is 255 bytes of UTF-8 for the file name alone, folder not counted. The cut is made in
// the base name, so that a real suffix or a given tail survives.
void TestCommonFiles::fitFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("fitted");
    const QString ascii(300, 'a');
    const QString wide = QString(100, QChar(0x4F60)); // three bytes each
    QString astral;
    for (int i = 0; i < 80; ++i)
        astral += QString::fromUcs4(U"\U0001F600"); // four bytes, two units each
    QTest::newRow("short") << "/f/name.srt" << QString() << "/f/name.srt";
    // 251 letters and the 4 bytes of ".srt" make exactly 255, so nothing is cut.
    QTest::newRow("exactly 255 bytes") << "/f/" + QString(251, 'b') + ".srt" << QString()
                                       << "/f/" + QString(251, 'b') + ".srt";
    QTest::newRow("ascii") << "/f/" + ascii + ".srt" << QString() << "/f/" + ascii.left(251) + ".srt";
    QTest::newRow("no suffix") << ascii << QString() << ascii.left(255);
    // The suffix leaves 251 bytes. At three bytes each, 83 characters take 249, and an 84th would
    // not fit.
    QTest::newRow("three-byte characters") << "/f/" + wide + ".mp4" << QString()
                                           << "/f/" + wide.left(83) + ".mp4";
    // 251 bytes hold 62 characters of four bytes, which are 124 units in a QString. The cut must
    // fall between characters, not inside a surrogate pair.
    QTest::newRow("characters of two units") << "/f/" + astral + ".txt" << QString()
                                             << "/f/" + astral.left(124) + ".txt";
    QTest::newRow("dots in the folder only") << "/f.d/" + ascii << QString() << "/f.d/" + ascii.left(255);
    // The tail takes 7 bytes, which leaves 248 for the name.
    QTest::newRow("tail kept whole") << "/f/" + ascii << "_en.srt" << "/f/" + ascii.left(248) + "_en.srt";
    // A "suffix" no file type has is part of the name.
    QTest::newRow("a dot early in a long name") << "/f/Dr. " + ascii << QString()
                                                << "/f/" + ("Dr. " + ascii).left(255);
    // The 290 letters after the dot are too long for a suffix. If they were kept whole, nothing
    // could bring the name under the limit.
    QTest::newRow("a long suffix") << "/f/a." + ascii.left(290) << QString()
                                   << "/f/" + ("a." + ascii).left(255);
    // The dot and 15 letters are 16 bytes and still count as a suffix, leaving 239 for the name.
    QTest::newRow("a suffix of 16 bytes") << "/f/" + ascii + "." + QString(15, 'x') << QString()
                                          << "/f/" + ascii.left(239) + "." + QString(15, 'x');
}

void TestCommonFiles::fitFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, tail);
    QFETCH(QString, fitted);
    // A null tail in the row selects the call without a tail, so the default is tested too.
    const QString result = tail.isNull() ? Common::fitFileName(path) : Common::fitFileName(path, tail);
    QCOMPARE(result, fitted);
    // Checks the limit itself in bytes, apart from the expected text, so a wrong row cannot hide a
    // name that is too long.
    QVERIFY(QFileInfo(result).fileName().toUtf8().size() <= 255);
}

// A name from a page or a server is cut before it reaches the disk, which refuses longer ones.
void TestCommonFiles::longNamesFitWhenMadeUnique()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString longName = QString(300, QChar(0x00E9)) + ".mp4"; // two bytes each
    // 300 characters of two bytes and the suffix are 604 bytes, far over the limit.
    const QString first = Common::sanitizedUniqueFilePath(root + "/" + longName);
    QVERIFY(first.endsWith(".mp4"));
    QVERIFY(QFileInfo(first).fileName().toUtf8().size() <= 255);
    QVERIFY(makeFile(first));
    // The shortened name is taken now, so a counter is needed, and it counts towards the limit as
    // well: " (1).mp4" takes 8 bytes and leaves 247 for the name.
    const QString second = Common::uniqueFilePath(root + "/" + longName);
    QVERIFY(second.endsWith(" (1).mp4"));
    QVERIFY(QFileInfo(second).fileName().toUtf8().size() <= 255);
    QVERIFY(makeFile(second));
    // The slash must not be read as a folder separator here, or only "y.srt" would be left.
    const QString safe = Common::safeFileName(QString(300, 'x') + "/y.srt");
    QCOMPARE(safe, QString(251, 'x') + ".srt");
    const QString dotted = "Dr. " + QString(300, 'y');
    QVERIFY(makeFile(Common::uniqueFilePath(root + "/" + dotted)));
    // The long text after "Dr." is not a suffix, so the counter goes to the very end and not in
    // front of the dot.
    const QString next = Common::uniqueFilePath(root + "/" + dotted);
    QVERIFY(next.endsWith(" (1)"));
    QVERIFY(QFileInfo(next).fileName().toUtf8().size() <= 255);
}

void TestCommonFiles::sanitizedUniqueFilePath()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QCOMPARE(Common::sanitizedUniqueFilePath(root + "/a:b?.srt"), root + "/a_b_.srt");
    // Six characters after the slash are replaced, one underscore for each, while the slashes of
    // the folder stay.
    QCOMPARE(Common::sanitizedUniqueFilePath(root + "/*\\\"<>|.ass"), root + "/______.ass");
    QVERIFY(makeFile(root + "/a_b_.srt"));
    // The search for a free name must come after the replacing: "a:b?.srt" itself is free, but
    // "a_b_.srt" is not.
    QCOMPARE(Common::sanitizedUniqueFilePath(root + "/a:b?.srt"), root + "/a_b_ (1).srt");
}

void TestCommonFiles::nativeCleanPath()
{
    // One path covers the single dot, the doubled slash, the step up and the slash at the end. The
    // expected text assumes "/" as the native separator.
    QCOMPARE(Common::nativeCleanPath("/x/./y//z/../w/"), QString("/x/y/w"));
}

void TestCommonFiles::listFilesIgnoresCaseAndHidden()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // "sub.srt/x.srt" creates a folder whose own name fits the pattern. Neither that folder nor
    // the file in it may be listed.
    for (const char* name : {"b.srt", "A.srt", "c.SRT", ".hidden.srt", "d.ass", "sub.srt/x.srt"})
        QVERIFY(makeFile(root + "/" + name));

    // Sorting ignores case: by character code "A.srt" and "c.SRT" would still be in this order,
    // but the pattern "*.srt" also has to match "SRT".
    QCOMPARE(names(Common::listFiles(root, {"*.srt"}), root),
             QStringList({"A.srt", "b.srt", "c.SRT"}));
    // Two patterns give one sorted list, and a file appears in it once.
    QCOMPARE(names(Common::listFiles(root, {"*.srt", "*.ass"}), root),
             QStringList({"A.srt", "b.srt", "c.SRT", "d.ass"}));
    QVERIFY(Common::listFiles(root + "/missing", {"*.srt"}).isEmpty());
}

void TestCommonFiles::findFilesRecursive()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char* name : {"b.srt", "A.srt", "x/z.srt", "w/a.srt", "w/v/deep.srt", ".hid/y.srt",
                             "x/skip.txt"})
        QVERIFY(makeFile(root + "/" + name));
    // A link back to the top must not send the walk round in circles.
    QVERIFY(QFile::link(root, root + "/x/loop"));

    // The files of a folder come before those of its subfolders, and subfolders follow in order of
    // name, so "w/v/deep.srt" stands before "x/z.srt". Hidden folders are left out.
    QCOMPARE(names(Common::findFilesRecursive(root, {"*.srt"}), root),
             QStringList({"A.srt", "b.srt", "w/a.srt", "w/v/deep.srt", "x/z.srt"}));
}

void TestCommonFiles::collectFilesWithRelativeDirs()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(makeFile(root + "/A/g.txt"));
    QVERIFY(makeFile(root + "/A/B/f.txt"));
    QVERIFY(makeFile(root + "/A/.hidden/h.txt"));
    QVERIFY(makeFile(root + "/single.srt"));

    // The second part is the file's folder as seen from the parent of the given path, with a slash
    // at both ends. It starts with "/A/" even though the folder is passed with a slash at its end;
    // a single file gets "/".
    const QList<QPair<QString, QString>> expected = {
        {root + "/A/B/f.txt", "/A/B/"},
        {root + "/A/g.txt", "/A/"},
        {root + "/single.srt", "/"},
    };
    // The path that does not exist is passed over and does not stop the others from being
    // collected.
    QCOMPARE(Common::collectFilesWithRelativeDirs(
                 {root + "/A/", root + "/missing", root + "/single.srt"}),
             expected);
}

void TestCommonFiles::clearDirectoryKeepsListedAndHidden()
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/target";
    const QString outside = dir.path() + "/outside";
    for (const char* name : {"/one.txt", "/two.srt", "/.hidden", "/.hiddenDir/inner",
                                "/keep/inner/file", "/keepFile", "/drop/inner/file"})
        QVERIFY(makeFile(root + name));
    QVERIFY(makeFile(outside + "/precious"));
    QVERIFY(QFile::link(outside, root + "/linked"));

    // The first path to keep is written with "/./", so paths must be cleaned before they are
    // compared. Keeping a folder keeps everything below it.
    Common::clearDirectory(root, {root + "/./keep", root + "/keepFile"});

    QStringList remaining;
    // The Hidden flag is needed, or the check would miss the hidden entries that have to survive.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        remaining << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order, so the list is sorted before it is compared.
    remaining.sort();
    QCOMPARE(remaining, QStringList({".hidden", ".hiddenDir", ".hiddenDir/inner", "keep",
                                     "keep/inner", "keep/inner/file", "keepFile"}));
    // Clearing removes a link, not what it points to.
    QVERIFY(QFile::exists(outside + "/precious"));
}

void TestCommonFiles::dirSizeCountsHidden()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(makeFile(root + "/a", "12345"));
    QVERIFY(makeFile(root + "/.b", "123"));
    QVERIFY(makeFile(root + "/.sub/c", "12"));
    QVERIFY(makeFile(root + "/sub/d/e", "1"));

    // 5 + 3 + 2 + 1 bytes: hidden files and files in hidden folders count, folders themselves add
    // nothing.
    QCOMPARE(Common::dirSize(root), qint64(11));
    QCOMPARE(Common::dirSize(root + "/missing"), qint64(0));
}

void TestCommonFiles::readTextFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    QVERIFY(makeFile(path, "\xEF\xBB\xBF\xE4\xB8\xAD\x61"));

    // The byte-order mark at the start is dropped and does not become a character of the text.
    QCOMPARE(Common::readTextFile(path), QString::fromUtf8("中a"));
    // An unknown codec gives an empty text and not a guess in another encoding.
    QCOMPARE(Common::readTextFile(path, "NO-SUCH-CODEC"), QString());
    QCOMPARE(Common::readTextFile(dir.filePath("missing.txt")), QString());
    // The raw read keeps the mark: 3 bytes for it, 3 for 中 and 1 for the letter.
    QCOMPARE(Common::readFile(path).size(), 7);
    QVERIFY(Common::readFile(dir.filePath("missing.txt")).isEmpty());
}

void TestCommonFiles::writeTextFile_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("default UTF-8 with mark")
        << QString() << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD\x61");
    QTest::newRow("UTF-8 with mark") << "UTF-8" << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD\x61");
    // The length is given because the last byte is zero and would be lost from a plain literal.
    QTest::newRow("UTF-16LE with mark") << "UTF-16LE" << QByteArray("\xFF\xFE\x2D\x4E\x61\x00", 6);
    QTest::newRow("GBK, no mark") << "GBK" << QByteArray("\xD6\xD0\x61");
}

void TestCommonFiles::writeTextFile()
{
    QFETCH(QString, codec);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    // The old content is longer than the new, so leftover bytes would show up if the file were not
    // cut first.
    QVERIFY(makeFile(path, QByteArray(100, 'o')));
    Common::writeTextFile(path, QString::fromUtf8("中a"), codec);
    QCOMPARE(Common::readFile(path), expected);
}

void TestCommonFiles::writeEncodedTextFile_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("expected");

    // ARMSCII-8 is known to iconv but not to Qt.
    QTest::newRow("iconv only") << "ARMSCII-8" << QString::fromUtf8("Ab Աբ") << true
                                << QByteArray("Ab \xB2\xB5");
    // Empty text is a success and leaves an empty file, unlike the failing rows, which leave none.
    QTest::newRow("iconv, empty text") << "ARMSCII-8" << QString() << true << QByteArray();
    // The "a" could be written, but one character without a place in the encoding makes the whole
    // write fail.
    QTest::newRow("iconv, unrepresentable") << "ARMSCII-8" << QString::fromUtf8("a€") << false
                                            << QByteArray();
    QTest::newRow("unknown everywhere") << "NO-SUCH-CODEC" << "a" << false << QByteArray();
    QTest::newRow("known to Qt") << "GBK" << QString::fromUtf8("中a") << true
                                 << QByteArray("\xD6\xD0\x61");
    // Qt's codec would put "?" in for 你 and report success.
    QTest::newRow("known to Qt, unrepresentable") << "EUC-KR" << QString::fromUtf8("你好")
                                                  << false << QByteArray();
    QTest::newRow("empty name is UTF-8") << QString() << "a" << true
                                         << QByteArray("\xEF\xBB\xBF\x61");
}

void TestCommonFiles::writeEncodedTextFile()
{
    QFETCH(QString, codec);
    QFETCH(QString, text);
    QFETCH(bool, written);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    QCOMPARE(Common::writeEncodedTextFile(path, text, codec), written);
    // A failed write must not leave a file behind, not even an empty one.
    QCOMPARE(QFile::exists(path), written);
    if (written)
        QCOMPARE(Common::readFile(path), expected);

    // Repeated for every row, as the outcome must not depend on the codec: a folder that does not
    // exist is not created, and the call reports failure.
    const QString unopenable = dir.filePath("missing/out.txt");
    QVERIFY(!Common::writeEncodedTextFile(unopenable, text, codec));
    QVERIFY(!QFile::exists(unopenable));
}

void TestCommonFiles::failedWritesKeepTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    QVERIFY(makeFile(path, "old"));
    // The euro sign has no place in this encoding. The failure must show before the old file is
    // opened for writing, since opening would already empty it.
    QVERIFY(!Common::writeEncodedTextFile(path, QString::fromUtf8("a€"), "ARMSCII-8"));
    QCOMPARE(Common::readFile(path), QByteArray("old"));
}

void TestCommonFiles::writeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bytes.bin");
    QVERIFY(!Common::writeFile(QString(), "x"));
    QVERIFY(!Common::writeFile(dir.filePath("missing/bytes.bin"), "x"));
    QVERIFY(makeFile(path, "a much longer old content"));
    // Two bytes replace a longer text completely. The explicit length keeps the leading zero byte
    // from ending the data.
    QVERIFY(Common::writeFile(path, QByteArray("\x00\x01", 2)));
    QCOMPARE(Common::readFile(path), QByteArray("\x00\x01", 2));
}

void TestCommonFiles::showInExplorer()
{
    QTemporaryDir dir;
    // The canonical path is used because the temporary folder may be reached through a link, and
    // the URLs are compared exactly.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    const QString file = root + "/shown.srt";
    QVERIFY(makeFile(file));
    const QString folder = root + "/folder";
    QVERIFY(QDir().mkpath(folder));

    recorder.urls.clear();
    Common::showInExplorer(file);
    // The request can arrive later, so the check keeps the event loop running for up to 10
    // seconds. For a file, its folder is opened.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(root)}, 10000);

    recorder.urls.clear();
    Common::showInExplorer(folder);
    // A folder is opened itself, not its parent.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(folder)}, 10000);

    recorder.urls.clear();
    Common::showInExplorer(root + "/missing.srt");
    // Gives a request that might be queued the chance to arrive, so that the empty list means
    // something.
    QCoreApplication::processEvents();
    QVERIFY(recorder.urls.isEmpty());
}

void TestCommonFiles::openContainingFolder()
{
    recorder.urls.clear();
    // Only the path's text is used: neither the file nor the folder has to exist. The request
    // arrives before the call returns, so no waiting is needed.
    QVERIFY(Common::openContainingFolder("/x/y/file.srt"));
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile("/x/y")});
}

QTEST_MAIN(TestCommonFiles)
#include "tst_common_files.moc"
