/*
 * Checks the export of voice characters to a JSON file and their import back into a map keyed by
 * name, together with the digest used to name audio samples. Most import tests build the JSON text
 * by hand, write it to a temporary folder and compare the characters read from it. A handler
 * installed once at the start takes the place of message boxes and records what would have been
 * shown, so a rejected file can be checked without a dialog blocking the run. The recorded texts
 * and parents are shared by the tests and are cleared before each one.
 */
#include "widgets/common_boxes.h"
#include "core/common_files.h"
#include "project/common_voicecharacters.h"
#include "app/mainwindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Characters = QMap<QString, SubCtx::VoiceCharacter>;

// The message handler and the window live for the whole run, from initTestCase to cleanupTestCase,
// while init runs again before every test and every data row.
class TestCommonVoiceCharacters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void audioSliceMd5_data();
    void audioSliceMd5();
    void exportFormat();
    void roundTrip();
    void numbers_data();
    void numbers();
    void sampleFileNames_data();
    void sampleFileNames();
    void namesAndDuplicates();
    void encodings_data();
    void encodings();
    void rejected_data();
    void rejected();
    void unwritableExport();

private:
    QString writeCharacterFile(const QByteArray& bytes);
    // Imports one track object, expecting it to be accepted.
    SubCtx::VoiceCharacter importOne(const QByteArray& trackJson);

    // The folder and the files in it are removed when the test object is destroyed.
    QTemporaryDir folder;
    QStringList boxTexts;
    QList<QWidget*> boxParents;
    // Exists so that a test can pass a parent to the import and find the same pointer in the
    // recorded request.
    MainWindow* window = nullptr;
};

namespace {

// Fills a character with values that vary with the seed, so that mixed-up entries are noticed. The
// seed is also the number of samples: 0 gives none and 2 gives two, lying at 0 to 500 and 1000 to
// 1500.
SubCtx::VoiceCharacter character(const QString& name, int seed)
{
    SubCtx::VoiceCharacter result;
    result.name = name;
    result.actor.voiceActor = QStringLiteral("actor %1").arg(seed);
    result.actor.language = 5 + seed;
    result.actor.accent = seed - 1;
    result.actor.voice = QStringLiteral("voice-%1").arg(seed);
    result.actor.style = QStringLiteral("cheerful");
    result.actor.speed = 1.25 + seed;
    result.actor.volume = 0.8;
    result.actor.pitch = 1.1;
    result.actor.audition = QStringLiteral("https://example.invalid/a%1.mp3").arg(seed);
    // The file has a single "audition" member for both fields, so they must be equal here for a
    // round trip to compare equal.
    result.track.cloneAudition = result.actor.audition;
    result.track.cloneEmotion = QStringLiteral("calm");
    result.track.voiceId = QStringLiteral("vc-%1").arg(seed);
    result.track.cloneUpdateMd5 = QStringLiteral("u%1").arg(seed);
    for (int i = 0; i < seed; ++i) {
        SubCtx::VoiceTrackUploadContent sample;
        sample.videoMd5 = QStringLiteral("0a1b");
        sample.from = 1000 * i;
        sample.to = 1000 * i + 500;
        // A real digest, because the import replaces a sample name that does not look like one.
        sample.fileMd5 = Common::audioSliceMd5(sample.videoMd5, sample.from, sample.to, false);
        sample.url = QStringLiteral("https://example.invalid/s%1.flac").arg(i);
        result.track.samples << sample;
    }
    return result;
}

// Joins the bytes without parsing them, so a test can also put in a track value that has the wrong
// type.
QByteArray document(const QByteArray& tracks)
{
    return R"({"data":{"videoMd5":"","isEliminateBg":false,"tracks":)" + tracks + "}}";
}

} // namespace

void TestCommonVoiceCharacters::initTestCase()
{
    QVERIFY(folder.isValid());
    window = new MainWindow;
    // While the handler is set, no real box opens and the request is only recorded. It captures
    // this object, so it must be removed again before the object goes away.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        boxTexts << request.text;
        boxParents << request.parent;
        // On failure QCOMPARE and QVERIFY leave the function with a plain return, which a lambda
        // returning an int cannot have. The inner lambda returns nothing and so can hold them.
        [&] {
            QCOMPARE(request.icon, QMessageBox::Information);
            QVERIFY(request.title.isEmpty());
            QCOMPARE(request.buttons.size(), 1);
        }();
        return 0;
    });
}

// Without this a box recorded in one data row would be counted again in the next.
void TestCommonVoiceCharacters::init()
{
    boxTexts.clear();
    boxParents.clear();
}

void TestCommonVoiceCharacters::cleanupTestCase()
{
    // Takes the handler out first, so nothing recorded while the window is deleted reaches this
    // object.
    Common::setMessageBoxHandler({});
    delete window;
}

// All calls use the same file name, so each one overwrites the file before it; import a file
// before writing the next.
QString TestCommonVoiceCharacters::writeCharacterFile(const QByteArray& bytes)
{
    const QString path = folder.filePath(QStringLiteral("characters.json"));
    if (!Common::writeFile(path, bytes))
        return {};
    return path;
}

SubCtx::VoiceCharacter TestCommonVoiceCharacters::importOne(const QByteArray& trackJson)
{
    Characters characters;
    const bool accepted = Common::importVoiceCharacters(writeCharacterFile(document("[" + trackJson + "]")),
                                                        characters);
    // A rejected file yields a default character. Callers have to check something they put into
    // the JSON, such as the name, to tell it from an accepted track that holds only defaults.
    if (!accepted || characters.size() != 1)
        return {};
    return characters.first();
}

// The expected digests are written out rather than computed, so any change in how the four inputs
// are put together fails here. The second row adds text beyond ASCII, a negative start and a set
// flag.
void TestCommonVoiceCharacters::audioSliceMd5_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("md5");
    QTest::newRow("plain") << "abc" << 0 << 1500 << false << "e95b6aedf993ec5b84cdd725c4d62c09";
    QTest::newRow("utf-8, negative, true") << "字幕" << -5 << 7 << true << "b870a529b7f1b58a26a0670922cc366c";
}

void TestCommonVoiceCharacters::audioSliceMd5()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, flag);
    QFETCH(QString, md5);
    QCOMPARE(Common::audioSliceMd5(text, from, to, flag), md5);
}

void TestCommonVoiceCharacters::exportFormat()
{
    const QString path = folder.filePath(QStringLiteral("export.json"));
    // The map is given with "b" first, but QMap keeps its keys sorted, so track 0 in the file is
    // "a".
    QVERIFY(Common::exportVoiceCharacters(path, {{"b", character("b", 1)}, {"a", character("a", 0)}}));
    const QByteArray bytes = Common::readFile(path);
    // The file begins with the three bytes of the UTF-8 mark, directly followed by compact JSON
    // without line breaks or a space after the colons.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF{"));
    QVERIFY(!bytes.contains('\n'));
    QVERIFY(!bytes.contains(": "));

    // Skips the three mark bytes before parsing.
    const QJsonObject data = QJsonDocument::fromJson(bytes.mid(3)).object().value("data").toObject();
    QCOMPARE(data.keys(), QStringList({"isEliminateBg", "tracks", "videoMd5"}));
    QCOMPARE(data.value("isEliminateBg"), QJsonValue(false));
    QCOMPARE(data.value("videoMd5"), QJsonValue(""));
    const QJsonArray tracks = data.value("tracks").toArray();
    QCOMPARE(tracks.size(), 2);
    QCOMPARE(tracks.at(0).toObject().value("name").toString(), QStringLiteral("a"));
    const QJsonObject b = tracks.at(1).toObject();
    // Names the whole set of members, so adding or dropping one is noticed. QJsonObject returns
    // its keys sorted, so this says nothing about their order in the file.
    QCOMPARE(b.keys(), QStringList({"accent", "actor", "audition", "emotion", "language", "name", "pitch",
                                    "sliceList", "spd", "style", "updateMd5", "voice", "voiceCode", "volume"}));
    // With seed 1 the language is 5 + 1 and the speed 1.25 + 1. Comparing with QJsonValue also
    // requires that they are written as numbers, not as texts.
    QCOMPARE(b.value("language"), QJsonValue(6));
    QCOMPARE(b.value("spd"), QJsonValue(2.25));
    const QJsonObject sample = b.value("sliceList").toArray().first().toObject();
    QCOMPARE(sample.keys(), QStringList({"fileMd5", "from", "to", "url", "videoMd5"}));
    QCOMPARE(sample.value("to"), QJsonValue(500));

    // An empty map writes an empty list, which is not a file to import.
    QVERIFY(Common::exportVoiceCharacters(path, {}));
    Characters characters{{"kept", character("kept", 1)}};
    // The failed import must leave the map as it was.
    QVERIFY(!Common::importVoiceCharacters(path, characters));
    QCOMPARE(characters.keys(), QStringList{"kept"});
}

void TestCommonVoiceCharacters::roundTrip()
{
    // Seeds 2, 0 and 1 cover several samples, none and one, and one name lies outside ASCII.
    const Characters original{{"Alice", character("Alice", 2)}, {"Bob", character("Bob", 0)},
                              {"张三", character("张三", 1)}};
    const QString path = folder.filePath(QStringLiteral("round.json"));
    QVERIFY(Common::exportVoiceCharacters(path, original));

    // The import replaces the map instead of merging into it, so "stale" must be gone afterwards.
    Characters imported{{"stale", character("stale", 3)}};
    QVERIFY(Common::importVoiceCharacters(path, imported));
    QVERIFY(boxTexts.isEmpty());
    QCOMPARE(imported.keys(), original.keys());
    for (const QString& name : original.keys()) {
        const SubCtx::VoiceCharacter& expected = original.value(name);
        const SubCtx::VoiceCharacter& actual = imported.value(name);
        // Comparing members one by one makes a failure name the value that was lost, which the
        // single == further down cannot do.
        QCOMPARE(actual.actor.speed, expected.actor.speed);
        QCOMPARE(actual.actor.volume, expected.actor.volume);
        QCOMPARE(actual.actor.pitch, expected.actor.pitch);
        QCOMPARE(actual.actor.accent, expected.actor.accent);
        QVERIFY(actual == expected);
        QCOMPARE(actual.track.samples, expected.track.samples);
        // This field has no member in the exported file, so an imported character starts out as
        // not verified.
        QVERIFY(!actual.track.verified);
    }
}

// Numbers may come as JSON numbers or as decimal texts. Whatever cannot be used leaves the
// default: 0 for the language, -1 for the accent and 1.0 for speed, volume and pitch.
void TestCommonVoiceCharacters::numbers_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("accent");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("pitch");

    QTest::newRow("json numbers") << QByteArray(R"("language":5,"accent":2,"spd":1.5,"volume":0.8,"pitch":1.2)")
                                  << 5 << 2 << 1.5 << 0.8 << 1.2;
    // Spaces around a number in a text are tolerated, so " 2.000 " reads as 2.0.
    QTest::newRow("decimal texts")
        << QByteArray(R"("language":"618","accent":"-1","spd":"1.500","volume":"0.250","pitch":" 2.000 ")")
        << 618 << -1 << 1.5 << 0.25 << 2.0;
    QTest::newRow("missing members") << QByteArray() << 0 << -1 << 1.0 << 1.0 << 1.0;
    QTest::newRow("unreadable values keep the defaults")
        << QByteArray(R"("language":"en","accent":true,"spd":"fast","volume":null,"pitch":{})") << 0 << -1
        << 1.0 << 1.0 << 1.0;
    // Being readable as a floating-point number is not enough: infinity and NaN have to be turned
    // down too.
    QTest::newRow("non-finite texts keep the defaults")
        << QByteArray(R"("spd":"NaN","volume":"inf","pitch":"-inf")") << 0 << -1 << 1.0 << 1.0 << 1.0;
    // An id with a fraction is not cut down to 5, which would pick a language the file never
    // named; it falls back to 0.
    QTest::newRow("fractional language id") << QByteArray(R"("language":5.5)") << 0 << -1 << 1.0 << 1.0 << 1.0;
}

void TestCommonVoiceCharacters::numbers()
{
    QFETCH(QByteArray, members);
    QFETCH(int, language);
    QFETCH(int, accent);
    QFETCH(double, speed);
    QFETCH(double, volume);
    QFETCH(double, pitch);

    // Without members a comma after the name would make the JSON invalid, and the row would test a
    // rejected file instead of the defaults.
    const QByteArray separator = members.isEmpty() ? QByteArray() : QByteArray(",");
    const SubCtx::VoiceCharacter imported = importOne(R"({"name":"n")" + separator + members + "}");
    // Proves that the track was really imported; otherwise the rows that expect defaults could
    // pass on the empty character from importOne.
    QCOMPARE(imported.name, QStringLiteral("n"));
    QCOMPARE(imported.actor.language, language);
    QCOMPARE(imported.actor.accent, accent);
    QCOMPARE(imported.actor.speed, speed);
    QCOMPARE(imported.actor.volume, volume);
    QCOMPARE(imported.actor.pitch, pitch);
}

// A stored digest is kept only if it consists of 32 hexadecimal digits, in either case. Otherwise
// it is computed again from the video digest and the times, and without a video digest it stays
// empty.
void TestCommonVoiceCharacters::sampleFileNames_data()
{
    QTest::addColumn<QByteArray>("sample");
    QTest::addColumn<QString>("fileMd5");
    QTest::addColumn<int>("from");

    const QString recomputed = Common::audioSliceMd5("v", 1000, 2000, false);
    QTest::newRow("digest kept") << QByteArray(R"({"videoMd5":"v","fileMd5":"0123456789ABCDEF0123456789abcdef","from":1000,"to":2000})")
                                 << "0123456789ABCDEF0123456789abcdef" << 1000;
    QTest::newRow("missing: recomputed") << QByteArray(R"({"videoMd5":"v","from":1000,"to":2000})") << recomputed << 1000;
    QTest::newRow("path: recomputed") << QByteArray(R"({"videoMd5":"v","fileMd5":"../../../home/x/.bashrc","from":1000,"to":2000})")
                                      << recomputed << 1000;
    // One digit short: 16 + 15 = 31, so the length is checked as well as the characters.
    QTest::newRow("31 digits: recomputed") << QByteArray(R"({"videoMd5":"v","fileMd5":"0123456789abcdef0123456789abcde","from":1000,"to":2000})")
                                           << recomputed << 1000;
    // The texts must be turned into numbers before the digest is computed, or the result would
    // differ from the one for 1000 and 2000.
    QTest::newRow("times as text") << QByteArray(R"({"videoMd5":"v","from":"1000","to":"2000"})") << recomputed << 1000;
    QTest::newRow("bad without video: empty") << QByteArray(R"({"fileMd5":"a/b","from":1,"to":2})") << QString() << 1;
}

void TestCommonVoiceCharacters::sampleFileNames()
{
    QFETCH(QByteArray, sample);
    QFETCH(QString, fileMd5);
    QFETCH(int, from);
    const SubCtx::VoiceCharacter imported = importOne(R"({"name":"n","sliceList":[)" + sample + "]}");
    QCOMPARE(imported.track.samples.size(), 1);
    QCOMPARE(imported.track.samples.first().fileMd5, fileMd5);
    QCOMPARE(imported.track.samples.first().from, from);
}

void TestCommonVoiceCharacters::namesAndDuplicates()
{
    Characters characters;
    // Elements without a name, objects or not, all land under "": the last one stays.
    const QByteArray tracks = R"(["not an object",{"actor":"nameless"},{"name":"x","voice":"first"},
        {"name":"x","voice":"second","emotion":"sad","voiceCode":"vc","updateMd5":"um","audition":"au"}])";
    // Nameless elements are accepted here because another element has a name. A list in which no
    // element has one is refused, as a row of the rejected files shows.
    QVERIFY(Common::importVoiceCharacters(writeCharacterFile(document(tracks)), characters));
    QCOMPARE(characters.keys(), QStringList({"", "x"}));
    QCOMPARE(characters.value("").actor.voiceActor, QStringLiteral("nameless"));
    const SubCtx::VoiceCharacter x = characters.value("x");
    // Of two tracks with the same name the later one wins.
    QCOMPARE(x.actor.voice, QStringLiteral("second"));
    QCOMPARE(x.track.cloneEmotion, QStringLiteral("sad"));
    QCOMPARE(x.track.voiceId, QStringLiteral("vc"));
    QCOMPARE(x.track.cloneUpdateMd5, QStringLiteral("um"));
    // The single "audition" member fills both the actor's and the track's field.
    QCOMPARE(x.actor.audition, QStringLiteral("au"));
    QCOMPARE(x.track.cloneAudition, QStringLiteral("au"));
}

void TestCommonVoiceCharacters::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Decoded to a QString first, so the same text can be written out again in each encoding.
    const QString json = QString::fromUtf8(document(R"([{"name":"角色","voice":"甲"}])"));
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF" + json.toUtf8());
    QTest::newRow("utf-8 without mark") << json.toUtf8();
    QTextCodec* utf16 = QTextCodec::codecForName("UTF-16LE");
    QTest::newRow("utf-16 with mark") << QByteArray("\xFF\xFE" + utf16->fromUnicode(json));
}

void TestCommonVoiceCharacters::encodings()
{
    QFETCH(QByteArray, bytes);
    Characters characters;
    QVERIFY(Common::importVoiceCharacters(writeCharacterFile(bytes), characters));
    QCOMPARE(characters.value(QStringLiteral("角色")).actor.voice, QStringLiteral("甲"));
}

void TestCommonVoiceCharacters::rejected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not json") << QByteArray("name,voice\nx,y\n");
    // Cutting 3 bytes removes the closing bracket and both braces, so the JSON ends in the middle
    // of the list.
    QTest::newRow("cut short") << document(R"([{"name":"x"}])").chopped(3);
    // The tracks are there, but at the top level instead of inside "data".
    QTest::newRow("no data") << QByteArray(R"({"tracks":[{"name":"x"}]})");
    QTest::newRow("no tracks") << QByteArray(R"({"data":{"videoMd5":""}})");
    QTest::newRow("empty tracks") << document("[]");
    QTest::newRow("tracks not a list") << document(R"({"name":"x"})");
    QTest::newRow("no element named") << document(R"([{"voice":"a"},{"actor":"b"}])");
    QTest::newRow("top level list") << QByteArray(R"([{"data":{"tracks":[{"name":"x"}]}}])");
}

void TestCommonVoiceCharacters::rejected()
{
    QFETCH(QByteArray, bytes);
    // A map with content, so that a rejected import which clears or half fills it is noticed.
    Characters characters{{"kept", character("kept", 1)}};
    QVERIFY(!Common::importVoiceCharacters(writeCharacterFile(bytes), characters, window));
    // Exactly one box per rejected file, whatever the cause, and it belongs to the window passed
    // in.
    QCOMPARE(boxTexts, QStringList{"The file format you imported is incorrect"});
    QCOMPARE(boxParents, QList<QWidget*>{window});
    QCOMPARE(characters.keys(), QStringList{"kept"});
    QCOMPARE(characters.first().track.samples.size(), 1);

    // A missing file is rejected the same way.
    boxTexts.clear();
    boxParents.clear();
    QVERIFY(!Common::importVoiceCharacters(folder.filePath(QStringLiteral("missing.json")), characters));
    QCOMPARE(boxTexts.size(), 1);
}

void TestCommonVoiceCharacters::unwritableExport()
{
    // The export is not expected to create missing folders: it reports failure and leaves no file
    // behind.
    const QString path = folder.filePath(QStringLiteral("no/such/folder/export.json"));
    QVERIFY(!Common::exportVoiceCharacters(path, {{"a", character("a", 1)}}));
    QVERIFY(!QFileInfo::exists(path));
}

// MainWindow is a widget, so the tests need a full application object and not just a core one.
QTEST_MAIN(TestCommonVoiceCharacters)
#include "tst_common_voicecharacters.moc"
