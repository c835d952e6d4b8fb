#pragma once
// The argument lists of the workspace's previews: one sound through ffplay, a block of dubbed
// lines mixed over the picture (ffmpeg into ffplay), and the slowed-picture trial. Lists only:
// every path stays one argument, whatever characters it holds.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DubPreviewCommand {
public:
    struct DubLine {
        int start = 0;
        int end = 0;
        QString file; // relative to the dubbing folder, the working directory
    };
    struct Block {
        QString videoPath;
        QString accompaniment; // empty: the video's own sound, when it has one
        bool videoHasAudio = false;
        QList<DubLine> lines;  // in block order
        std::optional<double> pictureScale; // set only for a stretched single line
    };

    // "hh:mm:ss.zzz" from the start of the day; a day or more keeps counting hours.
    static QString timeText(int ms);
    // ffplay: a whole file (from and to -1) or a range of it, without picture.
    static QStringList playRange(const QString& path, int from, int to);
    // ffplay: the dubbed audio of a line.
    static QStringList playDub(const QString& path);
    // ffplay: the input's sound over a line's time, after the host's extra input arguments.
    static QStringList playOriginal(const QStringList& extraInputArgs, const QString& videoPath,
                                    int start, int end);

    // ffmpeg of the block preview, writing MPEG-TS to its standard output.
    static QStringList blockEncoder(const Block& block);
    static QString blockFilterGraph(const Block& block);
    // ffplay reading that stream from its standard input.
    static QStringList blockPlayer();

    // ffmpeg of a picture trial: the line's range slowed by the ratio, written to the null
    // device; only its final statistics line is read.
    static QStringList pictureTrial(const QString& videoPath, int start, int end, double ratio,
                                    bool hasAudio);

    // A POSIX shell line that would run the same program and arguments, for the log.
    static QString shellLine(const QString& program, const QStringList& arguments);
};
