#pragma once
// One ffmpeg job as plain data, the codec and container tables of the encode pages, and the
// turning of a job into an ffmpeg command line or an AviSynth script.

#include <QList>
#include <QMap>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QMetaType>
#include <QVariant>

#include <functional>

class FFmpegContext {
public:
    using Range = QPair<int, int>; // (start, end) in ms; end -1 runs to the end of the source
    using MediaInfo = QMap<int, QVariant>;

    enum RateMode { Hwaccel = 0, Abr = 1, Crf = 2, TwoPass = 3, Gpu2Pass = 4 };

    struct WatermarkParams {
        bool enabled = false;
        QString picture;
        bool alignLeft = true;
        bool alignTop = true;
        int marginX = -1;
        int marginY = -1;
        bool customSize = false;
        QSize size{-1, -1};
        QList<Range> ranges; // empty: always shown
    };

    struct AdParams {
        QString headVideo;
        int headVideoVolume = -1;
        QString headSubtitle;
        int headSubtitleStart = 0;
        QString bodySubtitle;
        int bodySubtitleStart = 0;
        QString tailVideo;
        int tailSubtitleStart = 0;
        QString tailSubtitle;
        int tailVideoVolume = -1;
        WatermarkParams watermark; // ranges relative to the main video
    };

    struct Params {
        Params();

        QList<QPair<QString, QString>> inputs; // (video, subtitle to burn in or empty)
        QString output;
        int rateMode = Abr;
        int crf = 23;
        QString preset;
        int videoCodecId = 0;
        int audioCodecId = 0;
        bool noAutoRotate = false;
        int pass = 0;
        QString passLogFile;
        int videoBitrate = -1; // bit/s, 1 k = 1024
        int audioBitrate = -1;
        int width = -1;
        int height = -1;
        int volume = -1;
        float gainDb = 0.0f;
        QList<Range> ranges;
        int rotation = 0;
        QList<WatermarkParams> watermarks;
        bool adEnabled = false;
        AdParams ad;
        bool useAvs = false;
        QString avsScriptPath;
        int avsVideoSource = 0;
        int avsAudioSource = 1;
        QStringList extraArgs;

        // Filled by prepare() on a working copy; callers leave them alone.
        bool prepared = false;
        QList<MediaInfo> inputInfos;
        MediaInfo headAdInfo;
        MediaInfo tailAdInfo;
        QList<WatermarkParams> effectiveWatermarks;
        // Gains that put the head and tail clips' audio peaks at their normalisation levels.
        float headAdGainDb = 0.0f;
        float tailAdGainDb = 0.0f;

        QMap<QString, QString> forceStyles; // by the caller's subtitle path
        QStringList hwDecodeArgs;

        int expectedDuration() const;
        void prepare();
        QList<WatermarkParams> effectiveWatermarkList() const;
        void prepareFiles();
    };

    static QPair<QString, QString> videoCodec(int key);
    static QPair<QString, QString> audioCodec(int key);
    static QString containerSuffix(int key);
    static QList<int> containerIds();
    static QPair<QList<int>, QList<int>> containerCodecs(int key);
    static double clampVorbisBitrate(int channels, int sampleRate, double bitrate);

    static QString rangesToString(const QList<Range>& ranges);
    static void parseRanges(const QString& text, QList<Range>& ranges);
    static QString uuidFileName(const QString& path);

    // Start in ms of the first subtitle of an image subtitle file; false when none decodes.
    using SubtitleStartLookup = std::function<bool(const QString& path, int* startMs)>;
    // An image subtitle input is offset to its first subtitle; without a lookup the file's own
    // first subtitle is decoded to find it.
    static QStringList buildArguments(const Params& params, const SubtitleStartLookup& subtitleStart = {});
    static QString videoStreamLabel(int input, const MediaInfo& info);
    static QString rangesExpression(const QList<Range>& ranges);
    static QString stripBrackets(const QString& text);
    static void removeOption(QStringList& list, const QString& option);

    static QString buildAvsScript(const Params& params);
    static QString prepareSubtitleFile(const QString& path, int shiftMs);
};

Q_DECLARE_METATYPE(FFmpegContext::Params)
