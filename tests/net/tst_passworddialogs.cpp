/*
 * Drives the two password dialogs as a user would, filling in the field and clicking the button,
 * then checks the dialog's result, the message boxes and the requests sent. Requests go to
 * FakeService, except where the reply must be enciphered for the time just sent; there
 * KeyResponder answers. Message boxes are caught by a handler and collected in boxes(). init()
 * empties that list and points RequestHost back at FakeService before each row, because one test
 * moves the host to its own responder. The log check reads what the earlier tests wrote, so its
 * slot must stay last.
 */
#include "net/inputlockpassworddialog.h"
#include "net/inputplaypassworddialog.h"

#include "widgets/common_boxes.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/logger.h"
#include "net/aescipher.h"
#include "tests/support/fakeservice.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

namespace {

using GS = GlobalSettings;

constexpr char kLockSalt[] = "lock-salt-for-tests-0123456789";
constexpr char kPlaySalt[] = "play-salt-for-tests-9876543210";
constexpr char kLockTimestamp[] = "1700000000123";
constexpr char kLockPassword[] = "lockpw-Q7x";
// Holds a space, "&", "=", "%" and a non-ASCII character, so a query built without proper encoding
// would split or garble the password.
constexpr char kPlayPassword[] = "play pw&=%-密";
// 32 hexadecimal digits in both cases, so a change of case on the way to videoKey() would show.
constexpr char kVideoKey[] = "0123456789abcdef0123456789ABCDEF";

struct Box {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QWidget* parent;
};

QList<Box>& boxes()
{
    static QList<Box> shown;
    return shown;
}

void answerBoxes()
{
    // Returning at once keeps a modal box from blocking the test. The parent is recorded as a bare
    // pointer and is only good for comparing while the dialog lives.
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest& request) {
        boxes().append({request.icon, request.title, request.text, request.parent});
        return 0;
    });
}

QString storedCipherText(const QString& password)
{
    // Uses the dialog class's own function, so a stored text made here matches by construction;
    // the fixed value in rightLockPasswordStoresTheLockType() is what pins the algorithm.
    // TaskLockSalt must be set first.
    return InputLockPasswordDialog::lockPasswordCipherText(password, kLockTimestamp);
}

void typeAndConfirm(QDialog& dialog, const QString& password)
{
    // The widgets are found by object name, and findChild() gives null for an unknown name, so
    // these names must match the forms. click() runs the connected slots before it returns.
    dialog.findChild<QLineEdit*>("lineEditPassword")->setText(password);
    dialog.findChild<QPushButton*>("okButton")->click();
}

QJsonArray pair(const QString& key, const QString& value)
{
    // Form fields are compared as [name, value] arrays in order, not as an object, so their
    // sequence counts.
    return {key, value};
}

// Answers the play-password check itself: the reply depends on the "t" the dialog sends, which
// no reply fixed in advance can know.
class KeyResponder : public QObject {
public:
    using Reply = std::function<QByteArray(const QString& t)>;

    // No port is given, so the system picks a free one; url() is therefore meaningful only after
    // listen() has succeeded.
    bool listen() { return server.listen(QHostAddress::LocalHost); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    // Must be called before the first request arrives: invoking an empty std::function throws.
    void setReply(Reply reply) { makeData = std::move(reply); }
    QList<QUrlQuery> queries;

    KeyResponder()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

private:
    void answer(QTcpSocket* socket)
    {
        // TCP may deliver the request in pieces, so bytes are gathered until the blank line that
        // ends the headers. A GET has no body to wait for. The buffer belongs to the responder,
        // not to the socket, so requests must come one at a time.
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // The request line reads "GET target HTTP/1.1", so the second word is the path with its
        // query. The path itself is not checked.
        const QUrl target(QString::fromLatin1(request.split(' ').value(1)));
        request.clear();
        // Stored before the reply is made, because the reply reads "t" back from the last entry.
        queries.append(QUrlQuery(target));
        const QJsonObject envelope{
            {"code", 200},
            {"desc", "success"},
            {"data", QString::fromLatin1(makeData(queries.last().queryItemValue("t")))}};
        const QByteArray body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                      "Content-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes the connection only after the pending bytes are written.
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QByteArray request;
    Reply makeData;
};

// Hex of plain enciphered for the request whose time text is t, as the service answers.
QByteArray videoKeyReply(const QByteArray& plain, const QString& t)
{
    AesCipher cipher;
    QByteArray cipherText;
    // The key comes from the salt and the request's own "t", so a dialog that deciphers with
    // another time than it sent cannot recover the plain text. A cipher failure gives an empty
    // reply.
    if (!cipher.init(AesCipher::passwordKey(kPlaySalt, t), 128)
        || !cipher.encrypt(plain, cipherText))
        return {};
    return cipherText.toHex();
}

} // namespace

class TestPasswordDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void lockCipherText_data();
    void lockCipherText();
    void lockPasswordIsCheckedLocally_data();
    void lockPasswordIsCheckedLocally();
    void rightLockPasswordStoresTheLockType();
    void refusedLockTypeKeepsTheDialogOpen_data();
    void refusedLockTypeKeepsTheDialogOpen();
    void playPasswordGivesTheVideoKey_data();
    void playPasswordGivesTheVideoKey();
    void playPasswordFieldOnlyWhenTyped_data();
    void playPasswordFieldOnlyWhenTyped();
    void failedPlayPasswordCheckKeepsTheDialogOpen_data();
    void failedPlayPasswordCheckKeepsTheDialogOpen();
    void lateAnswerAfterTheDialogIsGone();
    void closeButtonsReject();
    void formsCarryTheirTexts();
    void secretsNeverReachTheLog();

private:
    FakeService service;
};

void TestPasswordDialogs::initTestCase()
{
    // The folder must exist before the logger is started in it.
    QVERIFY(QDir().mkpath(Common::logPath()));
    Logger::instance()->init(Common::logPath());
    answerBoxes();
    QVERIFY(service.start());
    GS* settings = GS::instance();
    settings->setValue(GS::TaskLockSalt, kLockSalt);
    settings->setValue(GS::PlayPasswordSalt, kPlaySalt);
}

void TestPasswordDialogs::init()
{
    GS::instance()->setValue(GS::RequestHost, service.apiUrl());
    service.clearReplies();
    service.clearRequests();
    boxes().clear();
}

void TestPasswordDialogs::lockCipherText_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("hexDigits");
    // The cipher works in blocks of 16 bytes and each byte gives two hex digits: 17 bytes fill two
    // blocks, hence 64 digits. Exactly 16 bytes stay at one block, and an empty password gives an
    // empty text.
    QTest::newRow("1 byte") << "a" << 32;
    QTest::newRow("15 bytes") << QString(15, 'a') << 32;
    QTest::newRow("16 bytes, no padding block") << QString(16, 'a') << 32;
    QTest::newRow("17 bytes") << QString(17, 'a') << 64;
    QTest::newRow("31 bytes") << QString(31, 'a') << 64;
    QTest::newRow("6 UTF-8 bytes") << QString::fromUtf8("密码") << 32;
    QTest::newRow("empty") << "" << 0;
}

void TestPasswordDialogs::lockCipherText()
{
    QFETCH(QString, password);
    QFETCH(int, hexDigits);
    const QString text = storedCipherText(password);
    QCOMPARE(text.size(), hexDigits);
    // Lower case matters, because a stored text in upper case is refused in the next test.
    QCOMPARE(text, text.toLower());
}

void TestPasswordDialogs::lockPasswordIsCheckedLocally_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("boxText");
    const QString right = storedCipherText(kLockPassword);
    QTest::newRow("empty") << "" << right << "Password cannot be empty!";
    // Differs from the right password only in the case of one letter.
    QTest::newRow("wrong") << "lockpw-q7x" << right
                           << "The password is incorrect. Please re-enter it!";
    QTest::newRow("stored in upper case")
        << kLockPassword << right.toUpper() << "The password is incorrect. Please re-enter it!";
    QTest::newRow("right, task without server side") << kLockPassword << right << "";
}

void TestPasswordDialogs::lockPasswordIsCheckedLocally()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, boxText);
    // Task id -1 stands for a task without a server side: the right password must close the dialog
    // without a request. An empty boxText marks the row that expects this.
    InputLockPasswordDialog dialog(-1, true, true, kLockTimestamp, stored);
    QSignalSpy finished(&dialog, &QDialog::finished);
    typeAndConfirm(dialog, typed);
    QVERIFY(service.requests().isEmpty());
    if (boxText.isEmpty()) {
        QVERIFY(boxes().isEmpty());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes().at(0).icon, QMessageBox::Information);
    QCOMPARE(boxes().at(0).title, QString());
    QCOMPARE(boxes().at(0).text, boxText);
    QCOMPARE(boxes().at(0).parent, &dialog);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(dialog.findChild<QLineEdit*>("lineEditPassword")->text(), typed);
}

// The known value is AES-128-ECB of "secret" and ten bytes of 10, under MD5 of salt and time.
void TestPasswordDialogs::rightLockPasswordStoresTheLockType()
{
    // The known value belongs to this shorter salt. The usual one is put back before
    // storedCipherText() is called below, since that call reads the setting.
    GS::instance()->setValue(GS::TaskLockSalt, "lock-salt-for-tests");
    QCOMPARE(InputLockPasswordDialog::lockPasswordCipherText("secret", "1700000000123"),
             "22095f413b3be8a7c855b871594855c2");
    GS::instance()->setValue(GS::TaskLockSalt, kLockSalt);

    InputLockPasswordDialog dialog(42, true, false, kLockTimestamp,
                                   storedCipherText(kLockPassword));
    typeAndConfirm(dialog, kLockPassword);
    // Checked without waiting, so the reply must have been handled by the time click() returns.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(boxes().isEmpty());
    const QJsonArray sent = service.requestsTo("/pc/modifyLockType");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).toObject().value("method").toString(), "POST");
    QCOMPARE(sent.at(0).toObject().value("form").toArray(),
             QJsonArray({pair("taskId", "42"), pair("lockTime", "1"), pair("lockContent", "0")}));
}

void TestPasswordDialogs::refusedLockTypeKeepsTheDialogOpen_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("boxCount");
    QTest::newRow("refused") << QJsonObject{{"code", 500}, {"desc", "locked by another member"}}
                             << "locked by another member" << 1;
    // With code 404 a second box appears. The checks below look at the first one, which must be
    // the dialog's own.
    QTest::newRow("404 adds the transport's box")
        << QJsonObject{{"code", 404}, {"desc", "no such task"}} << "no such task" << 2;
}

void TestPasswordDialogs::refusedLockTypeKeepsTheDialogOpen()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QString, message);
    QFETCH(int, boxCount);
    service.setReply("/pc/modifyLockType", rule);
    InputLockPasswordDialog dialog(42, false, true, kLockTimestamp,
                                   storedCipherText(kLockPassword));
    QSignalSpy finished(&dialog, &QDialog::finished);
    typeAndConfirm(dialog, kLockPassword);
    QTRY_COMPARE(boxes().size(), boxCount);
    QCOMPARE(boxes().at(0).icon, QMessageBox::Warning);
    QCOMPARE(boxes().at(0).title, QString());
    QCOMPARE(boxes().at(0).text, message);
    QCOMPARE(boxes().at(0).parent, &dialog);
    QCOMPARE(finished.count(), 0);
}

void TestPasswordDialogs::playPasswordGivesTheVideoKey_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("videoKey");
    QTest::newRow("the key") << QByteArray(kVideoKey) << kVideoKey;
    // A plain text that already fills its blocks may carry a whole block of padding, sixteen bytes
    // of value 16; the key must come out without it.
    QTest::newRow("the key and a block of 16s")
        << QByteArray(kVideoKey) + QByteArray(16, 16) << kVideoKey;
    // These two rows decipher without error, but the result is not a 32-digit hexadecimal key, so
    // the dialog must stay open with an empty videoKey().
    QTest::newRow("no hexadecimal key") << QByteArray(32, 'z') << "";
    QTest::newRow("too short") << QByteArray("0123456789abcdef") << "";
}

void TestPasswordDialogs::playPasswordGivesTheVideoKey()
{
    QFETCH(QByteArray, plain);
    QFETCH(QString, videoKey);
    KeyResponder responder;
    QVERIFY(responder.listen());
    responder.setReply([plain](const QString& t) { return videoKeyReply(plain, t); });
    // Must follow listen(), which settles the port.
    GS::instance()->setValue(GS::RequestHost, responder.url());

    InputPlayPasswordDialog dialog(7);
    QSignalSpy finished(&dialog, &QDialog::finished);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    typeAndConfirm(dialog, kPlayPassword);
    // Waits for either outcome, so a wrong one fails at the checks below and not by timeout.
    QTRY_VERIFY(finished.count() == 1 || !boxes().isEmpty());
    QCOMPARE(responder.queries.size(), 1);
    const QUrlQuery& query = responder.queries.first();
    QCOMPARE(query.queryItemValue("taskId"), "7");
    // Fully decoded, because the default form leaves some characters, such as an encoded "%" or
    // "&", in their escaped shape.
    QCOMPARE(query.queryItemValue("password", QUrl::FullyDecoded),
             QString::fromUtf8(kPlayPassword));
    const qint64 t = query.queryItemValue("t").toLongLong();
    // The time must lie between the click and now, which shows it was taken in milliseconds when
    // the request was made.
    QVERIFY(t >= before && t <= QDateTime::currentMSecsSinceEpoch());

    QCOMPARE(dialog.videoKey(), videoKey);
    if (videoKey.isEmpty()) {
        QCOMPARE(finished.count(), 0);
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().at(0).icon, QMessageBox::Warning);
        QCOMPARE(boxes().at(0).text, "The video key could not be read. Please try again!");
    } else {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(boxes().isEmpty());
    }
}

void TestPasswordDialogs::playPasswordFieldOnlyWhenTyped_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("typed") << "pw" << QStringList{"taskId", "t", "password"};
    QTest::newRow("empty") << "" << QStringList{"taskId", "t"};
}

void TestPasswordDialogs::playPasswordFieldOnlyWhenTyped()
{
    QFETCH(QString, password);
    QFETCH(QStringList, keys);
    InputPlayPasswordDialog dialog(7);
    typeAndConfirm(dialog, password);
    // No reply rule is set and the dialog's outcome is not looked at; the request alone counts
    // here.
    QTRY_COMPARE(service.requestsTo("/pc/checkVideoSecret").size(), 1);
    const QJsonObject sent = service.requestsTo("/pc/checkVideoSecret").at(0).toObject();
    QCOMPARE(sent.value("method").toString(), "GET");
    QStringList sentKeys;
    for (const QJsonValue& item : sent.value("query").toArray())
        sentKeys << item.toArray().at(0).toString();
    QCOMPARE(sentKeys, keys);
}

void TestPasswordDialogs::failedPlayPasswordCheckKeepsTheDialogOpen_data()
{
    QTest::addColumn<QJsonObject>("rule");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password")
        << QJsonObject{{"code", 403}, {"desc", "wrong password"}} << "wrong password";
    // An empty message means the wording is left open; the box must still say something.
    QTest::newRow("http error") << QJsonObject{{"http_status", 500}} << "";
}

// The text of an HTTP error quotes the request URL, and with it the password.
void TestPasswordDialogs::failedPlayPasswordCheckKeepsTheDialogOpen()
{
    QFETCH(QJsonObject, rule);
    QFETCH(QString, message);
    service.setReply("/pc/checkVideoSecret", rule);
    InputPlayPasswordDialog dialog(7);
    QSignalSpy finished(&dialog, &QDialog::finished);
    typeAndConfirm(dialog, kPlayPassword);
    QTRY_COMPARE(boxes().size(), 1);
    QCOMPARE(boxes().at(0).icon, QMessageBox::Warning);
    QCOMPARE(boxes().at(0).parent, &dialog);
    const QString text = boxes().at(0).text;
    if (!message.isEmpty())
        QCOMPARE(text, message);
    QVERIFY(!text.isEmpty());
    // Looks for the password both as typed and percent-encoded, as it would stand in a URL.
    QVERIFY2(!text.contains("play pw") && !text.contains(QUrl::toPercentEncoding(kPlayPassword)),
             qPrintable(text));

    // A second click must send a second request, so the button has to work again after a failure.
    dialog.findChild<QPushButton*>("okButton")->click();
    QTRY_COMPARE(boxes().size(), 2);
    QCOMPARE(service.requestsTo("/pc/checkVideoSecret").size(), 2);
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog.videoKey().isEmpty());
}

void TestPasswordDialogs::lateAnswerAfterTheDialogIsGone()
{
    service.setReply("/pc/checkVideoSecret", {{"code", 403}, {"desc", "late"}, {"hang_ms", 300}});
    auto* dialog = new InputPlayPasswordDialog(7);
    typeAndConfirm(*dialog, "pw");
    // The dialog is deleted only once the request has arrived; earlier there would be no answer
    // under way to come late.
    QTRY_COMPARE(service.requestsTo("/pc/checkVideoSecret").size(), 1);
    delete dialog;
    // The answer is held back for 300 ms, so 800 ms leaves time for a callback that outlived the
    // dialog to show its box.
    QTest::qWait(800);
    QVERIFY(boxes().isEmpty());
}

void TestPasswordDialogs::closeButtonsReject()
{
    InputLockPasswordDialog lockDialog(42, true, true, kLockTimestamp,
                                       storedCipherText(kLockPassword));
    InputPlayPasswordDialog playDialog(7);
    for (QDialog* dialog :
         {static_cast<QDialog*>(&lockDialog), static_cast<QDialog*>(&playDialog)}) {
        QSignalSpy rejected(dialog, &QDialog::rejected);
        // A right password is filled in, so a close button wired to the check would get as far as
        // sending a request.
        dialog->findChild<QLineEdit*>("lineEditPassword")->setText(kLockPassword);
        dialog->findChild<QPushButton*>("closeButton")->click();
        QCOMPARE(rejected.count(), 1);
    }
    // Gives a request sent by mistake time to arrive before the list is checked.
    QTest::qWait(100);
    QVERIFY(service.requests().isEmpty());
}

void TestPasswordDialogs::formsCarryTheirTexts()
{
    InputLockPasswordDialog lockDialog(42, true, true, kLockTimestamp, "");
    InputPlayPasswordDialog playDialog(7);
    QCOMPARE(lockDialog.windowTitle(), "input play password");
    QCOMPARE(playDialog.windowTitle(), "play password");
    QCOMPARE(playDialog.minimumSize(), QSize(400, 250));
    QCOMPARE(playDialog.maximumSize(), QSize(400, 250));
    for (QDialog* dialog :
         {static_cast<QDialog*>(&lockDialog), static_cast<QDialog*>(&playDialog)}) {
        auto* field = dialog->findChild<QLineEdit*>("lineEditPassword");
        QCOMPARE(field->echoMode(), QLineEdit::PasswordEchoOnEdit);
        QVERIFY(field->isClearButtonEnabled());
        QVERIFY(dialog->findChild<QPushButton*>("okButton")->isDefault());
        QCOMPARE(dialog->findChild<QPushButton*>("okButton")->text(), "Ok");
        QCOMPARE(dialog->findChild<QPushButton*>("closeButton")->text(), "Close");
    }
}

// Runs last: every dialog above has written what it logs by now.
void TestPasswordDialogs::secretsNeverReachTheLog()
{
    Logger::instance()->init(Common::logPath());
    const QStringList files = QDir(Common::logPath()).entryList({"*_log.txt"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(Common::logPath() + "/" + files.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    // Failures must have been logged, otherwise the absence of the secrets below would prove
    // nothing.
    QVERIFY(log.contains("ServerRequest::modifyLockType error"));
    QVERIFY(log.contains("ServerRequest::checkVideoSecret error"));
    const QString playPassword = QString::fromUtf8(kPlayPassword);
    // Besides the plain values this looks for the encoded password, its first part, which holds
    // even if the rest is escaped, and the derived lock key in hex. Ignoring case covers hex
    // digits in either case.
    for (const QString& secret :
         {QString(kLockPassword), playPassword,
          QString::fromLatin1(QUrl::toPercentEncoding(playPassword)), QString("play pw"),
          QString(kLockSalt), QString(kPlaySalt), QString(kVideoKey),
          QString::fromLatin1(AesCipher::passwordKey(kLockSalt, kLockTimestamp).toHex())})
        QVERIFY2(!log.contains(secret, Qt::CaseInsensitive), qPrintable(secret));
}

// The dialogs are widgets, so this test needs a full application object, not just a core one.
QTEST_MAIN(TestPasswordDialogs)
#include "tst_passworddialogs.moc"
