/*
 * Checks how a SubtitleDialog is read from and written to a QDataStream. The refusal tests build
 * the bytes by hand, so that they can hold counts and value types a reader must reject, and pass
 * them to verifyRefused, which also demands that the target line is left as it was. The last test
 * sends a line through both stream operators and compares the result.
 */
#include "document/subctx.h"

#include <QDataStream>
#include <QFont>
#include <QImage>
#include <QtTest>

using SubCtx::SubtitleDialog;

namespace {

using Fields = QVariantMap;
using Tags = QList<QPair<QString, QString>>;

// The clipboard form up to the ASS fields; the caller appends the rest.
QDataStream& writeHead(QDataStream& out)
{
    // The explicit qint32 fixes each number at four bytes; another width would shift everything
    // after it.
    return out << qint32(100) << qint32(200) << QStringLiteral("translation")
               << QStringLiteral("original");
}

// The record is complete, so a refusal can only come from the field values and not from missing
// bytes.
QByteArray lineBytes(const Fields& fields, const Tags& tags = {})
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeHead(out) << fields << tags << QStringLiteral("character");
    return bytes;
}

SubtitleDialog untouchedLine()
{
    SubtitleDialog line;
    line.start = 7;
    line.ext.translation = QStringLiteral("keep");
    line.tags = {{QStringLiteral("group"), QStringLiteral("tag")}};
    return line;
}

void verifyRefused(const QByteArray& bytes)
{
    SubtitleDialog line = untouchedLine();
    QDataStream in(bytes);
    in >> line;
    // Merely running out of bytes would give ReadPastEnd, so the reader has to report the
    // corruption itself.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    const SubtitleDialog expected = untouchedLine();
    QCOMPARE(line.start, expected.start);
    QCOMPARE(line.ext.translation, expected.ext.translation);
    QCOMPARE(line.assFields, expected.assFields);
    QCOMPARE(line.tags, expected.tags);
    // untouchedLine never sets this, so a non-null string would mean that part of a refused record
    // got through.
    QVERIFY(line.character.isNull());
}

} // namespace

class TestSubCtxStream : public QObject {
    Q_OBJECT

private slots:
    void countsBeyondTheBytesAreRefused_data();
    void countsBeyondTheBytesAreRefused();
    void foreignValueTypesAreRefused_data();
    void foreignValueTypesAreRefused();
    void fieldValueTypesSurvive();
};

void TestSubCtxStream::countsBeyondTheBytesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray fields;
    {
        QDataStream out(&fields, QIODevice::WriteOnly);
        writeHead(out) << quint32(0xFFFFFFF0) << QStringLiteral("Layer") << QVariant(0);
    }
    QTest::newRow("field count") << fields;

    QByteArray tags;
    {
        QDataStream out(&tags, QIODevice::WriteOnly);
        writeHead(out) << Fields() << quint32(0x7FFFFFFF) << QStringLiteral("a") << QStringLiteral("b");
    }
    QTest::newRow("tag count") << tags;

    // Two tags announced, the bytes of one present.
    QByteArray shortTags;
    {
        QDataStream out(&shortTags, QIODevice::WriteOnly);
        // A tag takes at least 8 bytes, for two string lengths of 4 each. Two tags need 16 or
        // more, but the one written here has 12.
        writeHead(out) << Fields() << quint32(2) << QStringLiteral("a") << QStringLiteral("b");
    }
    QTest::newRow("one tag short") << shortTags;
}

void TestSubCtxStream::countsBeyondTheBytesAreRefused()
{
    QFETCH(QByteArray, bytes);
    verifyRefused(bytes);
}

// QVariant can load these types by itself, so without a check of the value type they would be
// accepted.
void TestSubCtxStream::foreignValueTypesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QTest::newRow("font") << lineBytes({{"Style", QFont(QStringLiteral("Serif"))}});
    // Layer sorts before Style, so a valid value is read first and must still not reach the line.
    QTest::newRow("picture") << lineBytes({{"Layer", 0}, {"Style", picture}});
    QTest::newRow("list") << lineBytes({{"Effect", QVariantList{1, 2}}});
    QTest::newRow("nested map") << lineBytes({{"Effect", Fields{{"a", 1}}}});
    QTest::newRow("bytes") << lineBytes({{"Name", QByteArray("raw")}});
    QTest::newRow("registered record") << lineBytes({{"Name", QVariant::fromValue(QSize(1, 2))}});
}

void TestSubCtxStream::foreignValueTypesAreRefused()
{
    QFETCH(QByteArray, bytes);
    verifyRefused(bytes);
}

void TestSubCtxStream::fieldValueTypesSurvive()
{
    SubtitleDialog source;
    source.assFields = {{"Layer", 3},
                        {"MarginL", 12u},
                        {"MarginR", qlonglong(-5)},
                        {"MarginV", qulonglong(9)},
                        {"Scale", 1.5},
                        {"Karaoke", true},
                        {"Style", QStringLiteral("Sign")},
                        {"Name", QString()},
                        {"Effect", QVariant()}};
    source.tags = {{"g", "t"}, {"g", "u"}};
    source.character = QStringLiteral("Ann");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << source;
    }
    SubtitleDialog read;
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Bytes left over would make a following record in the same stream start at the wrong place.
    QVERIFY(in.atEnd());
    QCOMPARE(read.assFields, source.assFields);
    // QVariant can call 12 and 12u equal, so the stored types are compared separately.
    for (auto it = source.assFields.cbegin(); it != source.assFields.cend(); ++it)
        QCOMPARE(read.assFields.value(it.key()).userType(), it.value().userType());
    // A null and an empty QString compare equal, so the comparison of the maps cannot show this.
    QVERIFY(read.assFields.value("Name").toString().isNull());
    QCOMPARE(read.tags, source.tags);
    QCOMPARE(read.character, source.character);
}

// The QFont and QImage rows need a GUI application, which the guiless variant does not create.
QTEST_MAIN(TestSubCtxStream)
#include "tst_subctx_stream.moc"
