#pragma once
// The mask editor: rectangles and circles drawn over a video frame become one ASS drawing line.
// Until the drawing canvas is built it keeps the settings and the line the page hands it, and its
// create and modify buttons accept it in the matching mode.

#include "document/subctx.h"

#include <QColor>
#include <QDialog>
#include <QImage>

class QPushButton;

class AssMaskEditDialog : public QDialog {
    Q_OBJECT
public:
    struct MaskSettings {
        int start = 0;
        int end = 0;
        QColor fillColor = Qt::black;
        // The clip rectangle: one corner, then the other.
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
    };
    enum Mode { CreateMode = 0, ModifyMode = 1 };

    explicit AssMaskEditDialog(QWidget* parent = nullptr);

    void setScreenshot(const QImage& image);
    QImage screenshot() const;
    void setSubtitleData(const SubCtx::SubtitleData& document);
    MaskSettings maskSettings() const;
    void setMaskSettings(const MaskSettings& settings);
    void loadMaskLine(const QString& text, int playResX, int playResY, int imageWidth,
                      int imageHeight);
    // The drawing as a line over the settings' times.
    SubCtx::SubtitleDialog maskDialog() const;
    // Which button accepted the editor: -1 until one did.
    int mode() const;
    void setPreviewAspect(float aspect);
    float previewAspect() const;
    QPushButton* createButton() const;
    QPushButton* modifyButton() const;

signals:
    void screenshotRequested();
    void switchToAssEditRequested();

private:
    void acceptInMode(int mode);

    QPushButton* m_createButton;
    QPushButton* m_modifyButton;
    QImage m_screenshot;
    MaskSettings m_settings;
    QString m_maskText;
    float m_previewAspect = 16.0f / 9.0f;
    int m_mode = -1;
};
