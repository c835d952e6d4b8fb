// The font chooser on a machine with thousands of font families: rebuilding the list, taking a
// font from a style, and opening the popup. The families are tiny generated fonts registered
// with the application, so the machine's own font set does not matter.

#include "bench/benchmain.h"
#include "widgets/localfontcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QVector>
#include <QtEndian>


namespace {

// A missing, non-numeric, zero or negative BENCH_FAMILIES falls back to 3000, since the conversion
// yields 0 for text it can't read.
const int kFamilies = qEnvironmentVariableIntValue("BENCH_FAMILIES") > 0
                          ? qEnvironmentVariableIntValue("BENCH_FAMILIES")
                          : 3000;

// The missing glyph and one per printable ASCII character.
constexpr int kGlyphs = 1 + '~' - ' ' + 1;

// Writes the high byte first whatever the host's byte order, as font files are big-endian: 0x409
// becomes the bytes 04 09.
void put16(QByteArray& data, quint16 value)
{
    data.append(char(value >> 8)).append(char(value & 0xff));
}

void put32(QByteArray& data, quint32 value)
{
    put16(data, quint16(value >> 16));
    put16(data, quint16(value & 0xffff));
}

// Sums the table as big-endian 32-bit words, wrapping on overflow as the font format defines it.
// The table is taken by value, so the zero padding stays out of the caller's copy and the
// directory can still record the unpadded size.
quint32 tableChecksum(QByteArray table)
{
    while (table.size() % 4)
        table.append('\0');
    quint32 sum = 0;
    for (int i = 0; i < table.size(); i += 4)
        sum += qFromBigEndian<quint32>(table.constData() + i);
    return sum;
}

QByteArray nameTable(const QString& family)
{
    // The records must stay in ascending order of name ID. ID 6 is the PostScript name, which may
    // not contain spaces.
    const QVector<QPair<quint16, QString>> names{
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, QString(family).remove(' ')}};
    QByteArray strings;
    QByteArray table;
    put16(table, 0);
    put16(table, quint16(names.size()));
    // Start of the string storage, counted from the start of the table: a 6-byte header and four
    // 12-byte records give 54.
    put16(table, quint16(6 + 12 * names.size()));
    for (const auto& name : names) {
        QByteArray utf16;
        for (const QChar c : name.second)
            put16(utf16, c.unicode());
        put16(table, 3);
        put16(table, 1);
        put16(table, 0x409);
        put16(table, name.first);
        put16(table, quint16(utf16.size()));
        // The offset is relative to the string storage, so it has to be read before this name is
        // appended.
        put16(table, quint16(strings.size()));
        strings += utf16;
    }
    return table + strings;
}

// A TrueType font with an empty glyph for every printable ASCII character, so it passes for a
// Latin font, with the given family name.
QByteArray tinyFont(const QString& family)
{
    QByteArray head;
    put32(head, 0x00010000);
    put32(head, 0x00010000);
    put32(head, 0);
    put32(head, 0x5F0F3CF5);
    put16(head, 0x000B);
    put16(head, 1000);
    head.append(16, '\0');
    for (int i = 0; i < 4; ++i)
        put16(head, 0);
    put16(head, 0);
    put16(head, 8);
    put16(head, 2);
    // Selects the short loca format, so loca below has to be written with 16-bit entries.
    put16(head, 0);
    put16(head, 0);

    QByteArray hhea;
    put32(hhea, 0x00010000);
    put16(hhea, 800);
    // The cast keeps the two's complement bits: -200 is stored as 0xFF38.
    put16(hhea, quint16(-200));
    put16(hhea, 0);
    put16(hhea, 500);
    for (int i = 0; i < 3; ++i)
        put16(hhea, 0);
    put16(hhea, 1);
    for (int i = 0; i < 7; ++i)
        put16(hhea, 0);
    put16(hhea, 0);
    put16(hhea, 1);

    QByteArray maxp;
    put32(maxp, 0x00010000);
    put16(maxp, kGlyphs);
    // The fifth of these limits is the number of zones, for which the format allows 1 or 2; the
    // others can be zero because no glyph has outlines or instructions.
    for (int i = 0; i < 13; ++i)
        put16(maxp, i == 4 ? 2 : 0);

    QByteArray hmtx;
    put16(hmtx, 500);
    for (int i = 0; i < kGlyphs; ++i)
        put16(hmtx, 0);

    QByteArray loca;
    // One entry more than there are glyphs, because a glyph's length is the difference between its
    // entry and the next. With 97 equal entries all 96 glyphs are empty.
    for (int i = 0; i <= kGlyphs; ++i)
        put16(loca, 0);
    const QByteArray glyf(4, '\0');

    QByteArray cmap;
    put16(cmap, 0);
    put16(cmap, 1);
    put16(cmap, 3);
    put16(cmap, 1);
    put32(cmap, 12);
    put16(cmap, 4);
    // Byte length of this format 4 subtable: 14 for its header and 18 for the two segments. It has
    // to change if a segment is added.
    put16(cmap, 32);
    put16(cmap, 0);
    put16(cmap, 4);
    put16(cmap, 4);
    put16(cmap, 1);
    put16(cmap, 0);
    put16(cmap, '~');
    put16(cmap, 0xFFFF);
    put16(cmap, 0);
    put16(cmap, ' ');
    put16(cmap, 0xFFFF);
    // The delta is added to the character code modulo 65536: a space (32) becomes glyph 1 and '~'
    // (126) glyph 95, the last one. The closing 0xFFFF segment has delta 1, which wraps to glyph
    // 0, the missing glyph.
    put16(cmap, quint16(1 - ' '));
    put16(cmap, 1);
    put16(cmap, 0);
    put16(cmap, 0);

    QByteArray post;
    put32(post, 0x00030000);
    put32(post, 0);
    put16(post, quint16(-100));
    put16(post, 50);
    for (int i = 0; i < 5; ++i)
        put32(post, 0);

    // The directory must list the tables in ascending order of tag, so a new table has to go in
    // its sorted place.
    const QVector<QPair<QByteArray, QByteArray>> tables{
        {"cmap", cmap}, {"glyf", glyf}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx},
        {"loca", loca}, {"maxp", maxp}, {"name", nameTable(family)}, {"post", post}};
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, quint16(tables.size()));
    // Binary search fields for nine tables: the largest power of two is 8, giving 8 * 16 = 128,
    // its exponent 3, and 144 - 128 = 16 left over. The two constants hold for 8 to 15 tables
    // only.
    put16(font, 128);
    put16(font, 3);
    put16(font, quint16(tables.size() * 16 - 128));
    // The first table follows the 12-byte header and nine 16-byte directory entries, at 156.
    int offset = 12 + 16 * tables.size();
    QByteArray body;
    for (const auto& table : tables) {
        font += table.first;
        put32(font, tableChecksum(table.second));
        put32(font, quint32(offset + body.size()));
        put32(font, quint32(table.second.size()));
        body += table.second;
        // Keeps the next table on a four-byte boundary. It runs after the size is recorded, so the
        // directory doesn't count the padding.
        while (body.size() % 4)
            body.append('\0');
    }
    return font + body;
}

QString familyName(int number)
{
    // Registration and look-ups both build names here, so they have to match. Padding makes number
    // 10 "Bench Family 0010".
    return QStringLiteral("Bench Family %1").arg(number, 4, 10, QLatin1Char('0'));
}

void registerFamilies()
{
    for (int i = 0; i < kFamilies; ++i) {
        // A negative id means the font was not loaded. Stopping the program here keeps the
        // benchmarks from running on a shorter list.
        if (QFontDatabase::addApplicationFontFromData(tinyFont(familyName(i))) < 0)
            qFatal("a generated font was refused");
    }
}

void rebuildList(benchmark::State& state)
{
    LocalFontComboBox box;
    // The list may also hold families from elsewhere, so only a lower count is an error. Skipping
    // before the loop means nothing gets timed.
    if (box.count() < kFamilies)
        state.SkipWithError("the generated families are not listed");
    for (auto _ : state)
        box.updateModel();
    state.counters["families"] = box.count();
}

void setCurrentFont(benchmark::State& state)
{
    LocalFontComboBox box;
    const QFont first(familyName(10));
    const QFont second(familyName(kFamilies - 10));
    bool flip = false;
    for (auto _ : state) {
        // Alternating makes successive calls ask for different fonts; with 3000 families these are
        // numbers 0010 and 2990.
        box.setCurrentFont(flip ? first : second);
        flip = !flip;
    }
}

void openPopup(benchmark::State& state)
{
    LocalFontComboBox box;
    box.resize(300, 30);
    box.show();
    for (auto _ : state) {
        box.showPopup();
        // Handles the events queued by showing the popup inside the timed part, before it is
        // hidden again.
        QCoreApplication::processEvents();
        box.hidePopup();
    }
}

// Measuring a name in a family's own face for the first time, as the first paint of each entry
// does.
void firstUseOfAFamily(benchmark::State& state)
{
    // Restarts at 0 on each call, so a repetition would take the same families again, no longer
    // for the first time.
    int next = 0;
    for (auto _ : state) {
        const QFont font(familyName(next++ % kFamilies));
        benchmark::DoNotOptimize(QFontMetrics(font).horizontalAdvance(font.family()));
    }
}

void constructChooser(benchmark::State& state)
{
    for (auto _ : state) {
        // The box lives for one iteration, so its destruction is timed too.
        LocalFontComboBox box;
        benchmark::DoNotOptimize(box.count());
    }
}

} // namespace

// Registered ahead of the others so that it normally runs before they touch the fonts; the five
// iterations use families 0 to 4.
BENCHMARK(firstUseOfAFamily)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(constructChooser)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuildList)->Unit(benchmark::kMillisecond);
BENCHMARK(setCurrentFont)->Unit(benchmark::kMillisecond);
BENCHMARK(openPopup)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const QTemporaryDir root;
    if (!root.isValid())
        return 1;
    // Both variables are set before the application exists, as Qt picks its platform plugin while
    // constructing it.
    qputenv("ZORVU_DATA_ROOT", QFile::encodeName(root.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    // The font database needs the application object, and the benchmarks need the families, so
    // registration sits between the two.
    registerFamilies();
    qInfo("%d families registered in %lld ms", kFamilies, timer.elapsed());
    return runRegisteredBenchmarks(argc, argv);
}
