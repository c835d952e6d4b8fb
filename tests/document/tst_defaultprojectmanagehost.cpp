// The real host's new-project dialog: run in mode 2 through the dialog seam, pre-filled from the
// video, and its answer turned into the project description.

#include "Frames/linedialogs/newprojectdialog.h"
#include "widgets/common_dialogs.h"
#include "Frames/defaultprojectmanagehost.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

class TestDefaultProjectManageHost : public QObject {
    Q_OBJECT

private slots:
    // The handler of newProject() holds references to local variables of that test, so it must not
    // outlive it.
    void cleanup() { Common::setDialogHandler({}); }

    void newProject_data()
    {
        QTest::addColumn<bool>("srt");
        QTest::addColumn<int>("subType");
        // This row clicks no format button and so expects the dialog's preselected format to be 1.
        QTest::newRow("ass") << false << 1;
        QTest::newRow("srt") << true << 0;
    }

    void newProject()
    {
        QFETCH(bool, srt);
        QFETCH(int, subType);
        QTemporaryDir dir;
        // The second dot checks that only the last suffix is dropped, which gives the project name
        // "film.cut".
        const QString video = dir.filePath("film.cut.mp4");
        QStringList seen;
        Common::setDialogHandler([&](QDialog* dialog) {
            auto* project = qobject_cast<NewProjectDialog*>(dialog);
            if (!project)
                return 0;
            seen << dialog->findChild<QLineEdit*>("lineEditProject")->text()
                 << dialog->findChild<QLineEdit*>("lineEditSavePath")->text();
            // A visible line count adds an extra entry, which makes the comparison of the list
            // below fail. isHidden() is used because isVisible() would also be false for a dialog
            // that was never shown.
            if (!dialog->findChild<QSpinBox*>("spinBoxRow")->isHidden())
                seen << "line count shown";
            if (srt)
                dialog->findChild<QRadioButton*>("radioButtonSRTSubtitle")->click();
            // The format has to be chosen before this click, which sets the result returned to the
            // host.
            dialog->findChild<QPushButton*>("pushButtonOK")->click();
            return dialog->result();
        });
        NewProjectInfo info;
        DefaultProjectManageHost host;
        QVERIFY(host.newProject(video, info, nullptr));
        // The exact list also proves that the dialog ran once, as a second run would append its
        // fields again.
        QCOMPARE(seen, (QStringList{"film.cut", dir.path()}));
        QCOMPARE(info.projectPath, QDir::toNativeSeparators(dir.filePath("film.cut.zvuml")));
        QCOMPARE(info.subType, subType);
        QCOMPARE(info.originalLanguage, 0);
        QCOMPARE(info.translationLanguage, 16);
        QCOMPARE(info.lineCount, 0);
    }

    void notCreatedBelowOne_data()
    {
        QTest::addColumn<int>("result");
        // Both values are below 1, and each must count as a refusal.
        QTest::newRow("cancel") << -1;
        QTest::newRow("closed") << 0;
    }

    void notCreatedBelowOne()
    {
        QFETCH(int, result);
        Common::setDialogHandler([result](QDialog*) { return result; });
        NewProjectInfo info;
        // The marker shows that a refused dialog leaves the caller's description as it was.
        info.projectPath = QStringLiteral("unchanged");
        DefaultProjectManageHost host;
        QVERIFY(!host.newProject(QString(), info, nullptr));
        QCOMPARE(info.projectPath, QStringLiteral("unchanged"));
    }
};

QTEST_MAIN(TestDefaultProjectManageHost)
#include "tst_defaultprojectmanagehost.moc"
