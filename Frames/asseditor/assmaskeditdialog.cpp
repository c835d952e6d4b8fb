/*
 * Runs the mask editor's cycle of control, undo and preview. A change in a time edit or the colour
 * button schedules a refresh and pushes a command holding the old and new settings; a new shape is
 * stored and refreshes too, without a command. The refresh writes a script whose one dialog is the
 * mask line, renders it over the screenshot or a black picture, and shows the result beside the
 * line's text. m_lastRecorded is the baseline for undo, and m_recording keeps values written by
 * code out of the undo stack.
 */
#include "Frames/asseditor/assmaskeditdialog.h"

#include "ui_assmaskeditdialog.h"

#include "ass/csriwrapper.h"
#include "core/common_files.h"
#include "core/delaytask.h"
#include "document/subctx_styles.h"
#include "formats/assparser.h"

#include <QKeySequence>
#include <QShortcut>
#include <QUndoStack>

namespace {

constexpr int kRefreshIntervalMs = 10;

// A script size that is not positive reads as 384 x 288.
void fixScriptSize(SubCtx::SubtitleData& document)
{
    // A missing or non-numeric entry reads as 0 and is replaced too. Each side is mended on its
    // own: 1920 x 0 becomes 1920 x 288.
    QVariantMap& info = document.scriptInfo;
    if (info.value(QStringLiteral("PlayResX")).toInt() <= 0)
        info.insert(QStringLiteral("PlayResX"), 384);
    if (info.value(QStringLiteral("PlayResY")).toInt() <= 0)
        info.insert(QStringLiteral("PlayResY"), 288);
}

bool sameRecordedValues(const AssMaskSettings& a, const AssMaskSettings& b)
{
    // The clip numbers are left out, as no control here can change them.
    return a.start == b.start && a.end == b.end && a.color == b.color;
}

} // namespace

AssMaskEditDialog::AssMaskEditDialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AssMaskEditDialog>())
    , m_undoStack(new QUndoStack(this))
    , m_refreshTask(new DelayTask(DelayTask::StartWhenIdle, this))
{
    // setupUi also connects the on_object_signal slots by name, so a widget and its slot must be
    // renamed together.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/ass_mask_edit.qss")));
    ui->previewContainer->setWidget(ui->graphicsView);
    ui->previewContainer->setAspectRatio(m_previewAspect);
    m_refreshTask->setInterval(kRefreshIntervalMs);
    fixScriptSize(m_document);

    connect(ui->graphicsView, &ImageEditGraphicsView::getRectPoint, this,
            &AssMaskEditDialog::storeRect);
    connect(ui->graphicsView, &ImageEditGraphicsView::getAssCubicBezirPoint, this,
            &AssMaskEditDialog::storeCircle);
    connect(ui->bgColorButton, &ColorButton::colorChanged, this,
            &AssMaskEditDialog::onSettingsChanged);
    connect(ui->fromTimeEdit, &SubtitleTimeEdit::valueChanged, this,
            &AssMaskEditDialog::onSettingsChanged);
    connect(ui->toTimeEdit, &SubtitleTimeEdit::valueChanged, this,
            &AssMaskEditDialog::onSettingsChanged);

    for (QObject* watched : std::initializer_list<QObject*>{
             ui->fromTimeEdit, ui->toTimeEdit, ui->bgColorButton, ui->graphicsView, this})
        watched->installEventFilter(this);
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, m_undoStack,
            &QUndoStack::undo);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, m_undoStack,
            &QUndoStack::redo);

    // First undo baseline. It reads the controls, so it has to come after setupUi.
    m_lastRecorded = controlSettings();
}

// The renderer's own destructor stops its thread and waits for it.
AssMaskEditDialog::~AssMaskEditDialog() = default;

void AssMaskEditDialog::setPreviewAspect(float aspect)
{
    m_previewAspect = aspect;
    ui->previewContainer->setAspectRatio(aspect);
}

float AssMaskEditDialog::previewAspect() const
{
    return m_previewAspect;
}

void AssMaskEditDialog::setSubtitleData(const SubCtx::SubtitleData& document)
{
    m_document = document;
    fixScriptSize(m_document);
    refreshPreview();
}

void AssMaskEditDialog::setScreenshot(const QImage& image)
{
    // A shape already in the view is kept; an empty view gets a rectangle, so there is something
    // to drag.
    if (!ui->graphicsView->shapeItem()) {
        ui->graphicsView->addRectItem();
        m_shapeKind = RectangleShape;
    }
    m_screenshot = image;
    refreshPreview();
}

QImage AssMaskEditDialog::screenshot() const
{
    return m_screenshot;
}

// The clip numbers are carried for the page, never read here.
void AssMaskEditDialog::setMaskSettings(const AssMaskSettings& settings)
{
    showSettings(settings);
    // The baseline takes the three values as the controls give them back. If a control alters what
    // it is given, the next comparison still sees no change and pushes no false undo step.
    const AssMaskSettings shown = controlSettings();
    m_lastRecorded = settings;
    m_lastRecorded.start = shown.start;
    m_lastRecorded.end = shown.end;
    m_lastRecorded.color = shown.color;
}

AssMaskSettings AssMaskEditDialog::maskSettings() const
{
    return controlSettings();
}

int AssMaskEditDialog::resultMode() const
{
    return m_resultMode;
}

QPushButton* AssMaskEditDialog::createButton() const
{
    return ui->createButton;
}

QPushButton* AssMaskEditDialog::modifyButton() const
{
    return ui->modifyButton;
}

void AssMaskEditDialog::applyMaskSettings(const AssMaskSettings& settings)
{
    showSettings(settings);
    m_lastRecorded = settings;
    scheduleRefresh();
}

void AssMaskEditDialog::showSettings(const AssMaskSettings& settings)
{
    // The setters below may emit change signals. With the flag off onSettingsChanged ignores them,
    // so an undo does not push a new command while it is being applied.
    m_recording = false;
    ui->fromTimeEdit->setValue(settings.start);
    ui->toTimeEdit->setValue(settings.end);
    ui->bgColorButton->setColor(settings.color);
    ui->graphicsView->setMaskColor(settings.color);
    m_recording = true;
}

AssMaskSettings AssMaskEditDialog::controlSettings() const
{
    // Starting from the baseline carries the clip numbers along; the three fields with controls
    // are then overwritten.
    AssMaskSettings settings = m_lastRecorded;
    settings.start = ui->fromTimeEdit->value();
    settings.end = ui->toTimeEdit->value();
    settings.color = ui->bgColorButton->color();
    return settings;
}

void AssMaskEditDialog::onSettingsChanged()
{
    if (!m_recording)
        return;
    scheduleRefresh();
    recordSettingsChange();
}

void AssMaskEditDialog::recordSettingsChange()
{
    const AssMaskSettings current = controlSettings();
    ui->graphicsView->setMaskColor(current.color);
    if (sameRecordedValues(current, m_lastRecorded))
        return;
    auto* command = new EditAssMaskCommand(this);
    command->setSettings(m_lastRecorded, current);
    // push calls the command's redo at once, so the command must have both settings before this
    // line.
    m_undoStack->push(command);
    m_lastRecorded = current;
}

void AssMaskEditDialog::storeRect(const QRect& rect)
{
    m_rect = rect;
    scheduleRefresh();
}

void AssMaskEditDialog::storeCircle(const AssCubicbezirPoint& points)
{
    m_circle = points;
    scheduleRefresh();
}

void AssMaskEditDialog::scheduleRefresh()
{
    m_refreshTask->post([this] { refreshPreview(); });
}

// The renderer draws the mask line itself, so the picture shows what the line will cover.
void AssMaskEditDialog::refreshPreview()
{
    const SubCtx::SubtitleDialog line = maskDialog();
    // The mask line goes into a copy, so m_document keeps its own dialogs.
    SubCtx::SubtitleData script = m_document;
    script.primaryPart.dialogs = {line};
    QString text;
    AssParser().write(script, text, false, false, 0, false, false);

    if (!m_renderer)
        m_renderer = std::make_unique<CsriWrapper>(CsriWrapper::Libass);
    const QImage background = picture();
    m_renderer->setContent(text);
    m_renderer->setSize(background.width(), background.height());
    // The middle of the span, in seconds, where the line is visible: 1000 and 3000 ms give 4000 /
    // 2000 = 2.0. The sum is made in 64 bits so that two large times cannot overflow an int.
    const float seconds = float(qint64(line.start) + line.end) / 2000.0f;
    ui->graphicsView->setImage(m_renderer->render(seconds, background));
    ui->assCodeEdit->setPlainText(line.ext.original);
}

QImage AssMaskEditDialog::picture() const
{
    if (!m_screenshot.isNull())
        return m_screenshot;
    QImage blank(pictureSize(), QImage::Format_RGB32);
    blank.fill(Qt::black);
    return blank;
}

QSize AssMaskEditDialog::pictureSize() const
{
    // Must agree with picture(): maskText divides by this size to turn shape pixels into script
    // units, and the renderer is given the size of that picture.
    return m_screenshot.isNull() ? SubCtx::playResSize(m_document) : m_screenshot.size();
}

void AssMaskEditDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    scheduleRefresh();
}

void AssMaskEditDialog::on_screenshotButton_clicked()
{
    emit screenshotRequested();
}

void AssMaskEditDialog::on_switchButton_clicked()
{
    emit switchToAssEditRequested();
}

void AssMaskEditDialog::on_modifyButton_clicked()
{
    // Set before accept, which emits its signals at once; a receiver that asks for resultMode then
    // gets the right button.
    m_resultMode = ModifyMode;
    accept();
}

void AssMaskEditDialog::on_createButton_clicked()
{
    m_resultMode = CreateMode;
    accept();
}

void AssMaskEditDialog::on_cancelButton_clicked()
{
    reject();
}

// The new shape reports its geometry at once, so the stored shape and a refresh follow.
void AssMaskEditDialog::on_paintCircleChk_stateChanged(int state)
{
    // loadMaskLine also lands here when its setChecked flips the box. The shape it had added is
    // replaced by a fresh one, which is why it stores and sets the loaded numbers after that call.
    ui->graphicsView->clearItems();
    if (state) {
        m_shapeKind = CircleShape;
        ui->graphicsView->addCircleItem();
    } else {
        m_shapeKind = RectangleShape;
        ui->graphicsView->addRectItem();
    }
}
