#pragma once
// One task of the compression queue: its video, subtitle, output and kept time ranges. Choosing a
// video names the output after it and borrows the queue's pairing to find its subtitle.

#include "media/ffmpegcontext.h"

#include <QDialog>

class CompressionQueueDialog;

namespace Ui {
class CompressionParamsDialog;
}

class CompressionParamsDialog : public QDialog {
    Q_OBJECT
public:
    // The owner may be null; then no subtitle is paired.
    CompressionParamsDialog(CompressionQueueDialog* owner, QWidget* parent = nullptr);
    ~CompressionParamsDialog() override;

    // The record must hold an input pair.
    void setParams(const FFmpegContext::Params& params);
    FFmpegContext::Params params() const { return m_params; }
    // Only the time-range row, the hint and the buttons stay.
    void showTimeRangeOnly();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void on_videoFileBrowseButton_clicked();
    void on_subFileBrowseButton_clicked();
    void on_outputFileBrowseButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void takeVideo(const QString& path);

    Ui::CompressionParamsDialog* ui;
    FFmpegContext::Params m_params;
    CompressionQueueDialog* owner;
};
