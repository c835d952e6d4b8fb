/*
 * Writes a document whose only line has a ruby and a scaled dubbed recording, and checks that its
 * events all run from 4.00 to 5.80 s. The one test takes two rows, a write after the layout cache
 * is emptied and a write repeated on the cache the first one filled, so both paths must give the
 * same times.
 */
#include "core/globalsettings.h"
#include "ass/assfonthelper.h"
#include "formats/asslinemeasurer.h"

#include "asslayoutevents.h"

#include <QtTest>

namespace {

// 東京 carries a ruby; the dubbed recording is scaled to the video.
SubCtx::SubtitleDialog dubbedRubyLine()
{
    SubCtx::SubtitleDialog line = rubyLine(QStringLiteral("とうきょう"));
    line.dubOrigin.videoScale = 0.8;
    line.dubOrigin.scaleOffset = 300;
    line.dubOrigin.scaleLinespace = 1500;
    return line;
}

} // namespace

class TestAssLayoutDubbing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eventsOfOneLineShareItsDubbedTimes_data();
    void eventsOfOneLineShareItsDubbedTimes();
};

void TestAssLayoutDubbing::initTestCase()
{
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    GlobalSettings::instance()->dubTargetIsTranslation = false;
}

void TestAssLayoutDubbing::eventsOfOneLineShareItsDubbedTimes_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("laid out") << false;
    QTest::newRow("from the cache") << true;
}

// The base text and its ruby are one line: the scaled recording's offset moves neither.
void TestAssLayoutDubbing::eventsOfOneLineShareItsDubbedTimes()
{
    QFETCH(bool, cached);
    clearLayoutCache();
    SubCtx::SubtitleData data = layoutTestDocument();
    data.primaryPart.dialogs = {dubbedRubyLine()};
    QString text;
    // This first write only fills the cache emptied above; the events checked below are read after
    // the second one.
    if (cached)
        AssParser().save(data, text, false, false, 0, true, false);
    AssParser().save(data, text, false, false, 0, true, false);
    const QList<LayoutEvent> events = layoutEvents(text);
    // With fewer than two events the ruby has none of its own, and the loop could not show that
    // both parts share their times.
    QVERIFY(events.size() >= 2);
    for (const LayoutEvent& event : events) {
        QCOMPARE(event.start, QStringLiteral("0:00:04.00"));
        QVERIFY2(event.line.contains(QStringLiteral("0:00:04.00,0:00:05.80,")), qPrintable(event.line));
    }
}

QTEST_MAIN(TestAssLayoutDubbing)
#include "tst_asslayoutdubbing.moc"
