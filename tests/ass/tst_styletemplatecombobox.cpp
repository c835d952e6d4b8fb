/*
 * Checks the entries of the template combo box and what choosing its last one, the preview entry,
 * does. A handler given to Common::setDialogHandler() plays the user: it picks Blue in the preview
 * dialog, clicks a button and returns the result. The combo box must then show the applied
 * template, or its first entry if the dialog was closed.
 */
#include "widgets/common_dialogs.h"
#include "ass/stylepreviewdialog.h"
#include "ass/styletemplatecombobox.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class TestStyleTemplateComboBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void items_data();
    void items();
    void previewChoosesTemplate_data();
    void previewChoosesTemplate();
};

void TestStyleTemplateComboBox::cleanup()
{
    // The handler refers to local variables of the test function, so it has to go once that
    // function has returned, even after a failed check.
    Common::setDialogHandler({});
}

void TestStyleTemplateComboBox::items_data()
{
    QTest::addColumn<bool>("keepOriginal");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("current");
    QTest::newRow("keep original") << true
                                   << QStringList{"Keep original style", "Black", "Blue", "Yahei",
                                                  "(Preview...)"}
                                   << "";
    QTest::newRow("templates only")
        << false << QStringList{"Black", "Blue", "Yahei", "(Preview...)"} << "Black";
}

void TestStyleTemplateComboBox::items()
{
    QFETCH(bool, keepOriginal);
    QFETCH(QStringList, texts);
    QFETCH(QString, current);
    StyleTemplateComboBox combo;
    if (keepOriginal)
        combo.insertKeepOriginalItem();
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i)
        shown << combo.itemText(i);
    QCOMPARE(shown, texts);
    QCOMPARE(combo.currentTemplate(), current);
    // The preview entry is recognised by its data, not by its visible text.
    QCOMPARE(combo.itemData(combo.count() - 1).toString(), StyleTemplateComboBox::kPreviewItemData);
    // Yahei is at 3 with the keep-original entry in front and at 2 without it. The lookup minds
    // case, as the next check shows.
    QCOMPARE(combo.indexOfTemplate("Yahei"), texts.indexOf("Yahei"));
    QCOMPARE(combo.indexOfTemplate("yahei"), -1);
}

void TestStyleTemplateComboBox::previewChoosesTemplate_data()
{
    QTest::addColumn<bool>("keepOriginal");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("current");
    // The keep-original entry at 0 moves Blue from 1 to 2, and it stands for an empty template
    // name.
    QTest::newRow("apply") << true << "applyButton" << 2 << "Blue";
    QTest::newRow("close") << true << "closeButton" << 0 << "";
    QTest::newRow("apply without keep") << false << "applyButton" << 1 << "Blue";
    QTest::newRow("close without keep") << false << "closeButton" << 0 << "Black";
}

void TestStyleTemplateComboBox::previewChoosesTemplate()
{
    QFETCH(bool, keepOriginal);
    QFETCH(QString, button);
    QFETCH(int, index);
    QFETCH(QString, current);
    StyleTemplateComboBox combo;
    if (keepOriginal)
        combo.insertKeepOriginalItem();
    int runs = 0;
    // No valid index, so the later check for 0 can't pass unless the handler ran.
    int indexWhileOpen = -1;
    bool previewDialog = false;
    Common::setDialogHandler([&](QDialog* dialog) {
        ++runs;
        // Read while the dialog is open: the combo box must already have left the preview entry
        // and gone back to its first one.
        indexWhileOpen = combo.currentIndex();
        previewDialog = qobject_cast<StylePreviewDialog*>(dialog) != nullptr;
        dialog->findChild<QComboBox*>("styleTemplateCombo")->setCurrentText("Blue");
        dialog->findChild<QPushButton*>(button)->click();
        return dialog->result();
    });
    // Choosing the last entry has to run the dialog before this call returns, since the checks
    // follow directly.
    combo.setCurrentIndex(combo.count() - 1);
    QCOMPARE(runs, 1);
    QVERIFY(previewDialog);
    QCOMPARE(indexWhileOpen, 0);
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(combo.currentTemplate(), current);
}

QTEST_MAIN(TestStyleTemplateComboBox)
#include "tst_styletemplatecombobox.moc"
