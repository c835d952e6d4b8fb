// The WAV and AIFF sample reader over files built byte by byte and files written by ffmpeg: the
// values of every sample width, the refusals with their messages, and headers that lie about
// sizes, which must never make it read past the file.

#include "media/audiosamplefile.h"
#include "tests/support/messagelog.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

namespace {

// Gives the bytes of a value in the chosen order, whatever the byte order of the machine running
// the test.
template <typename T>
QByteArray encoded(T value, bool bigEndian)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    if (bigEndian)
        qToBigEndian(value, bytes.data());
    else
        qToLittleEndian(value, bytes.data());
    return bytes;
}
// Taking an int lets callers pass negative samples. The conversion wraps modulo 65536, so -16384
// is written as 0xC000, its two's complement form.
QByteArray le16(int value) { return encoded(quint16(value), false); }
QByteArray le32(quint32 value) { return encoded(value, false); }
QByteArray be16(int value) { return encoded(quint16(value), true); }
QByteArray be32(quint32 value) { return encoded(value, true); }

// The defaults describe a valid 16-bit mono file, so a test changes just the fields it is about.
// The two sizes are 64 bits wide so that -1 can mean "work it out" while every 32-bit value, up to
// 0xFFFFFFFF, can still be forced.
struct WavHeader {
    int formatCode = 1;
    int channels = 1;
    quint32 rate = 44100;
    int bits = 16;
    qint64 bytesPerSecond = -1; // consistent unless set
    qint64 dataSize = -1;       // the samples' size unless set
    QByteArray chunksBefore;    // between "fmt " and "data"
};

// Builds a RIFF file with a 16-byte format chunk. Without extra chunks the header takes 12 + 24 +
// 8 = 44 bytes. The outer RIFF size is taken from the real body even when the data size is
// overridden.
QByteArray wav(const QByteArray& sampleBytes, const WavHeader& header = {})
{
    // For the defaults this is 44100 * 1 * 16 / 8 = 88200 bytes per second.
    const quint32 perSecond = header.bytesPerSecond >= 0
                                  ? quint32(header.bytesPerSecond)
                                  : header.rate * header.channels * header.bits / 8;
    QByteArray format = "fmt " + le32(16) + le16(header.formatCode) + le16(header.channels)
                        + le32(header.rate) + le32(perSecond)
                        + le16(header.channels * (header.bits / 8)) + le16(header.bits);
    const quint32 dataSize = header.dataSize >= 0 ? quint32(header.dataSize) : sampleBytes.size();
    const QByteArray body = "WAVE" + format + header.chunksBefore + "data" + le32(dataSize) + sampleBytes;
    return "RIFF" + le32(body.size()) + body;
}

// Encodes a rate as the 80-bit big-endian float that AIFF uses. For 44100 the highest set bit is
// 15, so the exponent field is 16383 + 15 = 16398. The rate must not be 0, because the search for
// the top bit would find none.
QByteArray extended(int rate)
{
    int top = 31;
    while (!(quint32(rate) & (1u << top)))
        --top;
    QByteArray bytes = be16(16383 + top);
    // Moves the highest set bit to bit 63, since this format stores the leading 1 explicitly.
    const quint64 mantissa = quint64(rate) << (63 - top);
    // Writes the mantissa from its most significant byte down, with shifts of 56, 48 and so on to
    // 0; the conversion to char keeps the low eight bits.
    for (int i = 0; i < 8; ++i)
        bytes += char(mantissa >> (56 - 8 * i));
    return bytes;
}

// Builds a FORM file with a COMM and an SSND chunk. The variant changes just the form type: "AIFC"
// gets the same COMM layout, without compression fields.
QByteArray aiff(const QByteArray& sampleBytes, int channels, int bits, int rate,
                const char* variant = "AIFF")
{
    // COMM counts frames, not single samples: 8 bytes of 16-bit stereo give 8 / (2 * 2) = 2.
    const int perChannel = sampleBytes.size() / (channels * (bits / 8));
    const QByteArray common = "COMM" + be32(18) + be16(channels) + be32(perChannel) + be16(bits)
                              + extended(rate);
    // The chunk size includes the two 32-bit fields, offset and block size, that precede the
    // samples; hence the 8 added.
    const QByteArray sound = "SSND" + be32(sampleBytes.size() + 8) + be32(0) + be32(0) + sampleBytes;
    const QByteArray body = QByteArray(variant) + common + sound;
    return "FORM" + be32(body.size()) + body;
}

QByteArray le16s(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes += le16(value);
    return bytes;
}

// Keeps the low three bytes of each little-endian value, so -1 becomes ff ff ff and 0x800000
// stands for the lowest 24-bit sample.
QByteArray le24s(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes += le32(quint32(value)).left(3);
    return bytes;
}

// Copies the float's bit pattern with memcpy, as reading it through a cast pointer would be
// undefined behaviour.
QByteArray floatBytes(float value, bool bigEndian)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bigEndian ? be32(bits) : le32(bits);
}

const QString kReadError = QStringLiteral(
    "ERROR: read file error as the metadata indicates more samples than there are in the file data");
const QString kNotWav = QStringLiteral("ERROR: this doesn't seem to be a valid .WAV file");
const QString kTypeError = QStringLiteral("Audio File Type: Error");

using Samples = QVector<double>;

// Converts to the type of the data columns, so both sides of a QCOMPARE match.
Samples samplesOf(const std::vector<double>& values)
{
    return Samples(values.cbegin(), values.cend());
}

} // namespace

class TestAudioSampleFile : public QObject {
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void refusedHeaderKeepsEarlierSamples();
    void missingFile();
    void ffmpegFiles_data();
    void ffmpegFiles();
    void reportsOnlyWhenLogging();
    void headerAlone_data();
    void headerAlone();

private:
    // Stores the bytes in the temporary directory and returns the path, or an empty string if they
    // could not be written in full.
    QString write(const QByteArray& bytes);
    QTemporaryDir m_dir;
    // Numbers the files so that one test can write several without overwriting the earlier ones.
    int m_files = 0;
};

QString TestAudioSampleFile::write(const QByteArray& bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("file%1").arg(++m_files));
    // The local QFile is closed on return, so the bytes have been flushed before a reader opens
    // the path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestAudioSampleFile::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("message");
    // The kind is expected even for refused files: a file that starts like a WAV reports Wav
    // although load() fails.
    QTest::addColumn<int>("kind");
    // The number of sample vectors after loading, not the count in the header. A refused file
    // leaves one empty vector, so the row with 129 channels expects 1.
    QTest::addColumn<int>("channels");
    QTest::addColumn<Samples>("firstChannel");
    QTest::addColumn<Samples>("secondChannel");

    using K = AudioSampleFile;
    // 16-bit samples are divided by 32768: 16384 gives 0.5 and -32768 gives -1.
    QTest::newRow("16-bit mono") << wav(le16s({0, 16384, -32768})) << true << QString() << int(K::Wav)
                                 << 1 << Samples{0.0, 0.5, -1.0} << Samples();
    WavHeader eight;
    eight.bits = 8;
    // WAV stores 8-bit samples unsigned around 128: 0x80 gives 0, 0x00 gives -1 and 0xff gives 127
    // / 128. The explicit length keeps the zero byte in the array.
    QTest::newRow("8-bit unsigned") << wav(QByteArray("\x80\x00\xff", 3), eight) << true << QString()
                                    << int(K::Wav) << 1 << Samples{0.0, -1.0, 127 / 128.0} << Samples();
    WavHeader deep;
    deep.bits = 24;
    // The last value checks sign extension: ff ff ff must become -1 / 8388608, not a number close
    // to 2.
    QTest::newRow("24-bit") << wav(le24s({0x400000, 0x800000, -1}), deep) << true << QString()
                            << int(K::Wav) << 1 << Samples{0.5, -1.0, -1 / 8388608.0} << Samples();
    WavHeader whole;
    whole.bits = 32;
    QTest::newRow("32-bit integer") << wav(le32(0x40000000) + le32(0x80000000), whole) << true
                                    << QString() << int(K::Wav) << 1 << Samples{0.5, -1.0} << Samples();
    WavHeader floats = whole;
    floats.formatCode = 3;
    // Floats are passed through unscaled, and -2 shows that they are not clamped to the range from
    // -1 to 1.
    QTest::newRow("32-bit float") << wav(floatBytes(0.25f, false) + floatBytes(-2.0f, false), floats)
                                  << true << QString() << int(K::Wav) << 1 << Samples{0.25, -2.0}
                                  << Samples();
    WavHeader extensible = whole;
    extensible.formatCode = 65534;
    // The same four bytes read as a float would be 2.0, so the expected 0.5 proves the integer
    // path is taken for this code.
    QTest::newRow("extensible as integers") << wav(le32(0x40000000), extensible) << true << QString()
                                            << int(K::Wav) << 1 << Samples{0.5} << Samples();
    WavHeader stereo;
    stereo.channels = 2;
    // The samples are interleaved as left, right, left, right. Two vectors are expected, but the
    // second stays empty for WAV files.
    QTest::newRow("stereo keeps the left") << wav(le16s({16384, -16384, 0, 8192}), stereo) << true
                                           << QString() << int(K::Wav) << 2 << Samples{0.5, 0.0}
                                           << Samples();
    WavHeader many;
    many.channels = 128;
    QByteArray frame;
    // The first channel holds 16384 and the others 1, so a wrong step between frames would pick up
    // a 1 instead of the second 0.5. The count is the highest one accepted; 129 is refused below.
    for (int channel = 0; channel < 128; ++channel)
        frame += le16(channel == 0 ? 16384 : 1);
    QTest::newRow("128 channels") << wav(frame + frame, many) << true << QString() << int(K::Wav) << 128
                                  << Samples{0.5, 0.5} << Samples();
    WavHeader listed;
    listed.chunksBefore = "LIST" + le32(6) + "INFOab";
    QTest::newRow("LIST chunk before data") << wav(le16s({16384}), listed) << true << QString()
                                            << int(K::Wav) << 1 << Samples{0.5} << Samples();
    WavHeader emptyChunk;
    // A search that advanced by the chunk size alone would stand still here; it has to pass the
    // 8-byte chunk header too.
    emptyChunk.chunksBefore = "junk" + le32(0);
    QTest::newRow("chunk of size 0 before data") << wav(le16s({16384}), emptyChunk) << true << QString()
                                                 << int(K::Wav) << 1 << Samples{0.5} << Samples();
    // A file that ends right after the data chunk's header is valid and gives one empty channel.
    QTest::newRow("44-byte header, no samples") << wav(QByteArray()) << true << QString() << int(K::Wav)
                                                << 1 << Samples() << Samples();

    WavHeader adpcm;
    adpcm.formatCode = 2;
    QTest::newRow("format code 2")
        << wav(le16s({1}), adpcm) << false
        << QStringLiteral("ERROR: this .WAV file is encoded in a format that this library does not "
                          "support at present")
        << int(K::Wav) << 1 << Samples() << Samples();
    WavHeader tooMany;
    tooMany.channels = 129;
    QTest::newRow("129 channels")
        << wav(le16s({1}), tooMany) << false
        << QStringLiteral("ERROR: this WAV file seems to be an invalid number of channels (or corrupted?)")
        << int(K::Wav) << 1 << Samples() << Samples();
    WavHeader inconsistent;
    // The other fields work out to 88200 bytes per second, so 1234 contradicts them.
    inconsistent.bytesPerSecond = 1234;
    QTest::newRow("inconsistent rate")
        << wav(le16s({1}), inconsistent) << false
        << QStringLiteral("ERROR: the header data in this WAV file seems to be inconsistent") << int(K::Wav)
        << 1 << Samples() << Samples();
    // wav() computes 44100 * 12 / 8 = 66150 bytes per second for this header. The row expects the
    // bit depth message rather than the one about inconsistent data.
    WavHeader twelve;
    twelve.bits = 12;
    QTest::newRow("12 bits") << wav(le16s({1}), twelve) << false
                             << QStringLiteral("ERROR: this file has a bit depth that is not 8, 16, 24 or 32 bits")
                             << int(K::Wav) << 1 << Samples() << Samples();
    WavHeader truncated;
    // The header promises four samples and two are present. load() reports failure but leaves the
    // two it could read.
    truncated.dataSize = 8;
    QTest::newRow("truncated data keeps what was read")
        << wav(le16s({16384, 8192}), truncated) << false << kReadError << int(K::Wav) << 1
        << Samples{0.5, 0.25} << Samples();
    WavHeader fourGigabytes;
    // The largest 32-bit size, which would turn into -1 in a signed 32-bit variable. Reading has
    // to stop at the end of the file, after one sample.
    fourGigabytes.dataSize = 0xFFFFFFFFu;
    QTest::newRow("data claiming 4 GB") << wav(le16s({16384}), fourGigabytes) << false << kReadError
                                        << int(K::Wav) << 1 << Samples{0.5} << Samples();
    WavHeader huge;
    // As a signed 32-bit number this size would be -16 and lead the search backwards. The data
    // chunk after it cannot be reached, so the file is refused.
    huge.chunksBefore = "junk" + le32(0xFFFFFFF0u);
    QTest::newRow("chunk size past the end") << wav(le16s({1}), huge) << false << kNotWav << int(K::Wav)
                                             << 1 << Samples() << Samples();
    QTest::newRow("RIFF without WAVE") << QByteArray(wav(le16s({1}))).replace("WAVE", "AVI ") << false
                                       << kNotWav << int(K::Wav) << 1 << Samples() << Samples();
    // Thirty bytes are the 12 of the RIFF header, the 8 of the chunk header and 10 of the 16
    // format bytes.
    QTest::newRow("format chunk cut short") << wav(QByteArray()).left(30) << false << kNotWav
                                            << int(K::Wav) << 1 << Samples() << Samples();
    QTest::newRow("0 bytes") << QByteArray() << false << kTypeError << int(K::NotAudio) << 1 << Samples()
                             << Samples();
    // Fewer than four bytes cannot hold the RIFF or FORM mark, so the kind is NotAudio.
    QTest::newRow("3 bytes") << QByteArray("RIF") << false << kTypeError << int(K::NotAudio) << 1
                             << Samples() << Samples();
    // The first four bytes suffice for the kind Wav, but "WAVE" is one byte short. The length is
    // given because the literal contains zero bytes.
    QTest::newRow("11 bytes") << QByteArray("RIFF\x04\0\0\0WAV", 11) << false << kNotWav << int(K::Wav)
                              << 1 << Samples() << Samples();
    QTest::newRow("not RIFF or FORM") << QByteArray("OggS and more bytes than four") << false
                                      << kTypeError << int(K::NotAudio) << 1 << Samples() << Samples();

    // In contrast to WAV, both channels of a stereo AIFF are kept. The frames (16384, -16384) and
    // (-32768, 0) split into {0.5, -1} and {-0.5, 0}.
    QTest::newRow("AIFF 16-bit stereo")
        << aiff(be16(16384) + be16(-16384) + be16(-32768) + be16(0), 2, 16, 44100) << true << QString()
        << int(K::Aiff) << 2 << Samples{0.5, -1.0} << Samples{-0.5, 0.0};
    // AIFF stores 8-bit samples signed, so 0x00 is silence here, whereas in a WAV it is the lowest
    // value.
    QTest::newRow("AIFF 8-bit signed") << aiff(QByteArray("\x00\x40\x80", 3), 1, 8, 8000) << true
                                       << QString() << int(K::Aiff) << 1 << Samples{0.0, 0.5, -1.0}
                                       << Samples();
    // The form type decides how 32 bits are read: floats for "AIFC", integers for "AIFF" in the
    // next row.
    QTest::newRow("AIFC floats") << aiff(floatBytes(0.75f, true), 1, 32, 48000, "AIFC") << true
                                 << QString() << int(K::Aiff) << 1 << Samples{0.75} << Samples();
    QTest::newRow("AIFF 32-bit integers") << aiff(be32(0xC0000000u), 1, 32, 96000) << true << QString()
                                          << int(K::Aiff) << 1 << Samples{-0.5} << Samples();
    // The rate itself is what gets refused; the rows around this one load at 8000, 44100, 48000
    // and 96000.
    QTest::newRow("AIFF at 12000 Hz")
        << aiff(be16(1), 1, 16, 12000) << false
        << QStringLiteral("ERROR: this AIFF file has an unsupported sample rate") << int(K::Aiff) << 1
        << Samples() << Samples();
    QTest::newRow("AIFF with 3 channels")
        << aiff(be16(1) + be16(2) + be16(3), 3, 16, 44100) << false
        << QStringLiteral("ERROR: this AIFF file seems to be neither mono nor stereo (perhaps "
                          "multi-track, or corrupted?)")
        << int(K::Aiff) << 1 << Samples() << Samples();
    // The sound chunk claims two samples and holds one. A truncated AIFF is refused without
    // keeping any, unlike the truncated WAV above.
    QTest::newRow("AIFF sound chunk cut short")
        << aiff(be16(1) + be16(2), 1, 16, 44100).chopped(2) << false
        << QStringLiteral("ERROR: the metadatafor this file doesn't seem right") << int(K::Aiff) << 1
        << Samples() << Samples();
    QTest::newRow("FORM of another kind")
        << QByteArray(aiff(be16(1), 1, 16, 44100)).replace("AIFF", "8SVX") << false
        << QStringLiteral("ERROR: this doesn't seem to be a valid AIFF file") << int(K::Aiff) << 1
        << Samples() << Samples();
}

void TestAudioSampleFile::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loaded);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(int, channels);
    QFETCH(Samples, firstChannel);
    QFETCH(Samples, secondChannel);

    const QString path = write(bytes);
    QVERIFY(!path.isEmpty());
    AudioSampleFile file;
    // Created before load() so that it catches the reader's message. The comparison demands
    // exactly that one line, or none for a file that loads.
    MessageLog log;
    QCOMPARE(file.load(path), loaded);
    QCOMPARE(log.lines(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(file.fileKind, kind);
    QCOMPARE(int(file.samples.size()), channels);
    // One vector is expected even after a refusal, so front() is valid for each row.
    QCOMPARE(samplesOf(file.samples.front()), firstChannel);
    if (channels > 1)
        QCOMPARE(samplesOf(file.samples.at(1)), secondChannel);
}

void TestAudioSampleFile::refusedHeaderKeepsEarlierSamples()
{
    AudioSampleFile file;
    file.logErrors = false;
    QVERIFY(file.load(write(wav(le16s({16384, 8192})))));
    WavHeader adpcm;
    adpcm.formatCode = 2;
    // The format code is refused before the sample vectors are touched, so a failed load() does
    // not mean that samples is empty.
    QVERIFY(!file.load(write(wav(le16s({1}), adpcm))));
    QCOMPARE(samplesOf(file.samples.front()), (Samples{0.5, 0.25}));
}

void TestAudioSampleFile::missingFile()
{
    AudioSampleFile file;
    MessageLog log;
    QVERIFY(!file.load(m_dir.filePath(QStringLiteral("absent.wav"))));
    QCOMPARE(log.lines(),
             QStringList{QStringLiteral("ERROR: File doesn't exist or otherwise can't load file")});
    // A file that cannot be opened leaves NothingLoaded, while one that opens with 0 bytes gives
    // NotAudio.
    QCOMPARE(file.fileKind, int(AudioSampleFile::NothingLoaded));
}

void TestAudioSampleFile::ffmpegFiles_data()
{
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("tolerance");

    // An 8-bit step is 1 / 128, so this tolerance allows two of them. The 1e-4 of the other rows
    // is about three steps of the 16-bit reference.
    QTest::newRow("WAV u8") << QStringList{"-c:a", "pcm_u8", "-f", "wav"} << 44100 << 8 << 1 / 64.0;
    QTest::newRow("WAV s24") << QStringList{"-c:a", "pcm_s24le", "-f", "wav"} << 48000 << 24 << 1e-4;
    QTest::newRow("WAV s32") << QStringList{"-c:a", "pcm_s32le", "-f", "wav"} << 44100 << 32 << 1e-4;
    // Written with an extensible header.
    QTest::newRow("WAV f32") << QStringList{"-c:a", "pcm_f32le", "-f", "wav"} << 22050 << 32 << 1e-4;
    QTest::newRow("AIFF s16") << QStringList{"-c:a", "pcm_s16be", "-f", "aiff"} << 44100 << 16 << 1e-4;
    QTest::newRow("AIFC f32") << QStringList{"-c:a", "pcm_f32be", "-f", "aiff"} << 44100 << 32 << 1e-4;
}

// ffmpeg's files of every width hold the same tone as its 16-bit WAV, sample for sample.
void TestAudioSampleFile::ffmpegFiles()
{
    QFETCH(QStringList, output);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(double, tolerance);

    // Generates the tone at the row's rate and returns the path, or an empty string if ffmpeg
    // cannot be started, takes longer than 30 seconds or fails. The -y option matters because the
    // rows share the directory and reuse the file names.
    const auto make = [&](const QStringList& format, const QString& name) {
        const QString path = m_dir.filePath(name);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                 "sine=frequency=440:duration=0.2", "-ar", QString::number(rate)}
                         + format + QStringList{path});
        return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0 ? path : QString();
    };
    // Made anew for each row at that row's rate, so both files have the same number of samples and
    // can be compared by index.
    const QString reference = make({"-c:a", "pcm_s16le", "-f", "wav"}, QStringLiteral("reference.wav"));
    const QString path = make(output, QStringLiteral("tone"));
    QVERIFY(!reference.isEmpty() && !path.isEmpty());

    AudioSampleFile expected;
    QVERIFY(expected.load(reference));
    AudioSampleFile file;
    QVERIFY(file.load(path));
    QCOMPARE(file.sampleRate, rate);
    QCOMPARE(file.bitDepth, bits);
    const std::vector<double>& values = file.samples.front();
    QCOMPARE(values.size(), expected.samples.front().size());
    // 0.2 seconds is a fifth of the rate, for example 44100 / 5 = 8820 samples. This also catches
    // the case of both files being short by the same amount.
    QCOMPARE(values.size(), size_t(rate / 5));
    for (size_t i = 0; i < values.size(); ++i)
        QVERIFY2(qAbs(values[i] - expected.samples.front()[i]) <= tolerance, qPrintable(QString::number(i)));
}

void TestAudioSampleFile::reportsOnlyWhenLogging()
{
    AudioSampleFile file;
    // Switches off the message alone; load() still returns false.
    file.logErrors = false;
    MessageLog log;
    QVERIFY(!file.load(write("not audio")));
    QVERIFY(log.lines().isEmpty());
}

void TestAudioSampleFile::headerAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QList<qint64>>("layout"); // format code, channels, rate, bits, frames
    WavHeader stereo;
    stereo.channels = 2;
    stereo.rate = 48000;
    // Six 16-bit samples are 12 bytes, and at 4 bytes per stereo frame that makes 3 frames.
    QTest::newRow("stereo frames") << wav(le16s({1, 2, 3, 4, 5, 6}), stereo) << true
                                   << QList<qint64>{1, 2, 48000, 16, 3};
    WavHeader listed;
    listed.rate = 48000;
    listed.chunksBefore = "LIST" + le32(4) + "INFO";
    QTest::newRow("a chunk before the data") << wav(le16s({1, 2}), listed) << true
                                             << QList<qint64>{1, 1, 48000, 16, 2};
    WavHeader claims;
    // The claim of 1000 bytes is cut to the 6 that exist, giving 3 frames. load() reports such a
    // file as a read error, whereas the header reader accepts it.
    claims.dataSize = 1000;
    QTest::newRow("data claimed past the end") << wav(le16s({1, 2, 3}), claims) << true
                                               << QList<qint64>{1, 1, 44100, 16, 3};
    WavHeader floats;
    floats.formatCode = 3;
    floats.bits = 32;
    QTest::newRow("floats") << wav(floatBytes(0.5f, false), floats) << true << QList<qint64>{3, 1, 44100, 32, 1};
    QTest::newRow("no data") << wav(QByteArray()) << true << QList<qint64>{1, 1, 44100, 16, 0};
    // The header reader takes WAV alone, so a valid AIFF gives false, and the empty layout is not
    // compared.
    QTest::newRow("AIFF") << aiff(QByteArray(4, '\0'), 1, 16, 44100) << false << QList<qint64>();
    QTest::newRow("cut in the header") << wav(le16s({1})).left(30) << false << QList<qint64>();
}

// Only the header is read: the layout and the frames the file really holds.
void TestAudioSampleFile::headerAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QFETCH(QList<qint64>, layout);
    AudioSampleFile::WavHeader header;
    QCOMPARE(AudioSampleFile::readWavHeader(write(bytes), header), read);
    // After a refusal the header's contents are left unchecked, so callers should not rely on
    // them.
    if (read)
        QCOMPARE((QList<qint64>{header.formatCode, header.channels, header.sampleRate, header.bitDepth, header.frames}),
                 layout);
}

// The tests create no widgets, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestAudioSampleFile)
#include "tst_audiosamplefile.moc"
