/*
 * Builds the JSON by joining strings and wraps it as Base64. Small helpers format single values,
 * json() sets them into a style sheet nested in the parameter object, and write() frames that
 * result. Both methods only read the public fields, so the caller fills these first.
 */
#include "formats/premieretextparamwriter.h"

#include <QDataStream>

#include <cmath>

namespace {

QString number(double value)
{
    // Six significant digits: 1234.5678 becomes 1234.57, and 1234567 becomes 1.23457e+06, an
    // exponent form JSON also allows.
    return QString::number(value, 'g', 6);
}

QString colour(const QColor& color)
{
    // Red is the highest byte: 255, 128, 0 gives 16744448. Alpha is dropped here; json() writes
    // that of the shadow as an opacity.
    return QString::number(color.red() * 65536 + color.green() * 256 + color.blue());
}

QString unicodeEscapes(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() * 6);
    // Goes by UTF-16 unit, so a character beyond the basic plane becomes two escapes, a surrogate
    // pair. Quotes, backslashes and line feeds are escaped too and cannot break the string.
    for (const QChar unit : text)
        escaped += QStringLiteral("\\u%1").arg(unit.unicode(), 4, 16, QLatin1Char('0'));
    return escaped;
}

QString member(const char* name, const QString& value)
{
    return QLatin1Char('"') + QLatin1String(name) + QStringLiteral("\":") + value;
}

// A style sheet entry: one value from time 0 on.
QString styleValue(const char* name, const QString& value)
{
    return member(name, QStringLiteral("{\"mParamValues\":[[0,") + value + QStringLiteral("]]}"));
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString PremiereTextParamWriter::json() const
{
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    const QStringList styleSheet{
        styleValue("mBaselineShift", QStringLiteral("0")),
        styleValue("mFillColor", colour(primaryColor)),
        styleValue("mFillOverStroke", yes),
        styleValue("mFillVisible", yes),
        styleValue("mFontName", quoted(fontFamily)),
        styleValue("mFontSize", QString::number(fontSize)),
        styleValue("mKerning", QString::number(spacing)),
        styleValue("mStrokeColor", colour(outlineColor)),
        styleValue("mStrokeVisible", yes),
        styleValue("mStrokeWidth", QString::number(outlineWidth)),
        member("mText", quoted(unicodeEscapes(text))),
        styleValue("mTracking", QStringLiteral("0")),
        styleValue("mTsumi", QStringLiteral("0"))};
    // Alpha becomes a rounded percentage: 128 of 255 is 50.2 and gives 50.
    const int opacity = static_cast<int>(std::lround(backColor.alpha() / 255.0 * 100));
    const QStringList parameter{
        member("mAlignment", QStringLiteral("2")),
        member("mDefaultRun", QStringLiteral("[]")),
        member("mHeight", number(rect.height())),
        member("mHindiDigits", no),
        member("mIndic", no),
        member("mIsVerticalText", no),
        member("mLeading", QStringLiteral("0")),
        member("mLigatures", no),
        member("mRTL", no),
        member("mShadowAngle", QStringLiteral("135")),
        member("mShadowBlur", QStringLiteral("0")),
        member("mShadowColor", colour(backColor)),
        member("mShadowOffset", QString::number(shadowDepth)),
        member("mShadowOpacity", QString::number(opacity)),
        member("mShadowVisible", yes),
        member("mStyleSheet", QLatin1Char('{') + styleSheet.join(QLatin1Char(',')) + QLatin1Char('}')),
        member("mTabWidth", number(rect.width())),
        member("mWidth", number(rect.width()))};
    return QLatin1Char('{')
           + member("mTextParam", QLatin1Char('{') + parameter.join(QLatin1Char(',')) + QLatin1Char('}'))
           + QLatin1Char(',') + member("mVersion", QStringLiteral("1")) + QLatin1Char('}');
}

QString PremiereTextParamWriter::write() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Must come before the string is streamed, as QDataStream starts out big-endian; it governs
    // both the length and the UTF-16 units.
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << json();
    // The stream puts a 32-bit count of bytes, not characters, first; the four zero bytes widen it
    // to 64 bits. Three characters give a count of 6.
    bytes.insert(4, QByteArray(4, '\0'));
    return QString::fromLatin1(bytes.toBase64());
}
