// Renders the program's icons from the icon theme into PNG files at the sizes and states the pages
// load. Each row of the table names one resource, its size, its state variants and the theme icon
// (or one of our own pictograms) drawn for it.
//
//   iconrender TABLE THEME_DIR PICTOGRAM_DIR OUTPUT_DIR

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

struct Row {
    QString name;
    int size = 0;
    QString variants;
    QString icon;
    QColor colour;
    QColor tile;
};

struct Variant {
    QChar letter;
    const char* suffix;
    const char* colour; // null: the row's own colour
};

// The ink of each state on the program's dark grounds.
const Variant variants[] = {
    {QChar(), "", nullptr},
    {QLatin1Char('h'), "_hover", "#ffffff"},
    {QLatin1Char('p'), "_pressed", "#4a9eff"},
    {QLatin1Char('c'), "_checked", "#4a9eff"},
    {QLatin1Char('d'), "_disabled", "#6a6a6a"},
};

const QColor defaultInk(QStringLiteral("#d8d8d8"));
// The theme's own folders hold each icon drawn for a few sizes; the categories are searched in turn.
const int themeSizes[] = {16, 22, 32, 48, 64};
const char* const categories[] = {"actions", "status", "devices", "places", "mimetypes", "emblems",
                                  "preferences", "apps", "categories", "applets"};

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "iconrender: %s\n", qPrintable(message));
    std::exit(1);
}

QList<Row> readTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read %1").arg(path));
    QList<Row> rows;
    int lineNumber = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        ++lineNumber;
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        Row row;
        if (fields.size() >= 4) {
            row.name = fields.at(0);
            row.size = fields.at(1).toInt();
            row.variants = fields.at(2) == QLatin1String("-") ? QString() : fields.at(2);
            row.icon = fields.at(3);
        }
        row.colour = defaultInk;
        for (const QString& option : fields.mid(4)) {
            const QString key = option.section(QLatin1Char('='), 0, 0);
            const QColor value(option.section(QLatin1Char('='), 1));
            if (key == QLatin1String("colour") && value.isValid())
                row.colour = value;
            else if (key == QLatin1String("tile") && value.isValid())
                row.tile = value;
            else
                row.size = 0;
        }
        if (row.size <= 0)
            fail(QStringLiteral("%1:%2: expected NAME SIZE VARIANTS ICON [colour=#rgb] [tile=#rgb]")
                     .arg(path)
                     .arg(lineNumber));
        rows.append(row);
    }
    return rows;
}

// The file drawn nearest the size asked for: exact, else the next larger, else the largest.
QString themeFile(const QString& themeDir, const QString& icon, int size)
{
    QList<int> order;
    for (int s : themeSizes) {
        if (s >= size)
            order.append(s);
    }
    for (int i = int(std::size(themeSizes)) - 1; i >= 0; --i) {
        if (themeSizes[i] < size)
            order.append(themeSizes[i]);
    }
    for (int s : qAsConst(order)) {
        for (const char* category : categories) {
            const QString path = QStringLiteral("%1/%2/%3/%4.svg")
                                     .arg(themeDir, QLatin1String(category))
                                     .arg(s)
                                     .arg(icon);
            if (QFile::exists(path))
                return path;
        }
    }
    return QString();
}

QByteArray readSvg(const Row& row, const QString& themeDir, const QString& pictogramDir)
{
    // "=name" is one of our own pictograms; any other name is a theme icon.
    const int drawnSize = row.tile.isValid() ? row.size * 3 / 5 : row.size;
    const QString path = row.icon.startsWith(QLatin1Char('='))
        ? QStringLiteral("%1/%2.svg").arg(pictogramDir, row.icon.mid(1))
        : themeFile(themeDir, row.icon, drawnSize);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no picture for %1 (%2)").arg(row.name, row.icon));
    return file.readAll();
}

// The theme's monochrome icons take their ink from the text colour of their colour scheme.
QByteArray withInk(QByteArray svg, const QColor& ink)
{
    static const QRegularExpression textColour(
        QStringLiteral("(\\.ColorScheme-Text\\s*\\{[^}]*?color\\s*:\\s*)#[0-9a-fA-F]{3,6}"));
    QString text = QString::fromUtf8(svg);
    text.replace(textColour, QStringLiteral("\\1") + ink.name());
    return text.toUtf8();
}

// Coloured parts of a disabled icon lose their colour too.
void grey(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int level = qGray(line[x]);
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
}

QImage render(const Row& row, const QByteArray& svg, const QColor& ink, bool disabled)
{
    QImage image(row.size, row.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF target(0, 0, row.size, row.size);
    if (row.tile.isValid()) {
        QPainterPath tile;
        const qreal edge = row.size / 32.0;
        tile.addRoundedRect(target.adjusted(edge, edge, -edge, -edge), row.size / 6.0, row.size / 6.0);
        painter.fillPath(tile, row.tile);
        const qreal inset = row.size / 5.0;
        target.adjust(inset, inset, -inset, -inset);
    }
    QSvgRenderer renderer(withInk(svg, ink));
    if (!renderer.isValid())
        fail(QStringLiteral("unreadable picture for %1 (%2)").arg(row.name, row.icon));
    renderer.render(&painter, target);
    painter.end();
    if (disabled)
        grey(image);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        fail(QStringLiteral("usage: iconrender TABLE THEME_DIR PICTOGRAM_DIR OUTPUT_DIR"));
    const QDir out(args.at(4));
    if (!out.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot make %1").arg(args.at(4)));
    for (const Row& row : readTable(args.at(1))) {
        const QByteArray svg = readSvg(row, args.at(2), args.at(3));
        for (const Variant& variant : variants) {
            if (!variant.letter.isNull() && !row.variants.contains(variant.letter))
                continue;
            const QColor ink = variant.colour ? QColor(variant.colour)
                                              : row.tile.isValid() ? QColor(Qt::white) : row.colour;
            const QImage image = render(row, svg, ink, variant.letter == QLatin1Char('d'));
            const QString path = out.filePath(row.name + QLatin1String(variant.suffix) + QLatin1String(".png"));
            if (!image.save(path))
                fail(QStringLiteral("cannot write %1").arg(path));
        }
    }
    return 0;
}
