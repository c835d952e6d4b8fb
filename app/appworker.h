#pragma once
// The one worker object; it lives on the main window's worker thread and takes queued requests.

#include "Frames/exportgraphicdialog.h"
#include "media/mediataskterminater.h"

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <atomic>

class AppWorker : public QObject {
    Q_OBJECT
public:
    explicit AppWorker(QObject* parent = nullptr);

    // Deletes files below `folder` created more than `days` days before `now`; folders stay.
    // Answers whether the folder existed.
    static bool cleanOldFiles(const QString& folder, int days,
                              const QDateTime& now = QDateTime::currentDateTime());

public slots:
    void initEnv();

    // PGS export
public:
    // The encoder's frame callback: the dialog's rendering of `frame` as width × height
    // non-premultiplied ARGB32 pixels in `buffer`, all zero when no line shows. Answers 0, or
    // -1 when stopped or when the dialog gave no image.
    int renderPgsFrame(ExportGraphicDialog* dialog, quint8* buffer, int width, int height,
                       int frame, bool rereading);
public slots:
    void doExportPgs(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                     int countFrames, int width, int height,
                     ExportGraphicDialog* exportGraphicDialog);
    // Direct or queued: a queued call reaches a running export between two frames.
    void doExportPgsStop();
signals:
    // 0 success, -1 stopped, anything else failure.
    void exportPgsFinished(int result);
private:
    std::atomic_bool m_pgsStop{false};
    QSharedPointer<MediaTaskTerminater> m_pgsTerminater =
        QSharedPointer<MediaTaskTerminater>::create();

    // AI result query
public slots:
    // One query of the result state of an AI transcription; the caller decides when to ask again.
    void doAiQueryResult(const QString& accentKey, const QString& mediaMd5,
                         const QString& targetLanguage);
signals:
    // The reply's "data" as a number (0 when it is none), -1 when the query failed.
    void finishedAiQueryResult(int time);
};
