/*
 * Checks that new line keys are random UUIDs in braces and that none repeats among 400,000 made on
 * two threads at once.
 */
#include "document/subctx_linekey.h"

#include <QSet>
#include <QUuid>
#include <QtConcurrent>
#include <QtTest>

class TestSubCtxLineKey : public QObject
{
    Q_OBJECT

private slots:
    void keysLookLikeRandomUuids()
    {
        const QString key = SubCtx::newLineKey();
        // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
        QCOMPARE(key.size(), 38);
        QVERIFY(key.startsWith(QLatin1Char('{')) && key.endsWith(QLatin1Char('}')));
        const QUuid uuid(key);
        QVERIFY(!uuid.isNull());
        QCOMPARE(uuid.version(), QUuid::Random);
        QCOMPARE(uuid.variant(), QUuid::DCE);
    }

    void keysAreNeverRepeated()
    {
        // More keys than a film has lines, some of them made on other threads at the same time.
        constexpr int kKeys = 200000;
        const QFuture<QStringList> others = QtConcurrent::run([] {
            QStringList keys;
            for (int i = 0; i < kKeys; ++i)
                keys << SubCtx::newLineKey();
            return keys;
        });
        QSet<QString> seen;
        for (int i = 0; i < kKeys; ++i)
            seen.insert(SubCtx::newLineKey());
        // result() waits for the other thread, so the set is filled from this thread alone.
        for (const QString& key : others.result())
            seen.insert(key);
        QCOMPARE(seen.size(), 2 * kKeys);
    }
};

QTEST_GUILESS_MAIN(TestSubCtxLineKey)
#include "tst_subctx_linekey.moc"
