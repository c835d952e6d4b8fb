#include "ass/assrelocationoutput.h"

#include <QtTest>

class TestAssRelocationOutput : public QObject
{
    Q_OBJECT

private slots:
    void layoutCacheOutlivesWriters();
};

// The cache belongs to the process, not to a writer: entries stay when writers come and go,
// and a line index holds one entry.
void TestAssRelocationOutput::layoutCacheOutlivesWriters()
{
    QVERIFY(AssRelocationOutput::layoutCache().isEmpty());

    AssLayoutCacheEntry entry;
    entry.hasRuby = true;
    entry.parFactor = 1.5;
    entry.ext.original = "漢字";
    entry.text = "Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,{\\pos(1, 2)\\an1}漢\n";
    {
        auto* writer = new AssRelocationOutput;
        AssRelocationOutput::layoutCache().insert(7, entry);
        delete writer;
    }
    AssRelocationOutput writer;
    QCOMPARE(AssRelocationOutput::layoutCache().size(), 1);
    QCOMPARE(AssRelocationOutput::layoutCache().value(7).text, entry.text);
    QVERIFY(AssRelocationOutput::layoutCache().value(7).ext == entry.ext);

    entry.vertical = true;
    AssRelocationOutput::layoutCache().insert(7, entry);
    QCOMPARE(AssRelocationOutput::layoutCache().size(), 1);
    QVERIFY(AssRelocationOutput::layoutCache().value(7).vertical);
}

QTEST_GUILESS_MAIN(TestAssRelocationOutput)
#include "tst_assrelocationoutput.moc"
