/*
 * Drives AssStyleEditDialog through its child widgets, found by object name, as a user would. A
 * style map goes in through the constructor, the OK button is clicked or a field is changed, and
 * then the collected style, the dialog result or the preview pixmap is checked. Message boxes are
 * caught by a handler that init installs and cleanup removes, so no modal box can stop the run.
 */
#include "widgets/common_boxes.h"
#include "ass/assstyleeditdialog.h"
#include "widgets/colorbutton.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

QVariantMap sampleStyle()
{
    // Holds 24 fields, the number that fieldsRoundTrip expects back.
    return {{"Name", "Default"},        {"Fontname", "DejaVu Sans"},
            {"Fontsize", 20},           {"PrimaryColour", "&H00FFFFFF"},
            {"SecondaryColour", "&HF0000000"}, {"OutlineColour", "&H00000000"},
            {"BackColour", "&H32000000"}, {"Bold", 0},
            {"Italic", 0},              {"Underline", 0},
            {"StrikeOut", 0},           {"ScaleX", 100},
            {"ScaleY", 100},            {"Spacing", 0},
            {"Angle", 0},               {"BorderStyle", 1},
            {"Outline", 2},             {"Shadow", 1},
            {"Alignment", 2},           {"MarginL", 5},
            {"MarginR", 5},             {"MarginV", 15},
            {"Encoding", 1},            {"LineSpacing", 0}};
}

qint64 previewKey(const AssStyleEditDialog& dialog)
{
    // The key changes when the label gets another pixmap, so comparing two keys tells whether the
    // preview was drawn again without comparing pixels.
    return dialog.findChild<QLabel*>("previewLabel")->pixmap(Qt::ReturnByValue).cacheKey();
}

} // namespace

class TestAssStyleEditDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fieldsRoundTrip_data();
    void fieldsRoundTrip();
    void colourWithAlpha();
    void commaCannotBeTyped();
    void okRefusesNames_data();
    void okRefusesNames();
    void previewFollowsFieldsAndSize();

private:
    // Texts of the message boxes asked for during the current test, in order.
    QStringList m_boxes;
};

void TestAssStyleEditDialog::init()
{
    m_boxes.clear();
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        // Answers at once in place of a box that would wait for a click.
        return 0;
    });
}

void TestAssStyleEditDialog::cleanup()
{
    // The handler captures this object, so it is taken out again after each test.
    Common::setMessageBoxHandler({});
}

void TestAssStyleEditDialog::fieldsRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("collected");
    // ASS writes -1 for true; the dialog gives back 1 for a ticked box.
    QTest::newRow("bold -1") << "Bold" << QVariant(-1) << QVariant(1);
    QTest::newRow("italic 1") << "Italic" << QVariant(1) << QVariant(1);
    QTest::newRow("negative angle") << "Angle" << QVariant(-30) << QVariant(-30.0);
    QTest::newRow("negative spacing") << "Spacing" << QVariant(-2.5) << QVariant(-2.5);
    QTest::newRow("line spacing") << "LineSpacing" << QVariant(-4) << QVariant(-4.0);
    QTest::newRow("encoding 134") << "Encoding" << QVariant(134) << QVariant(134);
    // A value the dialog has no choice for falls back to a fixed one: encoding 7 becomes 0, and
    // border style 2 below becomes 1.
    QTest::newRow("unknown encoding") << "Encoding" << QVariant(7) << QVariant(0);
    QTest::newRow("opaque box") << "BorderStyle" << QVariant(3) << QVariant(3);
    QTest::newRow("unknown border") << "BorderStyle" << QVariant(2) << QVariant(1);
    QTest::newRow("alignment 7") << "Alignment" << QVariant(7) << QVariant(7);
    // Alignment 0 matches none of the positions, and -1 is what comes back.
    QTest::newRow("alignment 0") << "Alignment" << QVariant(0) << QVariant(-1);
    QTest::newRow("margin") << "MarginV" << QVariant(40) << QVariant(40);
    // Too short to hold alpha, blue, green and red, so it is read as opaque black.
    QTest::newRow("short colour") << "BackColour" << QVariant("&HFF") << QVariant("&H00000000");
    QTest::newRow("font") << "Fontname" << QVariant("微软雅黑") << QVariant("微软雅黑");
}

void TestAssStyleEditDialog::fieldsRoundTrip()
{
    QFETCH(QString, key);
    QFETCH(QVariant, given);
    QFETCH(QVariant, collected);
    QVariantMap style = sampleStyle();
    // Replaces one value of the sample, so the other fields keep values the dialog accepts.
    style.insert(key, given);
    style.insert("Unknown", "dropped");
    AssStyleEditDialog dialog(style, QSize(384, 288), {}, false);
    dialog.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QVariantMap out = dialog.style();
    // The unknown key went in as a 25th entry, so 24 shows that it was left out.
    QCOMPARE(out.size(), 24);
    // Compared as text, so an integer -30 and a double -30.0 count as equal.
    QCOMPARE(out.value(key).toString(), collected.toString());
    QCOMPARE(out.value("Name").toString(), QString("Default"));
}

void TestAssStyleEditDialog::colourWithAlpha()
{
    const QColor green = AssStyleEditDialog::styleColourToQColor("&H8000FF00");
    // The digits run alpha, blue, green, red, and ASS alpha counts transparency. 80 is 128, which
    // gives a Qt alpha of 255 - 128 = 127; 00, FF and 00 give pure green. On the way back 255 -
    // 127 is 128, or 80 again.
    QCOMPARE(green, QColor(0, 255, 0, 127));
    QCOMPARE(AssStyleEditDialog::qColorToStyleColour(green), QString("&H8000FF00"));
    QVariantMap style = sampleStyle();
    style.insert("PrimaryColour", "&H8000FF00");
    AssStyleEditDialog dialog(style, QSize(384, 288), {}, false);
    QCOMPARE(dialog.findChild<ColorButton*>("primaryButton")->color(), green);
    dialog.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(dialog.style().value("PrimaryColour").toString(), QString("&H8000FF00"));
}

void TestAssStyleEditDialog::commaCannotBeTyped()
{
    AssStyleEditDialog dialog(sampleStyle(), QSize(384, 288), {}, false);
    auto* name = dialog.findChild<QLineEdit*>("styleNameEdit");
    name->clear();
    // Sent as key presses, so the field's input check sees each character. The comma is dropped
    // and the space after it stays. Commas separate the fields of a style line in an ASS file.
    QTest::keyClicks(name, "Top, line");
    QCOMPARE(name->text(), QString("Top line"));
}

void TestAssStyleEditDialog::okRefusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "The style name cannot be empty.";
    QTest::newRow("taken") << "Default" << "There is already a same style name.";
    // Names are compared without regard to case.
    QTest::newRow("taken in other case") << "default" << "There is already a same style name.";
    QTest::newRow("free") << "Default 2" << "";
}

void TestAssStyleEditDialog::okRefusesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The third argument lists the names already taken.
    AssStyleEditDialog dialog(sampleStyle(), QSize(384, 288), {"Default", "Top"}, false);
    dialog.findChild<QLineEdit*>("styleNameEdit")->setText(name);
    dialog.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(m_boxes, message.isEmpty() ? QStringList() : QStringList{message});
    // A dialog that was never closed also reports Rejected, so for a refused name this shows that
    // the click did not accept it.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void TestAssStyleEditDialog::previewFollowsFieldsAndSize()
{
    AssStyleEditDialog dialog(sampleStyle(), QSize(384, 288), {}, false);
    dialog.show();
    // The label gets its final size from the layout when the window is shown, and the preview is
    // compared with that size.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLabel* label = dialog.findChild<QLabel*>("previewLabel");
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), label->size());
    const QImage before = label->pixmap(Qt::ReturnByValue).toImage();

    qint64 key = previewKey(dialog);
    dialog.findChild<QDoubleSpinBox*>("lineSpacingSpin")->setValue(12);
    // Line spacing does not affect the preview, so changing it must leave the old pixmap in place.
    QCOMPARE(previewKey(dialog), key);

    dialog.findChild<QDoubleSpinBox*>("fontSizeSpin")->setValue(40);
    QVERIFY(previewKey(dialog) != key);
    // A new key alone would also result from drawing the same picture again; the pixels show that
    // the larger font took effect.
    QVERIFY(label->pixmap(Qt::ReturnByValue).toImage() != before);

    // Taken again, since the font size change has already replaced the pixmap.
    key = previewKey(dialog);
    label->resize(label->width() - 20, label->height() - 10);
    QVERIFY(previewKey(dialog) != key);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), label->size());
}

QTEST_MAIN(TestAssStyleEditDialog)
#include "tst_assstyleeditdialog.moc"
