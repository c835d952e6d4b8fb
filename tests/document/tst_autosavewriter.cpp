// The autosave copy of a table: the order of the lines it writes, and of the lines it hands
// back for the project's part store.
#include "core/globalsettings.h"
#include "document/projectpart.h"
#include "project/autosavewriter.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"
#include "tests/support/heldbackpool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;

namespace {

const QStringList kRowOrder{"third", "first", "second"};

SubtitleData tableDocument(int format)
{
    SubtitleData document;
    document.format = format;
    document.primaryPart.id = QStringLiteral("7");
    for (int i = 0; i < kRowOrder.size(); ++i) {
        SubtitleDialog line;
        line.start = (i == 0 ? 3 : i) * 1000;
        line.end = line.start + 500;
        line.ext.original = kRowOrder.at(i);
        document.primaryPart.dialogs << line;
    }
    return document;
}

// The texts as they come in the file.
QStringList orderInFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList texts = kRowOrder;
    std::sort(texts.begin(), texts.end(), [&text](const QString& a, const QString& b) {
        return text.indexOf(a) < text.indexOf(b);
    });
    return texts;
}

// Lines that may fill several of the writer's pieces: the first starts last, and in the second
// piece, where cue numbers go on from the lines before, one carries a tag and one has no text.
SubtitleData longDocument(int count)
{
    const int tagged = AutoSaveWriter::kLinesPerPiece + 3;
    SubtitleData document;
    for (int i = 0; i < count; ++i) {
        SubtitleDialog line;
        line.start = (i == 0 ? count : i) * 1000;
        line.end = line.start + 500;
        if (i != tagged + 1)
            line.ext.original = QStringLiteral("line %1").arg(i);
        if (i == tagged)
            line.tags << qMakePair(QStringLiteral("g"), QStringLiteral("t"));
        document.primaryPart.dialogs << line;
    }
    return document;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

AutoSaveWriter::Job copyJob(const SubtitleModelBase::LineSnapshot& lines, const QString& path)
{
    AutoSaveWriter::Job job;
    job.lines = lines;
    job.path = path;
    job.languages = GlobalSettings::instance()->translationProperty;
    return job;
}

QByteArray autoSaveOf(const SubtitleModelBase::LineSnapshot& lines, const QString& path)
{
    return AutoSaveWriter::write(copyJob(lines, path)).written ? fileBytes(path) : QByteArray();
}

// What a save of the model's lines writes to a file of the copy's format, beside it.
QByteArray savedBytes(const SubtitleModelBase& model, const QString& copyPath)
{
    SubtitleData saved;
    model.subtitleData(saved, {});
    const QFileInfo copy(copyPath);
    const QString path = copy.dir().filePath(QStringLiteral("saved.") + copy.suffix());
    if (!ProjectManage::writeDocumentAs(saved, path, 2, saved.format,
                                        GlobalSettings::instance()->translationProperty, false))
        return {};
    return fileBytes(path);
}

// The address of every row's line: a line copied before it is written is at another.
QVector<const SubtitleDialog*> lineAddresses(const SubtitleModelBase& model)
{
    QVector<const SubtitleDialog*> lines;
    for (int row = 0; row < model.rowCount(); ++row)
        lines << model.dialogPointer(row);
    return lines;
}

} // namespace

class TestAutoSaveWriter : public QObject
{
    Q_OBJECT

private slots:
    // Readers of SRT need the lines in start order, the project keeps the table's; the lines
    // stored back for a part are the table's rows as they stand.
    void copyKeepsTheOrderItsReadersNeed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("inAPart");
        QTest::addColumn<QStringList>("fileOrder");
        const QStringList startOrder{"first", "second", "third"};
        QTest::newRow("SRT") << "copy.srt" << 0 << false << startOrder;
        QTest::newRow("SRT of a part") << "copy.srt" << 0 << true << startOrder;
        QTest::newRow("project") << "copy.zvuml" << 0 << false << kRowOrder;
        QTest::newRow("project of a part") << "copy.zvuml" << 0 << true << kRowOrder;
    }

    void copyKeepsTheOrderItsReadersNeed()
    {
        QFETCH(QString, name);
        QFETCH(int, format);
        QFETCH(bool, inAPart);
        QFETCH(QStringList, fileOrder);
        const QTemporaryDir dir;
        SubtitleTableModel model;
        model.load(tableDocument(format));
        AutoSaveWriter::Job job;
        job.lines = model.lineSnapshot();
        job.path = dir.filePath(name);
        job.languages = GlobalSettings::instance()->translationProperty;
        if (inAPart) {
            ProjectPart part;
            part.id = 7;
            part.data = tableDocument(format);
            job.parts << part;
        }

        const AutoSaveWriter::Done done = AutoSaveWriter::write(std::move(job));

        QVERIFY(done.written);
        QCOMPARE(orderInFile(dir.filePath(name)), fileOrder);
        if (!inAPart)
            return;
        QStringList stored;
        for (const SubtitleDialog& line : done.part.primaryPart.dialogs)
            stored << line.ext.original;
        QCOMPARE(stored, kRowOrder);
    }

    // However the copy is put together, it is what a save of the same lines writes.
    void copyIsWhatASaveWrites_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::newRow("SRT, no line") << "copy.srt" << 0;
        QTest::newRow("SRT, one piece") << "copy.srt" << 3;
        QTest::newRow("SRT, several pieces") << "copy.srt" << 2 * AutoSaveWriter::kLinesPerPiece + 1;
        QTest::newRow("project") << "copy.zvuml" << AutoSaveWriter::kLinesPerPiece + 5;
    }

    void copyIsWhatASaveWrites()
    {
        QFETCH(QString, name);
        QFETCH(int, lines);
        const QTemporaryDir dir;
        SubtitleTableModel model;
        model.load(longDocument(lines));
        const QByteArray saved = savedBytes(model, dir.filePath(name));

        const QByteArray copy = autoSaveOf(model.lineSnapshot(), dir.filePath(name));

        QVERIFY(!copy.isEmpty());
        QCOMPARE(copy, saved);
    }

    // The copy holds the lines as they were when it was asked for: an edit made while it is
    // written waits for the next copy.
    void editDuringTheWriteGoesToTheNextCopy()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("copy.srt"));
        SubtitleTableModel model;
        model.load(longDocument(2 * AutoSaveWriter::kLinesPerPiece + 1));
        const SubtitleModelBase::LineSnapshot asked = model.lineSnapshot();
        SubtitleDialog edited = model.dialogAt(model.rowCount() - 1);
        edited.ext.original = QStringLiteral("edited meanwhile");
        model.updateDialog(model.rowCount() - 1, edited);

        QVERIFY(!autoSaveOf(asked, path).contains("edited meanwhile"));
        QVERIFY(autoSaveOf(model.lineSnapshot(), path).contains("edited meanwhile"));
    }

    // A write under way when many lines are edited lets go of them, so that the table writes
    // them in place rather than copying each one first; the write is given up, the copy before
    // it stays whole and the next copy holds the edit. An edit of a few lines copies those and
    // waits for the next copy.
    void editOfManyLinesGivesTheWriteUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("editedRows");
        QTest::addColumn<bool>("givenUp");
        const int lines = 2 * AutoSaveWriter::kLinesPerPiece + 1;
        QTest::newRow("SRT, every line") << "copy.srt" << lines << true;
        QTest::newRow("project, every line") << "copy.zvuml" << lines << true;
        QTest::newRow("SRT, one line") << "copy.srt" << 1 << false;
    }

    void editOfManyLinesGivesTheWriteUp()
    {
        QFETCH(QString, name);
        QFETCH(int, editedRows);
        QFETCH(bool, givenUp);
        const QTemporaryDir dir;
        const QString path = dir.filePath(name);
        SubtitleTableModel model;
        model.load(longDocument(2 * AutoSaveWriter::kLinesPerPiece + 1));
        const QByteArray before = autoSaveOf(model.lineSnapshot(), path);
        QVERIFY(!before.isEmpty());
        AutoSaveWriter::Done done;
        AutoSaveWriter writer(nullptr, [&done](const AutoSaveWriter::Done& d) { done = d; });
        QObject::connect(&model, &SubtitleModelBase::manyLinesAboutToChange, &writer,
                         &AutoSaveWriter::letGoOfLines);
        HeldBackPool pool;
        QVERIFY(writer.post(copyJob(model.lineSnapshot(), path)));
        const QVector<const SubtitleDialog*> linesBefore = lineAddresses(model);
        QList<int> rows;
        for (int row = 0; row < editedRows; ++row)
            rows << row;
        model.retimeDialogs(rows, [&model, &rows](int i) {
            const SubtitleDialog* line = model.dialogPointer(rows.at(i));
            return SubtitleModelBase::Times{line->start + 7, line->end + 7};
        }, false);
        const QVector<const SubtitleDialog*> linesAfter = lineAddresses(model);
        pool.release();
        writer.finishWrite();

        QCOMPARE(done.abandoned, givenUp);
        QCOMPARE(done.written, !givenUp);
        QCOMPARE(linesAfter == linesBefore, givenUp);
        if (givenUp)
            QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
        const QByteArray saved = savedBytes(model, path);
        QVERIFY(!saved.isEmpty());
        QCOMPARE(autoSaveOf(model.lineSnapshot(), path), saved);
    }
};

QTEST_MAIN(TestAutoSaveWriter)
#include "tst_autosavewriter.moc"
