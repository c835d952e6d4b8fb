/*
 * Drives the subtitle table editor against a real model, view and undo stack, and checks the rows,
 * undo steps, selection, clipboard and notices each operation leaves behind. Every test builds its
 * own Editing fixture, loads lines, sets the current row or selection, and then calls one or more
 * editor operations. Player position, guards and dialog answers are plain fields that the editor
 * reads through callbacks or the installed dialogs, so they must be set before the call. Settings,
 * clipboard and the message box handler are shared by the whole process, so init prepares them
 * before every test and data row.
 */
#include "widgets/common_boxes.h"
#include "table/lineeditdialogs.h"
#include "table/subtitletableeditor.h"
#include "tests/support/tablecommandfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>

using namespace TableTesting;
using Key = GlobalSettings::SettingKey;

namespace {

// Language numbers as the translation settings take them. The tests rely on one difference: text
// in the first is joined with a space, text in the second with nothing between.
constexpr int kEnglish = 0;
constexpr int kChinese = 16;

// Dialog answers a test sets up; a dialog without one answers cancelled.
class ScriptedDialogs : public LineEditDialogs
{
public:
    bool insertMultiLines(QWidget*, InsertMultiLines& result) override
    {
        // The result is filled in even when the answer is a refusal, so a caller has to go by the
        // return value and not by the content.
        result = multiLines;
        return acceptMultiLines;
    }
    bool offsetTime(QWidget*, int, OffsetTime& result) override
    {
        result = offset;
        return acceptOffset;
    }
    bool splitSubtitle(QWidget*, const SubCtx::SubExtData&,
                       QList<SubCtx::SubExtData>& pieces) override
    {
        pieces = splitPieces;
        // There is no separate accept flag here: an empty list of pieces stands for a cancelled
        // dialog, so a test accepts a split simply by setting splitPieces.
        return !splitPieces.isEmpty();
    }

    InsertMultiLines multiLines;
    bool acceptMultiLines = false;
    OffsetTime offset;
    bool acceptOffset = false;
    QList<SubCtx::SubExtData> splitPieces;
};

SubCtx::SubExtData texts(const QString& original, const QString& translation = {})
{
    SubCtx::SubExtData ext;
    ext.original = original;
    ext.translation = translation;
    return ext;
}

// The original language governs how originals are joined and the translation language does the
// same for translations, so a test can give the two columns different rules.
void setLanguages(int original, int translation)
{
    GlobalSettings::instance()->translationProperty =
        TranslationProperty{original, translation, true, false};
}

// Renders each row as "start-end text" in milliseconds, so one list comparison covers times, text,
// order and row count. A row without original text keeps the space after its times, which is why
// expected values such as "0-500 " end in a blank.
QStringList timedOriginals(const SubtitleModelBase& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const SubtitleDialog l = model.dialogAt(row);
        rows << QString("%1-%2 %3").arg(l.start).arg(l.end).arg(l.ext.original);
    }
    return rows;
}

} // namespace

// Lets a list of pieces travel through a QVariant, which QTest::addColumn and QFETCH need for the
// split test's data.
Q_DECLARE_METATYPE(QList<SubCtx::SubExtData>)

class TestSubtitleTableEditor : public QObject
{
    Q_OBJECT

    struct Editing : Table {
        // The editor gets lambdas that read this object's fields at the time of each call, so a
        // test may change position or a guard after construction. They capture this, so an Editing
        // must stay where it was built.
        Editing()
            : editor(&view, {[this] { return position; }, [this] { return length; }}, &tagMode,
                     [this] { return partStart; }, [this] { return subtitleLoaded; },
                     [this] { return projectExists; }, [this] { return contentFree; },
                     [this] { return timeFree; }, &stack, &callBack, nullptr)
        {
            LineEditDialogs::install(&dialogs);
        }
        // The installed dialogs are a member of this object, so they are uninstalled here, before
        // the members are destroyed and the pointer would dangle.
        ~Editing() { LineEditDialogs::install(nullptr); }

        // Setting the current index through the view can also change the selection. A test that
        // needs a particular selection therefore calls select after this, not before.
        void setCurrent(int row) { view.setCurrentIndex(model.index(row, 0)); }
        // Rows selected one after another, in this order.
        void select(const QList<int>& rows)
        {
            // Clears the selection but leaves the current row alone, so the current row and the
            // selected rows can differ. Some tests depend on that.
            view.clearSelection();
            for (int row : rows)
                view.selectionModel()->select(model.index(row, 0),
                                              QItemSelectionModel::Select
                                                  | QItemSelectionModel::Rows);
        }

        // The fields from here to dialogs are declared ahead of editor because members are built
        // in declaration order and destroyed in reverse. They exist before the editor receives
        // their addresses and outlive it.
        int position = 0;
        int length = 100000;
        int partStart = 0;
        bool subtitleLoaded = true;
        bool projectExists = true;
        bool contentFree = true;
        bool timeFree = true;
        SubtitleTableEditor::Tags tagMode;
        ScriptedDialogs dialogs;
        SubtitleTableEditor editor;
    };

    // The answer every question box gets, and the texts they asked.
    int m_answer = 1;
    bool m_tick = false;
    QStringList m_questions;

private slots:
    void init()
    {
        m_answer = 1;
        m_tick = false;
        m_questions.clear();
        // Replaces every question box, so no test waits for a click. The answer is a button number
        // whose meaning depends on the question: 0 is Yes when filling times but No when removing
        // dialogs, and 1 is Yes for negative offsets. The text is recorded first, so a test can
        // check what was asked and how often.
        Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
            m_questions << request.text;
            // Not every box has a check box, so the pointer may be null.
            if (request.checkBoxState)
                *request.checkBoxState = m_tick;
            return m_answer;
        });
        // The settings object outlives each test, so whatever a test or an answered question
        // changed has to be put back here. Confirmations start switched off, and a test about a
        // confirmation turns its own one on.
        GlobalSettings* settings = GlobalSettings::instance();
        settings->setValue(Key::ConfirmWhenUpdateAxis, "0");
        settings->setValue(Key::ConfirmWhenRemoveDialogs, "0");
        settings->setValue(Key::AutoNextDialogWhenEndTime, "0");
        settings->setValue(Key::OffsetTimeTipEnabled, "1");
        settings->setValue(Key::AlignTime, "delay");
        settings->setValue(Key::AlignTimeValue, "00:00:00,000");
        settings->setValue(Key::BlankTimeValue, "");
        QApplication::clipboard()->clear();
    }

    // The handler captures this test object, so it is taken out again after each test.
    void cleanup() { Common::setMessageBoxHandler({}); }

    void guardsAndEmptySelectionsPushNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failingGuard");
        // Each pair names an operation and the single condition withheld from it, while everything
        // else it needs is in place. The first name must match a key of the operations map in the
        // test below, and the second one of the words compared there.
        const QList<QPair<QString, QString>> cases{
            {"paste", "content"},       {"fillStart", "time"},
            {"fillEnd", "subtitle"},    {"fillEndAndNext", "time"},
            {"clearTexts", "content"},  {"clearTimes", "time"},
            {"insertAtPlayer", "project"}, {"insertAfter", "content"},
            {"insertBefore", "project"}, {"mergeIdentical", "time"},
            {"mergeSelected", "content"}, {"mergeMultiLine", "time"},
            {"mergeNext", "time"},      {"mergePrevious", "content"},
            {"split", "time"},          {"remove", "time"},
            {"tag", "subtitle"},        {"fps", "time"},
            {"removeLineBreaks", "content"}, {"modify", "time"},
            {"clearTexts", "selection"}, {"clearTimes", "selection"},
            {"mergeSelected", "selection"}, {"remove", "selection"},
            {"tag", "selection"},       {"removeLineBreaks", "selection"},
            {"mergeIdentical", "selection"}, {"fillStart", "current"},
            {"mergeNext", "current"},   {"split", "removed row"},
            {"modify", "removed row"},
        };
        for (const auto& c : cases)
            QTest::newRow(qPrintable(c.first + " without " + c.second)) << c.first << c.second;
    }

    void guardsAndEmptySelectionsPushNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failingGuard);
        Editing e;
        e.load(numberedLines(4));
        // The clipboard takes ownership of the mime data, so it is not deleted here. Its payload
        // is one valid line, so a paste that does nothing can only be due to the guard.
        QMimeData* data = new QMimeData;
        QByteArray bytes;
        QDataStream(&bytes, QIODevice::WriteOnly) << qint32(1) << line(0, 1, "pasted");
        data->setData("SubtitleDialog", bytes);
        QApplication::clipboard()->setMimeData(data);
        // The current row is set first, because select then clears whatever selection that step
        // made.
        e.setCurrent(1);
        e.select({1, 2});
        e.subtitleLoaded = failingGuard != "subtitle";
        e.projectExists = failingGuard != "project";
        e.contentFree = failingGuard != "content";
        e.timeFree = failingGuard != "time";
        if (failingGuard == "selection")
            e.view.clearSelection();
        if (failingGuard == "current")
            e.view.setCurrentIndex(QModelIndex());
        // Four lines are loaded, so valid rows are 0 to 3 and row 9 stands for one that is gone.
        // Only split and modify take a row number and are affected by it.
        const int row = failingGuard == "removed row" ? 9 : 1;
        e.dialogs.splitPieces = {texts("a"), texts("b")};

        const QMap<QString, std::function<void()>> operations{
            {"paste", [&] { e.editor.pasteDialogs(); }},
            {"fillStart", [&] { e.editor.fillStartTime(false); }},
            {"fillEnd", [&] { e.editor.fillEndTime(true); }},
            {"fillEndAndNext", [&] { e.editor.fillEndAndNextStart(); }},
            {"clearTexts", [&] { e.editor.clearTexts(); }},
            {"clearTimes", [&] { e.editor.clearTimes(); }},
            {"insertAtPlayer", [&] { e.editor.insertDialogAtPlayer(); }},
            {"insertAfter", [&] { e.editor.insertDialogAfter(); }},
            {"insertBefore", [&] { e.editor.insertDialogBefore(); }},
            {"mergeIdentical", [&] { e.editor.mergeIdenticalDialogs(); }},
            {"mergeSelected", [&] { e.editor.mergeSelectedDialogs(); }},
            {"mergeMultiLine", [&] { e.editor.mergeSelectedMultiLine(); }},
            {"mergeNext", [&] { e.editor.mergeWithNext(); }},
            {"mergePrevious", [&] { e.editor.mergeWithPrevious(); }},
            {"split", [&] { e.editor.splitDialog(row, {line(0, 1, "a"), line(1, 2, "b")}); }},
            {"remove", [&] { e.editor.removeSelectedDialogs(); }},
            {"tag", [&] { e.editor.tagSelectedDialogs({{"", "t"}}); }},
            {"fps", [&] { e.editor.onFps25To23d976Action(); }},
            {"removeLineBreaks", [&] { e.editor.removeLineBreaks(); }},
            {"modify", [&] { e.editor.modifyDialogs({row}, {line(5, 6, "x")}); }},
        };
        const QStringList before = snapshot(e.model);
        // QMap::value gives an empty std::function for an unknown name, and calling that throws,
        // so a misspelled operation in the data cannot pass unnoticed.
        operations.value(operation)();
        QCOMPARE(e.stack.count(), 0);
        // Comparing the content as well as the undo count also catches a change made to the model
        // without going through the stack.
        QCOMPARE(snapshot(e.model), before);
    }

    void copyKeepsSelectionOrderAndRowNumbers()
    {
        Editing e;
        e.load(numberedLines(5));
        // Row 3 is selected before row 1, and the copy must keep that order instead of sorting by
        // row. The numbers in the text are still table positions counted from one: row 3 becomes
        // "4" and row 1 becomes "2".
        e.select({3, 1});
        e.editor.copyDialogs();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat("SubtitleDialog"));
        QCOMPARE(data->text(), QString("4\r\n00:00:03,000 --> 00:00:03,900\r\nline 3\r\n\r\n"
                                       "2\r\n00:00:01,000 --> 00:00:01,900\r\nline 1\r\n\r\n"));
        // The binary format is a qint32 count followed by that many dialogs, read in the order
        // they were written. The first one read must be row 3.
        QDataStream in(data->data("SubtitleDialog"));
        qint32 count = 0;
        SubtitleDialog first;
        in >> count >> first;
        QCOMPARE(count, 2);
        QCOMPARE(first.ext.original, QString("line 3"));
    }

    void copyAndPasteRoundTrip()
    {
        Editing e;
        QList<SubtitleDialog> lines = numberedLines(4);
        // Tags, character and style have no place in the plain text copied beside them, so finding
        // them after the paste shows that the binary format was used.
        lines[2].tags = {{"g", "t"}};
        lines[2].character = "Ann";
        lines[2].assFields.insert("Style", "Top");
        e.load(lines);
        e.select({2, 3});
        e.editor.copyDialogs();
        e.setCurrent(1);
        e.checkRoundTripOf([&] { e.editor.pasteDialogs(); }, false);
        QCOMPARE(e.model.rowCount(), 6);
        const SubtitleDialog pasted = e.model.dialogAt(1);
        QCOMPARE(pasted.ext.original, QString("line 2"));
        QCOMPARE(pasted.start, 2000);
        QCOMPARE(pasted.tags, lines[2].tags);
        QCOMPARE(pasted.character, QString("Ann"));
        QCOMPARE(pasted.assFields.value("Style").toString(), QString("Top"));
        QCOMPARE(e.model.dialogAt(3).ext.original, QString("line 1"));
    }

    void copyTextJoinsByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("joined");
        QTest::newRow("spaced") << kEnglish << "line 0 line 1 line 2";
        QTest::newRow("unspaced") << kChinese << "line 0line 1line 2";
    }

    void copyTextJoinsByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, joined);
        Editing e;
        setLanguages(language, kEnglish);
        e.load(numberedLines(3));
        e.select({0, 1, 2});
        e.editor.copyOriginalText();
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), joined);
        // Pasting this text gives one new row above the current one. Plain text carries no times,
        // so the row comes out as 0-0 with the whole joined text as its original.
        e.setCurrent(0);
        e.editor.pasteDialogs();
        QCOMPARE(e.model.rowCount(), 4);
        QCOMPARE(timedOriginals(e.model).first(), "0-0 " + joined);
    }

    void copyTranslationLinesPastesWithoutOriginals()
    {
        Editing e;
        QList<SubtitleDialog> lines{line(100, 200, "o1", "t1"), line(300, 400, "o2", "t2")};
        lines[1].tags = {{"", "x"}};
        e.load(lines);
        e.select({0, 1});
        e.editor.copyTranslationLines();
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), QString("t1\nt2"));
        // Without a current row the paste goes to the top of the table, so the new lines are rows
        // 0 and 1.
        e.view.setCurrentIndex(QModelIndex());
        e.editor.pasteDialogs();
        // The originals are empty but the times survive, and so do the tags checked below. The
        // copied lines therefore carry more than the "t1\nt2" seen as text.
        QCOMPARE(timedOriginals(e.model).mid(0, 2), (QStringList{"100-200 ", "300-400 "}));
        QCOMPARE(e.model.dialogAt(1).ext.translation, QString("t2"));
        QCOMPARE(e.model.dialogAt(1).tags, lines[1].tags);
    }

    void pasteTrustsTheCountOnlyAsFarAsTheData_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<bool>("complaint");
        // Builds a payload whose announced count need not match the lines that follow. Chopping
        // three bytes cuts into the last line, so reading it runs off the end of the data.
        const auto payload = [](qint32 count, int lines, bool truncate = false) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << count;
            for (int i = 0; i < lines; ++i)
                out << line(i, i + 1, QString("p%1").arg(i));
            if (truncate)
                bytes.chop(3);
            return bytes;
        };
        QTest::newRow("as counted") << payload(2, 2) << 2 << false;
        // The count is only an upper limit: a million announced lines with two present pastes
        // those two without complaint.
        QTest::newRow("count too big") << payload(1000000, 2) << 2 << false;
        QTest::newRow("zero") << payload(0, 2) << 0 << false;
        QTest::newRow("negative") << payload(-5, 2) << 0 << false;
        // The first of the two lines is whole, yet nothing is pasted. A damaged line rejects the
        // entire payload and gives one notice, unlike a zero or negative count, which is passed
        // over quietly.
        QTest::newRow("cut off line") << payload(2, 2, true) << 0 << true;
        // One byte is too short for the four-byte count, so the read fails before any line is
        // reached.
        QTest::newRow("no count") << QByteArray("\x01", 1) << 0 << true;
    }

    void pasteTrustsTheCountOnlyAsFarAsTheData()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, pasted);
        QFETCH(bool, complaint);
        Editing e;
        e.load(numberedLines(2));
        auto* data = new QMimeData;
        data->setData("SubtitleDialog", payload);
        QApplication::clipboard()->setMimeData(data);
        QSignalSpy notices(&e.editor, &SubtitleTableEditor::showNotifyMessage);
        e.editor.pasteDialogs();
        QCOMPARE(e.model.rowCount(), 2 + pasted);
        // However many lines are pasted, they make a single undo step, and pasting none adds no
        // step.
        QCOMPARE(e.stack.count(), pasted > 0 ? 1 : 0);
        QCOMPARE(notices.count(), complaint ? 1 : 0);
    }

    void fillTimesFromThePlayer_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("withOffset");
        QTest::addColumn<QString>("align");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        // With an alignment of 200 ms, delay adds and advance subtracts, and the result is kept
        // between 0 and the media length. Here 7900 + 200 = 8100 is cut to 8000. Further down,
        // 5000 - 200 gives 4800, and 100 - 200 is raised to 0.
        QTest::newRow("end, delayed past the media") << false << true << "delay" << 7900 << 8000;
        QTest::newRow("start, advanced") << true << true << "advance" << 5000 << 4800;
        // Without the offset flag the player position is used as it is, whatever the alignment
        // settings say.
        QTest::newRow("start, button") << true << false << "advance" << 5000 << 5000;
        QTest::newRow("start, advanced before the media") << true << true << "advance" << 100 << 0;
        QTest::newRow("end, advanced at the start") << false << true << "advance" << 0 << 0;
    }

    void fillTimesFromThePlayer()
    {
        QFETCH(bool, start);
        QFETCH(bool, withOffset);
        QFETCH(QString, align);
        QFETCH(int, position);
        QFETCH(int, expected);
        Editing e;
        // init sets these two keys to a zero delay, so the alignment under test is set here,
        // before the fill reads it.
        GlobalSettings::instance()->setValue(Key::AlignTime, align);
        GlobalSettings::instance()->setValue(Key::AlignTimeValue, "00:00:00,200");
        e.load(numberedLines(3));
        e.position = position;
        e.length = 8000;
        e.setCurrent(1);
        if (start)
            e.editor.fillStartTime(withOffset);
        else
            e.editor.fillEndTime(withOffset);
        const SubtitleDialog changed = e.model.dialogAt(1);
        QCOMPARE(start ? changed.start : changed.end, expected);
    }

    void fillAsksBeforeChangingTimes()
    {
        Editing e;
        GlobalSettings::instance()->setValue(Key::ConfirmWhenUpdateAxis, "1");
        e.load(numberedLines(2));
        e.setCurrent(0);
        m_answer = 1; // No
        e.editor.fillStartTime(false);
        QCOMPARE(e.stack.count(), 0);
        m_answer = 0; // Yes
        e.editor.fillStartTime(false);
        QCOMPARE(e.stack.count(), 1);
        // The setting has gone from "1" to "0" by now, although m_tick was false throughout.
        QCOMPARE(GlobalSettings::instance()->value(Key::ConfirmWhenUpdateAxis), QString("0"));
    }

    void fillEndAndNextStartOnTheLastVisibleRow()
    {
        Editing e;
        e.load(numberedLines(3));
        e.view.setRowHidden(2, true);
        e.setCurrent(1);
        e.position = 1500;
        QSignalSpy axis(&e.editor, &SubtitleTableEditor::dontMoveAxis);
        e.editor.fillEndAndNextStart();
        QCOMPARE(timedOriginals(e.model),
                 (QStringList{"0-900 line 0", "1000-1500 line 1", "2000-2900 line 2"}));
        // The signal is expected exactly once even though there was no next start to fill.
        QCOMPARE(axis.count(), 1);
    }

    void selectNextTaggedReachesHiddenRows()
    {
        Editing e;
        QList<SubtitleDialog> lines = numberedLines(4);
        lines[3].tags = {{"", "t"}};
        e.load(lines);
        // Jumping to the next tagged line reaches row 3 although it is hidden. Stepping to the
        // next row from the same place just goes to row 1.
        e.view.setRowHidden(3, true);
        e.setCurrent(0);
        e.editor.selectNextTagged();
        QCOMPARE(e.selectedRows(), QList<int>{3});
        e.setCurrent(0);
        e.editor.selectNextRow(false);
        QCOMPARE(e.selectedRows(), QList<int>{1});
    }

    void insertBeforeUsesTheBlankTime_data()
    {
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("expected");
        // The new line ends where the current one starts, at 500, and begins one blank time
        // earlier, but not below zero. A blank of 1000 would start at -500 and becomes 0, while a
        // blank of 300 starts at 200.
        QTest::newRow("longer than the start") << "00:00:01,000" << "0-500 ";
        QTest::newRow("shorter") << "00:00:00,300" << "200-500 ";
    }

    void insertBeforeUsesTheBlankTime()
    {
        QFETCH(QString, blank);
        QFETCH(QString, expected);
        Editing e;
        GlobalSettings::instance()->setValue(Key::BlankTimeValue, blank);
        SubtitleDialog styled = line(500, 900, "x");
        styled.assFields.insert("Style", "Top");
        e.load({styled});
        e.setCurrent(0);
        e.checkRoundTripOf([&] { e.editor.insertDialogBefore(); }, false);
        QCOMPARE(timedOriginals(e.model).first(), expected);
        // The inserted line takes over the style fields of the line it was inserted at.
        QCOMPARE(e.model.dialogAt(0).assFields.value("Style").toString(), QString("Top"));
    }

    void insertAfterOnAnEmptyTable()
    {
        Editing e;
        // With no row to take a time or position from, the new line starts at 0 and lasts 1000 ms.
        e.load({});
        e.checkRoundTripOf([&] { e.editor.insertDialogAfter(); }, false);
        QCOMPARE(timedOriginals(e.model), QStringList{"0-1000 "});
    }

    void insertAtPlayerMakesNoCallback()
    {
        Editing e;
        e.load(numberedLines(2));
        e.setCurrent(0);
        e.position = 4242;
        // Drops anything recorded during the setup, so the final check sees only calls made by the
        // insertion.
        e.callBack.calls.clear();
        e.checkRoundTripOf([&] { e.editor.insertDialogAtPlayer(); }, false);
        // The line is placed right after the current row and not sorted by time: 4242 lands in row
        // 1, ahead of the line that starts at 1000.
        QCOMPARE(timedOriginals(e.model).at(1), QString("4242-5242 "));
        QVERIFY(e.callBack.calls.isEmpty());
    }

    void insertTakesTagModeTags()
    {
        Editing e;
        e.load(numberedLines(1));
        // The editor was given the address of tagMode, so assigning to it here is enough for the
        // next insertion to pick up the tags.
        e.tagMode = {{"", "mode"}};
        e.setCurrent(0);
        e.editor.insertDialogAfter();
        QCOMPARE(e.model.dialogTags(1), e.tagMode);
    }

    void insertMultiLines_data()
    {
        QTest::addColumn<bool>("setDuration");
        QTest::addColumn<bool>("behind");
        QTest::addColumn<QStringList>("expected");
        // With a duration, the lines follow each other from the end of the current line: 10000 +
        // 2000 = 12000, then 14000, then 16000. Without one, every line has start and end at
        // partStart, here 700, whatever the current line's times are.
        QTest::newRow("timed, behind")
            << true << true
            << QStringList{"9000-10000 x", "10000-12000 blank time axis 1",
                           "12000-14000 blank time axis 2", "14000-16000 blank time axis 3"};
        QTest::newRow("untimed, before")
            << false << false
            << QStringList{"700-700 blank time axis 1", "700-700 blank time axis 2",
                           "700-700 blank time axis 3", "9000-10000 x"};
    }

    void insertMultiLines()
    {
        QFETCH(bool, setDuration);
        QFETCH(bool, behind);
        QFETCH(QStringList, expected);
        Editing e;
        SubtitleDialog tagged = line(9000, 10000, "x");
        tagged.tags = {{"", "t"}};
        e.load({tagged});
        e.setCurrent(0);
        e.partStart = 700;
        e.dialogs.acceptMultiLines = true;
        e.dialogs.multiLines = {3, setDuration, "00:00:02,000", true, behind};
        e.checkRoundTripOf([&] { e.editor.insertMultiLines(); }, false);
        QCOMPARE(timedOriginals(e.model), expected);
        // The neighbouring line is tagged but tag mode is empty, so new lines must not inherit the
        // neighbour's tags.
        QVERIFY(e.model.dialogTags(behind ? 1 : 0).isEmpty());
    }

    void cancelledDialogsPushNothing()
    {
        Editing e;
        e.load(numberedLines(3));
        // A valid current row is set, so the operations are not stopped for want of one.
        e.setCurrent(1);
        e.editor.insertMultiLines();
        e.editor.offsetTimes();
        e.editor.splitCurrentDialog();
        e.editor.adjustRowSpacing();
        QCOMPARE(e.stack.count(), 0);
    }

    void mergeAtTheEdgesDoesNothing()
    {
        Editing e;
        e.load(numberedLines(3));
        e.setCurrent(0);
        e.editor.mergeWithPrevious();
        e.setCurrent(2);
        e.editor.mergeWithNext();
        e.select({1});
        e.editor.mergeSelectedDialogs();
        QCOMPARE(e.stack.count(), 0);
        e.editor.mergeWithPrevious();
        QCOMPARE(originals(e.model), (QStringList{"line 0", "line 1 line 2"}));
        QCOMPARE(e.selectedRows(), QList<int>{1});
    }

    void mergeSelectedSelectsTheMergedLine()
    {
        Editing e;
        e.load(numberedLines(5));
        // Selected in the order 3, 1, yet joined in table order. The result takes the place of the
        // topmost selected row, and the unselected row 2 between them stays.
        e.select({3, 1});
        e.editor.mergeSelectedDialogs();
        QCOMPARE(originals(e.model), (QStringList{"line 0", "line 1 line 3", "line 2", "line 4"}));
        QCOMPARE(e.selectedRows(), QList<int>{1});
    }

    void mergeIdenticalTellsHowMany()
    {
        Editing e;
        // The first two lines have equal times and different texts, so identical refers to the
        // times. The notice counts the lines that went into the merge, 2, and not the one that
        // results.
        e.load({line(0, 1, "a"), line(0, 1, "b"), line(5, 6, "c")});
        e.select({0, 1, 2});
        QSignalSpy notices(&e.editor, &SubtitleTableEditor::showNotifyMessage);
        e.editor.mergeIdenticalDialogs();
        // QList::value returns a default when there is no notice, so a missing one fails the
        // comparison instead of reading out of range.
        QCOMPARE(notices.value(0).value(0).toString(), QString("2 Dialogs have been merged"));
    }

    void splitSharesTheTimeByText_data()
    {
        QTest::addColumn<QList<SubCtx::SubExtData>>("pieces");
        QTest::addColumn<QStringList>("expected");
        // The duration is shared by text length, and each piece after the first starts 1 ms after
        // the one before it ends. With 10 and 20 characters over 3000 ms, the first gets 1000 ms
        // and ends at 1000, and the second runs from 1001 to the original end.
        QTest::newRow("by length") << QList<SubCtx::SubExtData>{texts(QString(10, 'a')),
                                                                texts(QString(20, 'b'))}
                                   << QStringList{"0-1000 " + QString(10, 'a'),
                                                  "1001-3000 " + QString(20, 'b')};
        // Three empty pieces have a total length of zero to divide by, so the time is shared
        // equally, 1000 ms each. The gaps push the later starts to 1001 and 2002, and the last
        // piece still ends at 3000 and not 3002.
        QTest::newRow("no text") << QList<SubCtx::SubExtData>{texts(""), texts(""), texts("")}
                                 << QStringList{"0-1000 ", "1001-2001 ", "2002-3000 "};
    }

    void splitSharesTheTimeByText()
    {
        QFETCH(QList<SubCtx::SubExtData>, pieces);
        QFETCH(QStringList, expected);
        Editing e;
        SubtitleDialog split = line(0, 3000, "whole");
        split.tags = {{"", "t"}};
        split.id = "7";
        e.load({split});
        e.setCurrent(0);
        e.dialogs.splitPieces = pieces;
        e.checkRoundTripOf([&] { e.editor.splitCurrentDialog(); }, false);
        QCOMPARE(timedOriginals(e.model), expected);
        // The first piece continues the original line and keeps its tags and id. Later pieces get
        // neither, so an id does not appear twice.
        QCOMPARE(e.model.dialogAt(0).tags, split.tags);
        QCOMPARE(e.model.dialogAt(0).id, QString("7"));
        QVERIFY(e.model.dialogAt(1).tags.isEmpty());
        QVERIFY(e.model.dialogAt(1).id.isEmpty());
    }

    void splitOfAZeroLengthLineStaysInsideIt()
    {
        Editing e;
        // Start and end are equal, so the usual 1 ms gap would put the second piece at 1001, past
        // the end of the line. Both pieces must stay at 1000.
        e.load({line(1000, 1000, "ab")});
        e.setCurrent(0);
        e.dialogs.splitPieces = {texts("a"), texts("b")};
        e.editor.splitCurrentDialog();
        QCOMPARE(timedOriginals(e.model), (QStringList{"1000-1000 a", "1000-1000 b"}));
    }

    void removeAsksAndRemembersNoAgain()
    {
        Editing e;
        GlobalSettings::instance()->setValue(Key::ConfirmWhenRemoveDialogs, "1");
        e.load(numberedLines(3));
        e.select({1});
        // Ticking the box is remembered even when the answer is No. The first call removes nothing
        // but stores "0" for the confirmation.
        m_tick = true;
        m_answer = 0; // No
        e.editor.removeSelectedDialogs();
        QCOMPARE(e.model.rowCount(), 3);
        QCOMPARE(m_questions, QStringList{"Are you sure to remove selected dialogs?"});
        QCOMPARE(GlobalSettings::instance()->value(Key::ConfirmWhenRemoveDialogs), QString("0"));
        // m_answer still means No, so the row can only go because the question is no longer asked.
        e.editor.removeSelectedDialogs();
        QCOMPARE(originals(e.model), (QStringList{"line 0", "line 2"}));
    }

    void tagGivesEverySelectedRowTheTags()
    {
        Editing e;
        e.load(numberedLines(3));
        e.select({2, 0});
        e.editor.tagSelectedDialogs({{"", "t"}});
        QCOMPARE(e.model.dialogTags(0), (SubtitleTableEditor::Tags{{"", "t"}}));
        QCOMPARE(e.model.dialogTags(2), (SubtitleTableEditor::Tags{{"", "t"}}));
        QVERIFY(e.model.dialogTags(1).isEmpty());
        QVERIFY(e.editor.selectionHasTags());
    }

    void offsetBetweenTagsNeedsTagsOnBothSides()
    {
        Editing e;
        QList<SubtitleDialog> lines = numberedLines(4);
        lines[3].tags = {{"", "t"}};
        e.load(lines);
        e.setCurrent(1);
        e.dialogs.acceptOffset = true;
        // The values are mode, new start, offset and target. Mode 1 shifts by the offset, here 500
        // ms, and target 3 means the lines between tags around the current row.
        e.dialogs.offset = {1, 0, 500, 3};
        e.editor.offsetTimes();
        // Only row 3, below the current row, is tagged. Without a tag above as well the range is
        // open and nothing moves.
        QCOMPARE(e.stack.count(), 0);
        lines[0].tags = {{"", "t"}};
        e.load(lines);
        e.setCurrent(1);
        e.editor.offsetTimes();
        // The tagged rows at both ends belong to the range: row 0 moves from 0 to 500 and row 3
        // from 3000 to 3500.
        QCOMPARE(timedOriginals(e.model).first(), QString("500-1400 line 0"));
        QCOMPARE(timedOriginals(e.model).last(), QString("3500-4400 line 3"));
    }

    // An offset dialog confirmed untouched moves nothing, past a day too.
    void offsetByNothingAddsNoUndoStep_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("target");
        QTest::newRow("new start of the current line") << 0 << 2;
        QTest::newRow("zero offset") << 1 << 2;
        QTest::newRow("current line") << 0 << 0;
    }

    void offsetByNothingAddsNoUndoStep()
    {
        QFETCH(int, mode);
        QFETCH(int, target);
        Editing e;
        // 90000000 ms is 25 hours, more than the 86400000 ms in a day. A time kept as a time of
        // day would wrap round, and the untouched dialog would then look like a large move.
        e.load({line(90000000, 90001000, "past a day"), line(90002000, 90003000, "next")});
        e.setCurrent(0);
        e.select({0});
        e.dialogs.acceptOffset = true;
        // In mode 0 the new start equals the current one, and in mode 1 the offset is 0, so both
        // ways of asking come to a shift of nothing.
        e.dialogs.offset = {mode, 90000000, 0, target};
        QSignalSpy notices(&e.editor, &SubtitleTableEditor::showNotifyMessage);
        e.editor.offsetTimes();
        QCOMPARE(e.stack.count(), 0);
        QCOMPARE(notices.count(), 0);
        QCOMPARE(timedOriginals(e.model),
                 (QStringList{"90000000-90001000 past a day", "90002000-90003000 next"}));
    }

    void offsetBelowZeroAsksOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("first");
        QTest::newRow("yes") << 1 << "0-0 line 0";
        QTest::newRow("no") << 0 << "0-900 line 0";
    }

    void offsetBelowZeroAsksOnce()
    {
        QFETCH(int, answer);
        QFETCH(QString, first);
        Editing e;
        e.load(numberedLines(3));
        e.setCurrent(0);
        e.dialogs.acceptOffset = true;
        e.dialogs.offset = {1, 0, -1500, 2};
        QSignalSpy notices(&e.editor, &SubtitleTableEditor::showNotifyMessage);
        m_answer = answer;
        e.editor.offsetTimes();
        // Comparing the whole list also shows that there is one question for the operation and not
        // one for each line.
        QCOMPARE(m_questions, QStringList{
                                  "2 dialogs will be changed to negative, they will be fixed "
                                  "to zero, do it?"});
        QCOMPARE(timedOriginals(e.model).first(), first);
        if (answer == 1) {
            QCOMPARE(timedOriginals(e.model).at(1), QString("0-400 line 1"));
            QCOMPARE(notices.value(0).value(0).toString(),
                     QString("3 dialogs changed, you can undo."));
        }
    }

    void frameRateConversions_data()
    {
        QTest::addColumn<bool>("to25");
        QTest::addColumn<int>("converted");
        // 60000 x 23.976 / 25 is about 57542.4. The other way, 60000 x 25 / 23.976 is about
        // 62562.6 and 62562 is expected, so the fraction is dropped and not rounded.
        QTest::newRow("23.976 to 25") << true << 57542;
        QTest::newRow("25 to 23.976") << false << 62562;
    }

    void frameRateConversions()
    {
        QFETCH(bool, to25);
        QFETCH(int, converted);
        Editing e;
        e.load({line(60000, 60000, "a"), line(1000, 2000, "b")});
        // The conversion applies to the whole table, so the hidden row must change too.
        e.view.setRowHidden(1, true);
        e.checkRoundTripOf([&] {
            if (to25)
                e.editor.onFps23d976To25Action();
            else
                e.editor.onFps25To23d976Action();
        });
        QCOMPARE(e.model.dialogAt(0).start, converted);
        QVERIFY(e.model.dialogAt(1).start != 1000);
        // The round trip leaves the conversion applied, as the two checks above show. This undo
        // must bring back the exact old times, which converting back with lost fractions could not
        // promise.
        e.stack.undo();
        QCOMPARE(timedOriginals(e.model), (QStringList{"60000-60000 a", "1000-2000 b"}));
    }

    void removeLineBreaksByLanguage()
    {
        Editing e;
        // The two columns get different languages, so each must follow its own rule: a break in
        // the original becomes a space, and one in the translation simply disappears.
        setLanguages(kEnglish, kChinese);
        e.load({line(0, 1, "one\ntwo", "yi\ner")});
        e.select({0});
        e.editor.removeLineBreaks();
        QCOMPARE(e.model.dialogAt(0).ext.original, QString("one two"));
        QCOMPARE(e.model.dialogAt(0).ext.translation, QString("yier"));
    }
};

// Creates the application object that the view and clipboard need and runs the private slots, with
// init and cleanup around each data row. The moc include has to stay after the class, because a
// Q_OBJECT class defined in a .cpp file needs its generated code compiled in the same place.
QTEST_MAIN(TestSubtitleTableEditor)
#include "tst_subtitletableeditor.moc"
