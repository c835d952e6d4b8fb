#pragma once
// The graphic subtitle export dialog as far as the PGS export on the worker needs it: the
// export requests and the frame renderer the encoder calls back.

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>

class ExportGraphicDialog : public QDialog {
    Q_OBJECT
public:
    // Same answers as readFrame.
    using FrameSource =
        std::function<int(int width, int height, int frame, bool rereading, QImage& image)>;

    explicit ExportGraphicDialog(QWidget* parent = nullptr);

    // Set before an export starts; the source then runs on the worker's thread.
    void setFrameSource(FrameSource source);

signals:
    void exportPgs(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                   int countFrames, int width, int height,
                   ExportGraphicDialog* exportGraphicDialog);
    void exportPgsStop();

public slots:
    // Called on the worker's thread. Answers 1 with the frame's subtitles in `image`, 0 when
    // no line shows at that frame, -1 when rendering gave no image. `rereading` starts the
    // search for lines from the first line.
    int readFrame(int width, int height, int frame, bool rereading, QImage& image);
    // 0 success, -1 stopped, anything else failure.
    void onExportPgsFinished(int result);

private:
    FrameSource m_frameSource;
};
