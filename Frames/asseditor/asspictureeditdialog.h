#pragma once
// The picture editor: pictures and SVG drawings become ASS drawing lines. Until the converters
// are built it holds the ASS text it is given and reads lines back from such a text.

#include "document/subctx.h"

#include <QDialog>
#include <QImage>
#include <QList>

class AssPictureEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssPictureEditDialog(QWidget* parent = nullptr);

    void setScreenshot(const QImage& image);
    QImage screenshot() const;
    void setSubtitleData(const SubCtx::SubtitleData& document);
    void setAssText(const QString& text);
    QString assText() const;
    // The "Dialogue:" lines of the text; empty when none parse.
    QList<SubCtx::SubtitleDialog> parseAssLines(const QString& text) const;
    void setPreviewAspect(float aspect);
    float previewAspect() const;
    // Asks running conversions to stop.
    void stopConversions();

signals:
    void sendInsertCommand();
    void tryScreenShot();

private:
    QImage m_screenshot;
    QString m_assText;
    float m_previewAspect = 16.0f / 9.0f;
    bool m_stopRequested = false;
};
