// The autosave copy of a table: the order of the lines it writes, and of the lines it hands
// back for the project's part store.
#include "core/globalsettings.h"
#include "document/projectpart.h"
#include "project/autosavewriter.h"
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
};

QTEST_MAIN(TestAutoSaveWriter)
#include "tst_autosavewriter.moc"
