#pragma once
// The samples of a WAV or AIFF/AIFC file as doubles, for comparing the sound of two cuts. A WAV
// file is decoded into its first channel only; an AIFF file into all its channels.

#include <QString>

#include <vector>

class AudioSampleFile
{
public:
    enum FileKind { NotAudio = 0, NothingLoaded = 1, Wav = 2, Aiff = 3 };

    // True when every sample was decoded. A refusal by a header check keeps the samples of an
    // earlier load; one during decoding keeps those decoded before it.
    bool load(const QString& path);
    // To the program's log while logErrors is on.
    void reportError(const QString& message) const;

    // A std::vector, not a Qt list: a 2 h cut at 48 kHz holds more doubles than a Qt 5
    // container can.
    std::vector<std::vector<double>> samples{std::vector<double>()};
    int fileKind = NothingLoaded;
    int sampleRate = 44100;
    int bitDepth = 16;
    bool logErrors = true;

private:
    struct Bytes;
    bool decodeWav(const Bytes& bytes);
    bool decodeAiff(const Bytes& bytes);
};
