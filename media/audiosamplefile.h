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

    // A WAV file's layout and length from its header alone, without decoding a sample.
    struct WavHeader {
        int formatCode = 0; // 1 integer PCM, 3 floats, 65534 extensible
        int channels = 0;
        int sampleRate = 0;
        int bitDepth = 0;
        qint64 frames = 0; // as far as the file holds them
    };
    // False when the file is no WAV file or its header is cut short.
    static bool readWavHeader(const QString& path, WavHeader& header);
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
