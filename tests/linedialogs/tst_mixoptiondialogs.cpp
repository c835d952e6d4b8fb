/*
 * Checks what two small dialogs hand back to their caller. The option dialog is driven through its
 * combo boxes and its four getters are compared with the chosen items, both untouched and changed.
 * The text dialog is filled from a subtitle record and read back, which shows that only the two
 * texts make the round trip. Each test builds its own dialog and never runs it modally, so results
 * are read straight from the object.
 */
#include "Frames/linedialogs/mixoptiondialog.h"
#include "Frames/linedialogs/mixsubtitletexteditdialog.h"

#include "modalanswer.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestMixOptionDialogs : public QObject {
    Q_OBJECT

private slots:
    void untouchedOptionsAreTheFirstItems()
    {
        MixOptionDialog dialog;
        // OK without a choice: each getter must give 0, the value of the item its box starts on.
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.leftSelection(), 0);
        QCOMPARE(dialog.rightSelection(), 0);
        QCOMPARE(dialog.timesSource(), 0);
        QCOMPARE(dialog.mixMode(), 0);
    }

    void chosenItemsGiveTheirData()
    {
        MixOptionDialog dialog;
        // "None" is picked by its text and must give 3 from both selection boxes, while the other
        // two boxes are picked by index.
        child<QComboBox>(&dialog, "leftSelectionCombo")->setCurrentText("None");
        child<QComboBox>(&dialog, "rightSelectionCombo")->setCurrentText("None");
        child<QComboBox>(&dialog, "timesCombo")->setCurrentIndex(1);
        child<QComboBox>(&dialog, "mixModeCombo")->setCurrentIndex(1);
        QCOMPARE(dialog.leftSelection(), 3);
        QCOMPARE(dialog.rightSelection(), 3);
        QCOMPARE(dialog.timesSource(), 1);
        QCOMPARE(dialog.mixMode(), 1);
        // The getters are read before the dialog is closed. Closing then ends it as rejected,
        // which tells the caller to ignore them.
        QTest::mouseClick(child<QPushButton>(&dialog, "closeButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void textEditReturnsOnlyTheTwoTexts()
    {
        SubCtx::SubExtData ext;
        ext.translation = "one\ntwo";
        ext.original = "<b>x</b>";
        // An attribute goes in with the texts but must not come out: extData builds a new record
        // from the two edits, so the caller has to keep the other fields itself.
        ext.vertAttr.insert("v", 1);
        MixSubtitleTextEditDialog dialog;
        dialog.setExtData(ext);
        QCOMPARE(child<QPlainTextEdit>(&dialog, "originalEdit")->toPlainText(), ext.original);
        SubCtx::SubExtData edited = dialog.extData();
        QCOMPARE(edited.translation, QString("one\ntwo"));
        QCOMPARE(edited.original, QString("<b>x</b>"));
        QVERIFY(edited.vertAttr.isEmpty());
        // Emptied boxes must give empty texts, not the ones set earlier through setExtData.
        child<QPlainTextEdit>(&dialog, "translationEdit")->clear();
        child<QPlainTextEdit>(&dialog, "originalEdit")->clear();
        edited = dialog.extData();
        QVERIFY(edited.translation.isEmpty() && edited.original.isEmpty());
    }
};

QTEST_MAIN(TestMixOptionDialogs)
#include "tst_mixoptiondialogs.moc"
