/*
 * Checks modal message boxes in two ways. Most tests build a Script, which installs a handler that
 * records each request and returns a fixed answer, so no window opens and both the request and the
 * function's result can be compared. The others open a real QMessageBox and act on it through
 * whenBoxShown, which has to be called before the box function because that function blocks until
 * the box closes. A Script must be gone before a real box is wanted, as its destructor removes the
 * handler.
 */
#include "widgets/common_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using Request = Common::MessageBoxRequest;
using Call = std::function<int()>;

// Lets a std::function be stored in a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(Call)

namespace {

// Answers every box with `answer` and keeps what it was asked.
struct Script {
    explicit Script(int answer)
    {
        // The handler holds a pointer to this Script, so the object must stay in place for as long
        // as the handler is installed.
        Common::setMessageBoxHandler([this, answer](const Request& request) {
            requests << request;
            return answer;
        });
    }
    ~Script() { Common::setMessageBoxHandler({}); }
    QList<Request> requests;
};

// Puts a request on one line for comparison, each button as text:role:shortcut, for example
// "No(&N):1:N". Title and parent are not part of it; titleOnlyWhenGiven checks those.
QString describe(const Request& request)
{
    QStringList buttons;
    for (const Common::MessageBoxButton& button : request.buttons)
        buttons << QString("%1:%2:%3").arg(button.text).arg(int(button.role)).arg(button.shortcut.toString());
    // The button texts go in last, because chained arg calls would also replace a place marker
    // inside text inserted earlier.
    return QString("icon %1, width %2, default %3, escape %4, hidden %5 | %6")
        .arg(int(request.icon))
        .arg(request.buttonWidth)
        .arg(request.defaultButton)
        .arg(request.escapeButton)
        .arg(request.hiddenButton)
        .arg(buttons.join(" "));
}

// Runs `inspect` on the modal box once it is shown.
void whenBoxShown(std::function<void(QMessageBox*)> inspect)
{
    // The zero timer fires only once an event loop runs, which is the loop of the box opened after
    // this call.
    QTimer::singleShot(0, [inspect] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Shortcuts reach only the active window.
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        inspect(box);
        // Closes a box that `inspect` left open; otherwise the blocked box function would not
        // return to the test.
        if (box->isVisible())
            box->done(-1);
    });
}

} // namespace

// The program's modal boxes: what each asks of the box seam, what each answer returns, and two
// real boxes.
class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void requests_data();
    void requests();
    void titleOnlyWhenGiven();
    void realBoxIsTitled_data();
    void realBoxIsTitled();
    void yesNoCancelRealBox();
    void plainKeyYClicksYes();

private:
    // QTEST_MAIN creates the application before the test object, so a widget can be a member here.
    QWidget m_parent;
};

// Each row holds a box call, the scripted answer, the value the call must return and the request
// it must make. The answer is the index of the chosen button in the request, or -1 for a box
// closed without a choice.
void TestMessageBoxes::requests_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shape");

    // No comes first and Yes second, so answer 1 means Yes and answer 0 means No.
    const QString yesNo = "No(&N):1:N Yes(&Y):0:Y";
    const QString yesNoShape = "icon 4, width 80, default -1, escape -1, hidden -1 | " + yesNo;
    QWidget* parent = &m_parent;
    // The calls run later, in requests(), when this function's locals are gone, so the pointer is
    // captured by value.
    const Call question = [parent] { return int(Common::questionBox("Sure?", parent)); };
    QTest::newRow("question, Yes") << question << 1 << 1 << yesNoShape;
    QTest::newRow("question, No") << question << 0 << 0 << yesNoShape;
    QTest::newRow("question, Escape") << question << -1 << 0 << yesNoShape;

    const Call checked = [] {
        bool flag = false;
        return int(Common::questionBoxWithCheckBox("Sure?", "Again", &flag, nullptr, "Keep", "Drop"));
    };
    // The keys belong to the position and not to the text: "Keep" takes N from No and "Drop" takes
    // Y from Yes.
    QTest::newRow("check box, custom texts keep the keys")
        << checked << 1 << 1 << "icon 4, width 80, default -1, escape -1, hidden -1 | Keep:1:N Drop:0:Y";

    const Call ok = [] { return int(Common::okMessageBox("Done.")); };
    // The only button has index 0, so here answer 0 gives 1, while for a question it gives 0.
    QTest::newRow("OK clicked") << ok << 0 << 1 << "icon 4, width 80, default -1, escape -1, hidden -1 | OK:8:";
    QTest::newRow("OK box closed") << ok << -1 << 0 << "icon 4, width 80, default -1, escape -1, hidden -1 | OK:8:";

    const Call information = [] { return int(Common::informationBox("Note", "Fine")); };
    QTest::newRow("information") << information << 0 << 1 << "icon 1, width 0, default -1, escape -1, hidden -1 | Fine:0:";

    const Call two = [] { return Common::twoButtonBox("Go on?", "Stop", "Go", 0); };
    const QString twoShape = "icon 1, width 0, default -1, escape -1, hidden -1 | Stop:1: Go:0:";
    QTest::newRow("two buttons, accept") << two << 1 << 1 << twoShape;
    // Rejecting and closing both return -1, so a caller can't tell them apart.
    QTest::newRow("two buttons, reject") << two << 0 << -1 << twoShape;
    QTest::newRow("two buttons, closed") << two << -1 << -1 << twoShape;
    const Call wide = [] { return Common::twoButtonBox("Go on?", "Stop", "Go", 120); };
    QTest::newRow("two buttons, width") << wide << 1 << 1
                                        << "icon 1, width 120, default -1, escape -1, hidden -1 | Stop:1: Go:0:";

    const Call icon = [] { return Common::twoButtonBoxWithIcon("Replace?", "Keep", "Replace", 90, QMessageBox::Warning); };
    // Unlike the plain two-button box, this one gives its buttons the N and Y keys.
    const QString iconShape = "icon 2, width 90, default -1, escape -1, hidden -1 | Keep:1:N Replace:0:Y";
    QTest::newRow("with icon, accept") << icon << 1 << 1 << iconShape;
    QTest::newRow("with icon, reject") << icon << 0 << -1 << iconShape;

    const Call countdown = [] { return Common::countdownBox("Wait", "Stop", "Go", 60, 0); };
    QTest::newRow("count-down, accepted") << countdown << 1 << 1
                                          << "icon 1, width 0, default -1, escape -1, hidden -1 | Stop:1: Go:0:";

    const Call withCancel = [] { return Common::yesNoCancelBox("Save?", nullptr, true); };
    // Default 1 and escape 2 are button indexes: Yes is the default and Cancel answers Escape.
    const QString cancelShape = "icon 4, width 80, default 1, escape 2, hidden -1 | No(&N):6:N Yes(&Y):5:Y Cancel:3:";
    QTest::newRow("yes/no/cancel, Yes") << withCancel << 1 << int(QMessageBox::Yes) << cancelShape;
    QTest::newRow("yes/no/cancel, No") << withCancel << 0 << int(QMessageBox::No) << cancelShape;
    QTest::newRow("yes/no/cancel, Cancel") << withCancel << 2 << int(QMessageBox::Cancel) << cancelShape;
    QTest::newRow("yes/no/cancel, closed") << withCancel << -1 << int(QMessageBox::Cancel) << cancelShape;
    // Without Cancel the button is still in the request, hidden as index 2 and still the escape
    // button, so closing the box returns QMessageBox::Cancel here too.
    const Call noCancel = [] { return Common::yesNoCancelBox("Save?", nullptr, false); };
    QTest::newRow("yes/no, Escape")
        << noCancel << -1 << int(QMessageBox::Cancel)
        << "icon 4, width 80, default 1, escape 2, hidden 2 | No(&N):6:N Yes(&Y):5:Y Cancel:3:";
}

void TestMessageBoxes::requests()
{
    QFETCH(Call, call);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(QString, shape);
    Script script(answer);
    QCOMPARE(call(), result);
    // A second box during the call would be recorded as well and fail here.
    QCOMPARE(script.requests.size(), 1);
    QCOMPARE(describe(script.requests.first()), shape);
}

void TestMessageBoxes::titleOnlyWhenGiven()
{
    Script script(0);
    Common::questionBox("Sure?", &m_parent);
    Common::okMessageBox("Done.", &m_parent, "Export");
    Common::twoButtonBoxWithIcon("Replace?", "Keep", "Replace", 90, QMessageBox::Warning, &m_parent, "Files");
    // The request carries an empty title; the text shown instead is put in later, as
    // realBoxIsTitled checks.
    QCOMPARE(script.requests.at(0).title, QString());
    QCOMPARE(script.requests.at(1).title, QString("Export"));
    QCOMPARE(script.requests.at(2).title, QString("Files"));
    QCOMPARE(script.requests.at(2).parent, &m_parent);
}

void TestMessageBoxes::realBoxIsTitled_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no subject") << QString() << "zvu";
    QTest::newRow("a subject") << "Export" << "Export";
}

void TestMessageBoxes::realBoxIsTitled()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QString seen;
    // The lambda only reads the title, so whenBoxShown closes the box afterwards. `seen` outlives
    // the lambda because okMessageBox returns only then.
    whenBoxShown([&seen](QMessageBox* box) { seen = box->windowTitle(); });
    Common::okMessageBox("Done.", &m_parent, title);
    QCOMPARE(seen, shown);
}

void TestMessageBoxes::yesNoCancelRealBox()
{
    QStringList seen;
    whenBoxShown([&seen](QMessageBox* box) {
        // This is the object name QMessageBox gives its text label.
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        // 280 and 85 are the last two arguments of the yesNoCancelBox call below.
        QVERIFY(label->minimumWidth() >= 280);
        QVERIFY(label->minimumHeight() >= 85);
        QVERIFY(label->alignment() & Qt::AlignTop);
        // Three buttons exist and Cancel is hidden, so the count must be 2.
        int shown = 0;
        for (QAbstractButton* button : box->buttons())
            shown += button->isHidden() ? 0 : 1;
        seen << QString::number(shown) << box->escapeButton()->text();
        QCOMPARE(box->defaultButton()->text(), QString("Yes(&Y)"));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(Common::yesNoCancelBox("Save?", nullptr, false, {}, {}, {}, 280, 85), int(QMessageBox::Cancel));
    // The list stays empty if the lambda did not get this far, so this also proves that the box
    // was inspected.
    QCOMPARE(seen, QStringList({"2", "Cancel"}));

    whenBoxShown([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(Common::yesNoCancelBox("Save?", nullptr, true), int(QMessageBox::Yes));
}

void TestMessageBoxes::plainKeyYClicksYes()
{
    // A shortcut clicks its button a moment later, as a pressed button shows.
    whenBoxShown([](QMessageBox* box) {
        QTest::keyClick(box, Qt::Key_Y);
        // Waiting matters: if the lambda returned while the box was still visible, whenBoxShown
        // would close it with -1 and the question would count as No.
        QTRY_VERIFY(box->isHidden());
    });
    QVERIFY(Common::questionBox("Sure?"));
    whenBoxShown([](QMessageBox* box) {
        QTest::keyClick(box, Qt::Key_N);
        QTRY_VERIFY(box->isHidden());
    });
    // A closed box also returns -1, so it is the wait for a hidden box above that shows the N key
    // was what answered.
    QCOMPARE(Common::twoButtonBoxWithIcon("Replace?", "Keep", "Replace", 90, QMessageBox::Warning), -1);
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
