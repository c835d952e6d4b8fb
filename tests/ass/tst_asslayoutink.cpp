// The layout writer's events rendered by our libass plug-in: where their ink lands against the
// base text it belongs to.

#include "core/globalsettings.h"
#include "ass/assfonthelper.h"
#include "ass/csriwrapper.h"
#include "formats/asslinemeasurer.h"

#include "asslayoutevents.h"

#include <QtTest>

namespace {

const QString kHide = QStringLiteral("{\\alpha&HFF&}");
const QString kShow = QStringLiteral("{\\alpha&H00&}");

// Without outlines, so ink is the glyphs' own.
SubCtx::SubtitleData inkDocument()
{
    SubCtx::SubtitleData data = layoutTestDocument();
    SubCtx::SubtitleStyle style;
    data.findStyle(QStringLiteral("Default"), style);
    style.insert(QStringLiteral("Outline"), 0);
    style.insert(QStringLiteral("Shadow"), 0);
    data.replaceStyle(QStringLiteral("Default"), style);
    const auto bare = [](SubCtx::SubtitleStyle& derived) {
        derived.insert(QStringLiteral("Outline"), 0);
        derived.insert(QStringLiteral("Shadow"), 0);
    };
    std::for_each(data.rubyStyles.begin(), data.rubyStyles.end(), bare);
    std::for_each(data.verticalStyles.begin(), data.verticalStyles.end(), bare);
    return data;
}

// Everything of a written script before its first event.
QString scriptHead(const QString& script)
{
    return script.left(script.indexOf(QStringLiteral("\nDialogue: ")) + 1);
}

QRect inkOf(const QString& script)
{
    CsriWrapper renderer(0);
    if (!renderer.setContent(script))
        return QRect();
    QImage black(1280, 720, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QImage image = renderer.render(5.0, black);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(row[x]) > 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The ink of characters `from` to `to` (code points, counting after the override block) of an
// event, the others drawn transparent in their places.
QRect inkOfCharacters(const QString& head, const LayoutEvent& event, int from, int to)
{
    const int body = event.line.indexOf(QLatin1Char('}')) + 1;
    const QVector<uint> characters = event.line.mid(body).toUcs4();
    QString line = event.line.left(body);
    for (int i = 0; i < characters.size(); ++i) {
        const bool shown = i >= from && i < to;
        if (i == 0 || i == from || i == to)
            line += shown ? kShow : kHide;
        line += QString::fromUcs4(&characters[i], 1);
    }
    return inkOf(head + line + QLatin1Char('\n'));
}

QRect inkOfEvent(const QString& head, const LayoutEvent& event)
{
    return inkOf(head + event.line + QLatin1Char('\n'));
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// One vertical event's ink per character of the text, as libass lays the text out itself in
// the vertical style, columns aligned as the style has them.
QList<QRect> ownVerticalInks(const QString& head, const QString& text)
{
    QList<QRect> inks;
    const QVector<uint> characters = text.toUcs4();
    for (int shown = 0; shown < characters.size(); ++shown) {
        if (characters.at(shown) == '\n')
            continue;
        QString body = QStringLiteral("{\\an8\\pos(900,360)}");
        for (int i = 0; i < characters.size(); ++i) {
            if (characters.at(i) == '\n')
                body += QStringLiteral("\\N");
            else
                body += (i == shown ? kShow : kHide) + QString::fromUcs4(&characters[i], 1);
        }
        inks << inkOf(head + QStringLiteral("Dialogue: 0,0:00:04.00,0:00:06.00,Default_vertical,,0,0,0,,")
                      + body + QLatin1Char('\n'));
    }
    return inks;
}

} // namespace

class TestAssLayoutInk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rubyInkAgainstItsBase_data();
    void rubyInkAgainstItsBase();
    void verticalInkStacksInColumns();
    void verticalRubyInkBesideItsBase_data();
    void verticalRubyInkBesideItsBase();
};

void TestAssLayoutInk::initTestCase()
{
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
}

void TestAssLayoutInk::init()
{
    clearLayoutCache();
}

void TestAssLayoutInk::rubyInkAgainstItsBase_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("below");
    for (int mode = 0; mode <= 3; ++mode) {
        QTest::newRow(qPrintable(QStringLiteral("mode %1 above").arg(mode))) << mode << false;
        QTest::newRow(qPrintable(QStringLiteral("mode %1 below").arg(mode))) << mode << true;
    }
}

// Mode 0 centres the ruby over the ink of its run, 1 and 2 set it flush with the run's end and
// start, 3 spreads it over the run; "ruby_fd" puts it below.
void TestAssLayoutInk::rubyInkAgainstItsBase()
{
    QFETCH(int, mode);
    QFETCH(bool, below);
    QVariantMap attributes{{"ruby_fa", mode}};
    if (below)
        attributes.insert(QStringLiteral("ruby_fd"), 1);
    const QString script =
        writtenScript(inkDocument(), {rubyLine(QStringLiteral("とう"), attributes, false)});
    const QString head = scriptHead(script);
    const QList<LayoutEvent> list = layoutEvents(script);
    const QRect run = inkOfCharacters(head, eventIn(list, QStringLiteral("Default")), 0, 2);
    const QRect ruby = inkOfEvent(head, eventIn(list, QStringLiteral("Default_ruby")));
    const QString where = QStringLiteral("run %1 ruby %2").arg(describe(run), describe(ruby));
    QVERIFY2(!run.isEmpty() && !ruby.isEmpty(), qPrintable(where));

    if (below)
        QVERIFY2(ruby.top() > run.bottom() && ruby.top() < run.bottom() + 20, qPrintable(where));
    else
        QVERIFY2(ruby.bottom() < run.top() && ruby.bottom() > run.top() - 20, qPrintable(where));
    switch (mode) {
    case 0:
        QVERIFY2(qAbs((ruby.left() + ruby.right()) - (run.left() + run.right())) <= 2, qPrintable(where));
        break;
    case 1:
        QVERIFY2(qAbs(ruby.right() - run.right()) <= 2, qPrintable(where));
        break;
    case 2:
        QVERIFY2(qAbs(ruby.left() - run.left()) <= 2, qPrintable(where));
        break;
    default: {
        // Flush with the start, and the gap between its two glyphs widened by its spacing, so
        // that it reaches the run's end but for its glyphs' side bearings.
        const LayoutEvent spread = eventIn(list, QStringLiteral("Default_ruby"));
        const QRegularExpressionMatch spacing =
            QRegularExpression(QStringLiteral("\\\\fsp(\\d+)")).match(spread.line);
        QVERIFY2(spacing.hasMatch(), qPrintable(spread.line));
        LayoutEvent tight = spread;
        tight.line.remove(spacing.captured(0));
        const QRect unspread = inkOfEvent(head, tight);
        QVERIFY2(qAbs(ruby.width() - unspread.width() - spacing.captured(1).toInt()) <= 1,
                 qPrintable(where + QStringLiteral(" unspread ") + describe(unspread)));
        QVERIFY2(qAbs(ruby.left() - run.left()) <= 2, qPrintable(where));
        QVERIFY2(ruby.right() <= run.right() + 1 && ruby.right() >= run.right() - 8, qPrintable(where));
        break;
    }
    }
}

// Each character below the one before in its column, a line feed's column to the left, a
// horizontal run across its column, and every character where libass puts it when it lays the
// whole text out in the vertical style.
void TestAssLayoutInk::verticalInkStacksInColumns()
{
    const SubCtx::SubtitleDialog line = verticalLine({{QStringLiteral("縦書きの\n第"), 0, false},
                                                      {QStringLiteral("12"), 0, true},
                                                      {QStringLiteral("列"), 0, false}});
    const QString script = writtenScript(inkDocument(), {line});
    const QString head = scriptHead(script);
    const QList<LayoutEvent> list = layoutEvents(script);
    const QList<LayoutEvent> characters = eventsIn(list, QStringLiteral("Default_vertical"));
    QCOMPARE(characters.size(), 6);
    QList<QRect> inks;
    for (const LayoutEvent& event : characters)
        inks << inkOfEvent(head, event);

    const auto where = [&](int i) {
        return qPrintable(QStringLiteral("%1: %2 after %3").arg(i).arg(describe(inks.at(i)), describe(inks.at(i - 1))));
    };
    for (int i : {1, 2, 3, 5}) {
        QVERIFY2(inks.at(i).top() > inks.at(i - 1).bottom() - 1, where(i));
        QVERIFY2(qAbs(inks.at(i).center().x() - inks.at(i - 1).center().x()) <= 3, where(i));
    }
    QVERIFY2(inks.at(4).right() < inks.at(0).left(), where(4));

    // The run between 第 and 列, across their column.
    const QRect run = inkOfEvent(head, eventIn(list, QStringLiteral("Default")));
    QVERIFY2(run.top() > inks.at(4).bottom() - 1 && run.bottom() < inks.at(5).top() + 1,
             qPrintable(describe(run)));
    QVERIFY2(qAbs(run.center().x() - inks.at(4).center().x()) <= 3, qPrintable(describe(run)));

    // The same text laid out by libass in one event: the same places, but for one shift.
    QList<QRect> own = ownVerticalInks(head, QStringLiteral("縦書きの\n第１列"));
    QCOMPARE(own.size(), 7);
    own.removeAt(5); // the run's placeholder
    const QPoint shift = inks.first().topLeft() - own.first().topLeft();
    for (int i = 0; i < inks.size(); ++i) {
        const QPoint moved = own.at(i).topLeft() + shift;
        QVERIFY2((inks.at(i).topLeft() - moved).manhattanLength() <= 3,
                 qPrintable(QStringLiteral("%1: %2 where libass has %3").arg(i).arg(describe(inks.at(i)), describe(own.at(i).translated(shift)))));
    }
}

void TestAssLayoutInk::verticalRubyInkBesideItsBase_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("mode");
    QTest::newRow("right") << false << 0;
    QTest::newRow("ruby_fd 1") << true << 0;
    QTest::newRow("flush end") << false << 1;
    QTest::newRow("flush start") << false << 2;
}

void TestAssLayoutInk::verticalRubyInkBesideItsBase()
{
    QFETCH(bool, left);
    QFETCH(int, mode);
    QVariantMap attributes{{"ruby_fa", mode}};
    if (left)
        attributes.insert(QStringLiteral("ruby_fd"), 1);
    const QString script =
        writtenScript(inkDocument(), {rubyLine(QStringLiteral("とう"), attributes, true)});
    const QString head = scriptHead(script);
    const QList<LayoutEvent> list = layoutEvents(script);
    const QList<LayoutEvent> characters = eventsIn(list, QStringLiteral("Default_vertical"));
    QCOMPARE(characters.size(), 5);
    const QRect run = inkOfEvent(head, characters.at(0)) | inkOfEvent(head, characters.at(1));
    const QRect ruby = inkOfEvent(head, eventIn(list, QStringLiteral("Default_vert_ruby")));
    const QString where = QStringLiteral("run %1 ruby %2").arg(describe(run), describe(ruby));
    QVERIFY2(!ruby.isEmpty() && ruby.height() > ruby.width(), qPrintable(where));
    if (left)
        QVERIFY2(ruby.right() < run.left() && ruby.right() > run.left() - 20, qPrintable(where));
    else
        QVERIFY2(ruby.left() > run.right() && ruby.left() < run.right() + 20, qPrintable(where));
    if (mode == 0)
        QVERIFY2(qAbs((ruby.top() + ruby.bottom()) - (run.top() + run.bottom())) <= 3, qPrintable(where));
    else if (mode == 1)
        QVERIFY2(qAbs(ruby.bottom() - run.bottom()) <= 2, qPrintable(where));
    else
        QVERIFY2(qAbs(ruby.top() - run.top()) <= 2, qPrintable(where));
}

QTEST_MAIN(TestAssLayoutInk)
#include "tst_asslayoutink.moc"
