/*
 * Checks that DataProtection seals bytes so that only the same key opens them again, and that a
 * damaged seal is refused. The key is a file below ZORVU_DATA_ROOT, so the tests read that
 * variable to find it and change it to switch keys.
 */
#include "core/dataprotection.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TestDataProtection : public QObject {
    Q_OBJECT

private slots:
    void sealsUnderOwnerOnlyKey();
    void rejectsDamagedSeals_data();
    void rejectsDamagedSeals();
    void otherKeyCannotUnseal();

private:
    static QString keyPath() { return qEnvironmentVariable("ZORVU_DATA_ROOT") + "/secret.key"; }
};

void TestDataProtection::sealsUnderOwnerOnlyKey()
{
    const QByteArray secret = "00112233445566778899aabbccddeeff";
    const QByteArray sealed = DataProtection::protect(secret);
    // A 12-byte nonce comes first and a 16-byte tag last, so these 32 bytes seal to 60.
    QCOMPARE(sealed.size(), 12 + secret.size() + 16);
    QVERIFY(!sealed.contains(secret));
    // Sealing the same secret twice must differ, or equal secrets would be recognisable.
    QVERIFY(DataProtection::protect(secret) != sealed);

    bool ok = false;
    QCOMPARE(DataProtection::unprotect(sealed, &ok), secret);
    QVERIFY(ok);

    const QFileInfo key(keyPath());
    QCOMPARE(key.size(), qint64(32));
    QCOMPARE(key.permissions() &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFileDevice::Permissions());
}

void TestDataProtection::rejectsDamagedSeals_data()
{
    QTest::addColumn<int>("flipAt");
    QTest::addColumn<int>("keep");
    QTest::newRow("nonce") << 0 << -1;
    QTest::newRow("ciphertext") << 14 << -1;
    // "password" fills offsets 12 to 19, so offset 23 is the fourth byte of the tag.
    QTest::newRow("tag") << 12 + 8 + 3 << -1;
    // One byte below the 12 + 16 = 28 that even an empty secret needs.
    QTest::newRow("shorter than nonce and tag") << -1 << 27;
    QTest::newRow("empty") << -1 << 0;
}

void TestDataProtection::rejectsDamagedSeals()
{
    QFETCH(int, flipAt);
    QFETCH(int, keep);
    QByteArray sealed = DataProtection::protect("password");
    if (flipAt >= 0)
        sealed[flipAt] = char(sealed.at(flipAt) ^ 0x01);
    if (keep >= 0)
        sealed.truncate(keep);
    bool ok = true;
    QCOMPARE(DataProtection::unprotect(sealed, &ok), QByteArray());
    QVERIFY(!ok);
}

void TestDataProtection::otherKeyCannotUnseal()
{
    const QByteArray sealed = DataProtection::protect("token");
    const QString root = qEnvironmentVariable("ZORVU_DATA_ROOT");
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root + "/other"));
    bool ok = true;
    QCOMPARE(DataProtection::unprotect(sealed, &ok), QByteArray());
    QVERIFY(!ok);
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root));
    // Opening it under the first root again shows that the seal was intact and the key alone made
    // the difference.
    QCOMPARE(DataProtection::unprotect(sealed, &ok), QByteArray("token"));
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(TestDataProtection)
#include "tst_dataprotection.moc"
