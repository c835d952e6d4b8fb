/*
 * Holds the state of one recognition set-up and moves it from page to page until the worker can
 * run. The host first calls setupSteps, which fixes the steps and decides who answers the request
 * signals. A frame enters through setScreenshot, and the rectangle drawn on it ends in
 * applySubtitleRect, which marks the frame and saves the selected area as a grey picture.
 * startProcedure checks the settings and books minutes; bookingSucceeded hands everything to the
 * worker, whose stage, progress and end come back through the onGrabWorker slots. Rectangle and
 * colour changes made by the user pass through the shared undo stack.
 */
#pragma once
// Leads the user through one recognition run of subtitles burnt into a video: the video, a frame
// with the subtitle rectangle, the subtitle colour, language, mode and time range; then books the
// OCR minutes and runs the grabbing worker, reporting its stage and result. Two hosts use it: the
// main window's OCR tab (with an open-video step and its own player) and the edit page's dialog.

#include "media/grabsubtitleworker.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPen>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class ColorButton;
class DragDropProxy;
class KeepAspectContainer;
class QButtonGroup;
class QComboBox;
class QDropEvent;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpacerItem;
class QSpinBox;
class QStackedWidget;
class QUndoStack;
class RectSpinsMonitor;
class ScaleImageWidget;
class SelectRectWidget;
class ShortcutHelper;
class SubtitleTimeEdit;
class VideoPlayerWrapWidget;

class GrabVideoSubtitleWidget : public QWidget {
    Q_OBJECT
public:
    // Kinds of step, not positions: without the open-video step SelectSubtitle sits at position 0
    // of m_steps but keeps the value 1. The values also index m_panelPages, so they must stay 0 to
    // 3.
    enum Step { OpenVideo = 0, SelectSubtitle = 1, PickColor = 2, Recognize = 3 };
    // The main window's value of this page's tab.
    static constexpr int kOcrTab = 8;
    // Account business of burnt-in subtitle recognition.
    static constexpr int kOcrBusiness = 3;

    explicit GrabVideoSubtitleWidget(QWidget* parent = nullptr);
    ~GrabVideoSubtitleWidget() override;

    // Has to run before the step buttons work, because m_stepGroup is created here; until then
    // currentStepKind gives -1 and back and next do nothing.
    void setupSteps(bool withOpenVideo);
    void reset();
    void setVideoFile(const QString& path);
    QString videoFile() const { return m_videoFile; }
    void setStartTime(int ms);
    void setEndTime(int ms);
    int startTime() const;
    int endTime() const;
    void setScreenshot(const QPixmap& screenshot);

    // Undo steps of the rectangle and the colour.
    void showSubtitleRect(const QRect& rect);
    // Shows the colour on the button and its label without pushing an undo command, which is what
    // lets a command call it.
    void setSubtitleColor(const QColor& color);

    QRect subtitleRect() const { return m_subtitleRect; }
    int zoomFactor() const { return m_zoomFactor; }
    QUndoStack* undoStack() const { return m_undoStack; }
    GrabSubtitleWorker* worker() const { return m_worker; }
    SelectRectWidget* selectRectWidget() const { return m_selectRectWidget; }
    ScaleImageWidget* scaleImageWidget() const { return m_scaleImageWidget; }
    VideoPlayerWrapWidget* playerWrap() const { return m_playerWrap; }
    QList<QPair<int, QString>> steps() const { return m_steps; }
    int currentStepKind() const;
    QString serialNo() const { return m_serialNo; }
    // The SRT the run of this video writes.
    QString outputFilePath() const;
    static QString selectionPreviewPath();

signals:
    // These requests are answered by the widget's own slots when it has the open-video step;
    // otherwise the host has to connect to them, or a click has no effect.
    void screenshotRequested();
    void fillStartTimeRequested();
    void fillEndTimeRequested();
    // reqQuantity is the number of minutes asked for, currQuantity the number the account has
    // left.
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);

public slots:
    void on_screenshotButton_clicked();
    void on_zoomInButton_clicked();
    void on_zoomOutButton_clicked();
    void on_startTimeButton_clicked();
    void on_endTimeButton_clicked();
    void on_subtitleColorButton_colorChanged(const QColor& oldColor, const QColor& newColor);
    void on_startGrabButton_clicked();
    void on_stopGrabButton_clicked();
    void on_retryGrabButton_clicked();
    void onRectSelected(const QRect& rect);
    void onCurrentColorChanged(const QColor& color);
    void onColorPicked(const QColor& color);
    void onGrabWorkerStageChanged(GrabSubtitleWorker::Stage stage);
    void onGrabWorkerProgress(GrabSubtitleWorker::Stage stage, float percent);
    void onGrabWorkerFinished();
    void on_backStepButton_clicked();
    void on_nextStepButton_clicked();
    void onPrePageChanged(int page);
    void onPostPageChanged(int page);
    void onSetVideo(const QString& file);
    void onScreenshotRequested();
    void onFillStartTimeRequested();
    void onFillEndTimeRequested();
    void onRechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void onAlertAiFunctionDisabled(QWidget* topWidget, int type);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Form.
    void buildForm();
    QWidget* buildStepBar();
    QWidget* buildSelectPanel();
    QWidget* buildColorPanel();
    QWidget* buildRecognizePanel();
    QWidget* buildModeFrame();
    QWidget* buildBottomBar();
    void fillLanguages();
    void bindPlayerKeys();
    void connectOwnAnswers(bool connected);

    // Steps.
    void buildStepButtons();
    void switchToStep(int kind);
    void applyStepCursor(int kind);
    // Checked on the way forward only; going back is not refused.
    bool mayLeave(int from, int to);
    // Does the work a change of step brings with it, after the page has been switched.
    void arrive(int from, int to);
    void takePlayerScreenshot();
    void onDropped(QDropEvent* event);

    // Selection.
    void applySubtitleRect(const QRect& rect);
    // Has a side effect besides the returned picture: it rewrites the file at
    // selectionPreviewPath, which bookingSucceeded requires.
    QPixmap renderSelectionPreview();
    void makeColorPickingCrop();
    void resizeColorView();
    QRect spinRect() const;

    // Running.
    void startProcedure(bool readFrames);
    void bookingSucceeded(const QString& serialNo, const QRect& rect, const QString& language,
                          bool readFrames);
    void bookingFailed(int code, const QString& message, int minutes);
    void restoreStartButtons();
    // Gives the minutes of m_serialNo back to the service; does nothing when no booking is held.
    void releaseBooking();
    void refreshAccount();
    void inform(const QString& text);
    QString finishedText(GrabSubtitleWorker::ErrorCode code) const;

    QPushButton* m_tabFirstButton = nullptr;
    QFrame* m_tabFrame = nullptr;
    QHBoxLayout* m_tabLayout = nullptr;
    QPushButton* m_tabLastButton = nullptr;
    // Buttons between the first and the last step; rebuilt by each setupSteps call, while the two
    // outer ones are kept.
    QList<QPushButton*> m_middleButtons;
    QButtonGroup* m_stepGroup = nullptr;
    QStackedWidget* m_modeStackedWidget = nullptr;
    QWidget* m_playerPage = nullptr;
    QWidget* m_selectRectPage = nullptr;
    QWidget* m_pickColorPage = nullptr;
    VideoPlayerWrapWidget* m_playerWrap = nullptr;
    KeepAspectContainer* m_selectRectContainer = nullptr;
    QScrollArea* m_scaleImageArea = nullptr;
    SelectRectWidget* m_selectRectWidget = nullptr;
    ScaleImageWidget* m_scaleImageWidget = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    // Indexed by Step value, not by position in m_steps.
    QWidget* m_panelPages[4] = {};
    QPushButton* m_screenshotButton = nullptr;
    QSpinBox* m_leftSpin = nullptr;
    QSpinBox* m_topSpin = nullptr;
    QSpinBox* m_widthSpin = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QLabel* m_curColorPanel = nullptr;
    QLabel* m_curRgbLabel = nullptr;
    ColorButton* m_subtitleColorButton = nullptr;
    QLabel* m_subtitleColorRgbLabel = nullptr;
    QComboBox* m_languageCombo = nullptr;
    QSlider* m_recognitionModeSlider = nullptr;
    SubtitleTimeEdit* m_startTimeEdit = nullptr;
    SubtitleTimeEdit* m_endTimeEdit = nullptr;
    QPushButton* m_startGrabButton = nullptr;
    QPushButton* m_stopGrabButton = nullptr;
    QLabel* m_progressLabel = nullptr;
    QPushButton* m_retryGrabButton = nullptr;
    QLineEdit* m_videoPathEdit = nullptr;
    QHBoxLayout* m_bottomLayout = nullptr;
    QSpacerItem* m_backSpacer = nullptr;
    QSpacerItem* m_trailingSpacer = nullptr;
    QPushButton* m_backStepButton = nullptr;
    QPushButton* m_nextStepButton = nullptr;

    // Step value and button title, in the order shown. The index of an entry is also its button's
    // id in m_stepGroup.
    QList<QPair<int, QString>> m_steps;
    QString m_videoFile;
    // The unmarked frame at full size. The rectangle is painted on a copy, so crops and colours
    // come from clean pixels.
    QPixmap m_screenshot;
    // In pixels of m_screenshot, not of the widget showing it. The starting 0 x 0 rectangle counts
    // as not valid, so nothing is marked or saved for it.
    QRect m_subtitleRect{0, 0, 0, 0};
    // From 1 to 4; the two zoom slots keep it in that range.
    int m_zoomFactor = 1;
    QPen m_selectionPen;
    // Booking of the current or last run. Empty once it has been released, but kept after a run
    // whose minutes stay spent.
    QString m_serialNo;
    // True from sending the booking until its answer is handled; startProcedure refuses to begin
    // meanwhile.
    bool m_bookingPending = false;
    GrabSubtitleWorker* m_worker = nullptr;
    RectSpinsMonitor* m_rectSpinsMonitor = nullptr;
    QUndoStack* m_undoStack = nullptr;
    ShortcutHelper* m_shortcutHelper = nullptr;
    DragDropProxy* m_dragDropProxy = nullptr;
};
