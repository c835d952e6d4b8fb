// The icon renderer draws each row of an icon table from a theme folder or our pictograms, in
// the ink of each state, and refuses tables it cannot follow; the program carries every icon of
// its own table at the size the table names.

#include "core/common_paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// A monochrome icon: the whole square in the colour scheme's text colour.
QByteArray inkSquare()
{
    // The fill follows the scheme's text colour, #eff0f1 as stored. No row of renders_data expects
    // that value, so a match there shows that the renderer put its own ink in.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 22 22\">"
           "<style type=\"text/css\" id=\"current-color-scheme\">.ColorScheme-Text { color:#eff0f1; }</style>"
           "<rect width=\"22\" height=\"22\" class=\"ColorScheme-Text\" fill=\"currentColor\"/></svg>";
}

// A square with a fixed fill that no scheme colour reaches. The colour goes into the attribute
// unescaped, so pass a plain value such as "#ff0000".
QByteArray filled(const char* colour)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 22 22\">"
                      "<rect width=\"22\" height=\"22\" fill=\"")
        + colour + "\"/></svg>";
}

// Creates the parent folders first, because QFile does not. An existing file is truncated, which
// lets each render() replace the same table.txt.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

class TestIconRender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void renders_data();
    void renders();
    void refuses_data();
    void refuses();
    void programCarriesEveryIcon();

private:
    int render(const QByteArray& table);
    QImage output(const QString& file) const;

    // Shared by all the tests: the theme and pictograms are written once, while table.txt and out
    // are replaced by each render(). The folder is deleted with the test object.
    QTemporaryDir folder;
};

// Qt Test runs this once before the other slots, and a failure here keeps them from running.
void TestIconRender::initTestCase()
{
    QVERIFY(folder.isValid());
    const QString theme = folder.filePath(QStringLiteral("theme"));
    QVERIFY(writeFile(theme + "/actions/22/ink-square.svg", inkSquare()));
    // This one sits under status/16 and not actions/22, yet table rows give just the icon name, so
    // the lookup has to find it in either place.
    QVERIFY(writeFile(theme + "/status/16/red-square.svg", filled("#ff0000")));
    // Drawn for two sizes: the renderer takes the nearest drawing that is not smaller.
    QVERIFY(writeFile(theme + "/actions/16/sized.svg", filled("#ff0000")));
    // The colour tells which drawing was used: red for 16, blue for 22.
    QVERIFY(writeFile(theme + "/actions/22/sized.svg", filled("#0000ff")));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("pictograms/mark.svg")), inkSquare()));
}

int TestIconRender::render(const QByteArray& table)
{
    const QString tablePath = folder.filePath(QStringLiteral("table.txt"));
    if (!writeFile(tablePath, table))
        return -1;
    // Without this, an image left by an earlier row could pass for a new one; three rows write
    // sized.png, for example.
    QDir(folder.filePath(QStringLiteral("out"))).removeRecursively();
    // Starts nonzero, so a code that is never filled in does not read as success.
    int code = -1;
    Common::runProcess(QStringLiteral(ZORVUE_ICONRENDER_PATH),
                       {tablePath, folder.filePath(QStringLiteral("theme")),
                        folder.filePath(QStringLiteral("pictograms")), folder.filePath(QStringLiteral("out"))},
                       30000, &code);
    return code;
}

// A file that is missing or unreadable gives a null image of size 0x0, which the size check in
// renders() catches.
QImage TestIconRender::output(const QString& file) const
{
    return QImage(folder.filePath(QStringLiteral("out/") + file));
}

void TestIconRender::renders_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("colour");

    // Fields are name, size, state letters and icon. This one row yields square.png and a file for
    // each of h, p, c and d; each test row below looks at one of them.
    const QByteArray states = "square 20 hpcd ink-square\n";
    QTest::newRow("normal ink") << states << "square.png" << 20 << QPoint(10, 10) << "#d8d8d8";
    QTest::newRow("hover") << states << "square_hover.png" << 20 << QPoint(10, 10) << "#ffffff";
    QTest::newRow("pressed") << states << "square_pressed.png" << 20 << QPoint(10, 10) << "#4a9eff";
    QTest::newRow("checked") << states << "square_checked.png" << 20 << QPoint(10, 10) << "#4a9eff";
    QTest::newRow("disabled") << states << "square_disabled.png" << 20 << QPoint(10, 10) << "#6a6a6a";
    QTest::newRow("own ink") << QByteArray("tinted 16 - ink-square colour=#3b96ec\n")
                             << "tinted.png" << 16 << QPoint(8, 8) << "#3b96ec";
    // The grey matches Qt's qGray weights: 255 * 11 / 32 = 87, which is 0x57.
    QTest::newRow("coloured disabled goes grey")
        << QByteArray("red 16 d red-square\n") << "red_disabled.png" << 16 << QPoint(8, 8) << "#575757";
    // The comment and the blank line must be skipped. The point (8, 32) lies near the left edge,
    // where the tile shows beside the mark; the next row samples the centre, where the mark covers
    // it.
    QTest::newRow("tile ground") << QByteArray("# a comment line\n\ntiled 65 - =mark tile=#00ff00\n")
                                 << "tiled.png" << 65 << QPoint(8, 32) << "#00ff00";
    QTest::newRow("white on a tile") << QByteArray("tiled 65 - =mark tile=#00ff00\n") << "tiled.png" << 65
                                     << QPoint(32, 32) << "#ffffff";
    QTest::newRow("exact size drawing") << QByteArray("sized 16 - sized\n") << "sized.png" << 16
                                        << QPoint(8, 8) << "#ff0000";
    QTest::newRow("next larger drawing") << QByteArray("sized 20 - sized\n") << "sized.png" << 20
                                         << QPoint(10, 10) << "#0000ff";
    // No drawing reaches 30, so the larger of the two, 22, is scaled up.
    QTest::newRow("largest smaller drawing") << QByteArray("sized 30 - sized\n") << "sized.png" << 30
                                             << QPoint(15, 15) << "#0000ff";
}

void TestIconRender::renders()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(QPoint, at);
    QFETCH(QString, colour);

    QCOMPARE(render(row), 0);
    const QImage image = output(file);
    // Checked before any pixel is read, since the sample point is only valid inside an image of
    // the expected size.
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(QColor(image.pixel(at)).name(), colour);
    // QColor built from a pixel value drops its alpha, so the comparison above would also accept a
    // see-through pixel.
    QCOMPARE(qAlpha(image.pixel(at)), 255);
}

void TestIconRender::refuses_data()
{
    QTest::addColumn<QByteArray>("table");
    // Here hpd stands in the state field and nothing follows it as the icon.
    QTest::newRow("missing icon name") << QByteArray("square 20 hpd\n");
    QTest::newRow("no size") << QByteArray("square big - ink-square\n");
    QTest::newRow("unknown option") << QByteArray("square 20 - ink-square shade=#000000\n");
    QTest::newRow("bad colour") << QByteArray("square 20 - ink-square colour=blue-ish\n");
    QTest::newRow("icon not in the theme") << QByteArray("square 20 - no-such-icon\n");
    QTest::newRow("pictogram missing") << QByteArray("square 20 - =no-such-pictogram\n");
}

void TestIconRender::refuses()
{
    QFETCH(QByteArray, table);
    QVERIFY(render(table) != 0);
}

void TestIconRender::programCarriesEveryIcon()
{
    QFile table(QStringLiteral(ZORVUE_TEST_DATA_DIR "/../../resources/icons/icons.txt"));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QPair<char, QString>> suffixes = {
        {'h', "_hover"}, {'p', "_pressed"}, {'c', "_checked"}, {'d', "_disabled"}};
    QStringList wrong;
    int rows = 0;
    QTextStream in(&table);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        QVERIFY2(fields.size() >= 4, qPrintable(line));
        ++rows;
        const int size = fields.at(1).toInt();
        QStringList files = {fields.at(0)};
        for (const auto& suffix : suffixes) {
            // For a row "play 20 hd x" the list becomes play, play_hover and play_disabled; a "-"
            // adds nothing.
            if (fields.at(2).contains(QLatin1Char(suffix.first)))
                files << fields.at(0) + suffix.second;
        }
        for (const QString& file : qAsConst(files)) {
            const QImage image(QStringLiteral(":/icons/%1.png").arg(file));
            if (image.size() != QSize(size, size))
                wrong << file;
        }
    }
    // Keeps an empty or cut-off table from passing with nothing checked.
    QVERIFY(rows > 100);
    // Names are gathered first so that one run reports every bad icon.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(TestIconRender)
#include "tst_iconrender.moc"
