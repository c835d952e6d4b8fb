// The new project dialog: the path it picks (plain, numbered after No, kept after Yes without
// touching the old file), its pre-fill, the subtitle type, languages, mode 2 and odd names.

#include "Frames/linedialogs/newprojectdialog.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "ass/styletemplatecombobox.h"
#include "modalanswer.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gathers the output arguments of getProjectInfo so that a test can compare them by name.
struct ProjectInfo {
    QString path;
    QString styleTemplate;
    bool isAss = false;
    // The numbers start at -2 because -1 and 0 are real answers: -1 is the "Ignored" translation
    // and 0 is a first language or a missing line count. A field that was not written therefore
    // stands out.
    int original = -2;
    int translation = -2;
    int lines = -2;
};

// Can be called repeatedly, since the dialog is const here and each call fills a fresh record.
// After a cancelled dialog the path stays empty.
ProjectInfo infoOf(const NewProjectDialog& dialog)
{
    ProjectInfo info;
    dialog.getProjectInfo(info.path, info.styleTemplate, info.isAss, info.original,
                          info.translation, info.lines);
    return info;
}

} // namespace

class TestNewProjectDialog : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can give each test a new, empty folder. Replacing it deletes
    // the previous folder and its files.
    std::unique_ptr<QTemporaryDir> dir;
    QStringList questions;
    // What the message box handler returns: 1 stands for Yes and 0 for No.
    int answer = 0;
    QList<Common::FileChooserRequest> choosers;
    // The folder the chooser handler returns. Empty means that the user cancelled, which is an
    // empty list for the dialog.
    QString chosenFolder;

    // The dialog reports paths with the separators of the platform, so expected paths must be
    // converted in the same way.
    QString native(const QString& name) const { return QDir::toNativeSeparators(dir->filePath(name)); }

    void clickOk(NewProjectDialog& dialog)
    {
        // click() acts on the button directly, so the dialog need not be shown or active.
        child<QPushButton>(&dialog, "pushButtonOK")->click();
    }

private slots:
    void initTestCase()
    {
        // Both handlers are installed once and capture the test object. They read answer and
        // chosenFolder when called, so a test can change these after the dialog is built.
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            questions << request.text;
            return answer;
        });
        Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
            choosers << request;
            return chosenFolder.isEmpty() ? QStringList() : QStringList{chosenFolder};
        });
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // Must be set before a dialog is built, because the save path box is pre-filled from it.
        // It also keeps the files of a test inside its own folder.
        GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, dir->path());
        questions.clear();
        choosers.clear();
        chosenFolder.clear();
        answer = 0;
    }

    void startsFromDefaults()
    {
        NewProjectDialog dialog(1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("new project"));
        QCOMPARE(dialog.size(), QSize(640, 420));
        QVERIFY(!dialog.styleSheet().isEmpty());
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditProject")->text(), QStringLiteral("untitled"));
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditSavePath")->text(), dir->path());
        QVERIFY(child<QRadioButton>(&dialog, "radioButtonAss")->isChecked());
        QVERIFY(child<StyleTemplateComboBox>(&dialog, "comboBoxStyleTemplate")->isEnabled());
        QCOMPARE(child<QComboBox>(&dialog, "fromLangCombo")->currentData().toInt(), 0);
        auto* to = child<QComboBox>(&dialog, "toLangCombo");
        // The first target item means no translation and carries -1, while the preselected one
        // carries 16. Tests compare this item data, not the index.
        QCOMPARE(to->itemData(0).toInt(), -1);
        QCOMPARE(to->itemText(0), QStringLiteral("Ignored"));
        QCOMPARE(to->currentData().toInt(), 16);
        auto* lines = child<QSpinBox>(&dialog, "spinBoxRow");
        QCOMPARE(lines->value(), 10);
        QVERIFY(!lines->isHidden());
        // The spin box clamps to 1 to 100000: 0 becomes 1 and 100001 becomes 100000.
        lines->setValue(0);
        QCOMPARE(lines->value(), 1);
        lines->setValue(100001);
        QCOMPARE(lines->value(), 100000);
    }

    void emptyBoxesGiveUntitledInUserDataPath()
    {
        NewProjectDialog dialog(1);
        // Both boxes are pre-filled, so they are cleared to reach the fallback: the name
        // "untitled" and the user data folder.
        child<QLineEdit>(&dialog, "lineEditProject")->clear();
        child<QLineEdit>(&dialog, "lineEditSavePath")->clear();
        clickOk(dialog);
        QCOMPARE(dialog.result(), 1);
        const ProjectInfo info = infoOf(dialog);
        QCOMPARE(info.path, native("untitled.zvuml"));
        QVERIFY(info.isAss);
        QCOMPARE(info.original, 0);
        QCOMPARE(info.translation, 16);
        QCOMPARE(info.lines, 10);
        // No file of that name exists in the fresh folder, so OK must go through without a
        // question.
        QVERIFY(questions.isEmpty());
    }

    void noPicksTheNextFreeNumber_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        // Numbering starts at 2, as the plain name counts as the first. With untitled and
        // untitled2 taken, the result is untitled3.
        QTest::newRow("plain taken") << QStringList{"untitled.zvuml"} << "untitled2.zvuml";
        QTest::newRow("two taken") << QStringList{"untitled.zvuml", "untitled2.zvuml"}
                                   << "untitled3.zvuml";
    }

    void noPicksTheNextFreeNumber()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        for (const QString& name : existing)
            QVERIFY(Common::writeFile(dir->filePath(name), "old"));
        NewProjectDialog dialog(1);
        answer = 0;
        clickOk(dialog);
        // One question only, even in the row with two files: it is about the plain name, and taken
        // numbers are then skipped without asking.
        QCOMPARE(questions, QStringList{QStringLiteral("\"%1\" already exists. Would you like to replace it?")
                                            .arg(native("untitled.zvuml"))});
        QCOMPARE(infoOf(dialog).path, native(expected));
        // Picking a name must not write to or remove the files that are already there.
        for (const QString& name : existing)
            QCOMPARE(Common::readFile(dir->filePath(name)), QByteArray("old"));
    }

    // The old project stays until the new one is saved over it.
    void yesKeepsThePathAndTheOldFile()
    {
        const QString old = dir->filePath("untitled.zvuml");
        QVERIFY(Common::writeFile(old, "old project"));
        NewProjectDialog dialog(1);
        // With Yes the path stays as it is. The dialog itself neither empties nor deletes the old
        // file, which would lose the project if the later save failed.
        answer = 1;
        clickOk(dialog);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(dialog.result(), 1);
        QCOMPARE(infoOf(dialog).path, native("untitled.zvuml"));
        QCOMPARE(Common::readFile(old), QByteArray("old project"));
    }

    void setProjectFileTakesFolderAndBaseName()
    {
        NewProjectDialog dialog(1);
        // Only the last suffix is cut, so "clip.part1.mp4" gives the name "clip.part1" in the
        // folder "/v".
        dialog.setProjectFile(QStringLiteral("/v/clip.part1.mp4"));
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditSavePath")->text(), QStringLiteral("/v"));
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditProject")->text(), QStringLiteral("clip.part1"));
        // An empty file name is ignored and leaves the earlier pre-fill in place.
        dialog.setProjectFile(QString());
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditProject")->text(), QStringLiteral("clip.part1"));
    }

    void srtDisablesTheTemplateButReportsIt()
    {
        NewProjectDialog dialog(1);
        auto* templates = child<StyleTemplateComboBox>(&dialog, "comboBoxStyleTemplate");
        child<QRadioButton>(&dialog, "radioButtonSRTSubtitle")->click();
        // Picking SRT greys out the template box but does not clear it.
        QVERIFY(!templates->isEnabled());
        clickOk(dialog);
        const ProjectInfo info = infoOf(dialog);
        QVERIFY(!info.isAss);
        // The disabled box is still read, so callers must look at isAss before they use the
        // template.
        QCOMPARE(info.styleTemplate, templates->currentTemplate());
        child<QRadioButton>(&dialog, "radioButtonAss")->click();
        QVERIFY(templates->isEnabled());
    }

    void modeTwoHasNoLineCount()
    {
        NewProjectDialog dialog(2);
        QVERIFY(child<QSpinBox>(&dialog, "spinBoxRow")->isHidden());
        QVERIFY(child<QLabel>(&dialog, "labelLineCount")->isHidden());
        // A value put into the hidden box must not leak out: mode 2 reports 0 lines, not 55.
        child<QSpinBox>(&dialog, "spinBoxRow")->setValue(55);
        // Index 0 is the "Ignored" item, so the reported translation must be -1.
        child<QComboBox>(&dialog, "toLangCombo")->setCurrentIndex(0);
        clickOk(dialog);
        QCOMPARE(infoOf(dialog).lines, 0);
        QCOMPARE(infoOf(dialog).translation, -1);
    }

    void cancelAndCloseStoreNothing()
    {
        NewProjectDialog cancelled(1);
        child<QPushButton>(&cancelled, "pushButtonCancel")->click();
        // Cancel ends with -1 and closing the window with 0, so a caller has to test for 1 and not
        // merely for a non-zero result.
        QCOMPARE(cancelled.result(), -1);
        QVERIFY(infoOf(cancelled).path.isEmpty());
        NewProjectDialog closed(1);
        closed.show();
        closed.close();
        QCOMPARE(closed.result(), 0);
        QVERIFY(infoOf(closed).path.isEmpty());
    }

    // Not refused here: the save that follows reports what the file system refuses.
    void oddNamesAndFoldersGiveTheirPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        // With the added ".zvuml" the file name has 261 characters, more than the 255 that common
        // file systems allow. The path must come back whole all the same.
        QTest::newRow("255 characters") << QString() << QString(255, QLatin1Char('n'));
        // The slash is not replaced, so the result is a file "one.zvuml" in a folder "part".
        QTest::newRow("slash in the name") << QString() << "part/one";
        QTest::newRow("missing folder") << "no/such/folder" << "clip";
    }

    void oddNamesAndFoldersGiveTheirPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        // An empty folder column stands for the test's own folder. Otherwise the name is taken
        // below it, and the folder is deliberately not created.
        const QString base = folder.isEmpty() ? dir->path() : dir->filePath(folder);
        NewProjectDialog dialog(1);
        child<QLineEdit>(&dialog, "lineEditSavePath")->setText(base);
        child<QLineEdit>(&dialog, "lineEditProject")->setText(name);
        clickOk(dialog);
        QCOMPARE(dialog.result(), 1);
        QCOMPARE(infoOf(dialog).path, QDir::toNativeSeparators(base + '/' + name + ".zvuml"));
        // None of these files exist, so the replace question must not appear.
        QVERIFY(questions.isEmpty());
    }

    void browseStartsNearTheTypedPath_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("start");
        // The start column holds labels, not paths: "parent" is the folder that contains the typed
        // one, and "userdata" is the user data folder.
        QTest::newRow("existing folder") << "sub" << "parent";
        QTest::newRow("missing folder") << "missing/deeper" << "userdata";
        QTest::newRow("empty") << "" << "userdata";
    }

    void browseStartsNearTheTypedPath()
    {
        QFETCH(QString, typed);
        QFETCH(QString, start);
        QVERIFY(QDir(dir->path()).mkpath("sub"));
        const QString userData = dir->filePath("userdata");
        // Replaces the value from init before the dialog is built, so that the user data folder
        // and the parent of "sub" are different paths and the two cases can be told apart.
        GlobalSettings::instance()->setValue(GlobalSettings::UserDataPath, userData);
        NewProjectDialog dialog(1);
        auto* path = child<QLineEdit>(&dialog, "lineEditSavePath");
        // The box is pre-filled, so the empty row has to clear it explicitly.
        path->setText(typed.isEmpty() ? QString() : dir->filePath(typed));
        const QString before = path->text();
        child<QPushButton>(&dialog, "browseSavePathButton")->click();
        QCOMPARE(choosers.size(), 1);
        QCOMPARE(choosers.at(0).kind, Common::FileChooserRequest::Folder);
        QCOMPARE(choosers.at(0).caption, QStringLiteral("Open Directory"));
        QCOMPARE(choosers.at(0).directory, start == "parent" ? dir->path() : userData);
        QVERIFY(choosers.at(0).options.testFlag(QFileDialog::ShowDirsOnly));
        QVERIFY(choosers.at(0).options.testFlag(QFileDialog::DontResolveSymlinks));
        // chosenFolder is still empty here, so the chooser counts as cancelled and the typed path
        // must stay.
        QCOMPARE(path->text(), before);

        // The second click returns a folder, which must replace the text whatever was typed
        // before.
        chosenFolder = dir->filePath("sub");
        child<QPushButton>(&dialog, "browseSavePathButton")->click();
        QCOMPARE(path->text(), chosenFolder);
    }
};

QTEST_MAIN(TestNewProjectDialog)
#include "tst_newprojectdialog.moc"
