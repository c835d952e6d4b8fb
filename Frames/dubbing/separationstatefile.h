#pragma once
// The side file beside a video that remembers its separation choice per dub mode: the order the
// separated tracks were arranged in and whether the music track is the background. Other
// members of the file are kept.

#include <QString>

class SeparationStateFile {
public:
    struct State {
        bool exists = false;
        QString order;         // one digit per arranged track; empty when absent or unusable
        bool hasMusic = false; // the file names the music choice
        bool music = false;
    };

    // movie.mp4 -> movie_mp4.spleeterDub beside it, native separators.
    static QString pathFor(const QString& videoPath);
    // An order string is used only when it is a permutation of 0 .. trackCount - 1.
    static State read(const QString& videoPath, int dubMode, int trackCount);
    // UTF-8 with a byte-order mark, compact JSON; false when the file cannot be written.
    static bool write(const QString& videoPath, int dubMode, const QString& order, bool music);
    static bool isPermutation(const QString& order, int count);
};
