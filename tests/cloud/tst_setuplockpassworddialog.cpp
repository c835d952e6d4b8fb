// The lock password set-up against the stand-in service: the cipher text checked with OpenSSL's
// own AES-128-ECB under MD5(salt + time stamp), the empty and differing passwords, a local
// document that sends nothing, and a refusal that keeps the dialog open for a new time stamp.

#include "Frames/cloud/setuplockpassworddialog.h"
#include "tests/support/standinsession.h"
#include "widgets/common_boxes.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <openssl/evp.h>

namespace {

// Drives the real dialog through its edits and OK button, then compares what it reports with an
// independent calculation and with the requests the service recorded. The helpers rebuild the
// expected cipher text from the password and the time stamp that the dialog hands out, so the
// stamp has to be read back from the dialog first. The test object holds the service and a list of
// message box texts for the whole run, and both are wiped before each test. The task number lies
// above 32 bits: cut down to an int it would become 3, and the comparison with the sent taskId
// would fail.
constexpr qint64 kTask = (qint64(1) << 38) + 3;
constexpr int kWaitMs = 10000;
const QString kSalt = QStringLiteral("AbCdEfGhIjKlMnOpQrStUvWxYzAbCdEfGhIjKlMnOpQrStUvWxYzAbCdEfGhIjKl");

// Zero-filled with n bytes of n up to the next block; an aligned text gets nothing.
QByteArray padded(QByteArray bytes)
{
    // 17 bytes leave a rest of 1, so 15 bytes of value 15 follow and the text grows to 32. With 16
    // bytes the rest is 0 and the text stays as it is, which is where this differs from PKCS#7.
    const int rest = bytes.size() % 16;
    if (rest != 0)
        bytes.append(QByteArray(16 - rest, char(16 - rest)));
    return bytes;
}

QString opensslCipherText(const QString& password, const QString& timestamp)
{
    // The raw MD5 digest is the key. Its 16 bytes are exactly what AES-128 takes, so no hex form
    // or stretching comes between.
    const QByteArray key =
        QCryptographicHash::hash((kSalt + timestamp).toUtf8(), QCryptographicHash::Md5);
    const QByteArray plain = padded(password.toUtf8());
    // One block more than the input, the room OpenSSL asks for in an output buffer.
    QByteArray out(plain.size() + 16, '\0');
    int written = 0;
    int tail = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.constData()), nullptr);
    // OpenSSL pads by default and would add a whole block to an aligned text, turning 32 hex
    // digits into 64 for a 16-byte password. The text is already filled to full blocks here, which
    // unpadded encryption requires.
    EVP_CIPHER_CTX_set_padding(context, 0);
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                      reinterpret_cast<const unsigned char*>(plain.constData()), plain.size());
    // With padding off and whole blocks given, nothing is left to flush and tail stays 0. The sum
    // below holds either way.
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &tail);
    EVP_CIPHER_CTX_free(context);
    return QString::fromLatin1(out.left(written + tail).toHex());
}

} // namespace

class TestSetupLockPasswordDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before each test function and again before each data row, while
    // initTestCase() runs once at the start.
    void init();

    void cipherTextIsAesEcbOfTheUtf8Bytes_data();
    void cipherTextIsAesEcbOfTheUtf8Bytes();
    void refusedPasswords_data();
    void refusedPasswords();
    void taskRegistersTheLockWithTheService_data();
    void taskRegistersTheLockWithTheService();
    void refusalKeepsTheDialogOpenForANewTimeStamp();
    void closedWhileWaitingKeepsNothing();

private:
    // The edits and the button are found by object name, so renaming one in the dialog gives a
    // null pointer here. click() runs the connected slots before it returns, so local checks can
    // follow at once, while an answer from the service needs the event loop.
    void type(SetupLockPasswordDialog& dialog, const QString& password, const QString& confirmation)
    {
        dialog.findChild<QLineEdit*>("lineEditPassword")->setText(password);
        dialog.findChild<QLineEdit*>("lineEditConfirmPassword")->setText(confirmation);
        dialog.findChild<QPushButton*>("okButton")->click();
    }

    FakeService m_service;
    QStringList m_boxes;
};

void TestSetupLockPasswordDialog::initTestCase()
{
    // The service has to be running before the application is pointed at it. The salt stored below
    // must be the one opensslCipherText() uses, or no cipher text would match.
    QVERIFY(m_service.start());
    useStandInService(m_service);
    GlobalSettings::instance()->setLoggedIn();
    GlobalSettings::instance()->setValue(GlobalSettings::TaskLockSalt, kSalt);
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
}

void TestSetupLockPasswordDialog::init()
{
    m_boxes.clear();
    m_service.clearReplies();
    m_service.clearRequests();
}

void TestSetupLockPasswordDialog::cipherTextIsAesEcbOfTheUtf8Bytes_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("hexDigits");
    // The expected length is the padded byte count times two: 15 bytes fill up to 16, which gives
    // 32 hex digits.
    QTest::newRow("15 bytes") << QString(15, 'a') << 32;
    QTest::newRow("16 bytes, no padding block") << QString(16, 'b') << 32;
    QTest::newRow("17 bytes") << QString(17, 'c') << 64;
    QTest::newRow("non-ASCII, 16 bytes in UTF-8") << QString::fromUtf8("密码ab密码ab") << 32;
    // Counted in UTF-8 bytes, not characters: five Chinese characters of 3 bytes and four letters
    // make 19, padded to 32 bytes. The 9 characters alone would have fitted one block.
    QTest::newRow("non-ASCII, 19 bytes in UTF-8") << QString::fromUtf8("密码密码ab密ab") << 64;
    // 1000 leaves a rest of 8, so 1008 bytes are encrypted and 2016 digits come out.
    QTest::newRow("1000 bytes") << QString(1000, 'z') << 2016;
}

void TestSetupLockPasswordDialog::cipherTextIsAesEcbOfTheUtf8Bytes()
{
    QFETCH(QString, password);
    QFETCH(int, hexDigits);
    // The id -1 stands for a document without a task. The dialog is accepted within the click,
    // with no wait for an answer.
    SetupLockPasswordDialog dialog(-1, true, false);
    // Taken before the click, so it is a lower bound for the stamp, which is a decimal count of
    // milliseconds since the epoch.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    type(dialog, password, password);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(m_boxes.isEmpty());
    bool number = false;
    const qint64 stamp = dialog.lockTime().toLongLong(&number);
    QVERIFY(number && stamp >= before);
    QCOMPARE(dialog.password().size(), hexDigits);
    QCOMPARE(dialog.password(), opensslCipherText(password, dialog.lockTime()));
    QCOMPARE(dialog.password(), dialog.password().toLower());
    // A request would be sent from the event loop, so the loop has to turn for a while before its
    // absence means anything.
    QTest::qWait(50);
    QVERIFY(m_service.requestsTo("/pc/modifyLockPwd").isEmpty());
}

void TestSetupLockPasswordDialog::refusedPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("box");
    QTest::newRow("empty") << "" << "" << "Password cannot be empty!";
    // The two differ in the case of one letter, so the comparison has to be case-sensitive.
    QTest::newRow("differ") << "secret" << "secreT"
                            << "The password and confirmation password are inconsistent!";
}

void TestSetupLockPasswordDialog::refusedPasswords()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, box);
    SetupLockPasswordDialog dialog(kTask, true, true);
    type(dialog, password, confirmation);
    QCOMPARE(m_boxes, QStringList{box});
    // Rejected is also the value a QDialog starts with, so this shows that the dialog was not
    // accepted, not that it was closed.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.password().isEmpty() && dialog.lockTime().isEmpty());
    QTest::qWait(50);
    QVERIFY(m_service.requestsTo("/pc/modifyLockPwd").isEmpty());
}

void TestSetupLockPasswordDialog::taskRegistersTheLockWithTheService_data()
{
    QTest::addColumn<bool>("lockTime");
    QTest::addColumn<bool>("lockContent");
    QTest::newRow("time") << true << false;
    QTest::newRow("content") << false << true;
}

void TestSetupLockPasswordDialog::taskRegistersTheLockWithTheService()
{
    QFETCH(bool, lockTime);
    QFETCH(bool, lockContent);
    SetupLockPasswordDialog dialog(kTask, lockTime, lockContent);
    QSignalSpy finished(&dialog, &QDialog::finished);
    type(dialog, "secret", "secret");
    QCOMPARE(finished.count(), 0); // waits for the service
    // Accepting depends on the service's reply, and the macro keeps the event loop running until
    // it arrives.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QJsonArray sent = m_service.requestsTo("/pc/modifyLockPwd");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(FakeService::field(sent.at(0), "form", "taskId"), QString::number(kTask));
    // The caller gets the very stamp and cipher text that were registered. A stamp taken anew
    // after the reply would no longer match the key.
    QCOMPARE(FakeService::field(sent.at(0), "form", "lockTimestamp"), dialog.lockTime());
    QCOMPARE(FakeService::field(sent.at(0), "form", "lockPwd"), dialog.password());
    QCOMPARE(FakeService::field(sent.at(0), "form", "lockTime"), lockTime ? "1" : "0");
    QCOMPARE(FakeService::field(sent.at(0), "form", "lockContent"), lockContent ? "1" : "0");
    QVERIFY(!sent.at(0).toObject().value("body_text").toString().contains("secret"));
}

void TestSetupLockPasswordDialog::refusalKeepsTheDialogOpenForANewTimeStamp()
{
    // The text in desc is what the message box has to show.
    m_service.setReply("/pc/modifyLockPwd", {{"code", 500}, {"desc", "lock refused"}});
    SetupLockPasswordDialog dialog(kTask, true, false);
    type(dialog, "secret", "secret");
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, QStringList{"lock refused"}, kWaitMs);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.password().isEmpty());
    // Without the set reply the service answers as it does by default, so the second click can
    // succeed. The edits still hold the password and are not filled again.
    m_service.clearReplies();
    dialog.findChild<QPushButton*>("okButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), kWaitMs);
    const QJsonArray sent = m_service.requestsTo("/pc/modifyLockPwd");
    QCOMPARE(sent.size(), 2);
    const QString first = FakeService::field(sent.at(0), "form", "lockTimestamp");
    // The stamps must differ by at least a millisecond, and the round trip of the first request
    // lies between the two clicks. A new stamp gives a new key, hence the different cipher text
    // for the same password.
    QVERIFY(first.toLongLong() < dialog.lockTime().toLongLong());
    QVERIFY(FakeService::field(sent.at(0), "form", "lockPwd") != dialog.password());
    QCOMPARE(dialog.password(), opensslCipherText("secret", dialog.lockTime()));
}

void TestSetupLockPasswordDialog::closedWhileWaitingKeepsNothing()
{
    m_service.setReply("/pc/modifyLockPwd", {{"code", 200}, {"hang_ms", 300}});
    // On the heap, so that it can be destroyed while its request is still under way.
    auto* dialog = new SetupLockPasswordDialog(kTask, true, false);
    type(*dialog, "secret", "secret");
    delete dialog;
    QTRY_COMPARE_WITH_TIMEOUT(m_service.requestsTo("/pc/modifyLockPwd").size(), 1, kWaitMs);
    // Longer than the 300 ms set for the reply, so a late answer has time to arrive and would show
    // up as a message box or a crash.
    QTest::qWait(500);
    QVERIFY(m_boxes.isEmpty());
}

QTEST_MAIN(TestSetupLockPasswordDialog)
#include "tst_setuplockpassworddialog.moc"
