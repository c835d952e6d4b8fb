#pragma once
// The mask editor: a rectangle or a two-curve "circle" dragged over a video frame becomes one ASS
// drawing line that covers that part of the picture in a chosen colour for a chosen time span.
// It never changes the document: Create and Modify accept it and the page applies its line. Time
// and colour changes are undoable on a stack of its own; shape changes are not.

#include "Frames/asseditor/effectcommands.h"
#include "Frames/asseditor/graphicsitems.h"
#include "document/subctx.h"

#include <QDialog>
#include <QImage>

#include <memory>

class CsriWrapper;
class DelayTask;
class QKeyEvent;
class QPushButton;
class QUndoStack;

namespace Ui {
class AssMaskEditDialog;
}

class AssMaskEditDialog : public QDialog, public AssMaskCommandCallBack {
    Q_OBJECT
public:
    enum Mode { CreateMode = 0, ModifyMode = 1 };
    enum ShapeKind { RectangleShape = 0, CircleShape = 1 };

    explicit AssMaskEditDialog(QWidget* parent = nullptr);
    ~AssMaskEditDialog() override;

    // Width over height of the video, kept by the preview.
    void setPreviewAspect(float aspect);
    float previewAspect() const;
    // Only the script size is read; a size that is not positive becomes 384 x 288.
    void setSubtitleData(const SubCtx::SubtitleData& document);
    // The shape is drawn in this picture's pixels; without one, on a picture of the script's size.
    void setScreenshot(const QImage& image);
    QImage screenshot() const;
    // Into the controls without an undo step.
    void setMaskSettings(const AssMaskSettings& settings);
    AssMaskSettings maskSettings() const;
    // Puts the shape of a mask line this editor wrote into the view; any other text leaves the
    // view without a shape.
    void loadMaskLine(const QString& text, int playResX, int playResY, int imageWidth,
                      int imageHeight);
    // The mask line of the controls and the current shape.
    SubCtx::SubtitleDialog maskDialog() const;
    // Which button accepted the editor: -1 until one did.
    int resultMode() const;
    QPushButton* createButton() const;
    QPushButton* modifyButton() const;

    void applyMaskSettings(const AssMaskSettings& settings) override;

signals:
    void screenshotRequested();
    void switchToAssEditRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_screenshotButton_clicked();
    void on_switchButton_clicked();
    void on_modifyButton_clicked();
    void on_createButton_clicked();
    void on_cancelButton_clicked();
    void on_paintCircleChk_stateChanged(int state);

private:
    enum class KeyRole { None, Undo, Redo, Nudge };

    void refreshPreview();
    void scheduleRefresh();
    void onSettingsChanged();
    void recordSettingsChange();
    // The controls and the view take the settings; nothing is recorded meanwhile.
    void showSettings(const AssMaskSettings& settings);
    AssMaskSettings controlSettings() const;
    void storeRect(const QRect& rect);
    void storeCircle(const AssCubicbezirPoint& points);
    void nudgeByKey(const QKeyEvent* event);
    static KeyRole keyRole(const QKeyEvent* event);
    bool isTimeEdit(const QObject* object) const;

    // The screenshot, or a black picture of the script's size.
    QImage picture() const;
    QSize pictureSize() const;
    QString maskText() const;
    QString drawingText(const QSizeF& factors) const;

    std::unique_ptr<Ui::AssMaskEditDialog> ui;
    QUndoStack* m_undoStack;
    DelayTask* m_refreshTask;
    std::unique_ptr<CsriWrapper> m_renderer; // made on first use
    QImage m_screenshot;
    SubCtx::SubtitleData m_document;
    int m_shapeKind = RectangleShape;
    QRect m_rect;
    AssCubicbezirPoint m_circle;
    AssMaskSettings m_lastRecorded;
    bool m_recording = true;
    int m_resultMode = -1;
    float m_previewAspect = 16.0f / 9.0f;
};
