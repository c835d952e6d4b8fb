#pragma once
// Splits an audio file into accompaniment and vocals through the service, and cuts, joins and
// mixes audio with ffmpeg. Every call blocks its caller while its thread keeps serving events.

#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

class MediaTaskTerminater;

class SpleeterHelper : public QObject {
    Q_OBJECT

public:
    // Accompaniment files, then vocal files.
    using SeparationResult = QPair<QStringList, QStringList>;
    using ProgressCallback = std::function<void(int code, const QString& text)>;
    enum VocalMode { NoVocals = 0, FirstVocal = 1, AllVocals = 2 };

    // The stop flag belongs to the caller, who sets it before emitting the terminater's terminate.
    SpleeterHelper(const bool* stopFlag, QSharedPointer<MediaTaskTerminater> terminater,
                   QObject* parent = nullptr);

    // An empty name file leaves that kind out; the error is only assigned on failure, and a
    // non-empty result with an error means some files are missing.
    SeparationResult separate(const QString& audioPath, const QString& audioMd5,
                              const QString& accompanimentNameFile, const QString& vocalNameFile,
                              bool wantAccompaniment, int vocalMode, QString& error);
    bool uploadAudio(const QString& audioPath, const QString& audioMd5, int timeoutMs);

    // Replaces [startMs, endMs) of file1 with the same range of file2; file1's path, or "".
    static QString replaceAudioRange(int startMs, int endMs, int minDurationMs, const QString& file1,
                                     const QString& file2);
    // The ffmpeg job of a mix of what exists among the inputs; empty when there is none to run.
    static QStringList mixArguments(const QString& output, const QString& audio1, const QString& audio2,
                                    const QString& video, const QString& subtitle, const QString& forceStyle);
    // The output path, or "".
    static QString mixOutput(const QString& output, const QString& audio1, const QString& audio2,
                             const QString& video, const QString& subtitle, const QString& forceStyle,
                             ProgressCallback progress);

private:
    bool stopped() const { return m_stopFlag && *m_stopFlag; }
    QStringList download(const QStringList& urls, const QString& nameFile, const QString& temporaryName,
                         const QString& failure, QString& error);

    QSharedPointer<MediaTaskTerminater> m_terminater;
    const bool* m_stopFlag = nullptr;
};
