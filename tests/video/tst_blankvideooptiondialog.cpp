// Blank video options: the values kept for the whole run and the colour source text.

#include "Frames/video/blankvideooptiondialog.h"
#include "widgets/colorbutton.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// Qt Test runs the slots in the order they are declared, and the dialog's values outlive each
// dialog object. The tests therefore build on one another: cancelChangesNothing expects the
// 1920x1080 that okKeepsTheValuesForTheNextDialog accepted, so moving a slot breaks others.
class TestBlankVideoOptionDialog : public QObject {
    Q_OBJECT

    template <typename T>
    static T* child(QDialog& dialog, const char* name)
    {
        // findChild returns null unless both type and object name match, and the callers
        // dereference the result at once, so a widget renamed in the dialog must be renamed here
        // too.
        return dialog.findChild<T*>(QLatin1String(name));
    }

private slots:
    // Runs first: the values a run of the program starts with.
    void firstDialogShowsTheInitialValues()
    {
        BlankVideoOptionDialog dialog(false);
        QCOMPARE(child<QSpinBox>(dialog, "spinBoxResX")->value(), 1280);
        QCOMPARE(child<QSpinBox>(dialog, "spinBoxResY")->value(), 720);
        QCOMPARE(child<ColorButton>(dialog, "colorButton")->color(), QColor("#55FFFF"));
        QCOMPARE(child<QSpinBox>(dialog, "spinBoxDuration")->value(), 600);
        QCOMPARE(child<QComboBox>(dialog, "fpsCombo")->currentText(), QStringLiteral("23.976"));
        QCOMPARE(BlankVideoOptionDialog::blankVideoDuration(), 600);
    }

    void okKeepsTheValuesForTheNextDialog()
    {
        {
            BlankVideoOptionDialog dialog(false);
            child<QSpinBox>(dialog, "spinBoxResX")->setValue(1920);
            child<QSpinBox>(dialog, "spinBoxResY")->setValue(1080);
            child<QComboBox>(dialog, "fpsCombo")->setCurrentText("59.94");
            child<QPushButton>(dialog, "okButton")->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // The first dialog is already destroyed here, so what this one shows can only come from
        // values kept outside the dialog object.
        BlankVideoOptionDialog next(false);
        QCOMPARE(child<QSpinBox>(next, "spinBoxResX")->value(), 1920);
        QCOMPARE(child<QComboBox>(next, "fpsCombo")->currentText(), QStringLiteral("59.94"));
        QCOMPARE(BlankVideoOptionDialog::blankVideoSize(), QSize(1920, 1080));
        QCOMPARE(BlankVideoOptionDialog::blankVideoFrameRate(), QStringLiteral("59.94"));
    }

    void cancelChangesNothing()
    {
        BlankVideoOptionDialog dialog(false);
        child<QSpinBox>(dialog, "spinBoxResX")->setValue(640);
        child<ColorButton>(dialog, "colorButton")->setColor(Qt::red);
        child<QSpinBox>(dialog, "spinBoxDuration")->setValue(5);
        child<QPushButton>(dialog, "cancelButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // This is the size accepted by the previous test, not the initial 1280x720 and not the 640
        // typed above.
        QCOMPARE(BlankVideoOptionDialog::blankVideoSize(), QSize(1920, 1080));
        QCOMPARE(BlankVideoOptionDialog::blankVideoColor(), QColor("#55FFFF"));
        QCOMPARE(BlankVideoOptionDialog::blankVideoDuration(), 600);
    }

    void hiddenDurationKeepsItsValue()
    {
        BlankVideoOptionDialog dialog(true);
        // The dialog is not shown in this test, so isVisible() would be false for any child;
        // isHidden() reports only an explicit hide.
        QVERIFY(child<QSpinBox>(dialog, "spinBoxDuration")->isHidden());
        QCOMPARE(dialog.height(), 200);
        child<ColorButton>(dialog, "colorButton")->setColor(QColor(1, 2, 3));
        child<QPushButton>(dialog, "okButton")->click();
        QCOMPARE(BlankVideoOptionDialog::blankVideoDuration(), 600);
        QCOMPARE(BlankVideoOptionDialog::blankVideoColor(), QColor(1, 2, 3));
    }

    void colorSourceText()
    {
        // The colour passed is opaque, yet the expected text has "@0.0", so that part does not
        // follow the alpha of the QColor.
        QCOMPARE(BlankVideoOptionDialog::colorSourceText(QColor("#102030"), 5, "25", QSize(1920, 1080)),
                 QStringLiteral("color=c=#102030@0.0:duration=5:r=25:s=1920x1080"));
    }
};

QTEST_MAIN(TestBlankVideoOptionDialog)
#include "tst_blankvideooptiondialog.moc"
