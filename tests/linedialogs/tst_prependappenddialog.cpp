/*
 * Drives the prepend/append dialog through its child widgets, which are looked up by object name,
 * and checks what the accessors report. One test switches the radios and compares the mode number
 * and the enabled state of the text editors. The other fills the four editors and reads them back,
 * without the dialog being shown.
 */
#include "Frames/linedialogs/prependappenddialog.h"

#include "modalanswer.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

class TestPrependAppendDialog : public QObject {
    Q_OBJECT

private slots:
    void modeFollowsTheRadios_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("editorsEnabled");
        QTest::newRow("add text") << "addTextRadio" << 0 << true;
        QTest::newRow("copy original") << "copyOriginalLeadingRadio" << 1 << false;
        QTest::newRow("copy translation") << "copyTransLeadingRadio" << 2 << false;
    }

    void modeFollowsTheRadios()
    {
        QFETCH(QString, radio);
        QFETCH(int, mode);
        QFETCH(bool, editorsEnabled);
        PrependAppendDialog dialog;
        // A new dialog already starts in mode 0, so the "add text" row would pass without any
        // switching. Going to mode 2 first makes it a real change.
        child<QRadioButton>(&dialog, "copyTransLeadingRadio")->setChecked(true);
        child<QRadioButton>(&dialog, qPrintable(radio))->setChecked(true);
        QCOMPARE(dialog.mode(), mode);
        for (auto* edit : dialog.findChildren<QPlainTextEdit*>())
            QCOMPARE(edit->isEnabled(), editorsEnabled);
    }

    void textsAreReadUntrimmed()
    {
        PrependAppendDialog dialog;
        QCOMPARE(dialog.mode(), 0);
        // Spaces and a lone line feed are text to insert, so " [ " must keep both of its spaces.
        child<QPlainTextEdit>(&dialog, "transPrependEdit")->setPlainText(" [ ");
        child<QPlainTextEdit>(&dialog, "transAppendEdit")->setPlainText("]");
        child<QPlainTextEdit>(&dialog, "originalPrependEdit")->setPlainText("{\\i1}");
        child<QPlainTextEdit>(&dialog, "originalAppendEdit")->setPlainText("\n");
        QCOMPARE(dialog.translationPrependText(), QString(" [ "));
        QCOMPARE(dialog.translationAppendText(), QString("]"));
        QCOMPARE(dialog.originalPrependText(), QString("{\\i1}"));
        QCOMPARE(dialog.originalAppendText(), QString("\n"));
    }
};

QTEST_MAIN(TestPrependAppendDialog)
#include "tst_prependappenddialog.moc"
