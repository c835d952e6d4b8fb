#pragma once
// The picture editor: pictures and SVG files turned into ASS drawing lines over a video frame.
// Until its conversion pages are built it holds what the edit page hands it and reads drawing
// lines given as text.

#include "document/subctx.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <atomic>

class AssPictureEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssPictureEditDialog(QWidget* parent = nullptr);

    void setScreenshot(const QImage& image);
    QImage screenshot() const;
    void setSubtitleData(const SubCtx::SubtitleData& document);
    QString assText() const;
    // The "Dialogue:" lines of the text; empty when none parse.
    static QList<SubCtx::SubtitleDialog> parseAssLines(const QString& text);
    void setPreviewAspect(float aspect);
    // Ask running conversions to stop.
    void stopConversions();

signals:
    void sendInsertCommand();
    void tryScreenShot();

private:
    QImage m_screenshot;
    SubCtx::SubtitleData m_document;
    QString m_assText;
    float m_previewAspect = 0;
    std::atomic_bool m_stopPicture{false};
    std::atomic_bool m_stopSvg{false};
};
