#pragma once
// The mask editor: rectangles and circles drawn over a video frame, made into one ASS drawing
// line. Until its canvas is built it holds what the edit page hands it.

#include "document/subctx.h"

#include <QColor>
#include <QDialog>
#include <QImage>

class QPushButton;

class AssMaskEditDialog : public QDialog {
    Q_OBJECT
public:
    struct MaskSettings {
        int startTime = 0;
        int endTime = 0;
        QColor color = QColor(230, 230, 230, 255);
        int x1 = 0;
        int y1 = 0;
        int x2 = 50;
        int y2 = 50;
    };
    // 0 creates a mask line, 1 modifies the current one.
    enum Mode { CreateMode = 0, ModifyMode = 1 };

    explicit AssMaskEditDialog(QWidget* parent = nullptr);

    void setScreenshot(const QImage& image);
    QImage screenshot() const;
    void setSubtitleData(const SubCtx::SubtitleData& document);
    MaskSettings maskSettings() const;
    void setMaskSettings(const MaskSettings& settings);
    void loadMaskLine(const QString& text, int playResX, int playResY, int imageWidth,
                      int imageHeight);
    SubCtx::SubtitleDialog maskDialog() const;
    int mode() const;
    void setPreviewAspect(float aspect);
    QPushButton* createButton() const;
    QPushButton* modifyButton() const;

signals:
    void screenshotRequested();
    void switchToAssEditRequested();

private:
    QPushButton* m_createButton = nullptr;
    QPushButton* m_modifyButton = nullptr;
    MaskSettings m_settings;
    QImage m_screenshot;
    SubCtx::SubtitleData m_document;
    QString m_loadedLine;
    float m_previewAspect = 0;
    int m_mode = CreateMode;
};
