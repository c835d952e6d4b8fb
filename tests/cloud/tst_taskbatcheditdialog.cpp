// The batch task settings dialog: its checks and marks, "No translation", the password rows and
// the folder chooser.

#include "Frames/cloud/taskbatcheditdialog.h"
#include "Frames/cloud/taskeditdialog.h"
#include "widgets/common_filechooser.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The tests compare this with styleSheet() character for character, so a marked widget has to
// carry exactly this text and an unmarked one an empty string.
const QString kMark = QStringLiteral("border-width: 1px; border-style: solid; border-color: red");
// The dialog's clock is pinned to this moment, so the default deadline can be checked as a
// literal: one day later, 2026-07-02 12:00.
const QDateTime kNow(QDate(2026, 7, 1), QTime(12, 0));
} // namespace

// Qt Test runs init() and cleanup() around each test and each data row, so every case starts with
// a fresh dialog. The clock and the chooser handler are installed once and stay in place for the
// whole run.
class TestTaskBatchEditDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void okChecks_data();
    void okChecks();
    void noTranslationPacksEqualHalves();
    void passwordOnlyWithYes();
    void cancelledChooserEmptiesTheFolder();

private:
    // Widgets are found by object name, which makes the names set in the dialog part of what these
    // tests depend on. A wrong name or a wrong widget type gives null.
    template <typename T> T* child(const char* name) const
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }

    TaskBatchEditDialog* m_dialog = nullptr;
    QTemporaryDir m_dir;
    // Answers for the folder chooser, used from the front. An empty list means that the user
    // cancels.
    QStringList m_chosen;
};

void TestTaskBatchEditDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The clock belongs to TaskEditDialog, yet the deadline expected from the batch dialog is
    // counted from it as well. It has to be set before init() builds the first dialog.
    TaskEditDialog::setClock([] { return kNow; });
    // A request of any kind but Folder gets the same empty answer as a cancel, so the chooser test
    // passes only if the dialog really asks for a folder.
    Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
        if (request.kind != Common::FileChooserRequest::Folder || m_chosen.isEmpty())
            return QStringList();
        return QStringList{m_chosen.takeFirst()};
    });
}

void TestTaskBatchEditDialog::init()
{
    m_dialog = new TaskBatchEditDialog;
}

void TestTaskBatchEditDialog::cleanup()
{
    delete m_dialog;
}

void TestTaskBatchEditDialog::okChecks_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("folder"); // "<dir>" is the temporary folder, "<file>" a file in it
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("marked");

    QTest::newRow("no source") << 0 << 3 << "<dir>" << "languageNotifyLabel" << "fromLanguageCombo";
    // Two spaces count as no folder. Target 1 is "No translation", a valid choice, so the folder
    // is the only thing refused here.
    QTest::newRow("empty folder") << 2 << 1 << "  " << "fileDirNotifyLabel" << "fileDirNotifyLabel";
    QTest::newRow("folder is a file") << 2 << 1 << "<file>" << "fileDirNotifyLabel" << "fileDirNotifyLabel";
    QTest::newRow("missing folder") << 2 << 1 << "/no/such/folder" << "fileDirNotifyLabel"
                                    << "fileDirNotifyLabel";
    QTest::newRow("accepted") << 2 << 4 << "<dir>" << "" << "";
}

void TestTaskBatchEditDialog::okChecks()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QString, folder);
    QFETCH(QString, notice);
    QFETCH(QString, marked);

    QFile file(m_dir.filePath("a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    folder.replace("<dir>", m_dir.path()).replace("<file>", file.fileName());
    // The source is set first because choosing one can move the target to index 1, which could
    // undo a target set earlier.
    child<QComboBox>("fromLanguageCombo")->setCurrentIndex(source);
    child<QComboBox>("toLanguageCombo")->setCurrentIndex(target);
    child<QLineEdit>("fileDir")->setText(folder);
    child<QPushButton>("okButton")->click();

    // A refused OK leaves the dialog open with the result at Rejected, which is also the value a
    // new QDialog starts with.
    QCOMPARE(m_dialog->result(), notice.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // The dialog is never shown, so isVisible() would be false for every label; isHidden() tells
    // whether the label itself was hidden. Going through all three also proves that no second
    // notice appears.
    for (const char* label : {"languageNotifyLabel", "fileDirNotifyLabel", "pwdNotifyLabel"})
        QCOMPARE(!child<QLabel>(label)->isHidden(), notice == QLatin1String(label));
    for (const char* name : {"fromLanguageCombo", "toLanguageCombo", "fileDirNotifyLabel"})
        QCOMPARE(child<QWidget>(name)->styleSheet(), marked == QLatin1String(name) ? kMark : QString());
    if (notice.isEmpty())
        QCOMPARE(m_dialog->batchSettings().folder, m_dir.path());
}

void TestTaskBatchEditDialog::noTranslationPacksEqualHalves()
{
    auto* from = child<QComboBox>("fromLanguageCombo");
    from->setCurrentIndex(5);
    QCOMPARE(child<QComboBox>("toLanguageCombo")->currentIndex(), 1);
    // The spaces around the path must be gone from batchSettings().folder, and they must not make
    // the folder check fail.
    child<QLineEdit>("fileDir")->setText(QStringLiteral(" %1 ").arg(m_dir.path()));
    child<QPushButton>("okButton")->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    const TaskBatchEditDialog::BatchSettings settings = m_dialog->batchSettings();
    const int id = from->currentData().toInt();
    // With no translation the source id fills both halves: an id of 5 would give 5 * 65536 + 5 =
    // 327685.
    QCOMPARE(settings.languages, (id << 16) | id);
    QCOMPARE(settings.folder, m_dir.path());
    QCOMPARE(settings.deadline, QStringLiteral("2026-07-02 12:00"));
}

void TestTaskBatchEditDialog::passwordOnlyWithYes()
{
    // No target is set here: choosing the source moves it to "No translation", so the language
    // check passes and the passwords decide.
    child<QComboBox>("fromLanguageCombo")->setCurrentIndex(2);
    child<QLineEdit>("fileDir")->setText(m_dir.path());
    child<QRadioButton>("yesRadioButton")->click();
    child<QLineEdit>("pwdLineEdit")->setText("abc");
    child<QLineEdit>("confirmPwdLineEdit")->setText("abd");
    child<QPushButton>("okButton")->click();
    QVERIFY(!child<QLabel>("pwdNotifyLabel")->isHidden());
    QCOMPARE(child<QLineEdit>("confirmPwdLineEdit")->styleSheet(), kMark);
    // The settings can be read after a refused OK, and the password comes from the confirmation
    // row, "abd" and not "abc".
    QCOMPARE(m_dialog->batchSettings().password, QStringLiteral("abd"));

    // Choosing No hides the password row and its notice at once, before the next OK, and the
    // unequal passwords no longer stop the dialog.
    child<QRadioButton>("noRadioButton")->click();
    QVERIFY(child<QLineEdit>("pwdLineEdit")->isHidden());
    QVERIFY(child<QLabel>("pwdNotifyLabel")->isHidden());
    child<QPushButton>("okButton")->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_dialog->batchSettings().password.isEmpty());
}

void TestTaskBatchEditDialog::cancelledChooserEmptiesTheFolder()
{
    m_chosen << m_dir.path();
    child<QPushButton>("addDirButton")->click();
    QCOMPARE(child<QLineEdit>("fileDir")->text(), m_dir.path());
    // The first click used up the only queued path, so this one is a cancel. It clears the folder
    // instead of keeping the earlier one.
    child<QPushButton>("addDirButton")->click();
    QVERIFY(child<QLineEdit>("fileDir")->text().isEmpty());
}

QTEST_MAIN(TestTaskBatchEditDialog)
#include "tst_taskbatcheditdialog.moc"
