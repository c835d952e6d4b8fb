/*
 * Declares a dialog that holds one subtitle line as a working copy and lets text editors, tag
 * controls, preview handles, a ruby page and motion tracking act on it. User input enters through
 * Qt slots, changes leave through signals that name the row, and onLineDataUpdated takes a line
 * change as an old and a new version. JSON segment arrays stand between the text and the tag
 * writers. Pictures take their own path: requestFrame asks for one and setSubtitleImage hands one
 * in. The groups of methods share m_line, m_currentRow and m_model, so a model and a row must be
 * set before line edits make sense.
 */
#pragma once
// The ASS line editor of the edit page: one line's texts, override tags and styles beside a
// rendered preview with drag handles. It never changes the document: every edit leaves as a
// signal carrying the new state of the line, which the page turns into an undo command.

#include "Frames/asseditor/asstextcells.h"
#include "formats/assrubyref.h"
#include "ass/csriwrapper.h"
#include "document/subctx.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QSharedPointer>
#include <QStack>
#include <QVariant>
#include <QVariantMap>

class DelayTask;
class DialogTextEdit;
class QAbstractButton;
class SubtitleModelBase;
class VideoFrameInfo;
struct TranslationProperty;

namespace Ui {
class AssShowDialog;
}

// The constructor takes just a parent, so a dialog exists before it has anything to show: m_model
// and m_frameInfo are null and m_currentRow is 0. Code that can run during that time, such as show
// and resize events, has to cope with the null pointers.
class AssShowDialog : public QDialog {
    Q_OBJECT
public:
    using AttributeOps = QStack<QPair<QString, QVariant>>;

    explicit AssShowDialog(QWidget* parent = nullptr);
    // The Ui class is a plain class and not a QObject, so Qt's parent ownership does not release
    // it. Releasing it needs the complete type, which is only forward declared here, so the
    // destructor body belongs in a source file.
    ~AssShowDialog() override;

    void setModel(SubtitleModelBase* model);
    void setFrameInfo(const QSharedPointer<VideoFrameInfo>& frameInfo);
    void setEditorVisible(bool visible);
    float previewAspect() const;
    void setCurrentRow(int row);
    int currentRow() const;
    void refillStyleLists();
    void showRubyPage();
    bool isRubyPageShown() const;
    // Coalesced: a burst gives one requestFrame 100 ms after its first request, with the
    // flags of its last one.
    void requestFrameLater(bool isRefresh, bool isScreenShot);
    // Every request posted so far, for the page's tests.
    QList<QPair<bool, bool>> frameRequests() const;
    // Returned by value, but QImage shares its pixels until one copy is written to, so the call is
    // cheap and a caller that paints on the result leaves the dialog's picture alone.
    QImage subtitleImage() const;
    bool contentLocked() const;
    // Gives a copy. Changing it has no effect on the dialog, and it goes stale as soon as the line
    // changes.
    SubCtx::SubtitleDialog workingLine() const;

public slots:
    void setPreviewAspect(float aspect);
    void setSubtitleImage(const QImage& image);
    void onTryEditReadOnly();
    void onSetContentLock(bool locked);

signals:
    void requestFrame(CsriWrapper::RenderMode mode, int t, QSize size, bool isRefresh,
                      bool isScreenShot);
    void modifyCurrentRow(int row, QString transText, QString originText,
                          SubCtx::SubtitleDialog subDlg);
    void modifyCurrentRowTime(int row, int startTime, int endTime);
    // type: the kind in the high 16 bits (1 ASS fields, 2 vertical attributes, 3 ruby item),
    // the ruby index in the low 16 bits.
    void modifyCurrentRowStyle(int row, QVariantMap styles, AssShowDialog::AttributeOps opAttr,
                               int type);
    // Carries both versions of the style, so a receiver can go back to oldStyle without having to
    // read it from a document that may already hold newStyle.
    void modifyFileStyle(QString styleName, SubCtx::SubtitleStyle oldStyle,
                         SubCtx::SubtitleStyle newStyle);
    void addNewLines(int insertedRow, QList<SubCtx::SubtitleDialog> dlgDatas);
    void removeLines(QList<int> rows);
    void requestFrameInfo();
    void tryOpenPicture();
    void tryRedo();
    void tryUndo();
    void trySeek(int t);
    void addExtTag(QList<int> rows, QColor color, QString tag);

protected:
    // Returning true swallows the event and the watched widget never sees it; returning false lets
    // normal handling go on. A wrong true here makes an editor deaf to that key or click.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Qt calls this for any timer started on the dialog, so the event's id has to be compared with
    // m_playTimerId before playback is moved on.
    void timerEvent(QTimerEvent* event) override;

private slots:
    // Side panel and window (assshowdialog.cpp).
    void on_txtOptionsPushButton_clicked();
    // Names of the form on_object_signal are matched at run time by Qt's connectSlotsByName.
    // Renaming the slot, or the widget in the form, still compiles but drops the connection. Slots
    // without that pattern, such as onPageToggled, need an explicit connect.
    void on_subtitleInfoPushButton_clicked();
    void on_rubyPushButton_clicked();
    void on_assExamplePushButton_clicked();
    void on_buttonGroup_buttonClicked(QAbstractButton* button);
    void on_subTrackStartButton_clicked();
    void on_screenShotButton_clicked();
    void on_playPauseAssButton_clicked(bool isClicked);
    void on_prevButton_clicked();
    void on_nextButton_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void on_renderModeCombo_currentIndexChanged(int index);
    // Toggled fires for a button that goes off as well as for one that goes on, so a switch inside
    // an exclusive group gives two calls. Without a look at checked the work would be done for the
    // page being left too.
    void onPageToggled(bool checked);

    // Tag and style controls (assshowdialog_tags.cpp).
    void on_stylePushButton_clicked();
    void on_translationStylePushButton_clicked();
    void on_originalStylePushButton_clicked();
    void onFontFamilyChanged(const QFont& font);
    void onFontSizeChanged(double d);
    void onFontSpacingChanged(int i);
    void on_boldButton_clicked();
    void on_italicButton_clicked();
    void on_underlineButton_clicked();
    void on_strikeoutButton_clicked();
    void onOneColorChanged(const QColor& oldColor, const QColor& newColor);
    void onTwoColorChanged(const QColor& oldColor, const QColor& newColor);
    void onThreeColorChanged(const QColor& oldColor, const QColor& newColor);
    void onFourColorChanged(const QColor& oldColor, const QColor& newColor);
    // The parameter type picks the overload: Qt's QString form of valueChanged passes the text as
    // displayed, prefix and suffix included, while the int form passes the bare number.
    void on_bordSpinBox_valueChanged(const QString& text);
    void on_shadSpinBox_valueChanged(const QString& text);
    void on_blurSpinBox_valueChanged(const QString& text);
    void on_marginLSpinBox_valueChanged(const QString& text);
    void on_marginRSpinBox_valueChanged(const QString& text);
    void on_marginVSpinBox_valueChanged(const QString& text);
    void on_layerSpinBox_valueChanged(const QString& text);
    void onFscxChanged(double d);
    void onFscyChanged(double d);
    void onFrzChanged(double d);
    void on_effectEdit_textChanged(const QString& text);
    void on_styleAttrCombo_currentIndexChanged(int index);
    void on_transStyleCombo_currentIndexChanged(int index);
    void on_originalStyleCombo_currentIndexChanged(int index);
    void on_lockScaleButton_toggled(bool checked);
    // Going from button 2 to button 8 in an exclusive group gives one call with 2 and false and
    // another with 8 and true; just the second names the new choice.
    void onAlignmentToggled(int id, bool checked);

private:
    // Window (assshowdialog.cpp).
    void setUpForm();
    void connectEditors();
    void setUpSections();
    void installEditKeyFilters();
    void emitFrameRequest(bool isRefresh, bool isScreenShot);
    void onLineDataUpdated(int row, const SubCtx::SubtitleDialog& oldLine,
                           const SubCtx::SubtitleDialog& newLine);
    void loadWorkingLine();
    void fillStyleList();
    void updateScriptResolution();
    void startAssPlayback();
    void pauseAssPlayback();
    void stopAssPlayback();
    void setPlayTime(int t);
    void seekSliderTo(int x);
    void stepPanelRatio(int steps);
    QList<int> panelSizes() const;
    void showLastImage();
    void showSidePage(int index);
    void editFileStyle(const QString& styleName);
    void onTimeEdited();
    void convertLineBreaks(DialogTextEdit* editor);
    void onEditorTextChanged(DialogTextEdit* editor);
    void activateEditor(DialogTextEdit* editor);
    bool hasTranslationLanguage() const;
    bool isTranslationFirst() const;
    bool hasValidRow() const;
    DialogTextEdit* currentEditor() const;
    DialogTextEdit* translationEditor() const;
    DialogTextEdit* originalEditor() const;
    void ensurePieces(SubCtx::SubtitleDialog& line) const;
    void updateOriginalReadOnly(const SubCtx::SubtitleDialog& line);
    void showToast(const QString& text);

    // Tag writer and controls (assshowdialog_tags.cpp).
    void connectTagControls();
    void recordTagOperation(const QString& tag, const QString& value);
    void applyTag(bool interactive, const QString& tag, const QString& value);
    void processEditorAss(bool interactive, const QString& tag, const QString& value);
    // The results come back through the two arrays, which are changed in place; the method is
    // const and leaves the dialog's own members alone. The caller still has to compile the arrays
    // to text and send them on.
    void placeLineTag(QJsonArray& translation, QJsonArray& original, const QString& tag,
                      const QString& value, const QStringList& extras, bool keepLater) const;
    void placePositionTag(QJsonArray& translation, QJsonArray& original, const QString& tag,
                          const QString& value) const;
    void applyLineAttribute(const QString& key, const QString& value, int rubyId);
    void emitModifiedRow(const QString& translation, const QString& original);
    void applyControlTag(const QString& tag, const QString& value, const QString& key);
    void applyToggle(const QString& tag, const QString& key);
    void applyColor(int n, const QColor& color);
    void applyScale(double fscx, double fscy);
    void applyResetStyle(bool translation, int index);
    void moveAlignMarker(int n);
    void showAlignment(int an);
    void selectTagSide();
    void moveCursorToStart();
    void rememberControlValues();
    void loadLineControls(bool full, bool undo, const SubCtx::SubtitleDialog& line);
    void loadResetStyleCombo(bool translation, const QString& text);
    // Value and text signals fire when code fills a control, not just when the user does. Loading
    // a line without blocking them would come back as edits of that line. Each block needs its
    // matching unblock on every way out, or later edits by the user are lost.
    void blockEditorSignals(bool block);
    void handleEditKeys(QKeyEvent* event, bool& handled);
    // Const in spite of its name, so it cannot take anything off a member of the dialog. It
    // returns one key and value pair, the element type of AttributeOps.
    QPair<QString, QVariant> popLastOperation() const;
    QColor lineColor(const SubCtx::SubtitleDialog& line, int n) const;
    QString joinedEditorText() const;
    // The counterpart of parsedSegments: tag edits are made on the segments between the two calls.
    // Both are static and so depend on no dialog state.
    static QString compiledText(const QJsonArray& segments);
    static QJsonArray parsedSegments(const QString& text);
    // Changes the array passed in. QJsonArray has value semantics, so an array taken out of a
    // segment is a separate copy and must be stored back there, or the new tag never reaches the
    // compiled text.
    static QJsonValue writeTag(QJsonArray& tags, const QString& tag, const QString& value);

    // Preview (assshowdialog_preview.cpp).
    void connectPreview();
    void onPreviewPosition(float x, float y);
    void onPreviewOrigin(float x, float y);
    void onPreviewMove(float x1, float y1, float x2, float y2);
    void onPreviewXRotation(int angle);
    void onPreviewYRotation(int angle);
    void onPreviewZRotation(float angle);
    void onPreviewScale(float x, float y);
    void applyHandleTag(const QString& tag, const QString& value);
    void previewKeyPressed(QKeyEvent* event);
    void refreshPreviewTags();
    void updatePositionTagged();
    QString previewLineText() const;
    // Each axis has its own conversion because the scales can differ. With a 384 by 288 script on
    // a 1920 by 1080 picture, one script unit is 5 pixels across (1920 / 384) but 3.75 down (1080
    // / 288).
    double scriptX(double x) const;
    double scriptY(double y) const;
    double deviceX(double x) const;
    double deviceY(double y) const;
    double deviceDX(double dx) const;
    double deviceDY(double dy) const;

    // Line motion tracking (assshowdialog_tracking.cpp).
    struct TrackingRun;
    SubCtx::SubtitleDialog trackingLine() const;
    static QPointF anchorPoint(const SubCtx::SubtitleDialog& line, const QString& text,
                               const SubCtx::SubtitleData& document);
    // The run is passed as a shared pointer, so a callback that holds a copy keeps it alive after
    // the method that started it has returned.
    void extractTrackingFrames(const QSharedPointer<TrackingRun>& run);
    QStringList trackerArguments(const TrackingRun& run) const;
    void runTracker(const QSharedPointer<TrackingRun>& run);
    void onTrackerFinished(const QSharedPointer<TrackingRun>& run);
    // Ends a run: the tracker is killed, the progress closed and the frames removed.
    void finishTracking(const QSharedPointer<TrackingRun>& run, bool cancelled);
    void removeTrackingFiles();
    QStringList m_trackingFiles;

    Ui::AssShowDialog* ui;
    SubtitleModelBase* m_model = nullptr;
    // Null until setFrameInfo supplies one. The shared pointer keeps the object alive for as long
    // as the dialog holds it, and it works with the forward declaration above.
    QSharedPointer<VideoFrameInfo> m_frameInfo;
    DelayTask* m_frameRequests = nullptr;
    QList<QPair<bool, bool>> m_postedRequests;
    QMap<QAbstractButton*, QWidget*> m_sectionPages;
    // Held by value, so edits to it stay in the dialog until a signal carries them out.
    SubCtx::SubtitleDialog m_line;
    QImage m_lastImage;
    float m_previewAspect = 16.0f / 9.0f;
    bool m_stylesDirty = false;
    bool m_contentLocked = false;
    // The starting 0 is also the index of the first row, so this value alone cannot show that no
    // line is chosen; ask hasValidRow().
    int m_currentRow = 0;
    // QObject::startTimer never returns 0 for a running timer, so 0 can stand for no playback.
    int m_playTimerId = 0;
    // At the starting value one frame lasts 40 ms (1000 / 25).
    int m_fps = 25;
    int m_playPosition = 0;
    int m_startTime = 0;
    int m_endTime = 0;
    int m_playResX = 384;
    int m_playResY = 288;
    int m_panelRatio = 1;

    // Values the next recorded bord, shad, blur or an operation keeps as its previous value.
    int m_lastBord = 2;
    int m_lastShad = 2;
    int m_lastBlur = 0;
    // In the keypad numbering of the ASS an tag, 2 is bottom centre.
    int m_lastAlign = 2;
    QPair<QString, QVariant> m_lastUndone;
    bool m_scaleLocked = false;
    double m_scaleRatio = 1.0;

    // Ruby page and vertical text (assshowdialog_ruby.cpp, assshowdialog_vertical.cpp).
public:
    // The attributes a new ruby starts with, taken from the last ruby edited in any editor.
    static QVariantMap& rememberedRubyAttributes();

private slots:
    void on_addRubyPushButton_clicked();
    void on_clearRubyPushButton_clicked();
    void onRubyChanged();
    // modifyCurrentRowStyle leaves 16 bits for the ruby index: index 2 with kind 3 gives 3 * 65536
    // + 2 = 196610. An index above 65535 would run into the kind.
    void onRubyAttrChanged(const QString& rubyAttrKey, const QString& rubyAttrValue,
                           int rubyIndex);
    // Qt emits clicked for a user's click but not for setChecked, so showing a line's state in the
    // box does not start a switch.
    void on_verticalCheckBox_clicked(bool checked);
    void on_transposePushButton_clicked();

private:
    void connectRubyPage();
    void loadRubyPage(const SubCtx::SubtitleDialog& line);
    void fillRubyTable(const QList<AssRubyRef>& refs);
    void fillRubyEditor(const AssTextCells& cells);
    AssTextCells readRubyCells();
    // Works on the cells passed in, not on m_rubyCells, so it can be used on a copy before
    // anything is committed.
    static void applyRubyRef(AssTextCells& cells, const AssRubyRef& ref);
    void commitRubyRef(const AssRubyRef& ref);
    void updateRubyState();
    void applyRubyEditorText();
    static int nextRubyId(const AssRubyItems& rubyItems);
    void updateRubyAttribute(const QString& key, const QString& value, int id);
    void editRuby(const AssRubyRef& ref);
    void onRubyItemChanged(int row, int column);
    void onRubyCellDoubleClicked(int row, int column);
    void showRubyMenu(const QPoint& position);
    // Returns a map of its own. rememberedRubyAttributes() instead hands out a reference to one
    // map shared by all dialogs, so starting values must be copied from it: a write through the
    // reference changes what the next new ruby begins with.
    QVariantMap newRubyAttributes(int selectionStart) const;
    void setRubyEditorReadOnlyState();
    void finishVerticalSwitch(const QString& translation, const QString& original);

    AssTextCells m_rubyCells;
};
