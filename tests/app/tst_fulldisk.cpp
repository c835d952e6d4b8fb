// Every kind of file the program keeps for the user, saved onto a disk that fills up: the save
// fails, says the disk was full where it can know, and the old file stays as it was.

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/translationproperty.h"
#include "formats/pgswriter.h"
#include "project/projectmanage.h"
#include "termbase/tbxtermbaseparser.h"
#include "termbase/texttermbaseparser.h"
#include "termbase/xlsxtermbaseparser.h"
#include "tests/support/fulldisk.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

// One value for each way of saving. A new one needs a case in write(), a row in the test data and,
// unless kept.txt suits it, a path in pathOf().
enum class Writer { File, TextStream, Project, Subtitle, Settings, Tbx, TermText, Xlsx, Pgs };
// Lets the enum travel through a QtTest data column and QFETCH.
Q_DECLARE_METATYPE(Writer)

namespace {

QString lineText(int i)
{
    return QStringLiteral("line %1 of the text").arg(i);
}

SubCtx::SubtitleData document(int lines)
{
    SubCtx::SubtitleData data;
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 1000;
        line.end = i * 1000 + 900;
        line.ext.translation = lineText(i);
        data.primaryPart.dialogs << line;
    }
    return data;
}

TBCtx::TermBase termBase(int terms)
{
    TBCtx::TermBase base;
    for (int i = 0; i < terms; ++i) {
        TBCtx::Term term;
        term.originalText = lineText(i);
        term.translateText = QStringLiteral("term %1").arg(i);
        base.addTerm(term);
    }
    return base;
}

bool writePictures(int count, const QString& path)
{
    const std::unique_ptr<PgsWriter> writer = PgsWriter::open(path, 64, 32, 25, 1);
    if (!writer)
        return false;
    PgsWriter::Palette palette{};
    palette[1] = 0xFFFFFFFF;
    for (int i = 0; i < count; ++i) {
        // A different picture each time, so that no two encode alike.
        QByteArray frame(64 * 32, '\0');
        for (int x = 0; x < 64; ++x)
            frame[(i % 32) * 64 + x] = char(x % 2 + 1);
        PgsWriter::Rect objects[2] = {{0, 0, 64, 32}, {}};
        writer->addEvent(reinterpret_cast<const quint8*>(frame.constData()), 1, objects, palette,
                         i * 25, i * 25 + 20);
    }
    // The result of close() is the result of the whole save, since addEvent() is not checked.
    return writer->close();
}

// Taking the parser as an rvalue lets callers pass a temporary of whichever format they test. The
// outcome is then read from that same object by lastWriteOk().
bool writeTermBase(TermBaseParserBase&& parser, int terms, const QString& path)
{
    parser.write(termBase(terms), path);
    return parser.lastWriteOk();
}

QString pathOf(Writer writer, const FullDisk& disk)
{
    switch (writer) {
    case Writer::Settings:
        // The program chooses this path itself; it lands on the small disk because initTestCase()
        // points the data root there.
        return GlobalSettings::settingsFilePath();
    case Writer::Project:
        return disk.filePath(QStringLiteral("kept.zvuml"));
    case Writer::Subtitle:
        return disk.filePath(QStringLiteral("kept.srt"));
    case Writer::Tbx:
        return disk.filePath(QStringLiteral("kept.tbx"));
    case Writer::Xlsx:
        return disk.filePath(QStringLiteral("kept.xlsx"));
    case Writer::Pgs:
        return disk.filePath(QStringLiteral("kept.sup"));
    // Three writers share kept.txt, which works because the test removes its file at the end of
    // each row.
    default:
        return disk.filePath(QStringLiteral("kept.txt"));
    }
}

// Saves content that grows with `lines` and returns whether the writer reported success. The test
// calls it with a small count for the old file and again for the save that has to fail.
bool write(Writer writer, int lines, const QString& path)
{
    switch (writer) {
    case Writer::File: {
        QByteArray bytes;
        for (int i = 0; i < lines; ++i)
            bytes += lineText(i).toUtf8() + '\n';
        return Common::writeFile(path, bytes);
    }
    case Writer::TextStream:
        return Common::writeTextStream(path, QStringLiteral("UTF-8"), [lines](QTextStream& stream) {
            for (int i = 0; i < lines; ++i)
                stream << lineText(i) << '\n';
        });
    case Writer::Project:
        return ProjectManage::writeDocumentAs(document(lines), path, 2, 6, TranslationProperty{}, true);
    case Writer::Subtitle:
        return ProjectManage::writeDocumentAs(document(lines), path, 2, 0, TranslationProperty{}, true);
    case Writer::Settings: {
        QStringList texts;
        for (int i = 0; i < lines; ++i)
            texts << lineText(i);
        // All the lines go into one long value, so the settings file grows with the line count
        // like the other formats.
        GlobalSettings::instance()->setValue(GlobalSettings::UiState, texts.join(' '));
        return GlobalSettings::instance()->save();
    }
    case Writer::Tbx:
        return writeTermBase(TbxTermBaseParser(), lines, path);
    case Writer::TermText:
        return writeTermBase(TextTermBaseParser(), lines, path);
    case Writer::Xlsx:
        return writeTermBase(XlsxTermBaseParser(), lines, path);
    case Writer::Pgs:
        return writePictures(lines, path);
    }
    return false;
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();

private:
    QTemporaryDir m_folder;
    // Members are destroyed in reverse order, so the disk goes before the temporary folder that
    // holds its mount point.
    std::unique_ptr<FullDisk> m_disk;
};

void TestFullDisk::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_disk = std::make_unique<FullDisk>(m_folder.filePath(QStringLiteral("disk")));
    // Skipping here skips the whole test, as every row needs the small disk. The data root is set
    // afterwards, before any row asks GlobalSettings for its path.
    if (!m_disk->mounted())
        QSKIP("A small disk of its own could not be mounted here: neither root nor a user namespace may mount");
    // The settings and every other file of the program go to the small disk.
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(m_disk->filePath(QStringLiteral("data"))));
    QVERIFY(QDir().mkpath(m_disk->filePath(QStringLiteral("data"))));
}

void TestFullDisk::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<Writer>("writer");
    // False for the writers whose save is only expected to fail; the disk-full answer is then not
    // checked.
    QTest::addColumn<bool>("knowsWhy");
    QTest::addColumn<int>("lines");
    QTest::addColumn<qint64>("room");
    const QList<std::tuple<const char*, Writer, bool>> writers{
        {"file", Writer::File, true},
        {"text stream", Writer::TextStream, true},
        {"project", Writer::Project, true},
        {"subtitle file", Writer::Subtitle, true},
        {"settings", Writer::Settings, false},
        {"TBX term base", Writer::Tbx, true},
        {"text term base", Writer::TermText, true},
        {"XLSX term base", Writer::Xlsx, false},
        {"picture subtitles", Writer::Pgs, true}};
    for (const auto& [name, writer, knowsWhy] : writers) {
        // All of a small file waits in Qt's buffer until the commit.
        QTest::addRow("%s, held in the buffer, no room", name) << writer << knowsWhy << 10 << qint64(0);
        // For the plain file, 20000 lines come to 448890 bytes, far above the 16384 of room, so
        // the disk runs out partway. The ten lines of the other row are just 190 bytes.
        QTest::addRow("%s, cut off, some room", name) << writer << knowsWhy << 20000 << qint64(16384);
    }
}

void TestFullDisk::failedSaveKeepsOldFile()
{
    QFETCH(Writer, writer);
    QFETCH(bool, knowsWhy);
    QFETCH(int, lines);
    QFETCH(qint64, room);
    const QString path = pathOf(writer, *m_disk);
    // The old file has to be saved while there is still room, hence before fill().
    QVERIFY(write(writer, 3, path));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    // Comparing the list of files later shows whether the failed save left a temporary file
    // behind.
    const QStringList filesBefore = m_disk->files();

    QVERIFY(m_disk->fill(room));
    const bool written = write(writer, lines, path);
    // Comes before the checks because a failed QVERIFY returns at once and would leave the disk
    // full for the next row.
    m_disk->empty();
    QVERIFY(!written);
    if (knowsWhy) {
        // Asked after the disk has room again, so the answer must come from the failed save and
        // not from a fresh look at the disk.
        QVERIFY(Common::lastSaveFoundDiskFull());
        QVERIFY(!Common::diskFullNote().isEmpty());
    }
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), before);
    QCOMPARE(m_disk->files(), filesBefore);
    // Without this the next row would start with a file of another writer.
    QVERIFY(QFile::remove(path));
}

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
