/*
 * Checks how toCharPieces() splits text pieces into single characters while keeping what belongs
 * to the piece or run. The output has one piece per input piece, including one that holds only a
 * drawing.
 */
#include "formats/asscharpieces.h"

#include <QtTest>

class TestAssCharPieces : public QObject
{
    Q_OBJECT

private slots:
    void oneItemPerCodePoint();
    void piecesKeepTagsAndDrawing();
};

void TestAssCharPieces::oneItemPerCodePoint()
{
    const QList<SubCtx::AssPiece> pieces = {
        {QString(), QString(),
         {{QStringLiteral("東\U00020000"), 2, false}, {QStringLiteral("\U0001F600a"), 0, true}}}};
    const QList<AssCharPiece> chars = toCharPieces(pieces);
    QCOMPARE(chars.size(), 1);
    const QList<AssCharItem>& items = chars.first().items;
    // Six UTF-16 units become four items: U+20000 and U+1F600 are surrogate pairs and must stay
    // whole. Each item takes rubyId and hori from the run it came from.
    QCOMPARE(items.size(), 4);
    QCOMPARE(uint(items.at(0).character), 0x6771u);
    QCOMPARE(uint(items.at(1).character), 0x20000u);
    QCOMPARE(items.at(1).rubyId, 2);
    QCOMPARE(uint(items.at(2).character), 0x1F600u);
    QVERIFY(items.at(2).hori);
    QCOMPARE(uint(items.at(3).character), uint('a'));
    QCOMPARE(items.at(3).rubyId, 0);
}

void TestAssCharPieces::piecesKeepTagsAndDrawing()
{
    const QList<SubCtx::AssPiece> pieces = {
        {QStringLiteral("\\b1"), QString(), {{QStringLiteral("ab"), 0, false}}},
        {QStringLiteral("\\p1"), QStringLiteral("m 0 0 l 10 0"), {}}};
    const QList<AssCharPiece> chars = toCharPieces(pieces);
    // The drawing piece has no text, yet it is not dropped.
    QCOMPARE(chars.size(), 2);
    QCOMPARE(chars.at(0).compileTag, QStringLiteral("\\b1"));
    QCOMPARE(chars.at(0).items.size(), 2);
    QCOMPARE(chars.at(1).drawText, QStringLiteral("m 0 0 l 10 0"));
    QVERIFY(chars.at(1).items.isEmpty());
}

QTEST_GUILESS_MAIN(TestAssCharPieces)
#include "tst_asscharpieces.moc"
