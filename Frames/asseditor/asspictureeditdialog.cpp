/*
 * Turns an svg or bitmap picture into ASS text, with an optional coloured background box, and
 * previews the result. A value edited in a control reaches a handler from connectEdits, which
 * rebuilds the background line or requests a conversion, or both, then refreshes text and preview
 * and records an undo step against the last known values. The setters go the other way: they write
 * the controls with m_recording off, so they add no step. m_mutex guards the converted text and
 * the picture serial, and a worker thread is started when the dialog is shown. OK and Cancel hide
 * the dialog, so its state stays.
 */
#include "Frames/asseditor/asspictureeditdialog.h"

#include "ui_asspictureeditdialog.h"

#include "Frames/asseditor/convertpictoasseditwidget.h"
#include "ass/csriwrapper.h"
#include "ass/picture2asstask.h"
#include "core/common_files.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/dragdropproxy.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>

AssPictureEditDialog::AssPictureEditDialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AssPictureEditDialog>())
{
    // The sheet comes before the form: a page the form has styled already is not styled again
    // by a sheet that comes after it when the dialog is made inside a styled page.
    const QString style = Common::readTextFile(QStringLiteral(":/qss/picturetoAss_dialog.qss"),
                                               QStringLiteral("UTF-8"));
    setStyleSheet(style);
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ui->picAssPage->setStyleSheet(style);
    setWindowTitle(tr("picture to ass"));
    m_undoStack = new QUndoStack(this);
    // The order matters. The form gets its default values before connectEdits hooks up the
    // handlers, and the three baselines are read last, so the defaults never count as edits to
    // undo.
    setUpForm();
    connectEdits();
    m_lastBox = currentBackgroundBox();
    m_lastGeometry = currentGeometry();
    m_lastRange = currentTimeRange();
}

AssPictureEditDialog::~AssPictureEditDialog()
{
    // With the flag set showEvent no longer starts the worker that is about to be deleted.
    m_closing = true;
    delete m_worker; // stops and waits; the renderers stop their own threads
}

void AssPictureEditDialog::setUpForm()
{
    ui->previewContainer->setWidget(ui->playFrame);
    ui->previewContainer->setAspectRatio(m_previewAspect);
    m_canvas = new ConvertPicToAssEditWidget(this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    ui->verticalLayout_2->addWidget(m_canvas);
    ui->colorButton_pic->setColor(QColor(200, 200, 200, 100));
    ui->endTimeEdit_pic->setValue(1000);
    // Matches the unchecked box at the start; onBackgroundClicked switches the same controls
    // later.
    for (QWidget* control : backgroundControls())
        control->setEnabled(false);
    ui->renderModeCombo->setView(new QListView(ui->renderModeCombo));
    {
        // The first addItem moves the current index from -1 to 0. Unblocked, that would call the
        // slot setupUi has connected and run a full conversion while the form is still being
        // built.
        const QSignalBlocker quiet(ui->renderModeCombo);
        ui->renderModeCombo->addItem(tr("LibAss"), 0);
        ui->renderModeCombo->addItem(tr("Avisynth"), 1);
    }
    ui->svgPrecisionQuestionButton->setTip(
        QCoreApplication::translate("Application", "1 minimum, 5 maximum"));
    ui->renderModeQuestionButton->setTip(
        QCoreApplication::translate("Application", "LibAss and VsfilterMod description"));
    auto* drops = new DragDropProxy(this);
    drops->setTarget(this);
    connect(drops, &DragDropProxy::dropTriggered, this, &AssPictureEditDialog::onDrop);
}

QList<QWidget*> AssPictureEditDialog::backgroundControls() const
{
    return {ui->colorButton_pic, ui->bgleftSpinBox, ui->bgtopSpinBox, ui->bgWidthSpinBox,
            ui->bgheightSpinBox};
}

void AssPictureEditDialog::connectEdits()
{
    // Queued, so updateTextEdit runs from the event loop of the dialog's own thread, whichever
    // thread emits the signal.
    connect(this, &AssPictureEditDialog::sendUpdateTextEdit, this,
            &AssPictureEditDialog::updateTextEdit, Qt::QueuedConnection);
    // The filter sees keys before the control does, so Ctrl+Z walks the dialog's undo stack and
    // not the text undo of a spin box.
    for (QObject* control :
         std::initializer_list<QObject*>{ui->colorButton_pic, ui->bgleftSpinBox, ui->bgtopSpinBox, ui->bgWidthSpinBox, ui->bgheightSpinBox,
                                         ui->picleftSpinBox, ui->pictopSpinBox, ui->transversezoomSpinBox, ui->longitudinalzoomSpinBox, ui->svgprecisionSpinBox,
                                         ui->startTimeEdit_pic, ui->endTimeEdit_pic})
        control->installEventFilter(this);

    // pressed comes before the box toggles, so the command is pushed while the box still has its
    // old state. clicked follows after the toggle and updates the controls and the line.
    connect(ui->bgCheckBox, &QCheckBox::pressed, this, [this] {
        if (m_recording)
            m_undoStack->push(new AddAssPictureCommand(this, AddAssPictureCommand::BackgroundSwitch));
    });
    connect(ui->bgCheckBox, &QCheckBox::clicked, this, &AssPictureEditDialog::onBackgroundClicked);
    // The time span concerns both the background line and the picture, so this handler rebuilds
    // the one and requests a conversion of the other.
    for (SubtitleTimeEdit* edit : {ui->startTimeEdit_pic, ui->endTimeEdit_pic})
        connect(edit, &SubtitleTimeEdit::valueChanged, this, [this] {
            if (!m_recording)
                return;
            buildBackgroundLine();
            requestConversion();
            refreshTextAndPreview();
            recordTimeRange();
        });
    for (QSpinBox* box : {ui->svgprecisionSpinBox, ui->transversezoomSpinBox, ui->longitudinalzoomSpinBox, ui->picleftSpinBox, ui->pictopSpinBox})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            // Off while a setter writes several boxes in a row; the setter does the conversion and
            // refresh once, at its end.
            if (!m_recording)
                return;
            requestConversion();
            refreshTextAndPreview();
            recordGeometryUndo();
        });
    // The box is independent of the picture, so its edits need no conversion, just a new
    // background line.
    const auto boxEdited = [this] {
        if (!m_recording)
            return;
        buildBackgroundLine();
        refreshTextAndPreview();
        recordBackgroundUndo();
    };
    connect(ui->colorButton_pic, &ColorButton::colorChanged, this, boxEdited);
    for (QSpinBox* box : {ui->bgleftSpinBox, ui->bgtopSpinBox, ui->bgWidthSpinBox, ui->bgheightSpinBox})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, boxEdited);

    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, m_undoStack, &QUndoStack::undo);
    auto* redo = new QShortcut(QKeySequence::Redo, this);
    connect(redo, &QShortcut::activated, m_undoStack, &QUndoStack::redo);
}

PictureBackgroundBox AssPictureEditDialog::currentBackgroundBox() const
{
    // The rectangle is built from left, top, width and height. Left 10 with width 100 gives a
    // right() of 109, so setBackgroundBox reads width() back and gets 100 again.
    return {QRect(ui->bgleftSpinBox->value(), ui->bgtopSpinBox->value(), ui->bgWidthSpinBox->value(), ui->bgheightSpinBox->value()),
            ui->colorButton_pic->color()};
}

PictureGeometry AssPictureEditDialog::currentGeometry() const
{
    // Filled by position: precision, the two zooms, then left and top. Two swapped values would
    // still compile, as they are all ints from spin boxes.
    return {ui->svgprecisionSpinBox->value(), ui->transversezoomSpinBox->value(), ui->longitudinalzoomSpinBox->value(), ui->picleftSpinBox->value(),
            ui->pictopSpinBox->value()};
}

PictureTimeRange AssPictureEditDialog::currentTimeRange() const
{
    return {ui->startTimeEdit_pic->value(), ui->endTimeEdit_pic->value()};
}

void AssPictureEditDialog::recordGeometryUndo()
{
    // Compares with the last recorded state, not the last change. Arrow presses that move left
    // from 10 to 13 before the key is released become one step from 10 to 13, and a release that
    // changed nothing adds none.
    const PictureGeometry now = currentGeometry();
    if (now.precision == m_lastGeometry.precision && now.zoomX == m_lastGeometry.zoomX
        && now.zoomY == m_lastGeometry.zoomY && now.left == m_lastGeometry.left
        && now.top == m_lastGeometry.top)
        return;
    auto* command = new EditAssPictureCommand(this, EditAssPictureCommand::Geometry);
    command->setGeometries(m_lastGeometry, now);
    // The baseline moves before the push, because push calls the command's redo at once and code
    // reached from there should find the new values already recorded.
    m_lastGeometry = now;
    m_undoStack->push(command);
}

void AssPictureEditDialog::recordBackgroundUndo()
{
    const PictureBackgroundBox now = currentBackgroundBox();
    if (now.rect == m_lastBox.rect && now.color == m_lastBox.color)
        return;
    auto* command = new EditAssPictureCommand(this, EditAssPictureCommand::BackgroundBox);
    command->setBackgroundBoxes(m_lastBox, now);
    m_lastBox = now;
    m_undoStack->push(command);
}

void AssPictureEditDialog::recordTimeRange()
{
    const PictureTimeRange now = currentTimeRange();
    if (now.start == m_lastRange.start && now.end == m_lastRange.end)
        return;
    auto* command = new EditAssPictureCommand(this, EditAssPictureCommand::TimeRange);
    command->setTimeRanges(m_lastRange, now);
    m_lastRange = now;
    m_undoStack->push(command);
}

void AssPictureEditDialog::onBackgroundClicked()
{
    const bool checked = ui->bgCheckBox->isChecked();
    for (QWidget* control : backgroundControls())
        control->setEnabled(checked);
    buildBackgroundLine();
    refreshTextAndPreview();
}

void AssPictureEditDialog::openPicture(const QString& path)
{
    // Opening the picture already shown neither reloads it nor adds an undo step.
    if (path == m_picturePath)
        return;
    const QString oldPath = m_picturePath;
    applyPicture(path);
    requestConversion();
    refreshTextAndPreview();
    auto* command = new AddAssPictureCommand(this, AddAssPictureCommand::PictureFile);
    command->setPaths(oldPath, path);
    // The picture is already applied when push runs the command's redo. Should that call
    // setPicture with this path, the path test there keeps it from being loaded twice.
    m_undoStack->push(command);
    if (m_isSvg && assText().isEmpty()) {
        QMutexLocker lock(&m_mutex);
        if (m_convertedText.isEmpty()) {
            // Released before the message box, which runs its own event loop; holding the mutex
            // would block whoever needs it until the user answers.
            lock.unlock();
            Common::informationBox(tr("The svg file can not be parsed."), tr("OK"), this);
        }
    }
}

void AssPictureEditDialog::applyPicture(const QString& path)
{
    ui->picPathEdit->setText(path);
    m_picturePath = path;
    // Decided by the last suffix alone, in either case: "logo.SVG" is an svg, "logo.svg.png" a
    // bitmap.
    m_isSvg = QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    {
        QMutexLocker lock(&m_mutex);
        // Goes up with each picture applied or cleared, before the new one is loaded, so a serial
        // noted earlier no longer matches.
        ++m_pictureSerial;
    }
    if (m_isSvg) {
        m_svgPath = path;
        // QImageReader gives an invalid size of -1 x -1 when it cannot tell; expandedTo turns that
        // into 0 x 0, so later arithmetic sees no negative size.
        m_svgSize = QImageReader(path).size().expandedTo(QSize(0, 0));
        convertSvg();
    } else {
        loadBitmap(path);
    }
}

void AssPictureEditDialog::refreshAfterEdit()
{
    buildBackgroundLine();
    refreshTextAndPreview();
}

void AssPictureEditDialog::refreshTextAndPreview()
{
    updateTextEdit();
    refreshPreview();
}

void AssPictureEditDialog::reconvertAll()
{
    buildBackgroundLine();
    requestConversion();
    refreshTextAndPreview();
}

void AssPictureEditDialog::onDrop(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    // Of several dropped files just the first is opened.
    const QString path = event->mimeData()->urls().constFirst().toLocalFile();
    // A URL that names no local file would clear the picture shown.
    if (!path.isEmpty())
        openPicture(path);
}

QString AssPictureEditDialog::picturePath()
{
    return m_picturePath;
}

bool AssPictureEditDialog::isBackgroundChecked()
{
    return ui->bgCheckBox->isChecked();
}

void AssPictureEditDialog::setBackgroundChecked(bool checked)
{
    ui->bgCheckBox->setChecked(checked);
    // setChecked does not emit clicked, so the slot is called by hand to switch the controls and
    // rebuild the line.
    onBackgroundClicked();
}

void AssPictureEditDialog::setPicture(const QString& path)
{
    // Unlike openPicture this pushes no undo step. An empty path clears the picture and what was
    // derived from it.
    if (!path.isEmpty()) {
        if (path != m_picturePath)
            applyPicture(path);
        refreshTextAndPreview();
        return;
    }
    {
        // Serial and text change under one lock, so a thread holding the mutex cannot see the new
        // serial with the old text.
        QMutexLocker lock(&m_mutex);
        ++m_pictureSerial;
        m_convertedText.clear();
    }
    m_isSvg = false;
    m_svgPath.clear();
    m_svgSize = QSize();
    m_picturePath.clear();
    m_pictureImage = QImage();
    m_thumbnail = QImage();
    ui->picPathEdit->clear();
    refreshAfterEdit();
}

void AssPictureEditDialog::setBackgroundBox(const PictureBackgroundBox& box)
{
    // Each setter below can fire boxEdited. Without the flag, half-written boxes would be pushed
    // as undo steps; instead the baseline is set and one refresh made when the values are
    // complete.
    m_recording = false;
    ui->colorButton_pic->setColor(box.color);
    ui->bgleftSpinBox->setValue(box.rect.left());
    ui->bgtopSpinBox->setValue(box.rect.top());
    ui->bgWidthSpinBox->setValue(box.rect.width());
    ui->bgheightSpinBox->setValue(box.rect.height());
    m_recording = true;
    m_lastBox = box;
    refreshAfterEdit();
}

void AssPictureEditDialog::setPictureGeometry(const PictureGeometry& geometry)
{
    m_recording = false;
    ui->picleftSpinBox->setValue(geometry.left);
    ui->pictopSpinBox->setValue(geometry.top);
    ui->transversezoomSpinBox->setValue(geometry.zoomX);
    ui->longitudinalzoomSpinBox->setValue(geometry.zoomY);
    ui->svgprecisionSpinBox->setValue(geometry.precision);
    m_recording = true;
    m_lastGeometry = geometry;
    // The spin box handler returned early, so the conversion it would have requested is started
    // here, ahead of the refresh.
    convertNow();
    refreshTextAndPreview();
}

void AssPictureEditDialog::setTimeRange(const PictureTimeRange& range)
{
    m_recording = false;
    ui->startTimeEdit_pic->setValue(range.start);
    ui->endTimeEdit_pic->setValue(range.end);
    m_recording = true;
    m_lastRange = range;
    buildBackgroundLine();
    convertNow();
    refreshTextAndPreview();
}

bool AssPictureEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undoKey = key->modifiers() & Qt::ControlModifier
                             && (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y);
        if (undoKey) {
            // One keystroke is one step: only the press acts, its override and release are eaten.
            if (type == QEvent::KeyPress) {
                if (key->key() == Qt::Key_Z && m_undoStack->canUndo())
                    m_undoStack->undo();
                else if (key->key() == Qt::Key_Y && m_undoStack->canRedo())
                    m_undoStack->redo();
            }
            // An accepted shortcut override makes Qt deliver the key as a normal press and leave
            // the QShortcut from connectEdits alone; otherwise one keystroke could take two steps.
            event->accept();
            return true;
        }
        // Arrows in a time editor edit the time, never nudge the picture.
        if (type != QEvent::ShortcutOverride
            && (watched == ui->startTimeEdit_pic || watched == ui->endTimeEdit_pic)) {
            // Calling event() directly skips the event filters, so this does not come back here.
            // Returning true then ends the delivery, and a key the editor ignores does not travel
            // up to the dialog's nudge.
            watched->event(event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool AssPictureEditDialog::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Key events arrive here when the focused control has not used them. Other keys than the
    // arrows go on to QDialog, which handles Enter and Escape.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QDialog::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (code != Qt::Key_Left && code != Qt::Key_Up && code != Qt::Key_Right && code != Qt::Key_Down)
        return QDialog::event(event);
    if (type == QEvent::KeyPress) {
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // Alt is tested first: Alt moves by 5, even with Shift held, Shift alone by 2, and a bare
        // arrow by 1.
        nudge(code, modifiers & Qt::AltModifier ? 5 : modifiers & Qt::ShiftModifier ? 2 : 1);
    } else if (!key->isAutoRepeat()) {
        // A held key repeats its presses; its last release records the whole move.
        if (m_nudgeTarget == NudgePicture)
            recordGeometryUndo();
        else if (m_nudgeTarget == NudgeBackground)
            recordBackgroundUndo();
    }
    event->accept();
    return true;
}

void AssPictureEditDialog::resizeEvent(QResizeEvent* event)
{
    // A resize repeats the whole chain, conversion included, without an undo step.
    reconvertAll();
    QDialog::resizeEvent(event);
}

void AssPictureEditDialog::on_renderModeCombo_currentIndexChanged(int)
{
    reconvertAll();
}

void AssPictureEditDialog::showEvent(QShowEvent* event)
{
    refreshPreview();
    QDialog::showEvent(event);
    // Starts the worker at the priority of the calling thread. As the dialog is hidden and shown
    // again, a worker that has ended is restarted and a running one left alone.
    if (m_worker && !m_worker->isRunning() && !m_closing)
        m_worker->start(QThread::currentThread()->priority());
}

void AssPictureEditDialog::on_browsePicturePushButton_clicked()
{
    const QString folder = QFileInfo(ui->picPathEdit->text()).absolutePath();
    const QString path = Common::getOpenFileName(
        this, tr("image file"), folder, QCoreApplication::translate("Application", "pictureFileFilter"));
    if (!path.isEmpty())
        openPicture(path);
}

void AssPictureEditDialog::on_pushButton_ok_clicked()
{
    hide();
    // A bitmap is converted before the signal goes out, so a directly connected receiver runs
    // after that call. An svg is not converted again here.
    if (!m_isSvg)
        convertBitmap(true);
    emit sendInsertCommand();
}

// Hides without rolling back: the picture, the values and the undo stack are still there at the
// next show.
void AssPictureEditDialog::on_pushButton_cancel_clicked()
{
    hide();
}

void AssPictureEditDialog::on_screenShotButton_clicked()
{
    emit tryScreenShot();
    // setScreenshot just stores the image, so the preview is redrawn half a second after the
    // request. An image that comes later shows at the next refresh. The timer is tied to the
    // dialog and does not fire once it is destroyed.
    QTimer::singleShot(500, this, &AssPictureEditDialog::refreshPreview);
}

void AssPictureEditDialog::setScreenshot(const QImage& image)
{
    m_screenshot = image;
}

QImage AssPictureEditDialog::screenshot() const
{
    return m_screenshot;
}

void AssPictureEditDialog::setSubtitleData(const SubCtx::SubtitleData& document)
{
    m_document = document;
    // Works on the dialog's own copy. A missing entry reads as 0, so a width of 1280 without a
    // height becomes 1280 x 288. Nothing is redrawn here; the next show or edit does that.
    QVariantMap& info = m_document.scriptInfo;
    if (info.value(QStringLiteral("PlayResX")).toInt() <= 0)
        info.insert(QStringLiteral("PlayResX"), 384);
    if (info.value(QStringLiteral("PlayResY")).toInt() <= 0)
        info.insert(QStringLiteral("PlayResY"), 288);
    m_playRes = QSize(info.value(QStringLiteral("PlayResX")).toInt(),
                      info.value(QStringLiteral("PlayResY")).toInt());
}

QSize AssPictureEditDialog::scriptResolution() const
{
    return m_playRes;
}

void AssPictureEditDialog::setPreviewAspect(float aspect)
{
    m_previewAspect = aspect;
    ui->previewContainer->setAspectRatio(aspect);
}

float AssPictureEditDialog::previewAspect() const
{
    return m_previewAspect;
}

void AssPictureEditDialog::markClosing()
{
    // The flag comes before the stop request, so a show event after this call cannot start the
    // worker again.
    m_closing = true;
    if (m_worker)
        m_worker->requestStop();
}

QUndoStack* AssPictureEditDialog::undoStack() const
{
    return m_undoStack;
}
