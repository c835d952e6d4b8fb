#include "Frames/asseditor/asspictureeditdialog.h"

#include "ass/picture2asstask.h"
#include "widgets/colorbutton.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/dialogtextedit.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {
QSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}
} // namespace

AssPictureEditDialog::AssPictureEditDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("picture to ass"));
    resize(910, 800);
    m_undoStack = new QUndoStack(this);
    buildForm();
    connectEdits();
    m_lastBox = currentBackgroundBox();
    m_lastGeometry = currentGeometry();
    m_lastRange = currentTimeRange();
}

AssPictureEditDialog::~AssPictureEditDialog()
{
    m_closing = true;
    delete m_worker; // stops and waits
}

void AssPictureEditDialog::buildForm()
{
    auto* form = new QFormLayout(this);
    auto* pathRow = new QHBoxLayout;
    m_picPathEdit = new QLineEdit(this);
    m_picPathEdit->setObjectName(QStringLiteral("picPathEdit"));
    auto* browse = new QPushButton(this);
    browse->setObjectName(QStringLiteral("browsePicturePushButton"));
    auto* screenShot = new QPushButton(this);
    screenShot->setObjectName(QStringLiteral("screenShotButton"));
    screenShot->setToolTip(tr("ScreenShot As Background"));
    pathRow->addWidget(m_picPathEdit);
    pathRow->addWidget(browse);
    pathRow->addWidget(screenShot);
    form->addRow(tr("open picture"), pathRow);

    m_precision = spinBox(this, "svgprecisionSpinBox", 1, 5, 1);
    form->addRow(tr("SVG Precision"), m_precision);
    m_startTime = new SubtitleTimeEdit(this);
    m_startTime->setObjectName(QStringLiteral("startTimeEdit_pic"));
    m_endTime = new SubtitleTimeEdit(this);
    m_endTime->setObjectName(QStringLiteral("endTimeEdit_pic"));
    m_endTime->setValue(1000);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(m_startTime);
    timeRow->addWidget(m_endTime);
    form->addRow(tr("show time"), timeRow);

    m_zoomX = spinBox(this, "transversezoomSpinBox", 1, 9999, 100);
    m_zoomY = spinBox(this, "longitudinalzoomSpinBox", 1, 9999, 100);
    m_picLeft = spinBox(this, "picleftSpinBox", 0, 10000, 0);
    m_picTop = spinBox(this, "pictopSpinBox", 0, 10000, 0);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(m_zoomX);
    zoomRow->addWidget(m_zoomY);
    form->addRow(tr("zoom"), zoomRow);
    auto* positionRow = new QHBoxLayout;
    positionRow->addWidget(m_picLeft);
    positionRow->addWidget(m_picTop);
    form->addRow(tr("position"), positionRow);

    m_bgCheckBox = new QCheckBox(tr("Add shaded background"), this);
    m_bgCheckBox->setObjectName(QStringLiteral("bgCheckBox"));
    form->addRow(m_bgCheckBox);
    m_bgColor = new ColorButton(this);
    m_bgColor->setObjectName(QStringLiteral("colorButton_pic"));
    m_bgColor->setColor(QColor(200, 200, 200, 100));
    form->addRow(tr("background color"), m_bgColor);
    m_bgLeft = spinBox(this, "bgleftSpinBox", -10000, 10000, 0);
    m_bgTop = spinBox(this, "bgtopSpinBox", -10000, 10000, 0);
    m_bgWidth = spinBox(this, "bgWidthSpinBox", 0, 10000, 200);
    m_bgHeight = spinBox(this, "bgheightSpinBox", 0, 10000, 200);
    auto* boxRow = new QHBoxLayout;
    for (QSpinBox* box : {m_bgLeft, m_bgTop, m_bgWidth, m_bgHeight})
        boxRow->addWidget(box);
    form->addRow(tr("Position and size"), boxRow);
    for (QWidget* control : {static_cast<QWidget*>(m_bgColor), static_cast<QWidget*>(m_bgLeft),
                             static_cast<QWidget*>(m_bgTop), static_cast<QWidget*>(m_bgWidth),
                             static_cast<QWidget*>(m_bgHeight)})
        control->setEnabled(false);

    m_textEdit = new DialogTextEdit(this);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setReadOnly(true);
    m_textEdit->setFixedHeight(150);
    form->addRow(m_textEdit);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    QMetaObject::connectSlotsByName(this);
}

void AssPictureEditDialog::connectEdits()
{
    connect(this, &AssPictureEditDialog::sendUpdateTextEdit, this,
            &AssPictureEditDialog::updateTextEdit, Qt::QueuedConnection);
    for (QObject* control :
         std::initializer_list<QObject*>{m_bgColor, m_bgLeft, m_bgTop, m_bgWidth, m_bgHeight,
                                         m_picLeft, m_picTop, m_zoomX, m_zoomY, m_precision,
                                         m_startTime, m_endTime})
        control->installEventFilter(this);

    connect(m_bgCheckBox, &QCheckBox::pressed, this, [this] {
        if (m_recording)
            m_undoStack->push(new AddAssPictureCommand(this, AddAssPictureCommand::BackgroundSwitch));
    });
    connect(m_bgCheckBox, &QCheckBox::clicked, this, &AssPictureEditDialog::onBackgroundClicked);
    for (SubtitleTimeEdit* edit : {m_startTime, m_endTime})
        connect(edit, &SubtitleTimeEdit::valueChanged, this, [this] {
            if (!m_recording)
                return;
            buildBackgroundLine();
            requestConversion();
            updateTextEdit();
            recordTimeRange();
        });
    for (QSpinBox* box : {m_precision, m_zoomX, m_zoomY, m_picLeft, m_picTop})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            if (!m_recording)
                return;
            requestConversion();
            updateTextEdit();
            recordGeometry();
        });
    const auto boxEdited = [this] {
        if (!m_recording)
            return;
        buildBackgroundLine();
        updateTextEdit();
        recordBackgroundBox();
    };
    connect(m_bgColor, &ColorButton::colorChanged, this, boxEdited);
    for (QSpinBox* box : {m_bgLeft, m_bgTop, m_bgWidth, m_bgHeight})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, boxEdited);

    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, m_undoStack, &QUndoStack::undo);
    auto* redo = new QShortcut(QKeySequence::Redo, this);
    connect(redo, &QShortcut::activated, m_undoStack, &QUndoStack::redo);
}

PictureBackgroundBox AssPictureEditDialog::currentBackgroundBox() const
{
    return {QRect(m_bgLeft->value(), m_bgTop->value(), m_bgWidth->value(), m_bgHeight->value()),
            m_bgColor->color()};
}

PictureGeometry AssPictureEditDialog::currentGeometry() const
{
    return {m_precision->value(), m_zoomX->value(), m_zoomY->value(), m_picLeft->value(),
            m_picTop->value()};
}

PictureTimeRange AssPictureEditDialog::currentTimeRange() const
{
    return {m_startTime->value(), m_endTime->value()};
}

void AssPictureEditDialog::recordGeometry()
{
    const PictureGeometry now = currentGeometry();
    if (now.precision == m_lastGeometry.precision && now.zoomX == m_lastGeometry.zoomX
        && now.zoomY == m_lastGeometry.zoomY && now.left == m_lastGeometry.left
        && now.top == m_lastGeometry.top)
        return;
    auto* command = new EditAssPictureCommand(this, EditAssPictureCommand::Geometry);
    command->setGeometries(m_lastGeometry, now);
    m_lastGeometry = now;
    m_undoStack->push(command);
}

void AssPictureEditDialog::recordBackgroundBox()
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
    const bool checked = m_bgCheckBox->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(m_bgColor), static_cast<QWidget*>(m_bgLeft),
                             static_cast<QWidget*>(m_bgTop), static_cast<QWidget*>(m_bgWidth),
                             static_cast<QWidget*>(m_bgHeight)})
        control->setEnabled(checked);
    buildBackgroundLine();
    updateTextEdit();
}

void AssPictureEditDialog::openPicture(const QString& path)
{
    if (path == m_picturePath)
        return;
    const QString oldPath = m_picturePath;
    applyPicture(path);
    requestConversion();
    updateTextEdit();
    auto* command = new AddAssPictureCommand(this, AddAssPictureCommand::PictureFile);
    command->setPaths(oldPath, path);
    m_undoStack->push(command);
    if (m_isSvg && assText().isEmpty()) {
        QMutexLocker lock(&m_mutex);
        if (m_convertedText.isEmpty()) {
            lock.unlock();
            Common::informationBox(tr("The svg file can not be parsed."), tr("OK"), this);
        }
    }
}

void AssPictureEditDialog::applyPicture(const QString& path)
{
    m_picPathEdit->setText(path);
    m_picturePath = path;
    m_isSvg = QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    {
        QMutexLocker lock(&m_mutex);
        ++m_pictureSerial;
    }
    if (m_isSvg) {
        m_svgPath = path;
        m_svgSize = QImageReader(path).size().expandedTo(QSize(0, 0));
        convertSvg();
    } else {
        loadBitmap(path);
    }
}

void AssPictureEditDialog::refreshAfterEdit()
{
    buildBackgroundLine();
    updateTextEdit();
}

QString AssPictureEditDialog::picturePath()
{
    return m_picturePath;
}

bool AssPictureEditDialog::isBackgroundChecked()
{
    return m_bgCheckBox->isChecked();
}

void AssPictureEditDialog::setBackgroundChecked(bool checked)
{
    m_bgCheckBox->setChecked(checked);
    onBackgroundClicked();
}

void AssPictureEditDialog::setPicture(const QString& path)
{
    if (!path.isEmpty()) {
        if (path != m_picturePath)
            applyPicture(path);
        updateTextEdit();
        return;
    }
    {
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
    m_picPathEdit->clear();
    refreshAfterEdit();
}

void AssPictureEditDialog::setBackgroundBox(const PictureBackgroundBox& box)
{
    m_recording = false;
    m_bgColor->setColor(box.color);
    m_bgLeft->setValue(box.rect.left());
    m_bgTop->setValue(box.rect.top());
    m_bgWidth->setValue(box.rect.width());
    m_bgHeight->setValue(box.rect.height());
    m_recording = true;
    m_lastBox = box;
    refreshAfterEdit();
}

void AssPictureEditDialog::setPictureGeometry(const PictureGeometry& geometry)
{
    m_recording = false;
    m_picLeft->setValue(geometry.left);
    m_picTop->setValue(geometry.top);
    m_zoomX->setValue(geometry.zoomX);
    m_zoomY->setValue(geometry.zoomY);
    m_precision->setValue(geometry.precision);
    m_recording = true;
    m_lastGeometry = geometry;
    convertNow();
    updateTextEdit();
}

void AssPictureEditDialog::setTimeRange(const PictureTimeRange& range)
{
    m_recording = false;
    m_startTime->setValue(range.start);
    m_endTime->setValue(range.end);
    m_recording = true;
    m_lastRange = range;
    buildBackgroundLine();
    convertNow();
    updateTextEdit();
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
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AssPictureEditDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_worker && !m_worker->isRunning() && !m_closing)
        m_worker->start(QThread::currentThread()->priority());
}

void AssPictureEditDialog::on_browsePicturePushButton_clicked()
{
    const QString folder = QFileInfo(m_picPathEdit->text()).absolutePath();
    const QString path = Common::getOpenFileName(
        this, tr("image file"), folder, QCoreApplication::translate("Application", "pictureFileFilter"));
    if (!path.isEmpty())
        openPicture(path);
}

void AssPictureEditDialog::on_pushButton_ok_clicked()
{
    hide();
    if (!m_isSvg)
        convertBitmap(true);
    emit sendInsertCommand();
}

void AssPictureEditDialog::on_pushButton_cancel_clicked()
{
    hide();
}

void AssPictureEditDialog::on_screenShotButton_clicked()
{
    emit tryScreenShot();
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
}

float AssPictureEditDialog::previewAspect() const
{
    return m_previewAspect;
}

void AssPictureEditDialog::markClosing()
{
    m_closing = true;
    if (m_worker)
        m_worker->requestStop();
}

QUndoStack* AssPictureEditDialog::undoStack() const
{
    return m_undoStack;
}
