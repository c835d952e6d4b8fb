/*
 * Pushes the mask and picture undo commands onto a real QUndoStack and checks what they send to
 * the dialog, played here by two recorder callbacks. QUndoStack::push() calls redo() at once,
 * while the dialog already shows the new state, so the tests first check that the push changes
 * nothing and then drive undo() and redo(). The picture recorder also keeps a path and a checkbox
 * state, so a command can read and write them as in a dialog. Each test declares its recorder
 * before the stack, so the recorder outlives the commands that hold a pointer to it.
 */
#include "Frames/asseditor/effectcommands.h"

#include <QUndoStack>
#include <QtTest>

namespace {

// Records every call the commands make, as the dialogs would receive them.
class MaskCallbackRecorder : public AssMaskCommandCallBack {
public:
    // Appends a copy per call, so the list size counts the calls and last() is the state the
    // dialog would show now.
    void applyMaskSettings(const AssMaskSettings& settings) override { applied << settings; }
    QList<AssMaskSettings> applied;
};

class PictureCallbackRecorder : public AssPictureCommandCallBack {
public:
    QString picturePath() override { return path; }
    bool isBackgroundChecked() override
    {
        // The query is logged as well as the setters, which lets a test pin down when a command
        // reads the dialog's state.
        calls << QStringLiteral("isBackgroundChecked");
        return checked;
    }
    void setBackgroundChecked(bool on) override
    {
        // The bool is written as 0 or 1, hence expected strings such as "setBackgroundChecked 0".
        calls << QStringLiteral("setBackgroundChecked %1").arg(on);
        checked = on;
    }
    void setPicture(const QString& picture) override
    {
        // The quotes keep an empty path visible in the log, as setPicture ''.
        calls << QStringLiteral("setPicture '%1'").arg(picture);
        path = picture;
    }
    void setBackgroundBox(const PictureBackgroundBox& box) override
    {
        // One number per call is enough here: the width tells the old box (10) from the new one
        // (20).
        calls << QStringLiteral("setBackgroundBox %1").arg(box.rect.width());
    }
    void setPictureGeometry(const PictureGeometry& geometry) override
    {
        calls << QStringLiteral("setPictureGeometry %1").arg(geometry.zoomX);
    }
    void setTimeRange(const PictureTimeRange& range) override
    {
        calls << QStringLiteral("setTimeRange %1").arg(range.start);
    }

    QString path;
    bool checked = false;
    QStringList calls;
};

AssMaskSettings maskSettings(int start, const QColor& color)
{
    // Fields not set here keep their defaults. A start of 1000 gives an end of 2000, and clipX2
    // lets a test see that more than the start and the color is restored.
    AssMaskSettings settings;
    settings.start = start;
    settings.end = start + 1000;
    settings.color = color;
    settings.clipX2 = 50;
    return settings;
}

} // namespace

class TestEffectCommands : public QObject {
    Q_OBJECT

private slots:
    void maskCommandSkipsThePush();
    void backgroundSwitchCreatedWhileOff();
    void pictureChangeFromNoPicture();
    void editPictureCommands_data();
    void editPictureCommands();
    void commandsAreSingleSteps();
};

void TestEffectCommands::maskCommandSkipsThePush()
{
    MaskCallbackRecorder dialog;
    QUndoStack stack;
    // The stack owns the command from push() on, so the test never deletes it.
    auto* command = new EditAssMaskCommand(&dialog);
    const AssMaskSettings before = maskSettings(1000, Qt::red);
    // Fully transparent blue: QColor compares alpha too, so losing the transparency on the way
    // would fail the check after redo.
    const AssMaskSettings after = maskSettings(2000, QColor(0, 0, 255, 0));
    command->setSettings(before, after);
    stack.push(command);
    QVERIFY(dialog.applied.isEmpty());
    stack.undo();
    QCOMPARE(dialog.applied.size(), 1);
    QCOMPARE(dialog.applied.last().start, 1000);
    QCOMPARE(dialog.applied.last().color, QColor(Qt::red));
    QCOMPARE(dialog.applied.last().clipX2, 50);
    stack.redo();
    QCOMPARE(dialog.applied.size(), 2);
    QCOMPARE(dialog.applied.last().start, 2000);
    QCOMPARE(dialog.applied.last().color, QColor(0, 0, 255, 0));
    // A second undo shows that the old settings survive a redo and can be applied again.
    stack.undo();
    QCOMPARE(dialog.applied.last().start, 1000);
}

// The state is captured when the command is made, before the switch.
void TestEffectCommands::backgroundSwitchCreatedWhileOff()
{
    PictureCallbackRecorder dialog;
    QUndoStack stack;
    auto* command = new AddAssPictureCommand(&dialog, AddAssPictureCommand::BackgroundSwitch);
    // The constructor asks for the state exactly once; that answer, false here, is what undo
    // brings back.
    QCOMPARE(dialog.calls, QStringList{QStringLiteral("isBackgroundChecked")});
    dialog.checked = true; // the dialog switches the box on itself
    stack.push(command);
    // Still the one call from the constructor: the push neither sets the box nor asks for its
    // state again.
    QCOMPARE(dialog.calls.size(), 1);
    stack.undo();
    QCOMPARE(dialog.calls.last(), QStringLiteral("setBackgroundChecked 0"));
    QVERIFY(!dialog.checked);
    stack.redo();
    QCOMPARE(dialog.calls.last(), QStringLiteral("setBackgroundChecked 1"));
    QVERIFY(dialog.checked);
}

void TestEffectCommands::pictureChangeFromNoPicture()
{
    PictureCallbackRecorder dialog;
    QUndoStack stack;
    auto* command = new AddAssPictureCommand(&dialog, AddAssPictureCommand::PictureFile);
    // The old path comes first and goes back to the dialog on undo; the second one is applied on
    // redo.
    command->setPaths(QString(), QStringLiteral("/pictures/logo.png"));
    dialog.path = QStringLiteral("/pictures/logo.png");
    stack.push(command);
    QVERIFY(dialog.calls.isEmpty());
    stack.undo();
    QCOMPARE(dialog.calls, QStringList{QStringLiteral("setPicture ''")});
    QVERIFY(dialog.path.isEmpty());
    stack.redo();
    QCOMPARE(dialog.calls.last(), QStringLiteral("setPicture '/pictures/logo.png'"));
}

// Each row lists the calls in the order undo, redo: the first entry carries the old value and the
// second the new one. The modes behave as separate values, not as bits, since 3 does not act as 1
// and 2 together.
void TestEffectCommands::editPictureCommands_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("1 geometry") << 1
                                << QStringList{"setPictureGeometry 100", "setPictureGeometry 150"};
    QTest::newRow("2 background box")
        << 2 << QStringList{"setBackgroundBox 10", "setBackgroundBox 20"};
    QTest::newRow("4 time range") << 4 << QStringList{"setTimeRange 0", "setTimeRange 500"};
    QTest::newRow("3 is no mode") << 3 << QStringList();
    QTest::newRow("0 is no mode") << 0 << QStringList();
}

// Each mode applies only its own pair, old on undo and new on redo after the push.
void TestEffectCommands::editPictureCommands()
{
    QFETCH(int, mode);
    QFETCH(QStringList, calls);
    PictureCallbackRecorder dialog;
    QUndoStack stack;
    auto* command = new EditAssPictureCommand(&dialog, mode);
    PictureGeometry oldGeometry;
    oldGeometry.zoomX = 100;
    PictureGeometry newGeometry;
    newGeometry.zoomX = 150;
    // All three pairs are filled whatever the mode is, so a command that applied a wrong or an
    // extra pair would show up in the log.
    command->setGeometries(oldGeometry, newGeometry);
    command->setBackgroundBoxes({QRect(0, 0, 10, 10), Qt::black}, {QRect(0, 0, 20, 20), Qt::white});
    command->setTimeRanges({0, 1000}, {500, 1500});
    stack.push(command);
    QVERIFY(dialog.calls.isEmpty());
    stack.undo();
    stack.redo();
    QCOMPARE(dialog.calls, calls);
}

void TestEffectCommands::commandsAreSingleSteps()
{
    MaskCallbackRecorder dialog;
    QUndoStack stack;
    // Two edits that follow on from each other, 0 to 1000 and 1000 to 2000, on the same dialog.
    for (int start : {1000, 2000}) {
        auto* command = new EditAssMaskCommand(&dialog);
        command->setSettings(maskSettings(start - 1000, Qt::red), maskSettings(start, Qt::red));
        // QUndoStack tries to merge a command into the previous one when both have the same id
        // other than -1. With -1 each push stays an undo step of its own, so the stack counts 2.
        QCOMPARE(command->id(), -1);
        QVERIFY(command->text().isEmpty());
        stack.push(command);
    }
    QCOMPARE(stack.count(), 2);
}

QTEST_GUILESS_MAIN(TestEffectCommands)
#include "tst_effectcommands.moc"
