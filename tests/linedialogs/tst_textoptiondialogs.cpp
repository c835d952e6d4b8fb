/*
 * Checks how the letter case, punctuation and CC option dialogs turn stored or given values into
 * widget states and back. The case dialog reads the global settings when constructed and writes
 * them on an accepted OK, so its tests set them first. The punctuation dialog is filled and read
 * through an info structure, and the CC dialog starts from defaults and is read through option().
 * Message boxes are recorded by a handler that lives for one test.
 */
#include "Frames/linedialogs/ccoptiondialog.h"
#include "Frames/linedialogs/punctfiltersettingdialog.h"
#include "Frames/linedialogs/togglecasedialog.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"

#include "modalanswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using Key = GlobalSettings::SettingKey;

class TestTextOptionDialogs : public QObject {
    Q_OBJECT

    QStringList m_boxes;

private slots:
    void init()
    {
        m_boxes.clear();
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            m_boxes << request.text;
            return 0;
        });
    }
    void cleanup() { Common::setMessageBoxHandler({}); }

    void caseDialogSelectsTheStoredChoice_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("caseText");
        QTest::addColumn<int>("caseMode");
        QTest::addColumn<int>("caseScope");
        QTest::newRow("first use") << "-1" << "-1" << "" << -1 << -1;
        QTest::newRow("stored") << "4" << "3" << "Capitalize" << 4 << 3;
        // A stored value that fits no item leaves the box without a selection, so the mode reads
        // -1 although 9 was stored. The scope is handled separately and keeps its 0.
        QTest::newRow("matches no item") << "9" << "0" << "" << -1 << 0;
        // Text that is no number ends up as 0, the mode of "Convert to lowercase", and not as "no
        // choice".
        QTest::newRow("not a number") << "x" << "1" << "Convert to lowercase" << 0 << 1;
    }

    void caseDialogSelectsTheStoredChoice()
    {
        QFETCH(QString, mode);
        QFETCH(QString, scope);
        QFETCH(QString, caseText);
        QFETCH(int, caseMode);
        QFETCH(int, caseScope);
        GlobalSettings::instance()->setValue(Key::CaseMode, mode);
        GlobalSettings::instance()->setValue(Key::CaseScope, scope);
        ToggleCaseDialog dialog;
        QCOMPARE(child<QComboBox>(&dialog, "caseSettingCombo")->currentText(), caseText);
        QCOMPARE(dialog.caseMode(), caseMode);
        QCOMPARE(dialog.caseScope(), caseScope);
    }

    void caseDialogRefusesNoChoice()
    {
        // The mode fits no item while the scope is valid, so one missing choice is enough for a
        // refusal.
        GlobalSettings::instance()->setValue(Key::CaseMode, "9");
        GlobalSettings::instance()->setValue(Key::CaseScope, "2");
        ToggleCaseDialog dialog;
        dialog.show();
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(m_boxes,
                 QStringList{"Please select case setting/please select effective setting"});
        QVERIFY(dialog.isVisible());
        // The refused OK must not have written -1 over the stored mode.
        QCOMPARE(GlobalSettings::instance()->value(Key::CaseMode), QString("9"));

        // The item at index 3 stores "2", so the setting holds a value attached to the item and
        // not its position in the box.
        child<QComboBox>(&dialog, "caseSettingCombo")->setCurrentIndex(3);
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(GlobalSettings::instance()->value(Key::CaseMode), QString("2"));
        QCOMPARE(GlobalSettings::instance()->value(Key::CaseScope), QString("2"));
    }

    void punctRulesRoundTrip()
    {
        SubCtx::SubPunctProcessInfo info;
        info.enable = true;
        info.orig.middleCheck = true;
        // A count of 3 comes back as 1, while the 2 on the translation side is kept.
        info.orig.middleReplaceCount = 3;
        info.trans.tailCheck = true;
        info.trans.middleReplaceCount = 2;
        PunctFilterSettingDialog dialog;
        dialog.setPunctProcessInfo(info);
        QCOMPARE(child<QComboBox>(&dialog, "originReplaceNumCombo")->currentText(), QString("1"));
        QCOMPARE(child<QComboBox>(&dialog, "transReplaceNumCombo")->currentText(), QString("2"));
        // Surrounding blanks are removed on reading, leaving ".!".
        child<QLineEdit>(&dialog, "transRemoveCharsEdit")->setText("  .!  ");
        const SubCtx::SubPunctProcessInfo read = dialog.punctProcessInfo();
        // The flag was set to true above but reads false: the dialog does not carry it, so a
        // caller has to keep it separately.
        QVERIFY(!read.enable);
        QVERIFY(read.orig.middleCheck);
        QVERIFY(!read.orig.tailCheck);
        QCOMPARE(read.orig.middleReplaceCount, 1);
        QCOMPARE(read.orig.middleReplaceChars, info.orig.middleReplaceChars);
        QVERIFY(read.trans.tailCheck);
        QCOMPARE(read.trans.middleReplaceCount, 2);
        QCOMPARE(read.trans.tailReplaceChars, QString(".!"));
    }

    void ccOptionsStartFromTheDefaults()
    {
        CCOptionDialog dialog;
        auto* spin = child<QSpinBox>(&dialog, "maxCharCountSpin");
        QCOMPARE(spin->minimum(), 5);
        QCOMPARE(spin->maximum(), 100);
        const CCProcessOptions options = dialog.option();
        QCOMPARE(options.lineMaxCharCount, 65);
        QVERIFY(options.splitLines);
        QVERIFY(!options.removeColonLeadingText);
        QVERIFY(options.addPlaceholder);
        // Checking every box moves the three options in different directions: splitLines and
        // addPlaceholder go from true to false, removeColonLeadingText from false to true. The
        // first two boxes are thus worded as the opposite of their fields.
        for (auto* check : dialog.findChildren<QCheckBox*>())
            check->setChecked(true);
        spin->setValue(12);
        const CCProcessOptions checked = dialog.option();
        QCOMPARE(checked.lineMaxCharCount, 12);
        QVERIFY(!checked.splitLines);
        QVERIFY(checked.removeColonLeadingText);
        QVERIFY(!checked.addPlaceholder);
    }
};

QTEST_MAIN(TestTextOptionDialogs)
#include "tst_textoptiondialogs.moc"
