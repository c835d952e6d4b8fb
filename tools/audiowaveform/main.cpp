// Our waveform tool: decodes the audio of a media file and writes its peaks as a binary data
// file (".dat"), as JSON (".json") or as a picture (".png"), chosen by the output's suffix.
//   audiowaveform -i IN -o OUT.dat [--pixels-per-second N | -z SAMPLES] [-b 8|16] [--split-channels]
//   audiowaveform -i IN -o OUT.png [--pixels-per-second N | -z SAMPLES] [-w WIDTH] [-h HEIGHT]
//                 [--no-axis-labels] [--waveform-color RRGGBB[AA]] [--background-color RRGGBB[AA]]
// Pictures never carry axis labels; the option is accepted for the callers that ask so.

#include "audiopeakreader.h"
#include "waveformpng.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// One row of a picture holds four bytes per column.
constexpr int kMaxWidth = 0x7fffffff / 4;
constexpr int kMaxHeight = 65535;

int failWith(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return 1;
}

bool positiveNumber(const QCommandLineParser& parser, const QString& name, int limit, int* value)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    *value = parser.value(name).toInt(&ok);
    return ok && *value > 0 && *value <= limit;
}

int writePicture(const QCommandLineParser& parser, AudioPeakReader::Options options, const QString& input,
                 const QString& output)
{
    int width = 800;
    int height = 250;
    if (!positiveNumber(parser, QStringLiteral("w"), kMaxWidth, &width)
        || !positiveNumber(parser, QStringLiteral("h"), kMaxHeight, &height))
        return failWith(QStringLiteral("Invalid image size"));
    WaveformPng::Colour waveform;
    WaveformPng::Colour background;
    if (!WaveformPng::parseColour(parser.value(QStringLiteral("waveform-color")), &waveform)
        || !WaveformPng::parseColour(parser.value(QStringLiteral("background-color")), &background))
        return failWith(QStringLiteral("Invalid colour: use RRGGBB or RRGGBBAA"));
    // Columns past the width are never drawn, so their audio is not decoded.
    options.maxPoints = width;
    options.splitChannels = false;
    AudioPeakReader reader;
    if (!reader.read(input, options))
        return failWith(reader.errorString());
    WaveformPng picture(width, height, waveform, background);
    if (!picture.write(output, reader.peaks()))
        return failWith(picture.errorString());
    return 0;
}

int writeData(const QCommandLineParser& parser, const AudioPeakReader::Options& options, const QString& input,
              const QString& output, bool json)
{
    const int bits = parser.value(QStringLiteral("b")).toInt();
    if (bits != 8 && bits != 16)
        return failWith(QStringLiteral("Invalid bits: must be either 8 or 16"));
    AudioPeakReader reader;
    if (!reader.read(input, options))
        return failWith(reader.errorString());
    const bool written = json ? reader.peaks().saveAsJson(output, bits) : reader.peaks().save(output, bits);
    return written ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    av_log_set_level(AV_LOG_ERROR);

    QCommandLineParser parser;
    parser.addOptions({
        {{"i", "input-filename"}, "Input media file.", "file"},
        {{"o", "output-filename"}, "Output file: .dat, .json or .png.", "file"},
        {{"z", "zoom"}, "Samples per pixel.", "samples"},
        {"pixels-per-second", "Pixels per second (when no zoom is given).", "number", "100"},
        {{"b", "bits"}, "Bits of data file values: 8 or 16.", "bits", "16"},
        {"split-channels", "One peak series per channel in data files."},
        {{"w", "width"}, "Image width.", "pixels"},
        {{"h", "height"}, "Image height.", "pixels"},
        {"no-axis-labels", "Draw no axis labels (never drawn)."},
        {"waveform-color", "Waveform colour.", "RRGGBB[AA]", "989898"},
        {"background-color", "Background colour.", "RRGGBB[AA]", "ffffff"},
    });
    if (!parser.parse(app.arguments()))
        return failWith(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return failWith(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));
    const QString input = parser.value(QStringLiteral("i"));
    const QString output = parser.value(QStringLiteral("o"));
    if (input.isEmpty() || output.isEmpty())
        return failWith(QStringLiteral("Usage: audiowaveform -i INPUT -o OUTPUT [options]"));

    AudioPeakReader::Options options;
    options.splitChannels = parser.isSet(QStringLiteral("split-channels"));
    if (!positiveNumber(parser, QStringLiteral("z"), 0x7fffffff, &options.samplesPerPoint)
        || !positiveNumber(parser, QStringLiteral("pixels-per-second"), 0x7fffffff, &options.pointsPerSecond))
        return failWith(QStringLiteral("Invalid zoom or pixels per second"));

    const QString suffix = QFileInfo(output).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return writePicture(parser, options, input, output);
    if (suffix == QLatin1String("dat") || suffix == QLatin1String("json"))
        return writeData(parser, options, input, output, suffix == QLatin1String("json"));
    return failWith(QStringLiteral("Unknown output file type: %1").arg(output));
}
