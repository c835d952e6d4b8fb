#pragma once
// Moves a project timed on a pre-edit cut onto the edited cut: both cuts' frames are aligned by
// their fingerprints, the alignment becomes edit operations, and each line's place on the edited
// cut is found by comparing the sound of both cuts. Runs on a thread of its own.

#include "document/subctx.h"
#include "media/submatchvideoinfo.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <atomic>
#include <vector>

class SubMatch : public QObject
{
    Q_OBJECT
public:
    enum OperationType { Keep = 1, Delete = 2, Insert = 3, Replace = 4 };
    enum LineFlag { Placed = 0, ImageMissFlag = 1, AudioMissFlag = 2 };

    struct FrameRun {
        int before = 0;
        int after = 0;
        int length = 0;
    };
    struct EditOperation {
        int type = Keep;
        int a0 = 0;
        int a1 = 0;
        int b0 = 0;
        int b1 = 0;
        qint64 a0Ms = 0;
        qint64 a1Ms = 0;
        qint64 b0Ms = 0;
        qint64 b1Ms = 0;
        int frames() const { return a1 - a0; }
    };
    struct LineResult {
        int flag = Placed;
        int number = 0;
        qint64 start = 0;
        qint64 end = 0;
    };
    struct AudioMatch {
        qint64 position = 0;
        float score = 0;
    };

    SubMatch(const SubMatchVideoInfo& before, const SubMatchVideoInfo& after, QObject* parent = nullptr);

    void setMaxMatchLength(int frames) { m_maxMatchLength = frames; }
    void setAudioThreshold(float threshold) { m_audioThreshold = threshold; }
    // Safe from any thread: the run reads the flag at every step.
    void requestStop() { m_stopRequested = 1; }
    // The lines a finished run placed on the edited cut.
    int placedLines() const { return m_placedLines; }

    // The alignment's steps, open for checking them on their own.
    static QList<QPair<int, int>> pairFrames(const QVector<quint64>& before, const QVector<quint64>& after,
                                             int hashDistance, int maxMatchLength,
                                             const std::atomic<int>* stop = nullptr);
    static QList<FrameRun> framesToRuns(const QList<QPair<int, int>>& pairs);
    QList<EditOperation> runsToOperations(const QList<FrameRun>& runs) const;
    // Each sum is that of the samples up to and including its own; made in place.
    static void toRunningSums(std::vector<double>& samples);
    // The absolute Pearson coefficient of the two windows' block means, over running sums. 0 where
    // it is undefined: a constant window, one too short for a block, one reaching outside its cut.
    static float audioSimilarity(const std::vector<double>& before, qint64 beforeStart, qint64 beforeLength,
                                 const std::vector<double>& after, qint64 afterStart, qint64 afterLength);

    // The best place, from `from` to `to` ms on the edited cut, of the pre-edit sound that starts at
    // beforeStart and lasts `duration` ms; the first place above the threshold ends the search.
    AudioMatch searchAudio(qint64 from, qint64 to, qint64 beforeStart, qint64 duration);

public slots:
    void doStart();
    void doStop() { requestStop(); }

signals:
    void subMatchProcessing(int stage, int current, int total);
    void subMatchFinish(const QString& projectText);
    void subMatchStoped();

private:
    struct Track {
        // Running sums of the first channel, so a block's mean costs two reads.
        std::vector<double> sums;
        int rate = 0;
    };

    bool stopped() const { return m_stopRequested.load() == 1; }
    void matchLines();
    bool placeLines(const QList<EditOperation>& operations, const QList<SubCtx::SubtitleDialog>& lines,
                    QList<LineResult>& results);
    void loadTracks();
    QString resultText(SubCtx::SubtitleData& document, const QList<LineResult>& results);

    std::atomic<int> m_stopRequested{0};
    SubMatchVideoInfo m_before;
    SubMatchVideoInfo m_after;
    int m_hashDistance = 5;
    float m_audioThreshold = 0.79f;
    int m_maxMatchLength = 400;
    QString m_imageMissTag;
    QString m_audioMissTag;
    Track m_beforeTrack;
    Track m_afterTrack;
    bool m_tracksLoaded = false;
    int m_placedLines = 0;
};
