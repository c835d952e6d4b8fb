// The autosave copy of a table: the order of the lines it writes, and of the lines it hands
// back for the project's part store.
#include "core/globalsettings.h"
#include "document/projectpart.h"
#include "project/autosavewriter.h"
#include "project/projectmanage.h"
#include "table/subtitletablemodel.h"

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

QByteArray autoSaveOf(const SubtitleModelBase::LineSnapshot& lines, const QString& path)
{
    AutoSaveWriter::Job job;
    job.lines = lines;
    job.path = path;
    job.languages = GlobalSettings::instance()->translationProperty;
    return AutoSaveWriter::write(std::move(job)).written ? fileBytes(path) : QByteArray();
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
        SubtitleData saved;
        model.subtitleData(saved, {});
        const QString savePath = dir.filePath(QStringLiteral("saved.") + QFileInfo(name).suffix());
        QVERIFY(ProjectManage::writeDocumentAs(saved, savePath, 2, saved.format,
                                               GlobalSettings::instance()->translationProperty,
                                               false));

        const QByteArray copy = autoSaveOf(model.lineSnapshot(), dir.filePath(name));

        QVERIFY(!copy.isEmpty());
        QCOMPARE(copy, fileBytes(savePath));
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
};

QTEST_MAIN(TestAutoSaveWriter)
#include "tst_autosavewriter.moc"
