/*
 * Checks GLVec2 value by value: arithmetic by number and by component, length, direction, rounding
 * and text forms. No window or OpenGL context is involved.
 */
#include "ass/glvec2.h"

#include <QtTest>

class TestGLVec2 : public QObject
{
    Q_OBJECT

private slots:
    void unsetValue();
    void arithmetic();
    void measures();
    void texts();
};

void TestGLVec2::unsetValue()
{
    // A default vector is unset, which is different from (0, 0).
    QVERIFY(!GLVec2().isSet());
    QVERIFY(GLVec2(0.f, 0.f).isSet());
}

void TestGLVec2::arithmetic()
{
    const GLVec2 a(3.f, -4.f);
    QCOMPARE(a + GLVec2(1.f, 1.f), GLVec2(4.f, -3.f));
    QCOMPARE(a - GLVec2(1.f, 1.f), GLVec2(2.f, -5.f));
    QCOMPARE(a * 2.f, GLVec2(6.f, -8.f));
    QCOMPARE(a * GLVec2(2.f, 3.f), GLVec2(6.f, -12.f));
    QCOMPARE(a / 2.f, GLVec2(1.5f, -2.f));
    QCOMPARE(a / GLVec2(3.f, 2.f), GLVec2(1.f, -2.f));
    QCOMPARE(a.max(GLVec2(0.f, 0.f)), GLVec2(3.f, 0.f));
    QCOMPARE(a.min(GLVec2(0.f, 0.f)), GLVec2(0.f, -4.f));
}

void TestGLVec2::measures()
{
    const GLVec2 a(3.f, -4.f);
    QCOMPARE(a.length(), 5.f);
    QCOMPARE(a.unit(), GLVec2(0.6f, -0.8f));
    // A zero vector has no direction; it has to come back unchanged and not divided by its length.
    QCOMPARE(GLVec2(0.f, 0.f).unit(), GLVec2(0.f, 0.f));
    QCOMPARE(GLVec2(0.f, 2.f).angle(), float(M_PI / 2));
    // Rounds to multiples of 5: 7.4 / 5 is 1.48, giving 5, and -7.6 / 5 is -1.52, giving -10.
    QCOMPARE(GLVec2(7.4f, -7.6f).rounded(5.f), GLVec2(5.f, -10.f));
    // Keeps the component of larger magnitude and zeroes the other.
    QCOMPARE(a.singleAxis(), GLVec2(0.f, -4.f));
    QCOMPARE(GLVec2(5.f, -4.f).singleAxis(), GLVec2(5.f, 0.f));
}

void TestGLVec2::texts()
{
    const GLVec2 a(1.5f, -2.f);
    QCOMPARE(a.toText(), QStringLiteral("1.500000,-2.000000"));
    QCOMPARE(GLVec2(1.4f, -2.f).toIntegerText(QStringLiteral(" ")), QStringLiteral("1 -2"));
    QCOMPARE(a.toParenthesisedText(), QStringLiteral("(1.500000,-2.000000)"));
}

QTEST_APPLESS_MAIN(TestGLVec2)

#include "tst_glvec2.moc"
