#include "document/projectmanage.h"
#include "formats/subtitlemakehelper.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

using SubCtx::SubtitleData;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeProject(const QString& path, int subType, const QVariantMap& srtMeta)
{
    SubtitleData document;
    document.format = 6;
    document.subType = subType;
    if (subType == 1)
        document.initDefaultAssHeader();
    document.srtMeta = srtMeta;
    SubCtx::SubtitleDialog line;
    line.end = 2000;
    line.ext.translation = "hello";
    document.primaryPart.dialogs << line;
    return ProjectManage::writeDocumentAs(document, path, 2, 6, TranslationProperty{}, true)
               ? path
               : QString();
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
    void untouchedPaths();
    void failuresGiveEmptyPath();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBurnCopies::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(QFINDTESTDATA("../data/project/movie.srt"), m_dir->filePath("a.b.srt")));
}

void TestBurnCopies::cleanup()
{
    ProjectManage::setByteWriter({});
}

void TestBurnCopies::templateAssCopies_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("copy");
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
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF[Script Info]"));
    QVERIFY(bytes.contains("PlayResX: 1280"));
    QVERIFY(bytes.contains("Dialogue:"));
}

void TestBurnCopies::projectCopies()
{
    const QString srtProject = writeProject(m_dir->filePath("s.zvuml"), 0, {{"size", "24"}});
    QString forceStyle = "untouched";
    QCOMPARE(SubtitleMakeHelper::makeDubbedSubtitle(srtProject, forceStyle, {}, false, false,
                                                    false),
             QDir::toNativeSeparators(m_dir->filePath("s_make.srt")));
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
    QCOMPARE(SubtitleMakeHelper::makeSubtitle(autosave, false), autosave);
    QVERIFY(!SubtitleMakeHelper::makeDubbedSubtitle(autosave, forceStyle, {}, false, false, false)
                 .isEmpty());

    QCOMPARE(SubtitleMakeHelper::makeSubtitle(srtProject, false),
             QDir::toNativeSeparators(m_dir->filePath("s_make.srt")));
}

void TestBurnCopies::untouchedPaths()
{
    const QString ass = QDir::toNativeSeparators(m_dir->filePath("movie.ass"));
    QCOMPARE(SubtitleMakeHelper::makeTemplateAss(ass, {}, false, {}), ass);
    const QString srt = QDir::toNativeSeparators(m_dir->filePath("a.b.srt"));
    QString forceStyle;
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
    corrupt.close();
    QCOMPARE(SubtitleMakeHelper::makeSubtitle(corrupt.fileName(), false), QString());

    ProjectManage::setByteWriter([](QSaveFile&, const QByteArray&) { return qint64(-1); });
    QCOMPARE(SubtitleMakeHelper::makeTemplateAss(m_dir->filePath("a.b.srt"), {}, false, {}),
             QString());
    QVERIFY(!QFile::exists(m_dir->filePath("a.b_make.ass")));
}

QTEST_MAIN(TestBurnCopies)
#include "tst_burncopies.moc"
