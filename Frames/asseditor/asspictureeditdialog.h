#pragma once
// The picture editor: a bitmap or SVG picture, with an optional translucent backdrop, becomes ASS
// drawing lines. Its settings have an undo history of their own; only the result reaches the page.

#include "Frames/asseditor/effectcommands.h"
#include "ass/picture2ass.h"
#include "document/subctx.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QMutex>

#include <atomic>
#include <memory>

class ConvertPicToAssEditWidget;
class CsriWrapper;
class Picture2AssTask;
class QDropEvent;
class QUndoStack;

namespace Ui {
class AssPictureEditDialog;
}

class AssPictureEditDialog : public QDialog, public Picture2Ass, public AssPictureCommandCallBack {
    Q_OBJECT
public:
    explicit AssPictureEditDialog(QWidget* parent = nullptr);
    ~AssPictureEditDialog() override;

    void setScreenshot(const QImage& image);
    QImage screenshot() const;
    // PlayResX and PlayResY that are not positive become 384 and 288 in the copy.
    void setSubtitleData(const SubCtx::SubtitleData& document);
    QSize scriptResolution() const;
    void setPreviewAspect(float aspect);
    float previewAspect() const;

    // Replaces the converted picture lines, as a finished conversion would.
    void setAssText(const QString& text);
    // The backdrop line followed by the picture lines.
    QString assText() const;
    // One line per "Dialogue:" line of ten fields or more.
    QList<SubCtx::SubtitleDialog> parseAssLines(const QString& text) const;
    // No conversion starts afterwards; the worker is told to stop.
    void markClosing();

    // Opens a picture as the user does, recording one undo step; the shown picture records nothing.
    void openPicture(const QString& path);
    QUndoStack* undoStack() const;

    // The worker's entry: a preview conversion of the bitmap snapshot.
    void convert() override;

    QString picturePath() override;
    bool isBackgroundChecked() override;
    void setBackgroundChecked(bool checked) override;
    void setPicture(const QString& path) override;
    void setBackgroundBox(const PictureBackgroundBox& box) override;
    void setPictureGeometry(const PictureGeometry& geometry) override;
    void setTimeRange(const PictureTimeRange& range) override;

    // The canvas's side: rectangles and hit tests in canvas pixels, drags into the controls.
    void refreshPreview();
    QImage composePreview() const;
    QRect pictureRect() const;
    QRect backgroundRect() const;
    // Whether the picture path names an existing file, readable or not.
    bool pictureExists() const;
    bool hitsPicture(const QPoint& point) const;
    bool hitsBackground(const QPoint& point) const;
    void setPictureFromCanvas(const QRect& rect);
    void setBackgroundFromCanvas(const QRect& rect);
    // An undo step from the snapshot to the controls, when they differ.
    void recordGeometryUndo();
    void recordBackgroundUndo();
    // Moves the hovered item, else the picture, else the backdrop, by step in the key's direction.
    void nudge(int key, int step);
    // The moment of the time range an SVG preview shows.
    float previewSeconds() const;

signals:
    void sendUpdateTextEdit();
    void sendInsertCommand();
    void tryScreenShot();

public slots:
    void updateTextEdit();

private slots:
    void on_renderModeCombo_currentIndexChanged(int index);
    void on_browsePicturePushButton_clicked();
    void on_pushButton_ok_clicked();
    void on_pushButton_cancel_clicked();
    void on_screenShotButton_clicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct ConversionInputs {
        QImage thumbnail;
        int zoomX = 100;
        int zoomY = 100;
        int left = 0;
        int top = 0;
        QString startText;
        QString endText;
        quint64 pictureSerial = 0;
        quint64 editSerial = 0;
    };

    void setUpForm();
    QList<QWidget*> backgroundControls() const;
    void connectEdits();
    void recordTimeRange();
    void onBackgroundClicked();
    void onDrop(QDropEvent* event);
    void applyPicture(const QString& path);
    void refreshAfterEdit();
    void refreshTextAndPreview();
    void reconvertAll();
    QImage renderSvgPreview();
    QSizeF pictureBaseSize() const;

    PictureBackgroundBox currentBackgroundBox() const;
    PictureGeometry currentGeometry() const;
    PictureTimeRange currentTimeRange() const;
    ConversionInputs currentInputs() const;

    void buildBackgroundLine();
    bool loadBitmap(const QString& path);
    void makeThumbnail();
    void convertBitmap(bool full);
    void convertBitmapFrom(const ConversionInputs& inputs, bool full);
    void convertSvg();
    void convertNow();
    void requestConversion();
    void clearConvertedText();

    std::unique_ptr<Ui::AssPictureEditDialog> ui;
    ConvertPicToAssEditWidget* m_canvas = nullptr;

    QString m_picturePath;
    bool m_isSvg = false;
    QString m_svgPath;
    QSize m_svgSize;
    QImage m_pictureImage;
    QImage m_thumbnail;
    // Grows with every picture change, so a worker result for an earlier picture is dropped.
    quint64 m_pictureSerial = 0;
    // Grows with every conversion taken; an older one finishing late is not written.
    quint64 m_editSerial = 0;
    quint64 m_writtenEditSerial = 0;
    QSize m_playRes{384, 288};
    SubCtx::SubtitleData m_document;
    QImage m_screenshot;
    float m_previewAspect = 16.0f / 9.0f;

    mutable QMutex m_mutex; // guards the serials and the three members below
    QString m_convertedText;
    QString m_backgroundLine;
    ConversionInputs m_snapshot;

    Picture2AssTask* m_worker = nullptr;
    std::unique_ptr<CsriWrapper> m_libassRenderer;
    std::unique_ptr<CsriWrapper> m_modRenderer;
    QUndoStack* m_undoStack = nullptr;
    PictureBackgroundBox m_lastBox;
    PictureGeometry m_lastGeometry;
    PictureTimeRange m_lastRange;
    bool m_recording = true; // off while the dialog sets its own controls
    enum NudgeTarget { NudgeNone = 0, NudgePicture = 1, NudgeBackground = 2 };
    int m_nudgeTarget = NudgeNone;
    std::atomic<bool> m_closing{false};
};
