// The account button of the edit page's header: its two looks, the press and hover rules, and
// the menu's entries with their signals.

#include "Frames/cloud/loginbutton.h"
#include "widgets/elidedlabel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Compared as whole strings with the label's style sheet, so spacing counts, down to the two
// spaces before "color".
const QString kWhite = QStringLiteral("QLabel{font-size:12px; font-weight:regular;  color:rgba(255, 255, 255, 1);}");
const QString kGrey = QStringLiteral("QLabel{font-size:12px; font-weight:regular;  color:#989898;}");

} // namespace

class TestLoginButton : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void looksOfTheTwoStates();
    void press_data();
    void press();
    void hover_data();
    void hover();
    void menuEntries();
    void nameTakesTheRoomItNeeds_data();
    void nameTakesTheRoomItNeeds();
    void smartTranslateVisibility_data();
    void smartTranslateVisibility();

private:
    QMenu* menu() { return m_button->menu(); }
    // Gives null when no entry has this text. The tests use the result unchecked, so a renamed
    // entry has to be renamed here too.
    QAction* entry(const QString& text)
    {
        for (QAction* action : menu()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // The style sheet stands for the colour of the name, which spares the tests from looking at
    // pixels.
    QString nameStyle() { return m_button->findChild<ElidedLabel*>("LoginName")->styleSheet(); }

    LoginButton* m_button = nullptr;
};

void TestLoginButton::init()
{
    m_button = new LoginButton;
    m_button->resize(120, 32);
}

void TestLoginButton::cleanup()
{
    delete m_button;
    m_button = nullptr;
}

void TestLoginButton::looksOfTheTwoStates()
{
    auto* head = m_button->findChild<QLabel*>("LoginHead");
    auto* nobody = m_button->findChild<QLabel*>("LoginHeadNo");
    auto* triangle = m_button->findChild<QLabel*>("LoginTri");
    QVERIFY(!m_button->isLoggedIn());
    // isVisibleTo() asks whether a child would show if the button did. The button has not been
    // shown here, so isVisible() would be false for each of them.
    QVERIFY(!head->isVisibleTo(m_button) && nobody->isVisibleTo(m_button));
    QVERIFY(!triangle->isVisibleTo(m_button));
    // The placeholder starts with three spaces, and they are part of the comparison.
    QCOMPARE(m_button->userName(), QStringLiteral("   Not Login"));
    QCOMPARE(nameStyle(), kGrey);

    m_button->setLoginState(true, QStringLiteral("Ann"), false);
    QVERIFY(head->isVisibleTo(m_button) && !nobody->isVisibleTo(m_button));
    QVERIFY(triangle->isVisibleTo(m_button));
    QCOMPARE(m_button->userName(), QStringLiteral("Ann"));
    QCOMPARE(nameStyle(), kWhite);

    // An unreadable picture leaves the head empty.
    m_button->setHeadImage(QPixmap(QStringLiteral("/nowhere/face.png")));
    QVERIFY(head->pixmap(Qt::ReturnByValue).isNull());

    // The empty name passed on log-out is not shown; the placeholder and the grey come back.
    m_button->setLoginState(false, QString(), false);
    QVERIFY(!head->isVisibleTo(m_button) && nobody->isVisibleTo(m_button));
    QCOMPARE(m_button->userName(), QStringLiteral("   Not Login"));
    QCOMPARE(nameStyle(), kGrey);
}

void TestLoginButton::press_data()
{
    QTest::addColumn<bool>("loggedIn");
    // Stored as an int and turned back into a Qt::MouseButton for the click.
    QTest::addColumn<int>("mouse");
    QTest::addColumn<int>("logins");
    QTest::addColumn<int>("menus");
    QTest::newRow("logged out, left") << false << int(Qt::LeftButton) << 1 << 0;
    // Logged out, just the left button asks for a log-in; the right one does nothing.
    QTest::newRow("logged out, right") << false << int(Qt::RightButton) << 0 << 0;
    QTest::newRow("logged in, left") << true << int(Qt::LeftButton) << 0 << 1;
}

void TestLoginButton::press()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, mouse);
    QFETCH(int, logins);
    QFETCH(int, menus);
    m_button->setLoginState(loggedIn, QStringLiteral("Ann"), true);
    int shown = 0;
    // Counts the menu as it opens and closes it through a zero timer, which fires once events are
    // processed again. Without this the menu would stay open with nobody to dismiss it.
    connect(menu(), &QMenu::aboutToShow, this, [this, &shown] {
        ++shown;
        QTimer::singleShot(0, menu(), &QMenu::close);
    });
    QList<QSignalSpy*> spies;
    // These three signals have the same signature, so their pointers fit in one list. recharge
    // carries an argument and needs a spy of its own, and personLogin has a different expected
    // count.
    for (auto signal : {&LoginButton::personLogout, &LoginButton::myAccount, &LoginButton::smartTrans})
        spies << new QSignalSpy(m_button, signal);
    QSignalSpy login(m_button, &LoginButton::personLogin);
    QSignalSpy recharge(m_button, &LoginButton::recharge);
    m_button->show();
    QTest::mouseClick(m_button, Qt::MouseButton(mouse));
    QCOMPARE(login.count(), logins);
    QCOMPARE(shown, menus);
    QCOMPARE(recharge.count(), 0);
    // A press may open the menu or ask for a log-in, but must not set off an entry. The spies have
    // no parent and are deleted by hand.
    for (QSignalSpy* spy : spies) {
        QCOMPARE(spy->count(), 0);
        delete spy;
    }
}

void TestLoginButton::hover_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("afterLeave");
    QTest::newRow("logged out") << false << kGrey;
    QTest::newRow("logged in") << true << kWhite;
}

// The name turns white under the pointer in both states. Leaving brings back the colour of the
// state: grey when logged out, white when logged in.
void TestLoginButton::hover()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, afterLeave);
    m_button->setLoginState(loggedIn, QStringLiteral("Ann"), false);
    // Enter and leave are sent as events, so the position of the real pointer does not matter.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(m_button, &enter);
    QCOMPARE(nameStyle(), kWhite);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_button, &leave);
    QCOMPARE(nameStyle(), afterLeave);
}

void TestLoginButton::menuEntries()
{
    const QList<QAction*> actions = menu()->actions();
    // Four entries and the separator.
    QCOMPARE(actions.size(), 5);
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(texts, QStringList({"My account", "Account recharge", "Smart translate", "|", "Log out"}));
    // At least 120 wide, and as wide as its widest entry.
    m_button->setLoginState(true, QStringLiteral("Ann"), true);
    QCOMPARE(menu()->minimumWidth(), 120);
    // The maximum width must leave room for the widest entry, or its text would be cut.
    QVERIFY(menu()->sizeHint().width() <= menu()->maximumWidth());
    for (QAction* action : actions)
        QVERIFY(action->isSeparator() || !action->icon().isNull());

    QSignalSpy account(m_button, &LoginButton::myAccount);
    QSignalSpy recharge(m_button, &LoginButton::recharge);
    QSignalSpy smart(m_button, &LoginButton::smartTrans);
    QSignalSpy logout(m_button, &LoginButton::personLogout);
    // trigger() emits the entry's signal without opening the menu. It has no effect on a disabled
    // action, so this also shows that the entries are enabled after log-in.
    for (const QString text : {"My account", "Account recharge", "Smart translate", "Log out"})
        entry(text)->trigger();
    QCOMPARE(account.count(), 1);
    QCOMPARE(recharge.count(), 1);
    // The menu entry passes 0 as the argument of recharge.
    QCOMPARE(recharge.first().first().toInt(), 0);
    QCOMPARE(smart.count(), 1);
    QCOMPARE(logout.count(), 1);
}

void TestLoginButton::nameTakesTheRoomItNeeds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    QTest::newRow("short") << QStringLiteral("Ann") << true;
    QTest::newRow("two words") << QStringLiteral("Visual Tester") << true;
    QTest::newRow("longer than the account column")
        << QStringLiteral("A name far longer than the header has room for") << false;
}

// 70 wide at least, wider for a longer name; a name beyond the column's room is cut with an
// ellipsis and shows whole as the tool tip.
void TestLoginButton::nameTakesTheRoomItNeeds()
{
    QFETCH(QString, name);
    QFETCH(bool, whole);
    m_button->setLoginState(true, name, false);
    m_button->show();
    // The label gets its final width from the layout, which has been applied by the time the
    // window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_button));
    auto* label = m_button->findChild<ElidedLabel*>("LoginName");
    QVERIFY(label->width() >= 70);
    // The upper limit is 140 pixels: a long name is cut exactly there, while a short one gets at
    // least the width of its text.
    QCOMPARE(label->isElided(), !whole);
    if (whole)
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(name));
    else
        QCOMPARE(label->width(), 140);
}

void TestLoginButton::smartTranslateVisibility_data()
{
    QTest::addColumn<QList<int>>("calls"); // 1 log in with the flag, 0 without, -1 log out
    QTest::addColumn<bool>("visible");
    QTest::newRow("hidden at first") << QList<int>() << false;
    QTest::newRow("logged in with it") << QList<int>{1} << true;
    QTest::newRow("logged in without it") << QList<int>{0} << false;
    // A second log-in without the flag does not take the entry away while the user stays logged
    // in.
    QTest::newRow("second log-in keeps it") << QList<int>{1, 0} << true;
    QTest::newRow("log-out hides it") << QList<int>{1, -1} << false;
    // Logging out resets what the first log-in had set, so the next one without the flag leaves
    // the entry hidden.
    QTest::newRow("log-out then without it") << QList<int>{1, -1, 0} << false;
}

// Replays the calls on a new button. {1, -1, 0} becomes a log-in with the flag, a log-out with an
// empty name, and a log-in without the flag.
void TestLoginButton::smartTranslateVisibility()
{
    QFETCH(QList<int>, calls);
    QFETCH(bool, visible);
    for (int call : calls)
        m_button->setLoginState(call != -1, call == -1 ? QString() : QStringLiteral("Ann"), call == 1);
    QCOMPARE(entry("Smart translate")->isVisible(), visible);
}

// The button is a widget, so a full QApplication is needed.
QTEST_MAIN(TestLoginButton)
#include "tst_loginbutton.moc"
