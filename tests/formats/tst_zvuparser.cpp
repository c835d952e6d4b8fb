/*
 * Checks ZvuParser, which reads and writes zvuml project files, against two fixtures, one with SRT
 * and one with ASS content. Each fixture is read once, and many small rows then compare a single
 * field: a Probe turns a document into a string that is set beside the expected one. For the head,
 * a Change alters a default document before it is written. Other tests cover refused input, text
 * delivered in pieces and the static functions that read or rewrite a single value in a file.
 * Reading also sets GlobalSettings::dubTargetIsTranslation, which these tests share, so several
 * set it beforehand and put it back to true.
 */
#include "formats/zvuparser.h"

#include "core/common_files.h"
#include "core/constants.h"
#include "core/globalsettings.h"
#include "formats/assrelocationoutput.h"

#include <QtTest>

#include <functional>
#include <limits>

namespace {

using Probe = std::function<QString(const SubCtx::SubtitleData&)>;
using Change = std::function<void(SubCtx::SubtitleData&)>;

// The macro must expand to a string literal, because the path is joined to it at compile time.
const QString kSrtFixture = QStringLiteral(ZORVUE_TEST_DATA_DIR "/zvuml/srt_project.zvuml");
const QString kAssFixture = QStringLiteral(ZORVUE_TEST_DATA_DIR "/zvuml/ass_project.zvuml");

// Returns the text without its byte-order mark, because parse() and save() work on text that has
// none.
QString fixtureText(const QString& path)
{
    const QByteArray bytes = Common::readFile(path);
    // QVERIFY contains a bare return, which compiles only in a function without a result, hence
    // the lambda. After a failure the test is marked as failed, but this function still goes on.
    [&] { QVERIFY(bytes.startsWith(kUtf8Bom)); }();
    return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
}

// The stage is not part of the document, so it is handed to the parser before saving. The output
// starts with other text to show that save() replaces it.
QString writeText(const SubCtx::SubtitleData& document, const QString& stage = QString())
{
    ZvuParser parser;
    parser.setStage(stage);
    QString out = QStringLiteral("stale");
    parser.save(document, out, false, false, 0, false, false);
    return out;
}

SubCtx::SubtitleData readText(const QString& text)
{
    ZvuParser parser;
    SubCtx::SubtitleData document;
    // Wrapped in a lambda for the same reason as in fixtureText(). On failure the whole text is
    // printed, and the document is returned in whatever state the read left it.
    [&] { QVERIFY2(parser.parse(text, document), qPrintable(text)); }();
    return document;
}

const SubCtx::SubtitleData& srtFixture()
{
    // Read once, on the first call, and shared by all rows. A test that wants to change the
    // document has to copy it.
    static const SubCtx::SubtitleData document = readText(fixtureText(kSrtFixture));
    return document;
}

const SubCtx::SubtitleData& assFixture()
{
    static const SubCtx::SubtitleData document = readText(fixtureText(kAssFixture));
    return document;
}

// Gives six significant digits, which is why 4/3 shows up as 1.33333 in an expected text.
QString number(double value)
{
    return QString::number(value);
}

// Keeps an unset time apart from the epoch: the first gives "invalid", the second "0".
QString ms(const QDateTime& time)
{
    return time.isValid() ? QString::number(time.toMSecsSinceEpoch()) : QStringLiteral("invalid");
}

// Part 0 is the primary part. The others live in a list of their own, so part 1 is parts.at(0).
const SubCtx::SubtitleDialog& line(const SubCtx::SubtitleData& document, int part, int row)
{
    return part == 0 ? document.primaryPart.dialogs.at(row)
                     : document.parts.at(part - 1).dialogs.at(row);
}

// Format of each word: from-to:type:word, joined by commas.
QString spelling(const QList<SubCtx::SpellWord>& words)
{
    QStringList texts;
    for (const SubCtx::SpellWord& word : words)
        texts << QStringLiteral("%1-%2:%3:%4")
                     .arg(word.from)
                     .arg(word.to)
                     .arg(word.type)
                     .arg(word.word);
    return texts.join(QLatin1Char(','));
}

// Format of each piece: compileTag|drawText|items, where an item is text/rubyId/hori. Items are
// joined by blanks and pieces by semicolons.
QString pieces(const QList<SubCtx::AssPiece>& list)
{
    QStringList texts;
    for (const SubCtx::AssPiece& piece : list) {
        QStringList items;
        for (const SubCtx::AssPieceItem& item : piece.items)
            items << QStringLiteral("%1/%2/%3").arg(item.text).arg(item.rubyId).arg(item.hori);
        texts << piece.compileTag + QLatin1Char('|') + piece.drawText + QLatin1Char('|')
                     + items.join(QLatin1Char(' '));
    }
    return texts.join(QLatin1Char(';'));
}

// QVariantMap is sorted by key, so the text does not depend on the order in which the values were
// read.
QString mapText(const QVariantMap& map)
{
    QStringList texts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        texts << it.key() + QLatin1Char('=') + it.value().toString();
    return texts.join(QLatin1Char(','));
}

QString idsText(const QSet<qint64>& ids)
{
    QList<qint64> sorted = ids.values();
    // A QSet has no fixed order. Sorting the numbers, not their texts, puts 3 before 12.
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (const qint64 id : sorted)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

// Values go in the order of the columns, so a _data function using this must add "probe" first and
// "expected" second.
void addRow(const char* name, const QString& expected, const Probe& probe)
{
    QTest::newRow(name) << probe << expected;
}

// Builds a small document with its own content in <meta> and, in front of it, in <head>. Both
// texts go into one arg() call, so a percent sign in the first is not taken for a place marker.
QString headXml(const QString& meta, const QString& head = QString())
{
    return QStringLiteral("<zvu><head>%1<meta>%2</meta></head></zvu>").arg(head, meta);
}

} // namespace

// Qt Test stores column values in a QVariant, and that needs the type to be registered. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(Change)

class TestZvuParser : public QObject
{
    Q_OBJECT

private slots:
    // Shows the complete layout with its default values. Four blanks indent each level, elements
    // without content close themselves, and the order of elements is part of the check.
    void defaultDocumentWritesTheSkeleton()
    {
        SubCtx::SubtitleData document;
        // A single untouched line, so that the defaults of <t> appear too: index 1, torder 1 and
        // both times at zero.
        document.primaryPart.dialogs.append(SubCtx::SubtitleDialog());
        // <target-dub> is written from this global setting and not from the document, so it has to
        // be known before the text is compared.
        GlobalSettings::instance()->dubTargetIsTranslation = true;

        const QString expected = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<zvu>\n"
            "    <head>\n"
            "        <version>3</version>\n"
            "        <srt-meta>\n"
            "            <sub-font>Microsoft YaHei</sub-font>\n"
            "            <sub-font-size>45</sub-font-size>\n"
            "            <sub-color>#FFFFFF</sub-color>\n"
            "            <sub-bold>no</sub-bold>\n"
            "            <sub-italic>no</sub-italic>\n"
            "            <sub-border-size>3</sub-border-size>\n"
            "            <sub-border-color>#000000</sub-border-color>\n"
            "            <sub-shadow-offset>0</sub-shadow-offset>\n"
            "            <sub-shadow-color>#000000</sub-shadow-color>\n"
            "            <sub-align-x>center</sub-align-x>\n"
            "            <sub-align-y>bottom</sub-align-y>\n"
            "            <sub-spacing>0</sub-spacing>\n"
            "            <sub-margin-x>25</sub-margin-x>\n"
            "            <sub-margin-y>22</sub-margin-y>\n"
            "        </srt-meta>\n"
            "        <meta>\n"
            "            <title>Zvuml title</title>\n"
            "            <format>srt</format>\n"
            "            <charset>UTF-8</charset>\n"
            "            <source-lang/>\n"
            "            <target-lang/>\n"
            "            <target-dub>target</target-dub>\n"
            "            <video>\n"
            "                <path/>\n"
            "            </video>\n"
            "            <lock pwd=\"\" t=\"\" lock-time=\"0\" lock-content=\"0\"/>\n"
            "            <task id=\"\" type=\"1\" token=\"\"/>\n"
            "            <replace-space enable=\"false\">\n"
            "                <orig tailCheck=\"false\" middleCheck=\"false\" "
            "tailReplaceChars=\"。？！.?!\" "
            "middleReplaceChars=\"、，；,;\" middleReplaceCount=\"1\"/>\n"
            "                <trans tailCheck=\"false\" middleCheck=\"false\" "
            "tailReplaceChars=\"。？！.?!\" "
            "middleReplaceChars=\"、，；,;\" middleReplaceCount=\"1\"/>\n"
            "            </replace-space>\n"
            "            <correction updateTime=\"0\">\n"
            "                <id/>\n"
            "                <path/>\n"
            "            </correction>\n"
            "            <marks/>\n"
            "            <characters/>\n"
            "            <detect-slices/>\n"
            "            <dub-dictionaries/>\n"
            "            <dubSerialNo/>\n"
            "        </meta>\n"
            "    </head>\n"
            "    <body>\n"
            "        <part lastModifyTime=\"0\" updateMethod=\"0\">\n"
            "            <t index=\"1\" torder=\"1\" id=\"\" time=\"\" vertical=\"0\" "
            "hasRuby=\"0\">\n"
            "                <start-time>00:00:00,000</start-time>\n"
            "                <end-time>00:00:00,000</end-time>\n"
            "                <translation/>\n"
            "                <original/>\n"
            "                <spell/>\n"
            "            </t>\n"
            "        </part>\n"
            "    </body>\n"
            "</zvu>\n");
        QCOMPARE(writeText(document), expected);
    }

    // The stage and the dubbing target are listed for each file because neither is found in the
    // document after reading. The stage has its own reader, the target goes to the global
    // settings.
    void fixturesWriteBackByteForByte_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("dubTargetIsTranslation");
        QTest::newRow("srt") << kSrtFixture << QStringLiteral("SubtitleEdit") << false;
        QTest::newRow("ass") << kAssFixture << QString() << true;
    }

    void fixturesWriteBackByteForByte()
    {
        QFETCH(QString, path);
        QFETCH(QString, stage);
        QFETCH(bool, dubTargetIsTranslation);
        const QString text = fixtureText(path);
        QCOMPARE(ZvuParser::readStage(path), stage);

        // Starts from the opposite value, so that the check after parse() shows that the file has
        // set it.
        GlobalSettings::instance()->dubTargetIsTranslation = !dubTargetIsTranslation;
        ZvuParser parser;
        SubCtx::SubtitleData document;
        QVERIFY(parser.parse(text, document));
        QCOMPARE(GlobalSettings::instance()->dubTargetIsTranslation, dubTargetIsTranslation);
        QVERIFY(parser.parseIssues().isEmpty());
        // The written file carries the stage given here. Without it the <body> attribute would
        // differ from the fixture.
        parser.setStage(stage);
        QString written;
        parser.save(document, written, false, false, 0, false, false);
        QCOMPARE(written, text);

        ZvuParser again;
        SubCtx::SubtitleData reread;
        QVERIFY(again.parse(written, reread));
        again.setStage(stage);
        QString rewritten;
        // All the flags differ from the first save, and the text must still be the same: this
        // format always writes everything, so they have no effect.
        again.save(reread, rewritten, true, true, 1, true, true);
        QCOMPARE(rewritten, written);
    }

    // The length controls how much text is gathered before a piece is handed out. 1 ends a piece
    // as soon as possible, and the largest int never ends one early.
    void piecesJoinToTheWholeText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("emptyPartBetween");
        for (const QString& path : {kSrtFixture, kAssFixture}) {
            const QString name = QFileInfo(path).baseName();
            QTest::newRow(qPrintable(name + QStringLiteral(", a line a piece"))) << path << 1 << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", a few lines a piece"))) << path << 900 << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", one piece")))
                << path << std::numeric_limits<int>::max() << false;
        }
        // A part without lines puts tags into the text but no line, which is where a piece by
        // piece writer could lose or repeat a part's opening or closing.
        QTest::newRow("an empty part between, a line a piece") << kSrtFixture << 1 << true;
    }

    // Calls the function from textPieces() until it returns false, then checks that the joined
    // pieces equal what save() writes. The document and the parser stay alive during all calls.
    // The count of lines searches for "<t " with its blank, so that <title> and <task> are not
    // counted.
    void piecesJoinToTheWholeText()
    {
        QFETCH(QString, path);
        QFETCH(int, length);
        QFETCH(bool, emptyPartBetween);
        SubCtx::SubtitleData document = readText(fixtureText(path));
        if (emptyPartBetween) {
            SubCtx::SubtitlePart empty;
            empty.id = QStringLiteral("77");
            // Puts the empty part at the front of the list, which is between the primary part and
            // the fixture's second part.
            document.parts.prepend(empty);
        }
        ZvuParser parser;
        parser.setStage(QStringLiteral("Axis"));
        const QString whole = writeText(document, QStringLiteral("Axis"));
        const std::function<bool(QString&)> next = parser.textPieces(document, length);
        QStringList pieces;
        QString piece;
        while (next(piece)) {
            // Pieces end between lines, so that no line is cut.
            QVERIFY2(piece.endsWith(QLatin1Char('\n')), qPrintable(piece));
            pieces << piece;
        }
        // After the end, another call must give false again instead of starting over.
        QVERIFY(!next(piece));
        QCOMPARE(pieces.join(QString()), whole);
        // The head, then each line on its own.
        if (length == 1)
            QVERIFY(pieces.size() > whole.count(QStringLiteral("<t ")));
        // With no limit the head and all lines come in one piece.
        if (length == std::numeric_limits<int>::max())
            QCOMPARE(pieces.size(), 1);
    }

    // One row a field, so that a failure names the field. The expected texts are built by the
    // small helpers above, with values in the order in which the lambda lists them.
    void srtFixtureReadsAsExpected_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QString>("expected");
        using D = const SubCtx::SubtitleData&;
        // 6 is the format number of a zvuml document. What it contains is told by subType: 0 for
        // SRT here, 1 for ASS in the other fixture.
        addRow("format", "6", [](D d) { return QString::number(d.format); });
        addRow("subType", "0", [](D d) { return QString::number(d.subType); });
        addRow("version kept", "3", [](D d) { return d.version; });
        addRow("title", "Episode 7", [](D d) { return d.title; });
        addRow("charset", "UTF-8", [](D d) { return d.charset; });
        // 0 and 16 are the codes for English and Chinese. The two digits after them are the flags
        // translationLineFirst and splitByPosition.
        addRow("languages", "0 16 1 0", [](D d) {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(d.languages.originalLanguage)
                .arg(d.languages.translationLanguage)
                .arg(d.languages.translationLineFirst)
                .arg(d.languages.splitByPosition);
        });
        // Font, size, colour, bold and margin-y differ from the defaults that a new document
        // writes. They show that the values come from the file.
        addRow("srt options",
               "sub-align-x=center,sub-align-y=bottom,sub-bold=yes,sub-border-color=#000000,"
               "sub-border-size=3,sub-color=#FFFF00,sub-font=Noto Sans,sub-font-size=50,"
               "sub-italic=no,sub-margin-x=25,sub-margin-y=30,sub-shadow-color=#000000,"
               "sub-shadow-offset=0,sub-spacing=0",
               [](D d) { return mapText(d.srtMeta); });
        addRow("video", "/media/show/ep07.mkv", [](D d) { return d.videoPath; });
        // After the two texts come lockTime and lockContent. One is on and the other off, so
        // swapped flags would be noticed.
        addRow("lock", "s3cret 1700000000000 1 0", [](D d) {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(d.lock.pwd, d.lock.t)
                .arg(d.lock.lockTime)
                .arg(d.lock.lockContent);
        });
        addRow("users", "u-7 1700000005000 #ff8800,u-9 1700000006000 #3366cc", [](D d) {
            QStringList users;
            for (const SubCtx::ProjectUser& user : d.users)
                users << user.uid + QLatin1Char(' ') + ms(user.editTime) + QLatin1Char(' ')
                             + user.showColor.name();
            return users.join(QLatin1Char(','));
        });
        addRow("task", "2 T-88 tok-abc", [](D d) {
            return QStringLiteral("%1 %2 %3").arg(d.task.type).arg(d.task.id, d.task.token);
        });
        // Reading from the left: enabled, then for the original tailCheck 1 and middleCheck 0, its
        // two sets of characters and a count of 2. After the bar, the translation has the checks
        // the other way round.
        addRow("replace space", "1 10 .?! ,; 2 | 01 、，", [](D d) {
            const SubCtx::SubPunctProcessInfo& r = d.replaceSpace;
            return QStringLiteral("%1 %2%3 %4 %5 %6 | %7%8 %9")
                .arg(r.enable)
                .arg(r.orig.tailCheck)
                .arg(r.orig.middleCheck)
                .arg(r.orig.tailReplaceChars, r.orig.middleReplaceChars)
                .arg(r.orig.middleReplaceCount)
                .arg(r.trans.tailCheck)
                .arg(r.trans.middleCheck)
                .arg(r.trans.middleReplaceChars);
        });
        addRow("correction", "corr-5 /home/mia/terms/corr-5.json 1690000000123", [](D d) {
            return d.correction.id + QLatin1Char(' ') + d.correction.path + QLatin1Char(' ')
                   + ms(d.correction.updateTime);
        });
        addRow("offline term bases", "/home/mia/terms/names.csv,/home/mia/terms/places.csv",
               [](D d) { return d.offlineTermBases.join(QLatin1Char(',')); });
        addRow("online term bases", "1 tb-1 /home/mia/terms/tb-1.json 1695000000000", [](D d) {
            // value(0) gives a default entry if the list is empty, so a failed read shows as a
            // text difference and does not stop the program.
            const SubCtx::OnlineTermBase& base = d.onlineTermBases.value(0);
            return QStringLiteral("%1 %2 %3 %4")
                .arg(d.onlineTermBases.size())
                .arg(base.id, base.path, ms(base.updateTime));
        });
        // Each tag reads as top/name, colour, inUse and builtin. The second one has no top, hence
        // the leading slash.
        addRow("tags", "Review/Check #ff0000 10,/默认标记 #00ff00 01", [](D d) {
            QStringList tags;
            for (const SubCtx::SubtitleTag& tag : d.tags)
                tags << QStringLiteral("%1/%2 %3 %4%5")
                            .arg(tag.top, tag.name, tag.color.name())
                            .arg(tag.inUse)
                            .arg(tag.builtin);
            return tags.join(QLatin1Char(','));
        });
        // The current tag is not stored separately: it is the one marked inUse="1", and of the two
        // tags above that is "Check".
        addRow("current tag", "Check", [](D d) { return d.currentTag.name; });
        addRow("characters", "Alice,Bob",
               [](D d) { return QStringList(d.characters.keys()).join(QLatin1Char(',')); });
        // The three numbers are speed, volume and pitch, a pitch of 1.0 being printed as 1.
        addRow("character actor", "Ann Lee|16|2|zh-F1|calm|1.1|0.9|1|alice.mp3", [](D d) {
            const SubCtx::VoiceActor& a = d.characters.value("Alice").actor;
            return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                .arg(a.voiceActor)
                .arg(a.language)
                .arg(a.accent)
                .arg(a.voice, a.style, number(a.speed), number(a.volume), number(a.pitch),
                     a.audition);
        });
        addRow("character track", "happy|alice-clone.mp3|d41d8cd98f00b204e9800998ecf8427e|vc-42",
               [](D d) {
                   const SubCtx::VoiceTrack& t = d.characters.value("Alice").track;
                   return QStringList(
                              {t.cloneEmotion, t.cloneAudition, t.cloneUpdateMd5, t.voiceId})
                       .join(QLatin1Char('|'));
               });
        // The second sample has no address, so its text ends with a blank.
        addRow("character samples",
               "v1 f1 1500-3250 https://example.invalid/s1.wav,v1 f2 4000-6000 ", [](D d) {
                   QStringList samples;
                   for (const SubCtx::VoiceTrackUploadContent& s :
                        d.characters.value("Alice").track.samples)
                       samples << QStringLiteral("%1 %2 %3-%4 %5")
                                      .arg(s.videoMd5, s.fileMd5)
                                      .arg(s.from)
                                      .arg(s.to)
                                      .arg(s.url);
                   return samples.join(QLatin1Char(','));
               });
        // Bob has language 0 and accent -1, the same values that a new character gets when it is
        // written.
        addRow("second character", "0 -1 vc-7 0", [](D d) {
            const SubCtx::VoiceCharacter& c = d.characters.value("Bob");
            return QStringLiteral("%1 %2 %3 %4")
                .arg(c.actor.language)
                .arg(c.actor.accent)
                .arg(c.track.voiceId)
                .arg(c.track.samples.size());
        });
        // Each dictionary reads as name#id[entries], an entry as type:key=value. The second one
        // has no entries and must not disappear.
        addRow("dictionaries", "Names#12[0:Mia=MEE-ah 1:ep=episode],Places#3[]", [](D d) {
            QStringList dictionaries;
            for (const SubCtx::PronouncingDictionary& dict : d.dubDictionaries) {
                QStringList entries;
                for (const auto& entry : dict.entries)
                    entries
                        << QStringLiteral("%1:%2=%3").arg(entry.type).arg(entry.key, entry.value);
                dictionaries << QStringLiteral("%1#%2[%3]")
                                    .arg(dict.name)
                                    .arg(dict.id)
                                    .arg(entries.join(QLatin1Char(' ')));
            }
            return dictionaries.join(QLatin1Char(','));
        });
        addRow("dub serial", "DS-2024-0042", [](D d) { return d.dubSerialNo; });

        // The number at the end counts the lines of this part only.
        addRow("primary part", "101 1700000000000 merge 3", [](D d) {
            const SubCtx::SubtitlePart& p = d.primaryPart;
            return QStringLiteral("%1 %2 %3 %4")
                .arg(p.id, ms(p.lastModifyTime), p.updateMethod)
                .arg(p.dialogs.size());
        });
        // The first number is the size of the parts list, which does not include the primary part.
        // Next come the id, the two attributes at 0 and the number of lines.
        addRow("second part", "1 -1 0 0 2", [](D d) {
            const SubCtx::SubtitlePart& p = d.parts.value(0);
            return QStringLiteral("%1 %2 %3 %4 %5")
                .arg(d.parts.size())
                .arg(p.id, ms(p.lastModifyTime), p.updateMethod)
                .arg(p.dialogs.size());
        });
        // The same time is kept twice, in the line itself and here under the line's id, so that it
        // can be found without walking the dialogs.
        addRow("line times by id", "3 1700000001000 1700000003000", [](D d) {
            const QHash<QString, QString>& times = d.primaryPart.dialogTimes;
            return QStringLiteral("%1 %2 %3")
                .arg(times.size())
                .arg(times.value("L1"), times.value("L3"));
        });
        addRow("indices", "1,2,3,4,5", [](D d) {
            QStringList indices;
            for (int part = 0; part < 2; ++part)
                for (int row = 0; row < (part == 0 ? 3 : 2); ++row)
                    indices << QString::number(line(d, part, row).index);
            return indices.join(QLatin1Char(','));
        });
        // Only the length of the key and its difference from the next line's key are checked, not
        // its value.
        addRow("line keys", "38 1", [](D d) {
            const QString key = line(d, 0, 0).key;
            return QStringLiteral("%1 %2").arg(key.size()).arg(key != line(d, 0, 1).key);
        });
        // The two digits at the end are vertical and hasRuby, both off for this line.
        addRow("line head", "2 L1 1700000001000 1500-3250 00", [](D d) {
            const SubCtx::SubtitleDialog& l = line(d, 0, 0);
            return QStringLiteral("%1 %2 %3 %4-%5 %6%7")
                .arg(l.torder)
                .arg(l.id, l.time)
                .arg(l.start)
                .arg(l.end)
                .arg(l.vertical)
                .arg(l.hasRuby);
        });
        // Entities are decoded on reading, so the text has real angle brackets and a real
        // ampersand.
        addRow("line texts", "你好，世界|Hello, <world> & all", [](D d) {
            return line(d, 0, 0).ext.translation + QLatin1Char('|') + line(d, 0, 0).ext.original;
        });
        addRow("line tags", "1 Review/Check", [](D d) {
            const auto& tags = line(d, 0, 0).tags;
            return QStringLiteral("%1 %2/%3")
                .arg(tags.size())
                .arg(tags.value(0).first, tags.value(0).second);
        });
        addRow("postils", "1 Too long Mia u-7 1700000005000", [](D d) {
            const SubCtx::SubtitlePostil p = line(d, 0, 0).postils.value(0);
            return QStringLiteral("%1 %2 %3 %4 %5")
                .arg(line(d, 0, 0).postils.size())
                .arg(p.content, p.user, p.uid, ms(p.editTime));
        });
        addRow("line character", "Alice", [](D d) { return line(d, 0, 0).character; });
        // The probe needs two strings because place markers are filled from the lowest number up
        // and more than nine values are listed. 1500 and 3250 are oldFrom and oldTo, which equal
        // the current times of this line.
        addRow("synthetic dubbing",
               "16 zh zh-F1 calm 1.25 1800 250 1500 3250 1.1 0.9 1 1 2100 L1-trans.wav 0.5",
               [](D d) {
                   const SubCtx::DubData& r = line(d, 0, 0).dubTrans;
                   return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                              .arg(r.lang)
                              .arg(r.langCode, r.voiceCode, r.styleCode, number(r.videoScale))
                              .arg(r.scaleLinespace)
                              .arg(r.scaleOffset)
                              .arg(r.oldFrom)
                              .arg(r.oldTo)
                          + QStringLiteral(" %1 %2 %3 %4 %5 %6 %7")
                                .arg(number(r.speed), number(r.volume), number(r.pitch))
                                .arg(r.status)
                                .arg(r.duration)
                                .arg(r.text)
                                .arg(number(r.similarity));
               });
        // The record has no language and gets -1. Its text is empty, so the result ends with a
        // blank.
        addRow("clone dubbing without language",
               "-1 vc-42 9e107d9d372bb6826bd81d3542a419d6 0.75 0.6 ", [](D d) {
                   const SubCtx::DubData& r = line(d, 0, 0).cloneTrans;
                   return QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.lang)
                       .arg(r.voiceId, r.styleCode, number(r.similarity), number(r.stability),
                            r.text);
               });
        // A record that the file leaves out can be told by its language of -1.
        addRow("records left out", "-1 -1", [](D d) {
            return QStringLiteral("%1 %2")
                .arg(line(d, 0, 0).dubOrigin.lang)
                .arg(line(d, 0, 0).cloneOrigin.lang);
        });
        addRow("dictionary ids", "3,12", [](D d) { return idsText(line(d, 0, 0).dictIds); });
        // The end of a range lies one past the last character, counted in the decoded text: in
        // "Hello, <world> & all" the word <world> fills positions 7 to 13, so it is 7-14.
        addRow("spelling", "0-2:0:你好|7-14:2:<world>", [](D d) {
            return spelling(line(d, 0, 0).ext.translationSpelling) + QLatin1Char('|')
                   + spelling(line(d, 0, 0).ext.originalSpelling);
        });
        addRow("forced alignment", "0 en en-M2", [](D d) {
            const SubCtx::ForceAlignInfo& f = line(d, 0, 0).forceAlign;
            return QStringLiteral("%1 %2 %3").arg(f.lang).arg(f.langCode, f.voiceCode);
        });
        addRow("ruby line", "10 1 1 とうきょう ruby_fa=8,ruby_fn=Noto Sans CJK JP,ruby_fs=20",
               [](D d) {
                   const SubCtx::SubtitleDialog& l = line(d, 0, 1);
                   // The ruby items are keyed by their id and not by position: there is just one,
                   // and it is found under 1.
                   const SubExtRubyItem item = l.ext.ruby.items().value(1);
                   return QStringLiteral("%1%2 %3 %4 %5 %6")
                       .arg(l.hasRuby)
                       .arg(l.vertical)
                       .arg(l.ext.ruby.items().size())
                       .arg(item.id)
                       .arg(item.text, mapText(item.attributes));
               });
        // The first item, 東京, carries ruby id 1 and so belongs to the reading in the row above.
        // The rest has 0, for no ruby. Nothing follows the '#' because the translation has no
        // pieces.
        addRow("ruby pieces", "{\\fs40}|東京へ行く|東京/1/0 へ行く/0/0#", [](D d) {
            return pieces(line(d, 0, 1).ext.originalPieces) + QLatin1Char('#')
                   + pieces(line(d, 0, 1).ext.translationPieces);
        });
        // Reading also fills a layout cache that is reached through a static function and not
        // through the document. The entry is found under 2, the index of this line, and its ext
        // must equal the line's own.
        addRow("restored layout",
               "100 1.33333 1 Dialogue: "
               "0,0:00:04.00,0:00:06.00,Default,,0,0,0,,{\\pos(640,600)}東京へ行く",
               [](D d) {
                   const AssLayoutCacheEntry entry = AssRelocationOutput::layoutCache().value(2);
                   return QStringLiteral("%1%2%3 %4 %5 %6")
                       .arg(entry.hasRuby)
                       .arg(entry.vertical)
                       .arg(entry.singleLanguage)
                       .arg(number(entry.parFactor))
                       .arg(entry.ext == line(d, 0, 1).ext)
                       .arg(entry.text);
               });
        // 0 and 1 are hasRuby and vertical. The line break inside the translation must survive the
        // reading.
        addRow("vertical line", "01 angle=270,spacing=4 縦書き\n二行目", [](D d) {
            const SubCtx::SubtitleDialog& l = line(d, 0, 2);
            return QStringLiteral("%1%2 %3 %4")
                .arg(l.hasRuby)
                .arg(l.vertical)
                .arg(mapText(l.ext.vertAttr), l.ext.translation);
        });
        addRow("vertical pieces", "|Vertical|Vertical/0/1#{\\an7}|縦書き|縦書き/0/0", [](D d) {
            return pieces(line(d, 0, 2).ext.originalPieces) + QLatin1Char('#')
                   + pieces(line(d, 0, 2).ext.translationPieces);
        });
        // A translation that is a single blank is content. A reader that drops white space between
        // tags would lose it, and the brackets make it visible.
        addRow("whitespace translation", "[ ]", [](D d) {
            return QLatin1Char('[') + line(d, 1, 0).ext.translation + QLatin1Char(']');
        });
        addRow("clone record defaults", "0 vc-7 abc 1 1000 -1 1900 L4-clone.wav", [](D d) {
            const SubCtx::DubData& r = line(d, 1, 0).cloneOrigin;
            return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(r.lang)
                .arg(r.voiceId, r.styleCode, number(r.videoScale))
                .arg(r.scaleLinespace)
                .arg(r.oldFrom)
                .arg(r.duration)
                .arg(r.text);
        });
        // Lines of an SRT project also have ASS fields, which keep their start values because the
        // file says nothing about them.
        addRow("ASS fields untouched", "Layer=0,MarginL=0,MarginR=0,MarginV=0,Style=Default",
               [](D d) { return mapText(line(d, 1, 1).assFields); });
    }

    void srtFixtureReadsAsExpected()
    {
        QFETCH(Probe, probe);
        QFETCH(QString, expected);
        QCOMPARE(probe(srtFixture()), expected);
    }

    void srtFixtureKeepsTagRanges()
    {
        ZvuParser parser;
        SubCtx::SubtitleData document;
        QVERIFY(parser.parse(fixtureText(kSrtFixture), document));
        const QList<QList<TagRange>> ranges = parser.tagRanges();
        // One list for each line, counted through both parts: 3 + 2 = 5. Only the first line has
        // ranges, and the others still have an empty list, so the position in the list matches the
        // line.
        QCOMPARE(ranges.size(), 5);
        QCOMPARE(ranges.at(0), QList<TagRange>({{0, 5}, {7, 12}}));
        for (int i = 1; i < ranges.size(); ++i)
            QVERIFY(ranges.at(i).isEmpty());
    }

    // Covers what an ASS project adds: script info, styles and event fields. They come from the
    // script text held inside the project.
    void assFixtureReadsAsExpected_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QString>("expected");
        using D = const SubCtx::SubtitleData&;
        addRow("format", "6 1",
               [](D d) { return QStringLiteral("%1 %2").arg(d.format).arg(d.subType); });
        // In this fixture the value is set by the reader of the embedded script. In the SRT
        // fixture the version of the project file is kept.
        addRow("version from the script reader", "2", [](D d) { return d.version; });
        addRow("title and charset", "Signs GBK",
               [](D d) { return d.title + QLatin1Char(' ') + d.charset; });
        addRow("languages", "8 16", [](D d) {
            return QStringLiteral("%1 %2")
                .arg(d.languages.originalLanguage)
                .arg(d.languages.translationLanguage);
        });
        addRow("script info", "PlayResX=1920,PlayResY=1080,ScriptType=v4.00+,Title=Signs",
               [](D d) { return mapText(d.scriptInfo); });
        addRow("custom info", "OriginalTextStyle=Default",
               [](D d) { return mapText(d.customInfo); });
        // Shows the names of both styles, then font and alignment of the second one, to prove that
        // values are matched to the right column.
        addRow("styles", "Default,Sign Noto Sans CJK SC 8", [](D d) {
            QStringList names;
            for (const SubCtx::SubtitleStyle& style : d.styles)
                names << style.value("Name").toString();
            return names.join(QLatin1Char(',')) + QLatin1Char(' ')
                   + d.styles.value(1).value("Fontname").toString() + QLatin1Char(' ')
                   + d.styles.value(1).value("Alignment").toString();
        });
        // The vertical style is not in the list of styles. It is derived from Sign, stored under
        // that name, and called Sign_vertical. No line has ruby, so there are no ruby styles.
        addRow("derived vertical style", "Sign Sign_vertical 0", [](D d) {
            return QStringList(d.verticalStyles.keys()).join(QLatin1Char(',')) + QLatin1Char(' ')
                   + d.verticalStyles.value("Sign").value("Name").toString() + QLatin1Char(' ')
                   + QString::number(d.rubyStyles.size());
        });
        // The default options that an SRT project receives are not added to an ASS project.
        addRow("no srt options", "0", [](D d) { return QString::number(d.srtMeta.size()); });
        addRow("video and lock", "/media/signs.mp4 01", [](D d) {
            return QStringLiteral("%1 %2%3")
                .arg(d.videoPath)
                .arg(d.lock.lockTime)
                .arg(d.lock.lockContent);
        });
        addRow("part", "7 2 0", [](D d) {
            return QStringLiteral("%1 %2 %3")
                .arg(d.primaryPart.id)
                .arg(d.primaryPart.dialogs.size())
                .arg(d.parts.size());
        });
        // Override tags such as {\b1} stay in the texts as they are. Effect and Name are present
        // with empty values.
        addRow("plain event",
               "Effect=,Layer=0,MarginL=0,MarginR=0,MarginV=0,Name=,Style=Default|{\\b1}出口{\\b0}|"
               "{\\b1}Exit{\\b0}",
               [](D d) {
                   const SubCtx::SubtitleDialog& l = line(d, 0, 0);
                   return mapText(l.assFields) + QLatin1Char('|') + l.ext.translation
                          + QLatin1Char('|') + l.ext.original;
               });
        // The semicolon inside the effect is part of the value. Vertical writing comes with its
        // angle in vertAttr.
        addRow(
            "vertical event",
            "Effect=Banner;5,Layer=2,MarginL=10,MarginR=10,MarginV=30,Name=Narrator,Style=Sign|1 "
            "12500-15000 angle=90",
            [](D d) {
                const SubCtx::SubtitleDialog& l = line(d, 0, 1);
                return mapText(l.assFields)
                       + QStringLiteral("|%1 %2-%3 ").arg(l.vertical).arg(l.start).arg(l.end)
                       + mapText(l.ext.vertAttr);
            });
    }

    void assFixtureReadsAsExpected()
    {
        QFETCH(Probe, probe);
        QFETCH(QString, expected);
        QCOMPARE(probe(assFixture()), expected);
    }

    // Each row changes one thing in a default document and lists pieces that the written text must
    // have and pieces that it must not have.
    void headIsWritten_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        using D = SubCtx::SubtitleData&;
        // Versions 1 and 2 and an empty one are raised to 3 when written, while 7 is left as it
        // is. A file with a higher number is therefore not marked down.
        QTest::newRow("version 2") << Change([](D d) { d.version = "2"; })
                                   << QStringList{"<version>3</version>"} << QStringList();
        QTest::newRow("version 1") << Change([](D d) { d.version = "1"; })
                                   << QStringList{"<version>3</version>"} << QStringList();
        QTest::newRow("version empty") << Change([](D d) { d.version.clear(); })
                                       << QStringList{"<version>3</version>"} << QStringList();
        QTest::newRow("version 7") << Change([](D d) { d.version = "7"; })
                                   << QStringList{"<version>7</version>"} << QStringList();
        // A subtype that is neither SRT nor ASS writes an empty format and neither of the two
        // blocks of options.
        QTest::newRow("other subtype")
            << Change([](D d) { d.subType = 2; }) << QStringList{"<format/>"}
            << QStringList{"srt-meta", "ass-meta"};
        // Setting one option leaves the others at their defaults, as the font shows.
        QTest::newRow("srt options kept")
            << Change([](D d) { d.srtMeta["sub-color"] = "#00FF00"; })
            << QStringList{"<sub-color>#00FF00</sub-color>", "<sub-font>Microsoft YaHei</sub-font>"}
            << QStringList();
        // A code without a known language gives an empty element, not an error. 0 is a real
        // language, English, and must not be taken for "none".
        QTest::newRow("unknown language") << Change([](D d) {
            d.languages = {9999, 0, true, false};
        }) << QStringList{"<source-lang/>", "<target-lang>en</target-lang>"}
                                          << QStringList();
        // An invalid time is written as 0 and an invalid colour as an empty element.
        QTest::newRow("collaborator without time") << Change([](D d) {
            d.users.append({"u1", QDateTime(), QColor()});
        }) << QStringList{"<users>", "<uid>u1</uid>", "<edit-time>0</edit-time>", "<show-color/>"}
                                                   << QStringList();
        // The epoch is a valid time, but it is written as 0, just like a time that was never set.
        QTest::newRow("correction at the epoch")
            << Change([](D d) { d.correction.updateTime = QDateTime::fromMSecsSinceEpoch(0); })
            << QStringList{"<correction updateTime=\"0\">"} << QStringList();
        // The name of an online term base is not written, which is why "name" must not appear
        // anywhere in the text. Without offline bases their element is left out.
        QTest::newRow("online term base only") << Change([](D d) {
            d.onlineTermBases.append({"b1", "name", QDateTime(), "/p"});
        }) << QStringList{"<term-base>", "<base updateTime=\"0\">", "<id>b1</id>"}
                                               << QStringList{"<offline", "name"};
        // Both tags keep inUse="1", as the writer does not settle on one of them. The builtin
        // attribute appears only where it is set.
        QTest::newRow("two tags in use")
            << Change([](D d) {
                   d.tags.append({"", QColor("#112233"), 1, 0, "one"});
                   d.tags.append({"g", QColor(), 1, 1, "two"});
               })
            << QStringList{"<mark top=\"\" color=\"#112233\" inUse=\"1\">one</mark>",
                           "<mark top=\"g\" color=\"\" inUse=\"1\" builtin=\"1\">two</mark>"}
            << QStringList();
        // Inserted as Zed, Amy and written as Amy, Zed: characters are ordered by name, so the
        // same content gives the same file. The slices follow in the same order, and a character
        // without samples still gets an empty element.
        QTest::newRow("characters by name")
            << Change([](D d) {
                   d.characters.insert("Zed", {"Zed", {}, {}});
                   d.characters.insert("Amy", {"Amy", {}, {}});
               })
            << QStringList{"<character name=\"Amy\" voice-actor=\"\" language=\"0\" accent=\"-1\" "
                           "voice=\"\" style=\"\" spd=\"1.00\" volume=\"1.00\" pitch=\"1.00\" "
                           "audition=\"\" clone-emotion=\"\" clone-audition=\"\" "
                           "clone-updateMd5=\"\" "
                           "voice-id=\"\"/>\n                <character name=\"Zed\"",
                           "<slices character=\"Amy\"/>\n                <slices "
                           "character=\"Zed\"/>"}
            << QStringList();
    }

    void headIsWritten()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        SubCtx::SubtitleData document;
        change(document);
        const QString text = writeText(document);
        // On failure the piece that was looked for is printed together with the whole text.
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece), qPrintable(piece + "\n" + text));
        for (const QString& piece : absent)
            QVERIFY2(!text.contains(piece), qPrintable(piece + "\n" + text));
    }

    // Rows have a text of their own here, so addRow() with its two columns does not fit.
    void headIsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QString>("expected");
        using D = const SubCtx::SubtitleData&;
        const auto subType = [](D d) { return QString::number(d.subType); };
        QTest::newRow("ASS in capitals")
            << headXml("<format>ASS</format>") << Probe(subType) << "1";
        // An unknown format falls back to 0, the number for SRT, and the document is still
        // accepted.
        QTest::newRow("unknown format")
            << headXml("<format>ttml</format>") << Probe(subType) << "0";
        QTest::newRow("srt version kept") << headXml("<format>srt</format>", "<version>5</version>")
                                          << Probe([](D d) { return d.version; }) << "5";
        // An empty element reads as version 2, and writing then raises it to 3.
        QTest::newRow("empty version")
            << headXml("", "<version></version>") << Probe([](D d) { return d.version; }) << "2";
        // An empty font is taken as given, while an empty colour falls back to white. The options
        // that the file leaves out are filled in, which makes 14 in all.
        QTest::newRow("empty font and colour")
            << headXml("", "<srt-meta><sub-font/><sub-color></sub-color></srt-meta>")
            << Probe([](D d) {
                   return QStringLiteral("[%1] %2 %3")
                       .arg(d.srtMeta.value("sub-font").toString(),
                            d.srtMeta.value("sub-color").toString())
                       .arg(d.srtMeta.size());
               })
            << "[] #FFFFFF 14";
        QTest::newRow("default title read back")
            << headXml("<title>Zvuml title</title>") << Probe([](D d) { return d.title; })
            << "Zvuml title";
        // Language codes are matched without regard to case. An unknown one gives -1, the same as
        // no language.
        QTest::newRow("language codes")
            << headXml("<source-lang>EN</source-lang><target-lang>xx</target-lang>")
            << Probe([](D d) {
                   return QStringLiteral("%1 %2")
                       .arg(d.languages.originalLanguage)
                       .arg(d.languages.translationLanguage);
               })
            << "0 -1";
        // For the lock flags only "1" means on, so "true" reads as off. The absent attribute t
        // gives an empty text.
        QTest::newRow("only 1 locks")
            << headXml("<lock pwd=\"p\" lock-time=\"true\" lock-content=\"1\"/>") << Probe([](D d) {
                   return QStringLiteral("%1 [%2] %3%4")
                       .arg(d.lock.pwd, d.lock.t)
                       .arg(d.lock.lockTime)
                       .arg(d.lock.lockContent);
               })
            << "p [] 01";
        // Here only a lower-case "true" counts, the reverse of the lock flags: "1" and "TRUE" are
        // off. A count that is no number gives 0. Since <trans> is present without its characters
        // they are empty, but the absent <orig> keeps its defaults.
        QTest::newRow("only true enables")
            << headXml("<replace-space enable=\"1\"><trans tailCheck=\"TRUE\" middleCheck=\"true\" "
                       "middleReplaceCount=\"many\"/></replace-space>")
            << Probe([](D d) {
                   const SubCtx::SubPunctProcessInfo& r = d.replaceSpace;
                   return QStringLiteral("%1 %2%3 %4 [%5] %6")
                       .arg(r.enable)
                       .arg(r.trans.tailCheck)
                       .arg(r.trans.middleCheck)
                       .arg(r.trans.middleReplaceCount)
                       .arg(r.trans.tailReplaceChars, r.orig.tailReplaceChars);
               })
            << "0 01 0 [] 。？！.?!";
        // Each tag marked as in use takes over from the one before, so the last one becomes the
        // current tag. An unreadable colour gives an invalid colour, and the tag is kept.
        QTest::newRow("second tag in use wins")
            << headXml("<marks><mark top=\"a\" inUse=\"1\">one</mark><mark inUse=\"1\" "
                       "color=\"nonsense\">two</mark><mark>three</mark></marks>")
            << Probe([](D d) {
                   return QStringLiteral("%1 %2 %3")
                       .arg(d.tags.size())
                       .arg(d.currentTag.name)
                       .arg(d.tags.at(1).color.isValid());
               })
            << "3 two 0";
        // "soon" is no number and gives the epoch, not an invalid time. "#12" has too few digits
        // for a colour.
        QTest::newRow("bad collaborator values")
            << headXml("<users><user><uid>x</uid><edit-time>soon</edit-time>"
                       "<show-color>#12</show-color></user></users>")
            << Probe([](D d) {
                   return QStringLiteral("%1 %2 %3")
                       .arg(d.users.size())
                       .arg(ms(d.users.at(0).editTime))
                       .arg(d.users.at(0).showColor.isValid());
               })
            << "1 0 0";
        // The time is read as a floating-point number and its fraction cut off: 1690000000123.9
        // becomes 1690000000123.
        QTest::newRow("fractional correction time")
            << headXml("<correction updateTime=\"1690000000123.9\"><id>c</id></correction>")
            << Probe([](D d) {
                   return d.correction.id + QLatin1Char(' ') + ms(d.correction.updateTime);
               })
            << "c 1690000000123";
        QTest::newRow("correction time not a number")
            << headXml("<correction updateTime=\"nan\"/>")
            << Probe([](D d) { return ms(d.correction.updateTime); }) << "0";
        // The title inside the unknown element must not be taken for the document's own: children
        // are looked up one level at a time.
        QTest::newRow("unknown elements ignored") << headXml(
            "<extra><title>inner</title></extra><title>outer</title><plugin a=\"1\"/>", "<future/>")
                                                  << Probe([](D d) { return d.title; }) << "outer";
        // The name of the root is not checked. With nothing to read, the languages are -1, the
        // charset is UTF-8, and the task type is 0, although a new document writes 1.
        QTest::newRow("any root, no children") << QStringLiteral("<foo/>") << Probe([](D d) {
            return QStringLiteral("%1 [%2] [%3] %4 %5 %6 %7 %8")
                .arg(d.subType)
                .arg(d.title, d.videoPath, d.charset)
                .arg(d.languages.originalLanguage)
                .arg(d.languages.translationLanguage)
                .arg(d.task.type)
                .arg(d.primaryPart.dialogs.size());
        }) << "0 [] [] UTF-8 -1 -1 0 0";
    }

    void headIsRead()
    {
        QFETCH(QString, text);
        QFETCH(Probe, probe);
        QFETCH(QString, expected);
        QCOMPARE(probe(readText(text)), expected);
    }

    // The word is compared without regard to case, and a file that says nothing means the
    // translation.
    void dubTargetFollowsTheFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("translation");
        QTest::newRow("absent") << headXml("") << true;
        QTest::newRow("TARGET") << headXml("<target-dub>TARGET</target-dub>") << true;
        QTest::newRow("Source") << headXml("<target-dub>Source</target-dub>") << false;
    }

    void dubTargetFollowsTheFile()
    {
        QFETCH(QString, text);
        QFETCH(bool, translation);
        // Starting from the opposite value makes a read that leaves the setting alone fail.
        GlobalSettings::instance()->dubTargetIsTranslation = !translation;
        // The document is not needed. Only the effect on the global setting matters.
        readText(text);
        QCOMPARE(GlobalSettings::instance()->dubTargetIsTranslation, translation);
        QVERIFY(writeText(SubCtx::SubtitleData())
                    .contains(translation ? "<target-dub>target</target-dub>"
                                          : "<target-dub>source</target-dub>"));
        // The setting outlives this test, so it is put back for the ones that follow.
        GlobalSettings::instance()->dubTargetIsTranslation = true;
    }

    void textThatIsNotXmlIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("subtitle text")
            << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nHello\n");
        // Cuts inside the body, so the head is complete and readable. The read must still be
        // refused as a whole.
        QTest::newRow("truncated body") << fixtureText(kSrtFixture).left(9000);
        QTest::newRow("broken nesting") << QStringLiteral("<zvu><head></body></zvu>");
    }

    // A refused read may leave behind only the format number. The tag ranges stay empty and the
    // global setting is not touched.
    void textThatIsNotXmlIsRefused()
    {
        QFETCH(QString, text);
        // A successful read without <target-dub> sets this to true, so false shows that nothing
        // was applied.
        GlobalSettings::instance()->dubTargetIsTranslation = false;
        ZvuParser parser;
        SubCtx::SubtitleData document;
        QVERIFY(!parser.parse(text, document));
        QCOMPARE(document.format, 6);
        // Takes back the one expected change. The document must then be written exactly like a new
        // one, which covers all other fields at once.
        document.format = 0;
        QCOMPARE(writeText(document), writeText(SubCtx::SubtitleData()));
        QVERIFY(parser.tagRanges().isEmpty());
        QVERIFY(!GlobalSettings::instance()->dubTargetIsTranslation);
        GlobalSettings::instance()->dubTargetIsTranslation = true;
    }

    // The first Dialogue stops after its start time, the second has "x" where the layer number
    // belongs. They are reported as kinds 1 and 2 in file order, and the project still counts as
    // read.
    void embeddedScriptIssuesAreReported()
    {
        const QString text =
            headXml("<format>ass</format>",
                    "<ass-meta>[V4+ Styles]\nFormat: Name, Fontname\nStyle: Default,Arial\n"
                    "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                    "Effect, Text\n"
                    "Dialogue: 0,0:00:01.00\nDialogue: "
                    "x,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi\n</ass-meta>");
        ZvuParser parser;
        SubCtx::SubtitleData document;
        QVERIFY(parser.parse(text, document));
        QList<int> kinds;
        for (const ParseIssue& issue : parser.parseIssues())
            kinds << issue.kind;
        QCOMPARE(kinds, QList<int>({1, 2}));
        // The script inside has its own reader, but the document must keep the number of the
        // project format.
        QCOMPARE(document.format, 6);

        // The same parser reads a second text without faults. Issues of an earlier read must be
        // gone by then.
        QVERIFY(parser.parse(headXml(""), document));
        QVERIFY(parser.parseIssues().isEmpty());
    }

    // save() returns text without a byte-order mark, and the file is put together here, so both
    // kinds can be produced.
    void oneValueReadersTakeFilesWithAndWithoutMark_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::newRow("with byte-order mark") << true;
        QTest::newRow("without") << false;
    }

    void oneValueReadersTakeFilesWithAndWithoutMark()
    {
        QFETCH(bool, mark);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("project.zvuml"));
        SubCtx::SubtitleData document = srtFixture();
        const QString text = writeText(document, QStringLiteral("Axis"));
        // The mark is added to the bytes, after the text has been converted to UTF-8.
        QVERIFY(Common::writeFile(path, (mark ? kUtf8Bom : QByteArray()) + text.toUtf8()));

        QCOMPARE(ZvuParser::readStage(path), QStringLiteral("Axis"));
        QCOMPARE(ZvuParser::readVideoPath(path), QStringLiteral("/media/show/ep07.mkv"));

        ZvuParser::writeStage(path, QStringLiteral("SubtitleEdit"));
        const QByteArray bytes = Common::readFile(path);
        // writeStage() writes the mark and the declaration in both cases, also when the file had
        // no mark before.
        QVERIFY(bytes.startsWith(kUtf8Bom + ZvuParser::kDeclaration.toUtf8()));
        QCOMPARE(ZvuParser::readStage(path), QStringLiteral("SubtitleEdit"));
        // Changing the stage in the file must give the same text as saving the document with that
        // stage. The layout therefore has to match that of save() exactly.
        QCOMPARE(QString::fromUtf8(bytes.mid(kUtf8Bom.size())),
                 writeText(document, QStringLiteral("SubtitleEdit")));
        const SubCtx::SubtitleData reread = readText(Common::readTextFile(path));
        // Both are written without a stage, so this compares just the content, which the change of
        // stage must leave alone.
        QCOMPARE(writeText(reread), writeText(document));
    }

    // Both readers must answer with an empty text in each row, whether the file is absent,
    // unreadable as XML or just without the value.
    void oneValueReadersGiveEmptyResults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("not XML") << QByteArray("stage=Axis");
        QTest::newRow("no body or video") << QByteArray("<zvu><head><meta/></head></zvu>");
        QTest::newRow("empty stage") << QByteArray("<zvu><body><part/></body></zvu>");
        // The stage is there, but <body> has to be a direct child of the root to be found.
        QTest::newRow("nested too deep") << QByteArray("<zvu><x><body stage=\"Axis\"/></x></zvu>");
    }

    void oneValueReadersGiveEmptyResults()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.zvuml"));
        // The row without content creates no file, so the readers are called with a path that does
        // not exist.
        if (!content.isEmpty())
            QVERIFY(Common::writeFile(path, content));
        QCOMPARE(ZvuParser::readStage(path), QString());
        QCOMPARE(ZvuParser::readVideoPath(path), QString());
    }

    void stageRewriteKeepsWhatItCannotUse()
    {
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.zvuml"));
        // Both elements are left open. The file cannot be read as XML, so it has to stay byte for
        // byte as it was.
        const QByteArray brokenBytes("<zvu><body stage=\"Axis\">");
        QVERIFY(Common::writeFile(broken, brokenBytes));
        ZvuParser::writeStage(broken, QStringLiteral("SubtitleEdit"));
        QCOMPARE(Common::readFile(broken), brokenBytes);

        const QString bodiless = dir.filePath(QStringLiteral("bodiless.zvuml"));
        QVERIFY(Common::writeFile(bodiless,
                                  "<?xml version=\"1.0\" encoding=\"GBK\"?><zvu><head/></zvu>"));
        ZvuParser::writeStage(bodiless, QStringLiteral("SubtitleEdit"));
        // Without a <body> there is no place for the stage, and none is added. The file is still
        // written anew: indented, as UTF-8 with a mark, and with the declaration replaced, since
        // it named another encoding.
        QCOMPARE(Common::readFile(bodiless),
                 kUtf8Bom + ZvuParser::kDeclaration.toUtf8() + "<zvu>\n    <head/>\n</zvu>\n");

        const QString bare = dir.filePath(QStringLiteral("bare.zvuml"));
        QVERIFY(Common::writeFile(bare, "<zvu><body/></zvu>"));
        ZvuParser::writeStage(bare, QStringLiteral("Axis"));
        // A file without a declaration does not get one, unlike a file that had one.
        QCOMPARE(Common::readFile(bare), kUtf8Bom + "<zvu>\n    <body stage=\"Axis\"/>\n</zvu>\n");
    }

    // The script's Comment events live in an element of their own: a reader that does not know
    // it still reads the script and its lines as before.
    void assCommentsAreKept()
    {
        SubCtx::SubtitleData document = assFixture();
        // The first text has an ampersand and a tag that must be escaped, the second ends in an
        // empty text field.
        document.assComments = {{0, QStringLiteral("0,0:00:00.00,0:00:01.00,Default,,0,0,0,,a & <b>")},
                                {2, QStringLiteral("1,0:00:02.00,0:00:03.00,Sign,Mara,0,0,0,,")}};
        const QString written = writeText(document);
        QVERIFY(written.contains(QStringLiteral("<ass-comments>")));
        const SubCtx::SubtitleData read = readText(written);
        QCOMPARE(read.assComments, document.assComments);
        // Writing what was read gives the same text again, so nothing is added on a second pass.
        QCOMPARE(writeText(read), written);

        // Makes the text of a file without the element by cutting from its opening tag to the end
        // of its closing tag.
        QString older = written;
        const int from = older.indexOf(QStringLiteral("<ass-comments>"));
        const QString closing = QStringLiteral("</ass-comments>");
        older.remove(from, older.indexOf(closing) + closing.size() - from);
        const SubCtx::SubtitleData withoutComments = readText(older);
        QVERIFY(withoutComments.assComments.isEmpty());
        QCOMPARE(withoutComments.primaryPart.dialogs.size(), read.primaryPart.dialogs.size());
        QCOMPARE(withoutComments.styles, read.styles);
    }

    // The fragment stands on one line and without indentation. An absent field such as Effect
    // gives an opening and a closing tag, not a self-closing one as in the project file. The layer
    // is a number and the other values are texts, and both are written alike.
    void assStyleSnippetIsOneEscapedFragment()
    {
        SubCtx::SubtitleDialog dialog;
        dialog.assFields = {{"Layer", 1},     {"Style", "Sign"}, {"Name", "<Tom & Ann>"},
                            {"MarginL", "5"}, {"MarginR", "6"},  {"MarginV", "7"}};
        QCOMPARE(ZvuParser::assStyleSnippet(dialog),
                 QStringLiteral("<ass-style><layer>1</layer><style>Sign</style>"
                                "<name>&lt;Tom &amp; Ann&gt;</name><margin-l>5</margin-l>"
                                "<margin-r>6</margin-r><margin-v>7</margin-v><effect></effect>"
                                "</ass-style>"));
    }

    // Fragments use one line for each tag and no indentation, unlike the project file with its
    // four blanks a level. An element with only text stays on one line, such as
    // <content>Fix</content>.
    void lineFragmentsAreElementTexts()
    {
        // A line without findings still gives an empty <spell/>, so the element is never left out.
        SubCtx::SubtitleDialog dialog;
        QCOMPARE(ZvuParser::elementToText(ZvuParser::writeSpelling(dialog)),
                 QStringLiteral("<spell/>\n"));

        // Only the original has a finding, so the result has no element for the translation.
        dialog.ext.originalSpelling = {{1, 3, 0, "teh"}};
        dialog.postils = {{"Fix", "Mia", "u1", QDateTime::fromMSecsSinceEpoch(5)}};
        QCOMPARE(ZvuParser::elementToText(ZvuParser::writeSpelling(dialog)),
                 QStringLiteral("<spell>\n<original>\n<w from=\"1\" to=\"3\" type=\"0\">teh</w>\n"
                                "</original>\n</spell>\n"));
        QCOMPARE(ZvuParser::elementToText(ZvuParser::writePostils(dialog)),
                 QStringLiteral("<ps>\n<p uid=\"u1\" editTime=\"5\">\n<content>Fix</content>\n"
                                "<user>Mia</user>\n</p>\n</ps>\n"));
    }
};

// No window system is needed: this starts the tests with a QCoreApplication.
QTEST_GUILESS_MAIN(TestZvuParser)
#include "tst_zvuparser.moc"
