/*
 * Checks the confirmation and countdown boxes in two ways. Most tests install a recording handler
 * in place of the box, feed it queued button indexes, and compare the call's result, the stored
 * setting and the captured request. Others let a real modal box open and drive it from a
 * zero-delay timer, because the call under test blocks until the box closes. Settings, the message
 * box handler, the shutdown handler and the application style are shared by the whole process, so
 * a test writes the setting it relies on first and puts handlers and style back when it is done.
 */
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"
#include "core/globalsettings.h"
#include "widgets/winstyle.h"

#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

using GS = GlobalSettings;

// Stands in for every box: records the requests and answers from a queue (-1 once it is empty).
struct BoxAnswers {
    // The handler captures `this`, so the object has to stay in scope, at the same address, for as
    // long as the calls it answers.
    explicit BoxAnswers(QList<int> answers, QList<bool> checks = {})
        : answers(std::move(answers)), checks(std::move(checks))
    {
        // Inside the lambda the plain names `answers` and `checks` would mean the constructor's
        // parameters, which have been moved from, hence `this->`.
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            requests.append(request);
            // A request without a check box leaves the queue of checks untouched, so `checks`
            // needs entries only for boxes that have one.
            if (request.checkBoxState && !this->checks.isEmpty())
                *request.checkBoxState = this->checks.takeFirst();
            return this->answers.isEmpty() ? -1 : this->answers.takeFirst();
        });
    }
    // Removing the handler brings the real boxes back for the tests that need them, and keeps the
    // lambda from running with a dead `this`.
    ~BoxAnswers() { Common::setMessageBoxHandler({}); }

    // Indexes into the request's `buttons`, taken from the front; -1 stands for a box closed
    // without a choice.
    QList<int> answers;
    QList<bool> checks;
    QList<Common::MessageBoxRequest> requests;
};

// Runs `inspect` on the modal box once it is shown, inside its own event loop. A box that
// `inspect` leaves open (a failed check) is closed, so the test ends.
void whenBoxShown(std::function<void(QMessageBox*)> inspect)
{
    // The timer is queued before the box exists and fires once the box's own event loop runs. So
    // this has to be called before the blocking call, not after it.
    QTimer::singleShot(0, [inspect] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // A failed QVERIFY or QCOMPARE inside `inspect` returns from that lambda only, so control
        // still comes back here and the box can be closed.
        inspect(box);
        if (box->isVisible())
            box->done(-1);
    });
}

// A platform order with the affirmative button last, unlike the one the boxes ask for.
class AffirmativeLastStyle : public QProxyStyle {
public:
    // Changes the one hint that decides button order and passes the others on, so a box that
    // ignored its own order would show its buttons the other way round.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_DialogButtonLayout)
            return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Looks buttons up by role because the countdown rewrites the label while the box is open. Returns
// null if no button has the role.
QAbstractButton* buttonWithRole(QMessageBox* box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == role)
            return button;
    }
    return nullptr;
}

} // namespace

// QtTest runs the private slots in the order they are declared and calls a slot ending in `_data`
// first, to fill the rows of the test with the same name.
class TestCommonConfirm : public QObject {
    Q_OBJECT

private slots:
    void askYesNoOnce_data();
    void askYesNoOnce();
    void askYesNoOnceBox();
    void confirmWithDontRemind_data();
    void confirmWithDontRemind();
    void confirmQuotaUse_data();
    void confirmQuotaUse();
    void countdownRequest_data();
    void countdownRequest();
    void countdownCountsToAccept();
    void countdownRejected();
    void confirmAndRun_data();
    void confirmAndRun();
    void winStyleOrdersWindowsWay();
};

void TestCommonConfirm::askYesNoOnce_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QList<int>>("answers"); // 0 Yes, 1 No, -1 closed
    QTest::addColumn<QList<bool>>("results");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("finalSetting");

    // Traced: 1 is No, so the first call gives false and the setting stays "1". The second call
    // asks again, 0 is Yes, and the setting becomes "0". The third call gives true without a box,
    // which makes two requests for three calls.
    QTest::newRow("no asks again, yes never again")
        << "1" << QList<int>{1, 0} << QList<bool>{false, true, true} << 2 << "0";
    // Closing counts as declining for this call only, so the setting keeps its "1".
    QTest::newRow("closed asks again")
        << "1" << QList<int>{-1, -1} << QList<bool>{false, false} << 2 << "1";
    QTest::newRow("switched off") << "0" << QList<int>{} << QList<bool>{true, true} << 0 << "0";
    QTest::newRow("only 1 asks") << "" << QList<int>{} << QList<bool>{true} << 0 << "";
}

void TestCommonConfirm::askYesNoOnce()
{
    QFETCH(QString, initial);
    QFETCH(QList<int>, answers);
    QFETCH(QList<bool>, results);
    QFETCH(int, asked);
    QFETCH(QString, finalSetting);
    GS::instance()->setValue(GS::ConfirmWhenUpdateAxis, initial);
    BoxAnswers boxes(answers);
    // The calls share one setting and one answer queue, so each result depends on what the calls
    // before it left behind.
    for (bool expected : qAsConst(results))
        QCOMPARE(Common::askYesNoOnce(nullptr, GS::ConfirmWhenUpdateAxis, "Fill times?", "Axis"),
                 expected);
    QCOMPARE(boxes.requests.size(), asked);
    QCOMPARE(GS::instance()->value(GS::ConfirmWhenUpdateAxis), finalSetting);

    for (const Common::MessageBoxRequest& request : qAsConst(boxes.requests)) {
        QCOMPARE(request.icon, QMessageBox::Question);
        QCOMPARE(request.text, QString("Fill times?"));
        QCOMPARE(request.title, QString("Axis"));
        QCOMPARE(request.buttons.size(), 2);
        QCOMPARE(request.buttons.at(0).standardButton, QMessageBox::Yes);
        QCOMPARE(request.buttons.at(1).standardButton, QMessageBox::No);
        // The default is an index into `buttons`, so 1 is No: pressing Enter without reading does
        // not agree.
        QCOMPARE(request.defaultButton, 1);
        QVERIFY(request.windowsButtonOrder);
    }
}

// Runs the same question through a real box, under a style that orders buttons the other way, to
// check what `windowsButtonOrder` does on screen.
void TestCommonConfirm::askYesNoOnceBox()
{
    GS::instance()->setValue(GS::ConfirmWhenUpdateAxis, "1");
    // Kept as a name, not a pointer, because setStyle replaces the current style object and may
    // delete it.
    const QString styleName = QApplication::style()->objectName();
    QApplication::setStyle(new AffirmativeLastStyle);
    whenBoxShown([](QMessageBox* box) {
        auto* buttonBox = box->findChild<QDialogButtonBox*>();
        QVERIFY(buttonBox);
        // Asks the button box's own style, which must answer WinLayout although the application
        // style now says GnomeLayout.
        QCOMPARE(buttonBox->style()->styleHint(QStyle::SH_DialogButtonLayout, nullptr, buttonBox),
                 int(QDialogButtonBox::WinLayout));
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QAbstractButton* no = box->button(QMessageBox::No);
        QVERIFY(yes && no);
        QVERIFY(yes->x() < no->x());
        QCOMPARE(box->defaultButton(), no);
        // Return presses the default button. That is No, so the box closes, the call gives false
        // and the setting stays "1".
        QTest::keyClick(box, Qt::Key_Return);
    });
    const bool result =
        Common::askYesNoOnce(nullptr, GS::ConfirmWhenUpdateAxis, "Fill times?", "Axis");
    // Restored before the checks, since a failed check leaves the function at once and later tests
    // would inherit the style.
    QApplication::setStyle(styleName);
    QVERIFY(!result);
    QCOMPARE(GS::instance()->value(GS::ConfirmWhenUpdateAxis), QString("1"));
}

void TestCommonConfirm::confirmWithDontRemind_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("answer"); // 0 Cancel, 1 Ok
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("setting");

    // The two outcomes are independent: the check box alone decides the setting, the button alone
    // decides the result. A checked box that is cancelled therefore returns false and still writes
    // "0".
    QTest::newRow("checked, cancel") << true << 0 << false << "0";
    QTest::newRow("checked, ok") << true << 1 << true << "0";
    QTest::newRow("unchecked, ok") << false << 1 << true << "1";
    QTest::newRow("unchecked, cancel") << false << 0 << false << "1";
    QTest::newRow("checked, closed") << true << -1 << false << "0";
}

void TestCommonConfirm::confirmWithDontRemind()
{
    QFETCH(bool, checked);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, setting);
    const auto key = GS::ConfirmWhenRemovePronouncingDict;
    GS::instance()->setValue(key, "1");
    BoxAnswers boxes({answer}, {checked});
    QCOMPARE(Common::confirmWithDontRemind(nullptr, key, "Remove it?", "Dictionary"), result);
    QCOMPARE(GS::instance()->value(key), setting);
    QCOMPARE(boxes.requests.size(), 1);
    // This reference is good only until the next call, which may append to the list.
    const Common::MessageBoxRequest& request = boxes.requests.first();
    QCOMPARE(request.checkBoxText, QString("Don't remind me again"));
    QCOMPARE(request.buttons.at(0).text, QString("Cancel"));
    QCOMPARE(request.buttons.at(0).role, QMessageBox::RejectRole);
    QCOMPARE(request.buttons.at(1).text, QString("Ok"));
    QCOMPARE(request.buttons.at(1).role, QMessageBox::AcceptRole);
    QCOMPARE(request.title, QString("Dictionary"));

    // Once switched off the next call goes ahead without a box.
    const bool asksAgain = setting == "1";
    // The answer queue is empty by now, so a box shown here gets -1 and the call gives false.
    // After "checked, cancel" no box appears and the call gives true, although the first one gave
    // false.
    const bool next = Common::confirmWithDontRemind(nullptr, key, "Remove it?", "Dictionary");
    QCOMPARE(boxes.requests.size(), asksAgain ? 2 : 1);
    QCOMPARE(next, !asksAgain);
}

// A key of -1 marks a type for which no box is expected and the call returns false.
void TestCommonConfirm::confirmQuotaUse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    const QString minutes = "The current content will consume 12 minutes of the account.";
    QTest::newRow("recognition") << 1 << int(GS::ConfirmWhenAIListen) << minutes;
    // Type 2 words the amount 12 as characters, the other known types as minutes.
    QTest::newRow("translation")
        << 2 << int(GS::ConfirmWhenAITrans)
        << "The current content will consume the 12 character limit of the account.";
    QTest::newRow("ocr") << 3 << int(GS::ConfirmWhenOcrImage) << minutes;
    QTest::newRow("dubbing") << 4 << int(GS::ConfirmWhenDub) << minutes;
    QTest::newRow("type 5") << 5 << -1 << "";
    QTest::newRow("type 0") << 0 << -1 << "";
}

void TestCommonConfirm::confirmQuotaUse()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(QString, text);
    if (key >= 0)
        GS::instance()->setValue(GS::SettingKey(key), "1");
    // Ok together with a ticked check box, so one call covers both the go-ahead and the switch to
    // "0".
    BoxAnswers boxes({1}, {true});
    QCOMPARE(Common::confirmQuotaUse(nullptr, type, 12), key >= 0);
    if (key < 0) {
        // Leaves here because there is no first request to look at.
        QVERIFY(boxes.requests.isEmpty());
        return;
    }
    QCOMPARE(boxes.requests.size(), 1);
    QCOMPARE(boxes.requests.first().text, text);
    QVERIFY(boxes.requests.first().title.isEmpty());
    QCOMPARE(GS::instance()->value(GS::SettingKey(key)), QString("0"));
}

void TestCommonConfirm::countdownRequest_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");

    QTest::newRow("accepted") << 1 << 1;
    // The result is not the button index: rejecting (0) and closing (-1) both come back as -1, and
    // only accepting gives 1.
    QTest::newRow("rejected") << 0 << -1;
    QTest::newRow("closed") << -1 << -1;
}

void TestCommonConfirm::countdownRequest()
{
    QFETCH(int, answer);
    QFETCH(int, result);
    BoxAnswers boxes({answer});
    QWidget parent;
    // The handler answers at once, so the 60 seconds are passed on in the request but not waited
    // for.
    QCOMPARE(Common::countdownBox("Done", "Stop", "Go", 60, 90, &parent, "Title"), result);
    const Common::MessageBoxRequest& request = boxes.requests.first();
    QCOMPARE(request.icon, QMessageBox::Information);
    QCOMPARE(request.countdownSeconds, 60);
    QCOMPARE(request.buttonWidth, 90);
    QCOMPARE(request.parent, &parent);
    QCOMPARE(request.title, QString("Title"));
    QCOMPARE(request.buttons.at(0).text, QString("Stop"));
    QCOMPARE(request.buttons.at(0).role, QMessageBox::RejectRole);
    QCOMPARE(request.buttons.at(1).text, QString("Go"));
    QCOMPARE(request.buttons.at(1).role, QMessageBox::AcceptRole);
}

// Lets the countdown of a real box run out. Nobody clicks, and the call must still return 1 as if
// the accept button had been pressed.
void TestCommonConfirm::countdownCountsToAccept()
{
    QStringList labels;
    whenBoxShown([&labels](QMessageBox* box) {
        auto* timer = box->findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QAbstractButton* stop = buttonWithRole(box, QMessageBox::RejectRole);
        QCOMPARE(stop->width(), 70);
        labels << stop->text();
        // Each tick stands for one second; the third one reaches 0.
        for (int tick = 0; tick < 3; ++tick) {
            // Emits the signal through the meta-object, as QTimer::timeout cannot be emitted from
            // outside the class. The three seconds pass without waiting.
            QMetaObject::invokeMethod(timer, "timeout");
            labels << stop->text();
        }
    });
    QCOMPARE(Common::countdownBox("Done", "Stop", "Go", 3, 70), 1);
    // The first label is read before any tick. Ticks one and two show 2 and 1; the third accepts
    // the box without rewriting the label, so "Stop(1s)" appears twice.
    QCOMPARE(labels, (QStringList{"Stop(3s)", "Stop(2s)", "Stop(1s)", "Stop(1s)"}));
}

void TestCommonConfirm::countdownRejected()
{
    whenBoxShown([](QMessageBox* box) {
        QAbstractButton* stop = buttonWithRole(box, QMessageBox::RejectRole);
        QAbstractButton* go = buttonWithRole(box, QMessageBox::AcceptRole);
        QCOMPARE(stop->text(), QString("Stop(60s)"));
        // Width 0 leaves the natural widths.
        QCOMPARE(stop->minimumWidth(), 0);
        QCOMPARE(go->maximumWidth(), QWIDGETSIZE_MAX);
        // Rejects long before the 60 seconds are over, so the -1 below comes from the click.
        stop->click();
    });
    QCOMPARE(Common::countdownBox("Done", "Stop", "Go", 60, 0), -1);
}

void TestCommonConfirm::confirmAndRun_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shutdowns");

    QTest::newRow("accepted") << 1 << 1;
    QTest::newRow("stopped") << 0 << 0;
    QTest::newRow("closed") << -1 << 0;
}

void TestCommonConfirm::confirmAndRun()
{
    QFETCH(int, answer);
    QFETCH(int, shutdowns);
    int shutdownCount = 0;
    // Must be in place before confirmAndRun, so that `shutdownComputer` raises the counter and
    // does not turn the machine off.
    Common::setShutdownHandler([&shutdownCount] { ++shutdownCount; });
    BoxAnswers boxes({answer});
    Common::confirmAndRun("Video making is completed, and the machine is about to shut down",
                          "Shut down", "Cancel", 60, Common::shutdownComputer);
    // Cleared before the checks because the handler refers to a local variable and a failed check
    // would return early.
    Common::setShutdownHandler({});
    QCOMPARE(shutdownCount, shutdowns);
    const Common::MessageBoxRequest& request = boxes.requests.first();
    // The call takes the accept label first, but the request lists the reject button first.
    QCOMPARE(request.buttons.at(0).text, QString("Cancel"));
    QCOMPARE(request.buttons.at(1).text, QString("Shut down"));
    // The width is not an argument here; confirmAndRun itself supplies 80.
    QCOMPARE(request.buttonWidth, 80);
    QCOMPARE(request.countdownSeconds, 60);
    QVERIFY(!request.parent);
    QVERIFY(request.title.isEmpty());
}

void TestCommonConfirm::winStyleOrdersWindowsWay()
{
    Common::WinStyle style;
    QCOMPARE(style.styleHint(QStyle::SH_DialogButtonLayout), int(QDialogButtonBox::WinLayout));
    // Hints other than the button order must match those of the application's style.
    QCOMPARE(style.styleHint(QStyle::SH_MessageBox_CenterButtons),
             QApplication::style()->styleHint(QStyle::SH_MessageBox_CenterButtons));
}

QTEST_MAIN(TestCommonConfirm)
#include "tst_common_confirm.moc"
