/*
 * Checks the reading and writing of waveform data against files built byte by byte, so that an
 * error made alike in save() and load() can't hide. A Header and a list of values become bytes in
 * dataFile(), write() puts them into a temporary folder, and the returned path goes to load().
 * Refused or shortened input is also judged by its messages, for which a MessageLog must exist
 * before the call. The save tests start from a generated buffer and read the result back, either
 * with load() or as JSON.
 */
#include "media/waveformbuffer.h"

#include "tests/support/messagelog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {
// The defaults describe a valid 16-bit mono file with three points, so a test sets only the fields
// it is about. The length counts points, each holding a minimum and a maximum for every channel.
struct Header {
    qint32 version = 1;
    quint32 flags = 0;
    qint32 sampleRate = 44100;
    qint32 samplesPerPixel = 882;
    quint32 length = 3;
    qint32 channels = 1;
};

// The type of the argument decides how many bytes are written: qint16(value) gives two, while a
// plain int would give four and shift everything after it.
template <typename T>
void append(QByteArray& bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, int(sizeof(T)));
}

QByteArray dataFile(const Header& header, const QVector<int>& values)
{
    QByteArray bytes;
    append(bytes, header.version);
    append(bytes, header.flags);
    append(bytes, header.sampleRate);
    append(bytes, header.samplesPerPixel);
    append(bytes, header.length);
    // A version 1 header has five fields and takes 20 bytes; version 2 adds the channel count and
    // takes 24.
    if (header.version == 2)
        append(bytes, header.channels);
    // Bit 0 of the flags selects one byte per value instead of two. The values are not checked
    // against header.length, which lets a test announce more points than it writes.
    for (const int value : values) {
        if (header.flags & 1)
            bytes.append(char(qint8(value)));
        else
            append(bytes, qint16(value));
    }
    return bytes;
}

// Three pairs of minimum and maximum, the last one at both limits of qint16.
const QVector<int> kSixValues{-100, 200, -3000, 4000, -32768, 32767};
} // namespace

Q_DECLARE_METATYPE(Header)

class TestWaveformBuffer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sixteenBitMono();
    void eightBitScaled();
    void twoChannels();
    void refused_data();
    void refused();
    void cutInsideData();
    void announcedLengthBeyondFile();
    void saveRoundTrip_data();
    void saveRoundTrip();
    void saveRefusesOtherBits();
    void json();

private:
    QByteArray write(const QByteArray& content);
    WaveformBuffer sample(int channels) const;

    QTemporaryDir folder;
};

void TestWaveformBuffer::init()
{
    QVERIFY(folder.isValid());
}

// Opening for writing empties the file, so nothing remains from an earlier test that used the same
// name. The file is closed on return, before the caller loads it. On failure the path is empty.
QByteArray TestWaveformBuffer::write(const QByteArray& content)
{
    QFile file(folder.filePath(QStringLiteral("waves.dat")));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return file.fileName().toUtf8();
}

WaveformBuffer TestWaveformBuffer::sample(int channels) const
{
    WaveformBuffer buffer;
    buffer.setSampleRate(16000);
    buffer.setSamplesPerPixel(320);
    buffer.setChannels(channels);
    // Gives four points per channel, one pair per channel in turn. All values are multiples of
    // 256, so saving with 8 bits loses nothing; the first pair is -256 and 512.
    for (int i = 0; i < 4 * channels; ++i)
        buffer.appendPair(qint16(-256 * (i + 1)), qint16(256 * (i + 2)));
    return buffer;
}

void TestWaveformBuffer::sixteenBitMono()
{
    WaveformBuffer buffer;
    QVERIFY(buffer.load(write(dataFile({}, kSixValues))));
    QCOMPARE(buffer.channels(), 1);
    QCOMPARE(buffer.bits(), 16);
    QCOMPARE(buffer.sampleRate(), 44100);
    QCOMPARE(buffer.samplesPerPixel(), 882);
    QCOMPARE(buffer.size(), 3);
    QCOMPARE(buffer.minSample(0, 0), -100);
    QCOMPARE(buffer.maxSample(0, 1), 4000);
    QCOMPARE(buffer.minSample(0, 2), -32768);
    QCOMPARE(buffer.maxSample(0, 2), 32767);
}

void TestWaveformBuffer::eightBitScaled()
{
    Header header;
    header.flags = 1;
    WaveformBuffer buffer;
    QVERIFY(buffer.load(write(dataFile(header, {-1, 2, -3, 4, -128, 127}))));
    QCOMPARE(buffer.bits(), 8);
    QCOMPARE(buffer.size(), 3);
    // Eight-bit values are scaled by 256 on loading: -1 becomes -256, 4 becomes 1024 and 127
    // becomes 32512, so the upper 16-bit limit is not reached.
    QCOMPARE(buffer.minSample(0, 0), -256);
    QCOMPARE(buffer.maxSample(0, 1), 1024);
    QCOMPARE(buffer.minSample(0, 2), -32768);
    QCOMPARE(buffer.maxSample(0, 2), 32512);
}

void TestWaveformBuffer::twoChannels()
{
    Header header;
    header.version = 2;
    header.channels = 2;
    header.length = 2;
    WaveformBuffer buffer;
    // Two points of two channels need eight values. Channels alternate within a point: point 0
    // holds -1, 1 for channel 0 and -2, 2 for channel 1, then point 1 follows.
    QVERIFY(buffer.load(write(dataFile(header, {-1, 1, -2, 2, -3, 3, -4, 4}))));
    QCOMPARE(buffer.channels(), 2);
    QCOMPARE(buffer.size(), 2);
    QCOMPARE(buffer.maxSample(0, 0), 1);
    QCOMPARE(buffer.maxSample(1, 0), 2);
    QCOMPARE(buffer.minSample(0, 1), -3);
    QCOMPARE(buffer.minSample(1, 1), -4);
}

void TestWaveformBuffer::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    Header header;
    header.version = 3;
    QTest::newRow("version 3") << dataFile(header, kSixValues) << "Cannot load data file version: 3";
    header.version = 2;
    header.channels = 0;
    QTest::newRow("no channels") << dataFile(header, kSixValues) << "Cannot load data file with 0 channels";
    header.channels = 25;
    QTest::newRow("25 channels") << dataFile(header, kSixValues) << "Cannot load data file with 25 channels";
    // Back to the valid defaults, so that the next row has just one wrong field.
    header = {};
    header.samplesPerPixel = 1;
    QTest::newRow("one sample per pixel")
        << dataFile(header, kSixValues) << "Invalid samples per pixel: 1, minimum 2";
    header = {};
    header.sampleRate = 0;
    QTest::newRow("no sample rate") << dataFile(header, kSixValues) << "Invalid sample rate: 0 Hz, minimum 1 Hz";
    // Ten bytes hold the version, the flags and half of the sample rate.
    QTest::newRow("cut inside the header") << dataFile({}, {}).left(10) << "Truncated header";
    QTest::newRow("empty") << QByteArray() << "Truncated header";
}

void TestWaveformBuffer::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QByteArray path = write(content);
    MessageLog log;
    WaveformBuffer buffer;
    QVERIFY(!buffer.load(path));
    QVERIFY(log.hasLineStartingWith(
        QStringLiteral("Failed to read data file: %1\n%2\n").arg(QString::fromUtf8(path), message)));
}

void TestWaveformBuffer::cutInsideData()
{
    // Two whole points and half of the third.
    const QByteArray content = dataFile({}, kSixValues);
    // Leaves 9 of the 12 data bytes: two points of four bytes each and a single byte of the third,
    // which must be dropped.
    const QByteArray path = write(content.left(content.size() - 3));
    MessageLog log;
    WaveformBuffer buffer;
    // A short file still loads with its whole points; the shortage is only reported in the log.
    QVERIFY(buffer.load(path));
    QCOMPARE(buffer.size(), 2);
    QCOMPARE(buffer.maxSample(0, 1), 4000);
    QVERIFY(log.hasLineStartingWith(QStringLiteral("Expected 3 points, read 2 min and max points")));
}

void TestWaveformBuffer::announcedLengthBeyondFile()
{
    Header header;
    // At four bytes a point this announces about 16 GiB, so the size has to follow from the data
    // present, not from the header.
    header.length = 0xffffffffu;
    WaveformBuffer buffer;
    QVERIFY(buffer.load(write(dataFile(header, kSixValues))));
    QCOMPARE(buffer.size(), 3);
}

void TestWaveformBuffer::saveRoundTrip_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("version");
    // The version to expect depends on the channels alone: 1 for mono and 2 for stereo, with
    // either number of bits.
    QTest::newRow("mono 16") << 1 << 16 << 1;
    QTest::newRow("mono 8") << 1 << 8 << 1;
    QTest::newRow("stereo 16") << 2 << 16 << 2;
    QTest::newRow("stereo 8") << 2 << 8 << 2;
}

void TestWaveformBuffer::saveRoundTrip()
{
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(int, version);
    const WaveformBuffer written = sample(channels);
    const QString path = folder.filePath(QStringLiteral("saved.dat"));
    QVERIFY(written.save(path, bits));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(qFromLittleEndian<qint32>(file.read(4).constData()), version);

    WaveformBuffer read;
    QVERIFY(read.load(QFile::encodeName(path)));
    QCOMPARE(read.bits(), bits);
    QCOMPARE(read.channels(), channels);
    QCOMPARE(read.sampleRate(), 16000);
    QCOMPARE(read.samplesPerPixel(), 320);
    QCOMPARE(read.size(), written.size());
    for (int point = 0; point < written.size(); ++point) {
        for (int channel = 0; channel < channels; ++channel) {
            // Exact equality also holds for the 8-bit rows, because the samples are multiples of
            // 256.
            QCOMPARE(read.minSample(channel, point), written.minSample(channel, point));
            QCOMPARE(read.maxSample(channel, point), written.maxSample(channel, point));
        }
    }
}

void TestWaveformBuffer::saveRefusesOtherBits()
{
    const QString path = folder.filePath(QStringLiteral("twelve.dat"));
    MessageLog log;
    QVERIFY(!sample(1).save(path, 12));
    QVERIFY(log.hasLineStartingWith(QStringLiteral("Invalid bits: must be either 8 or 16")));
    // The bit count has to be refused before the file is created. No other test uses this name, so
    // a file found here could only come from this call.
    QVERIFY(!QFile::exists(path));
}

void TestWaveformBuffer::json()
{
    const QString path = folder.filePath(QStringLiteral("waves.json"));
    QVERIFY(sample(2).saveAsJson(path, 8));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.endsWith("}\n"));
    const QJsonObject root = QJsonDocument::fromJson(content).object();
    QCOMPARE(root.value("version").toInt(), 2);
    QCOMPARE(root.value("channels").toInt(), 2);
    QCOMPARE(root.value("sample_rate").toInt(), 16000);
    QCOMPARE(root.value("samples_per_pixel").toInt(), 320);
    QCOMPARE(root.value("bits").toInt(), 8);
    QCOMPARE(root.value("length").toInt(), 4);
    const QJsonArray data = root.value("data").toArray();
    // Four points, two channels and two values each make 16 numbers in one flat array. With 8 bits
    // the first pair, -256 and 512, is written as -1 and 2.
    QCOMPARE(data.size(), 16);
    QCOMPARE(data.at(0).toInt(), -1);
    QCOMPARE(data.at(1).toInt(), 2);
}

QTEST_GUILESS_MAIN(TestWaveformBuffer)
#include "tst_waveformbuffer.moc"
