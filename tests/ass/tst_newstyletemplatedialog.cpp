/*
 * Checks which template names the dialog takes, along two separate paths: names set with setName()
 * and judged when OK is clicked, and text typed key by key into the line edit. A handler that
 * init() installs before each data row diverts message boxes into m_boxes, so a refusal shows up
 * as recorded text and no box waits for a user. cleanup() takes the handler out again.
 */
#include "widgets/common_boxes.h"
#include "ass/newstyletemplatedialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestNewStyleTemplateDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void okChecksTheName_data();
    void okChecksTheName();
    void validatorRefusesPathCharacters_data();
    void validatorRefusesPathCharacters();

private:
    QStringList m_boxes;
};

void TestNewStyleTemplateDialog::init()
{
    m_boxes.clear();
    // The handler writes to m_boxes through this, so it must not stay installed longer than the
    // test object lives.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
}

void TestNewStyleTemplateDialog::cleanup()
{
    Common::setMessageBoxHandler({});
}

void TestNewStyleTemplateDialog::okChecksTheName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString refused = "This name cannot be used for a template.";
    QTest::newRow("empty") << "" << "Name must not be empty!";
    // "Blue" is in the list given to the dialog, so this row shows that names are compared without
    // regard to case.
    QTest::newRow("taken in other case") << "blue" << "There is already a same template!";
    QTest::newRow("index file") << "config" << refused;
    QTest::newRow("dot") << "." << refused;
    QTest::newRow("dot dot") << ".." << refused;
    QTest::newRow("hidden") << ".blue" << refused;
    QTest::newRow("line feed")
        << "two\nlines" << "Template names cannot hold line breaks, tabs or other control characters.";
    // An empty message marks a name that okChecksTheName() expects to be accepted.
    QTest::newRow("new") << "Blue 2" << "";
    QTest::newRow("spaces and dots") << " my.style v1 " << "";
    QTest::newRow("chinese") << "蓝色模板" << "";
}

void TestNewStyleTemplateDialog::okChecksTheName()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    NewStyleTemplateDialog dialog({"Black", "Blue", "Yahei"});
    dialog.setName(typed);
    dialog.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(m_boxes, message.isEmpty() ? QStringList() : QStringList{message});
    // A refused name leaves the result at Rejected, and name() stays empty although text was
    // entered.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.name(), message.isEmpty() ? typed : QString());
}

void TestNewStyleTemplateDialog::validatorRefusesPathCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("slash") << "a/b" << "ab";
    QTest::newRow("colon") << "a:b" << "ab";
    QTest::newRow("others") << "a\\*?\"<>|b" << "ab";
    QTest::newRow("dots and spaces") << "a. b" << "a. b";
}

void TestNewStyleTemplateDialog::validatorRefusesPathCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    NewStyleTemplateDialog dialog({});
    auto* edit = dialog.findChild<QLineEdit*>("nameEdit");
    // Each key meets the validator alone: "a/b" takes a, drops the slash and still takes b.
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
}

QTEST_MAIN(TestNewStyleTemplateDialog)
#include "tst_newstyletemplatedialog.moc"
