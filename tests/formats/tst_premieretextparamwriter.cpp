/*
 * Checks PremiereTextParamWriter at two levels: json() against a complete literal, and write(),
 * which frames that JSON as UTF-16 behind a binary head and encodes it in Base64. The tests start
 * from the values of quotedLine(), and unframedSourceText() undoes the framing where the content
 * is compared.
 */
#include "formats/premieretextparamwriter.h"
#include "tests/support/premieresourcetext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The text combines quotes, a line feed and a character outside ASCII, the cases where escaping
// could go wrong.
PremiereTextParamWriter quotedLine()
{
    PremiereTextParamWriter writer;
    writer.text = QStringLiteral("A \"b\"\n中");
    writer.outlineColor = QColor(0, 0, 0);
    writer.backColor = QColor(1, 2, 3, 128);
    writer.primaryColor = QColor(255, 255, 255);
    writer.rect = QRectF(192, 900, 812.5, 60);
    writer.shadowDepth = 2;
    writer.fontFamily = QStringLiteral("Microsoft YaHei");
    writer.fontSize = 68;
    writer.spacing = -1;
    writer.outlineWidth = 4;
    return writer;
}

} // namespace

class TestPremiereTextParamWriter : public QObject
{
    Q_OBJECT

private slots:
    void jsonFollowsTheMemberList();
    void framedAsLengthPrefixedUtf16();
    void jsonReadsBackToTheText_data();
    void jsonReadsBackToTheText();
};

// Comparing the text instead of parsed objects makes the order of the members and the number
// format count too. A colour is one decimal number: (1, 2, 3) gives 65536 + 2 × 256 + 3 = 66051.
// Alpha 128 of 255 becomes an opacity of 50. In mText even plain letters are written as escapes.
void TestPremiereTextParamWriter::jsonFollowsTheMemberList()
{
    const QString expected = QStringLiteral(
        "{\"mTextParam\":{\"mAlignment\":2,\"mDefaultRun\":[],\"mHeight\":60,"
        "\"mHindiDigits\":false,\"mIndic\":false,\"mIsVerticalText\":false,\"mLeading\":0,"
        "\"mLigatures\":false,\"mRTL\":false,\"mShadowAngle\":135,\"mShadowBlur\":0,"
        "\"mShadowColor\":66051,\"mShadowOffset\":2,\"mShadowOpacity\":50,\"mShadowVisible\":true,"
        "\"mStyleSheet\":{"
        "\"mBaselineShift\":{\"mParamValues\":[[0,0]]},"
        "\"mFillColor\":{\"mParamValues\":[[0,16777215]]},"
        "\"mFillOverStroke\":{\"mParamValues\":[[0,true]]},"
        "\"mFillVisible\":{\"mParamValues\":[[0,true]]},"
        "\"mFontName\":{\"mParamValues\":[[0,\"Microsoft YaHei\"]]},"
        "\"mFontSize\":{\"mParamValues\":[[0,68]]},"
        "\"mKerning\":{\"mParamValues\":[[0,-1]]},"
        "\"mStrokeColor\":{\"mParamValues\":[[0,0]]},"
        "\"mStrokeVisible\":{\"mParamValues\":[[0,true]]},"
        "\"mStrokeWidth\":{\"mParamValues\":[[0,4]]},"
        "\"mText\":\"\\u0041\\u0020\\u0022\\u0062\\u0022\\u000a\\u4e2d\","
        "\"mTracking\":{\"mParamValues\":[[0,0]]},"
        "\"mTsumi\":{\"mParamValues\":[[0,0]]}},"
        "\"mTabWidth\":812.5,\"mWidth\":812.5},\"mVersion\":1}");
    QCOMPARE(quotedLine().json(), expected);
}

void TestPremiereTextParamWriter::framedAsLengthPrefixedUtf16()
{
    const PremiereTextParamWriter writer = quotedLine();
    quint32 length = 0;
    QByteArray head;
    QCOMPARE(unframedSourceText(writer.write(), &length, &head), writer.json());
    // The length is in bytes, two for each UTF-16 unit of the JSON. The last four bytes of the
    // head are zero.
    QCOMPARE(length, quint32(writer.json().size() * 2));
    QCOMPARE(head.mid(4), QByteArray(4, '\0'));
    // The strict option rejects stray characters, which a lenient decoder would skip unnoticed.
    QVERIFY(QByteArray::fromBase64Encoding(writer.write().toLatin1(),
                                           QByteArray::AbortOnBase64DecodingErrors));
}

void TestPremiereTextParamWriter::jsonReadsBackToTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes and a line feed") << QStringLiteral("A \"b\"\n中");
    QTest::newRow("backslash and braces") << QStringLiteral("\\N {x}");
    // The second character takes two UTF-16 units, so it has to survive as a pair of escapes, D83D
    // and DE00.
    QTest::newRow("outside the BMP") << QStringLiteral("笑\U0001F600");
    QTest::newRow("empty") << QString();
}

void TestPremiereTextParamWriter::jsonReadsBackToTheText()
{
    QFETCH(QString, text);
    PremiereTextParamWriter writer = quotedLine();
    writer.text = text;
    QJsonParseError error;
    const QJsonDocument json =
        QJsonDocument::fromJson(unframedSourceText(writer.write()).toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject styleSheet =
        json.object().value("mTextParam").toObject().value("mStyleSheet").toObject();
    // For the empty row this compares with a null QString, which Qt treats as equal to an empty
    // one.
    QCOMPARE(styleSheet.value("mText").toString(), text);
}

QTEST_GUILESS_MAIN(TestPremiereTextParamWriter)
#include "tst_premieretextparamwriter.moc"
