/*
 * Encodes an export dialog's subtitle images as PGS and reports one result at the end. doExportPgs
 * chooses between encoding by runs, when the dialog has a plan for the range, and encoding frame
 * by frame through renderPgsFrame; both ways fill the encoder's buffer with fillEncoderBuffer.
 * They share m_pgsStop, which is cleared at the start, tested during the work and decides the
 * final result. Both ways also process events, because a queued stop could not otherwise reach the
 * busy worker.
 */
#include "app/appworker.h"

#include "formats/pgsencoder.h"

#include <QCoreApplication>
#include <QImage>

#include <cstring>

namespace {

// The pointers must arrive as doExportPgs passes them: an AppWorker* and an ExportGraphicDialog*.
// AppWorker has two base classes, so passing a pointer to one of them through void* could give a
// wrong address after the cast.
int renderFrameThroughWorker(quint8* buffer, void* worker, void* dialog, int width, int height,
                             int frame, bool first)
{
    return static_cast<AppWorker*>(worker)->renderPgsFrame(
        static_cast<ExportGraphicDialog*>(dialog), buffer, width, height, frame, first);
}

// The dialog may answer another size or pixel format; the encoder reads exactly
// width × height pixels of 4 bytes, so anything else would be read out of step or overrun.
QImage encoderFrame(const QImage& image, int width, int height)
{
    const QImage sized = image.size() == QSize(width, height)
        ? image
        : image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return sized.convertToFormat(QImage::Format_ARGB32);
}

// The dialog's answer for a frame into the encoder's buffer: 0, or -1 when there is no image.
int fillEncoderBuffer(int rendered, const QImage& image, quint8* buffer, int width, int height)
{
    const qint64 rowBytes = qint64(width) * 4;
    // 0 means that no line shows, and zeroed ARGB32 pixels are fully transparent. For 1920 × 1080
    // a row takes 7680 bytes and the whole frame 8294400.
    if (rendered == 0) {
        std::memset(buffer, 0, size_t(rowBytes * height));
        return 0;
    }
    if (rendered != 1 || image.isNull())
        return -1;
    const QImage converted = encoderFrame(image, width, height);
    // Copying row by row keeps the buffer tightly packed, whatever row stride the image has.
    for (int y = 0; y < height; ++y)
        std::memcpy(buffer + y * rowBytes, converted.constScanLine(y), size_t(rowBytes));
    return 0;
}

} // namespace

void AppWorker::doExportPgs(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                            int countFrames, int width, int height,
                            ExportGraphicDialog* exportGraphicDialog)
{
    m_pgsStop = false;
    const int result = exportGraphicDialog->hasRunPlan(initFrame, countFrames)
        ? encodePgsRuns(supOutputFn, fpsNum, fpsDen, initFrame, countFrames, width, height,
                        exportGraphicDialog)
        : PgsEncoder::encode(supOutputFn, fpsNum, fpsDen, initFrame, countFrames, width, height,
                             this, exportGraphicDialog, &renderFrameThroughWorker);
    // The stop flag outranks the encoder's answer, so a stop that arrives during the last frame
    // still reports -1 even if the encoder returned 0.
    emit exportPgsFinished(m_pgsStop ? -1 : result);
}

int AppWorker::encodePgsRuns(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                             int countFrames, int width, int height, ExportGraphicDialog* dialog)
{
    // The encoder gets a factory, so it can ask for several renderers, each wrapping its own
    // makeRunRenderer result. The inner lambda holds copies and stays valid after the factory
    // returns.
    const auto makeRenderer = [dialog, width, height]() -> PgsEncoder::RunRenderer {
        const ExportGraphicDialog::RunRenderer render = dialog->makeRunRenderer();
        return [render, width, height](quint8* buffer, int run) {
            QImage image;
            const int rendered = render(run, image);
            return fillEncoderBuffer(rendered, image, buffer, width, height);
        };
    };
    // A queued stop request runs here, between two runs or while one is awaited.
    const auto proceed = [this, dialog](int runsEncoded) {
        dialog->reportRunsEncoded(runsEncoded);
        QCoreApplication::processEvents();
        // Read after the events, so a stop delivered just now already ends the export.
        return !m_pgsStop;
    };
    return PgsEncoder::encodeRuns(supOutputFn, fpsNum, fpsDen, initFrame, countFrames, width,
                                  height, dialog->runStarts(), ExportGraphicDialog::exportThreads(), makeRenderer,
                                  proceed);
}

void AppWorker::doExportPgsStop()
{
    m_pgsStop = true;
    // The flag is set first, so whatever reacts to the signal finds it set.
    emit m_pgsTerminater->terminate();
}

int AppWorker::renderPgsFrame(ExportGraphicDialog* dialog, quint8* buffer, int width, int height,
                              int frame, bool rereading)
{
    if (m_pgsStop)
        return -1;
    QImage image;
    const int rendered = dialog->readFrame(width, height, frame, rereading, image);
    // A queued stop request runs here, between two frames.
    QCoreApplication::processEvents();
    // A stop handled just above does not discard this frame; the next call returns -1 at its
    // start.
    return fillEncoderBuffer(rendered, image, buffer, width, height);
}
