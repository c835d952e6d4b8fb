/*
 * Checks the "_make" subtitle copies that are produced from subtitle files and projects. Each test
 * starts in a new temporary folder, writes a one-line project where it needs one, calls a
 * SubtitleMakeHelper function and reads the resulting file back as bytes. A project of subType 0
 * gives an SRT copy and one of subType 1 an ASS copy, except that the template function produces
 * ASS from a subType 0 project and from an SRT file too. The tests share the folder member and the
 * process-wide byte writer of ProjectManage, which is reset after each test.
 */
#include "project/projectmanage.h"
#include "project/subtitlemakehelper.h"
#include "tests/support/readonlyfolder.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

using SubCtx::SubtitleData;

namespace {

// A file that cannot be opened gives an empty array, so a missing copy shows up as a failed
// content check in the caller.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The start time is left at its default, and the copies are expected to show it as 0, giving a
// line from 0 to 2 s.
SubCtx::SubtitleDialog projectLine()
{
    SubCtx::SubtitleDialog line;
    line.end = 2000;
    line.ext.original = "hello";
    line.ext.translation = "你好";
    return line;
}

// A line of 1 s to 4 s whose synthetic dubbing lasts 1.5 s and whose cloned dubbing 2.5 s.
SubCtx::SubtitleDialog dubbedLine()
{
    SubCtx::SubtitleDialog line;
    line.start = 1000;
    line.end = 4000;
    line.ext.original = "dubbed";
    line.ext.translation = "配音";
    line.dubTrans.lang = 16;
    line.dubTrans.duration = 1500;
    line.cloneTrans.lang = 16;
    line.cloneTrans.voiceId = "voice";
    line.cloneTrans.duration = 2500;
    return line;
}

// Returns the path so that the call can be nested in a helper call. A failed write gives an empty
// string instead.
QString writeProject(const QString& path, int subType, const QVariantMap& srtMeta,
                     const SubCtx::SubtitleDialog& line = projectLine())
{
    SubtitleData document;
    document.format = 6;
    document.subType = subType;
    // An ASS project needs its header before it is saved; a subType 0 project goes without one.
    if (subType == 1)
        document.initDefaultAssHeader();
    document.srtMeta = srtMeta;
    document.languages.translationLanguage = 16; // both texts go into the copies
    document.primaryPart.dialogs << line;
    return ProjectManage::writeDocumentAs(document, path, 2, 6, TranslationProperty{}, true)
               ? path
               : QString();
}

// The fields of the copy's style of that name, keyed by the names of its "Format:" line.
QMap<QString, QString> styleFields(const QByteArray& ass, const QString& name)
{
    // The column names must be read before the styles, since each style's values are matched to
    // them by position.
    QStringList format;
    QMap<QString, QString> fields;
    const QStringList lines = QString::fromUtf8(ass).split(QRegularExpression("\\r?\\n"));
    bool inStyles = false;
    for (const QString& line : lines) {
        // Any section header switches the flag. Without it the "Format:" line of the events
        // section would replace the style columns.
        if (line.startsWith('['))
            inStyles = line == "[V4+ Styles]";
        else if (inStyles && line.startsWith("Format:"))
            format = line.mid(7).split(',');
        else if (inStyles && line.startsWith("Style:")) {
            const QStringList values = line.mid(6).split(',');
            // A style with another number of values than columns is skipped, so that no value
            // lands under a wrong name. If nothing matches, the map is empty and the comparisons
            // in the test fail.
            if (values.value(0).trimmed() != name || values.size() != format.size())
                continue;
            for (int i = 0; i < format.size(); ++i)
                fields.insert(format.at(i).trimmed(), values.at(i).trimmed());
        }
    }
    return fields;
}

} // namespace

class TestBurnCopies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void templateAssCopies_data();
    void templateAssCopies();
    void projectCopies();
    void textsAndTimesSurvive();
    void renderOptionsReachTheStyle_data();
    void renderOptionsReachTheStyle();
    void dubbingTimes_data();
    void dubbingTimes();
    void untouchedPaths();
    void failuresGiveEmptyPath();
    void copyOfASharedFolderIsPrivate_data();
    void copyOfASharedFolderIsPrivate();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBurnCopies::init()
{
    // Runs before every data row as well. Assigning the new folder destroys the old object, which
    // removes the previous folder with its copies. The name "a.b.srt" has a second dot to check
    // how the suffix is cut off.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(QFINDTESTDATA("../data/project/movie.srt"), m_dir->filePath("a.b.srt")));
}

void TestBurnCopies::cleanup()
{
    // Removes the failing writer that one test installs; otherwise the saves of later tests would
    // fail too.
    ProjectManage::setByteWriter({});
}

void TestBurnCopies::templateAssCopies_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("copy");
    // Only the last suffix is replaced: "a.b.srt" becomes "a.b_make.ass" and not "a_make.ass".
    QTest::newRow("dotted name") << "a.b.srt" << "a.b_make.ass";
    QTest::newRow("project") << "p.zvuml" << "p_make.ass";
}

void TestBurnCopies::templateAssCopies()
{
    QFETCH(QString, source);
    QFETCH(QString, copy);
    writeProject(m_dir->filePath("p.zvuml"), 0, {});
    const QString expected = QDir::toNativeSeparators(m_dir->filePath(copy));
    QVERIFY(ProjectManage::writeBytes(expected, "stale")); // an old copy is replaced

    QCOMPARE(SubtitleMakeHelper::makeTemplateAss(m_dir->filePath(source), {}, false, {}),
             expected);
    const QByteArray bytes = readAll(expected);
    // The file has to start with the UTF-8 byte order mark, directly followed by the first
    // section.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF[Script Info]"));
    QVERIFY(bytes.contains("PlayResX: 1280"));
    QVERIFY(bytes.contains("Dialogue:"));
}

void TestBurnCopies::projectCopies()
{
    const QString srtProject = writeProject(m_dir->filePath("s.zvuml"), 0, {{"size", "24"}});
    // The marker shows whether the function wrote to this argument: an SRT copy must replace it
    // with a style that mentions 1280 and 720, while an ASS copy must leave it as it is.
    QString forceStyle = "untouched";
    QCOMPARE(SubtitleMakeHelper::makeDubbedSubtitle(srtProject, forceStyle, {}, false, false,
                                                    false),
             QDir::toNativeSeparators(m_dir->filePath("s_make.srt")));
    // The literal is split because a hex escape takes in all hex digits that follow, so the "1"
    // would otherwise become part of the last escape.
    QVERIFY(readAll(m_dir->filePath("s_make.srt")).startsWith("\xEF\xBB\xBF" "1"));
    QVERIFY(forceStyle.contains("1280"));
    QVERIFY(forceStyle.contains("720"));

    const QString assProject = writeProject(m_dir->filePath("t.zvuml"), 1, {});
    forceStyle = "untouched";
    QCOMPARE(SubtitleMakeHelper::makeDubbedSubtitle(assProject, forceStyle, {}, false, false,
                                                    false),
             QDir::toNativeSeparators(m_dir->filePath("t_make.ass")));
    QCOMPARE(forceStyle, QString("untouched"));
    QVERIFY(readAll(m_dir->filePath("t_make.ass")).startsWith("\xEF\xBB\xBF[Script Info]"));

    // An autosave copy is converted by the dubbing copy only.
    const QString autosave = srtProject + ".~a~";
    QVERIFY(QFile::copy(srtProject, autosave));
    // The plain function hands the autosave path back unchanged, while the dubbing function below
    // gives a result for the same file.
    QCOMPARE(SubtitleMakeHelper::makeSubtitle(autosave, false), autosave);
    QVERIFY(!SubtitleMakeHelper::makeDubbedSubtitle(autosave, forceStyle, {}, false, false, false)
                 .isEmpty());

    // The plain copy uses the same name as the dubbing copy made above, so the two replace each
    // other.
    QCOMPARE(SubtitleMakeHelper::makeSubtitle(srtProject, false),
             QDir::toNativeSeparators(m_dir->filePath("s_make.srt")));
}

void TestBurnCopies::textsAndTimesSurvive()
{
    const QByteArray fromSrt =
        readAll(SubtitleMakeHelper::makeTemplateAss(m_dir->filePath("a.b.srt"), {}, false, {}));
    // ASS times have hundredths of a second, so 2.5 s reads 0:00:02.50, where SRT would have
    // 00:00:02,500.
    QVERIFY(fromSrt.contains(",0:00:01.00,0:00:02.50,Default,"));
    QVERIFY(fromSrt.contains(",Hello there\r\n"));
    QVERIFY(fromSrt.contains(",0:00:03.00,0:00:05.00,Default,"));
    QVERIFY(fromSrt.contains(",Second line"));

    QString forceStyle;
    const QByteArray srtCopy = readAll(SubtitleMakeHelper::makeDubbedSubtitle(
        writeProject(m_dir->filePath("s.zvuml"), 0, {}), forceStyle, {}, false, false, false));
    // Fixes the whole first block: number, times, the translation above the original, and CRLF
    // line ends.
    QVERIFY2(srtCopy.startsWith("\xEF\xBB\xBF" "1\r\n00:00:00,000 --> 00:00:02,000\r\n你好\r\nhello\r\n"),
             srtCopy.constData());

    const QByteArray assCopy = readAll(SubtitleMakeHelper::makeSubtitle(
        writeProject(m_dir->filePath("t.zvuml"), 1, {}), false));
    QVERIFY2(assCopy.contains(",0:00:00.00,0:00:02.00,Default,"), assCopy.constData());
    QVERIFY2(assCopy.contains("你好") && assCopy.contains("hello"), assCopy.constData());
}

void TestBurnCopies::renderOptionsReachTheStyle_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QVariantMap>("srtMeta");
    QTest::addColumn<QVariantMap>("renderOptions");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QString>("marginV");

    // Top with no horizontal choice is expected as alignment 8, which is top centre in the keypad
    // numbering of ASS.
    const QVariantMap given{{"sub-font", "Noto Sans"}, {"sub-font-size", "48"},
                            {"sub-align-y", "top"}, {"sub-margin-y", "40"}};
    // Left with no vertical choice is expected as 1, bottom left. No margin is given here, so that
    // row expects 22.
    const QVariantMap own{{"sub-font", "Noto Serif"}, {"sub-font-size", "30"},
                          {"sub-align-x", "left"}};
    QTest::newRow("subtitle file, given options") << "a.b.srt" << QVariantMap() << given
                                                  << "Noto Sans" << "48" << "8" << "40";
    QTest::newRow("project, its own options") << "p.zvuml" << own << QVariantMap()
                                              << "Noto Serif" << "30" << "1" << "22";
    // The given options replace the project's own set as a whole. If the project's "left" were
    // mixed with the given "top", the alignment would be 7 and not 8.
    QTest::newRow("project, given options win") << "p.zvuml" << own << given << "Noto Sans"
                                                << "48" << "8" << "40";
}

void TestBurnCopies::renderOptionsReachTheStyle()
{
    QFETCH(QString, source);
    QFETCH(QVariantMap, srtMeta);
    QFETCH(QVariantMap, renderOptions);
    QFETCH(QString, font);
    QFETCH(QString, size);
    QFETCH(QString, alignment);
    QFETCH(QString, marginV);

    writeProject(m_dir->filePath("p.zvuml"), 0, srtMeta);
    const QByteArray copy = readAll(
        SubtitleMakeHelper::makeTemplateAss(m_dir->filePath(source), {}, false, renderOptions));
    const QMap<QString, QString> style = styleFields(copy, "Default");
    QCOMPARE(style.value("Fontname"), font);
    QCOMPARE(style.value("Fontsize"), size);
    QCOMPARE(style.value("Alignment"), alignment);
    QCOMPARE(style.value("MarginV"), marginV);
    QVERIFY(copy.contains("PlayResX: 1280"));
    QVERIFY(copy.contains("PlayResY: 720"));
}

void TestBurnCopies::dubbingTimes_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("useDubTiming");
    QTest::addColumn<bool>("useCloneDub");
    QTest::addColumn<QString>("times");

    // The start stays at 1000 ms and the dubbing length sets the end: 1000 + 1500 = 2500 for the
    // synthetic voice and 1000 + 2500 = 3500 for the cloned one.
    QTest::newRow("srt, line times") << 0 << false << false << "00:00:01,000 --> 00:00:04,000";
    QTest::newRow("srt, synthetic dubbing") << 0 << true << false << "00:00:01,000 --> 00:00:02,500";
    QTest::newRow("srt, cloned dubbing") << 0 << true << true << "00:00:01,000 --> 00:00:03,500";
    // The clone flag is set here on purpose: without dubbing timing it must have no effect, and
    // the line keeps its end at 4 s.
    QTest::newRow("ass, line times") << 1 << false << true << ",0:00:01.00,0:00:04.00,";
    QTest::newRow("ass, synthetic dubbing") << 1 << true << false << ",0:00:01.00,0:00:02.50,";
    QTest::newRow("ass, cloned dubbing") << 1 << true << true << ",0:00:01.00,0:00:03.50,";
}

void TestBurnCopies::dubbingTimes()
{
    QFETCH(int, subType);
    QFETCH(bool, useDubTiming);
    QFETCH(bool, useCloneDub);
    QFETCH(QString, times);

    const QString project = writeProject(m_dir->filePath("d.zvuml"), subType, {}, dubbedLine());
    QString forceStyle;
    const QString copy = SubtitleMakeHelper::makeDubbedSubtitle(project, forceStyle, {}, false,
                                                                useDubTiming, useCloneDub);
    QCOMPARE(copy, QDir::toNativeSeparators(
                       m_dir->filePath(subType == 1 ? "d_make.ass" : "d_make.srt")));
    const QString text = QString::fromUtf8(readAll(copy));
    QVERIFY2(text.contains(times), qPrintable(text));
    QVERIFY2(text.contains("dubbed") && text.contains("配音"), qPrintable(text));
}

void TestBurnCopies::untouchedPaths()
{
    // No such file is created, so the path must come back without the file being needed.
    const QString ass = QDir::toNativeSeparators(m_dir->filePath("movie.ass"));
    QCOMPARE(SubtitleMakeHelper::makeTemplateAss(ass, {}, false, {}), ass);
    const QString srt = QDir::toNativeSeparators(m_dir->filePath("a.b.srt"));
    QString forceStyle;
    // These three functions return an SRT file as it is; only the template function converts it.
    QCOMPARE(SubtitleMakeHelper::makeSubtitle(srt, false), srt);
    QCOMPARE(SubtitleMakeHelper::makeStyledSubtitle(srt, forceStyle, false), srt);
    QCOMPARE(SubtitleMakeHelper::makeDubbedSubtitle(srt, forceStyle, {}, false, false, false), srt);
}

void TestBurnCopies::failuresGiveEmptyPath()
{
    QCOMPARE(SubtitleMakeHelper::makeTemplateAss(m_dir->filePath("missing.srt"), {}, false, {}),
             QString());
    QFile corrupt(m_dir->filePath("bad.zvuml"));
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("<zvuml><unclosed");
    // Closing flushes the broken XML to disk, so that the helper reads the unclosed tag and not an
    // empty file.
    corrupt.close();
    QCOMPARE(SubtitleMakeHelper::makeSubtitle(corrupt.fileName(), false), QString());

    // A writer that returns -1 acts like a failed write. The helper must then return an empty path
    // and leave no partial copy behind.
    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    QCOMPARE(SubtitleMakeHelper::makeTemplateAss(m_dir->filePath("a.b.srt"), {}, false, {}),
             QString());
    QVERIFY(!QFile::exists(m_dir->filePath("a.b_make.ass")));
}

void TestBurnCopies::copyOfASharedFolderIsPrivate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("readOnly"); // else the folder is open to everyone, as /tmp is
    // Gives eight rows, four kinds of copy for each of two folder states. The project has subType
    // 0, so only the template kind ends in "ass".
    for (bool readOnly : {true, false}) {
        const char* folder = readOnly ? "read-only folder" : "folder open to all";
        QTest::newRow(qPrintable(QString("plain, %1").arg(folder))) << "plain" << "srt" << readOnly;
        QTest::newRow(qPrintable(QString("styled, %1").arg(folder))) << "styled" << "srt" << readOnly;
        QTest::newRow(qPrintable(QString("dubbed, %1").arg(folder))) << "dubbed" << "srt" << readOnly;
        QTest::newRow(qPrintable(QString("template, %1").arg(folder))) << "template" << "ass" << readOnly;
    }
}

// Another user's link at the copy's name in the shared temporary folder or beside the source
// must not make the save replace a file of the user's.
void TestBurnCopies::copyOfASharedFolderIsPrivate()
{
    QFETCH(QString, kind);
    QFETCH(QString, suffix);
    QFETCH(bool, readOnly);
    ReadOnlyFolder shared(m_dir->filePath("shared"));
    if (!shared.binds())
        QSKIP("no folder can refuse new files here");
    // The shared temporary folder may hold the names of other runs.
    const QString base = QStringLiteral("burn%1").arg(QCoreApplication::applicationPid());
    const QString copyName = base + "_make." + suffix;
    const QString source = writeProject(shared.filePath(base + ".zvuml"), 0, {});
    QVERIFY(!source.isEmpty());
    const QString victim = m_dir->filePath("victim.txt");
    QVERIFY(ProjectManage::writeBytes(victim, "the user's own"));
    // The links sit at both places where a copy of this name could be written: the temporary
    // folder and the source's folder.
    const QStringList links{QDir(QDir::tempPath()).filePath(copyName), shared.filePath(copyName)};
    // Creating a link fails when the name is taken, so a link left there by an earlier run is
    // accepted as well.
    for (const QString& link : links)
        QVERIFY(QFile::link(victim, link) || QFileInfo(link).isSymLink());
    // The permissions change last, because the project and the link beside it could not be created
    // in a read-only folder.
    if (readOnly)
        QVERIFY(shared.makeReadOnly());
    else
        QVERIFY(QFile::setPermissions(m_dir->filePath("shared"), QFileDevice::Permissions(0x7777)));

    QString forceStyle;
    QString copy;
    if (kind == "plain")
        copy = SubtitleMakeHelper::makeSubtitle(source, false);
    else if (kind == "styled")
        copy = SubtitleMakeHelper::makeStyledSubtitle(source, forceStyle, false);
    else if (kind == "dubbed")
        copy = SubtitleMakeHelper::makeDubbedSubtitle(source, forceStyle, {}, false, false, false);
    else
        copy = SubtitleMakeHelper::makeTemplateAss(source, {}, false, {});
    // The folder must be writable again before the link in it can be deleted.
    shared.makeWritable();
    // This comes before the checks because a failed check leaves the function at once and would
    // leave a link in the system's temporary folder. Removing a link does not touch its target.
    for (const QString& link : links)
        QFile::remove(link);

    QCOMPARE(readAll(victim), QByteArray("the user's own"));
    QVERIFY(!copy.isEmpty());
    QCOMPARE(QFileInfo(copy).fileName(), copyName);
    QVERIFY(!QFileInfo(copy).isSymLink());
    QVERIFY(readAll(copy).contains("hello"));
    // The copy's folder must belong to the current user and give no rights to group or others, so
    // nobody else can place a link there.
    const QFileInfo folder(QFileInfo(copy).absolutePath());
    QCOMPARE(folder.ownerId(), ::geteuid());
    QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                     | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
}

QTEST_MAIN(TestBurnCopies)
#include "tst_burncopies.moc"
