// The AI tools of the edit page: the forced-alignment window, the time range and lines it is
// given, and the changes it sends back as undoable commands.

#include "../support/editpagetesthost.h"

#include "Frames/ocr/grabvideosubtitledialog.h"
#include "Frames/timing/timeproofreaddialog.h"
#include "Frames/timing/timeproofreadwidget.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QPointer>
#include <QtTest>

namespace {

using Lines = QList<SubCtx::SubtitleDialog>;

Lines fourLines()
{
    return {testLine(1000, 2000, "a"), testLine(3000, 4000, "b"), testLine(0, 0, "c"),
            testLine(6000, 7500, "d")};
}

} // namespace

class TestEditPageAiTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void timeProofreadGuards();
    void timeProofreadRange_data();
    void timeProofreadRange();
    void timeProofreadWindowLifetime();
    void timeProofreadChangesAreOneStep();
    void dictationIntoOpenDocument_data();
    void dictationIntoOpenDocument();
    void emptyDictationIsIgnored();
    void frameToFrameGuards();
    void recognitionGuards_data();
    void recognitionGuards();

private:
    SubtitleModelBase* model() { return pageModel(*m_page); }
    void select(const QList<int>& rows)
    {
        QItemSelectionModel* selection = pageTable(*m_page)->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    TimeProofreadDialog* window() { return m_page->findChild<TimeProofreadDialog*>(); }
    TimeProofreadDialog* openWindow()
    {
        QMetaObject::invokeMethod(m_page, "on_aiTimeProofreadButton_clicked");
        const QList<TimeProofreadDialog*> windows = findWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }
    static QList<TimeProofreadDialog*> findWindows()
    {
        QList<TimeProofreadDialog*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TimeProofreadDialog*>(widget))
                windows << dialog;
        return windows;
    }

    QStringList m_escaped;
    EditPageTestHost m_host;
    SubtitleEditPage* m_page = nullptr;
};

void TestEditPageAiTools::initTestCase()
{
    GlobalSettings::instance()->init();
    catchRealBoxes(m_escaped);
}

void TestEditPageAiTools::init()
{
    m_host = EditPageTestHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
    loadLines(*m_page, fourLines());
    m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
}

void TestEditPageAiTools::cleanup()
{
    delete m_page;
    m_page = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(findWindows().isEmpty());
    QVERIFY2(m_escaped.isEmpty(), qPrintable(m_escaped.join('|')));
}

void TestEditPageAiTools::timeProofreadGuards()
{
    m_page->setCurrentFile(QString());
    QVERIFY(!openWindow());
    QCOMPARE(m_host.boxes, QStringList{"Subtitle file not loaded!"});

    m_page->setCurrentFile(QStringLiteral("/nowhere/a.srt"));
    SubCtx::SubtitleLock lock;
    lock.lockTime = true;
    model()->setSubtitleLock(lock);
    QVERIFY(!openWindow());
    QVERIFY(m_host.toasts.contains("Operation failed. The caption is locked."));
}

void TestEditPageAiTools::timeProofreadRange_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("withParts");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("rows");

    QTest::newRow("two lines span the lines between") << QList<int>{3, 0} << false << 1000 << 7500
                                                      << QList<int>{0, 1, 3};
    QTest::newRow("two close lines") << QList<int>{0, 1} << false << 1000 << 4000
                                     << QList<int>{0, 1};
    QTest::newRow("one line takes the document's span") << QList<int>{1} << true << 0 << 6500
                                                         << QList<int>{0, 1, 2};
    QTest::newRow("zero lines take the document's span") << QList<int>{2, 2} << true << 0 << 6500
                                                          << QList<int>{0, 1, 2};
    QTest::newRow("no span: only the selected line") << QList<int>{1} << false << 0 << 0
                                                     << QList<int>{1};
}

void TestEditPageAiTools::timeProofreadRange()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, withParts);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<int>, rows);
    if (withParts)
        m_page->projectData().loadParts(pageTable(*m_page)->subtitleData(), QString());
    select(selected);
    TimeProofreadDialog* dialog = openWindow();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->widget()->timeRange(), qMakePair(start, end));
    QCOMPARE(dialog->widget()->sourceRows(), rows);
    QCOMPARE(m_host.boxes, QStringList());
}

void TestEditPageAiTools::timeProofreadWindowLifetime()
{
    select({0, 1});
    QPointer<TimeProofreadDialog> first = openWindow();
    QVERIFY(first);
    QVERIFY(!first->parentWidget());
    first->hide();
    // Pressed again while it exists, the same window shows with its range kept.
    select({0, 3});
    QCOMPARE(openWindow(), first.data());
    QVERIFY(first->isVisible());
    QCOMPARE(first->widget()->timeRange(), qMakePair(1000, 4000));

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    TimeProofreadDialog* second = openWindow();
    QVERIFY(second);
    QCOMPARE(second->widget()->timeRange(), qMakePair(1000, 7500));
}

void TestEditPageAiTools::timeProofreadChangesAreOneStep()
{
    TimeProofreadDialog* dialog = openWindow();
    QVERIFY(dialog);
    const int commands = m_page->undoStack()->count();
    emit dialog->widget()->batchModifyDialog({}, {});
    QCOMPARE(m_page->undoStack()->count(), commands);

    SubCtx::SubtitleDialog first = model()->dialogAt(0);
    SubCtx::SubtitleDialog last = model()->dialogAt(3);
    first.start = 1100;
    last.end = 7000;
    emit dialog->widget()->batchModifyDialog({0, 3}, {first, last});
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    QCOMPARE(model()->dialogAt(0).start, 1100);
    QCOMPARE(model()->dialogAt(3).end, 7000);
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(0).start, 1000);
    QCOMPARE(model()->dialogAt(3).end, 7500);
}

void TestEditPageAiTools::dictationIntoOpenDocument_data()
{
    QTest::addColumn<bool>("withParts");
    QTest::addColumn<int>("time");

    QTest::newRow("no part at the sub-unit") << false << 0;
    QTest::newRow("the sub-unit's start") << true << 1000;
}

void TestEditPageAiTools::dictationIntoOpenDocument()
{
    QFETCH(bool, withParts);
    QFETCH(int, time);
    if (withParts)
        m_page->projectData().loadParts(pageTable(*m_page)->subtitleData(), QString());
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    const int commands = m_page->undoStack()->count();
    m_page->onListenRecordLoadRequested(QStringLiteral(" first \n\n \nsecond\r\n"));
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().first().value<ZORVU::MainWindowTab>(), ZORVU::SubtitleEditTab);
    QCOMPARE(m_page->undoStack()->count(), commands + 1);
    QCOMPARE(model()->rowCount(), 6);
    const QStringList originals{model()->dialogAt(0).ext.original, model()->dialogAt(1).ext.original};
    QCOMPARE(originals, (QStringList{"first", "second"}));
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(model()->dialogAt(row).start, time);
        QCOMPARE(model()->dialogAt(row).end, time);
    }
    QCOMPARE(model()->dialogAt(2).ext.translation, QStringLiteral("a"));
    m_page->undoStack()->undo();
    QCOMPARE(pageTranslations(*m_page), (QStringList{"a", "b", "c", "d"}));
}

void TestEditPageAiTools::emptyDictationIsIgnored()
{
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    const int commands = m_page->undoStack()->count();
    m_page->onListenRecordLoadRequested(QString());
    m_page->onListenRecordLoadRequested(QStringLiteral(" \n \n"));
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(m_page->undoStack()->count(), commands);
    QCOMPARE(model()->rowCount(), 4);
}

void TestEditPageAiTools::frameToFrameGuards()
{
    select({0});
    SubCtx::SubtitleLock lock;
    lock.lockTime = true;
    model()->setSubtitleLock(lock);
    m_page->onFrameToFrame();
    QVERIFY(m_host.toasts.contains("Operation failed. The caption is locked."));

    model()->setSubtitleLock(SubCtx::SubtitleLock());
    m_page->onFrameToFrame();
    QCOMPARE(m_host.boxes, QStringList{"Please load a video file!"});
    QCOMPARE(m_host.executed, QStringList());
}

void TestEditPageAiTools::recognitionGuards_data()
{
    QTest::addColumn<bool>("grab");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("message");

    QTest::newRow("grab, logged out") << true << false << "Please login!";
    QTest::newRow("grab, no video") << true << true << "Please load a video file!";
    QTest::newRow("frame, logged out") << false << false << "Please login!";
    QTest::newRow("frame, no video") << false << true << "Please load a video file!";
}

void TestEditPageAiTools::recognitionGuards()
{
    QFETCH(bool, grab);
    QFETCH(bool, loggedIn);
    QFETCH(QString, message);
    if (loggedIn)
        GlobalSettings::instance()->setLoggedIn();
    if (grab)
        m_page->onAiGrabSubtitle();
    else
        m_page->onRecognizeSubtitle();
    if (loggedIn)
        GlobalSettings::instance()->setLoggedOut();
    QCOMPARE(m_host.boxes, QStringList{message});
    QVERIFY(m_page->findChild<GrabVideoSubtitleDialog*>()->isHidden());
}

QTEST_MAIN(TestEditPageAiTools)
#include "tst_editpageaitools.moc"
