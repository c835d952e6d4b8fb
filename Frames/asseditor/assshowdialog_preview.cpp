// The line editor's preview: tool selection, the tags each drag writes, keyboard nudges and
// putting a line's tags back onto the handles. The preview speaks device coordinates (x and y
// from -1 to 1, y upwards); the script counts pixels of PlayRes from the top left.
#include "Frames/asseditor/assshowdialog.h"
#include "ui_assshowdialog.h"

#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "formats/assparser.h"
#include "table/subtitlemodelbase.h"

#include <QJsonObject>
#include <QKeyEvent>
#include <QLoggingCategory>

namespace {

// Fixed notation with one decimal, the form pos, org and move are written in: 959.96 becomes
// "960.0".
QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

// pos and org take two numbers, move four; any other count reads as zeros.
QVector<double> pointNumbers(const QJsonValue& value, int count)
{
    // A value that is not an array converts to an empty one, so its size differs from count and
    // the zeros are returned.
    const QJsonArray numbers = value.toArray();
    QVector<double> result(count, 0.0);
    if (numbers.size() != count)
        return result;
    for (int i = 0; i < count; ++i)
        result[i] = numbers.at(i).toDouble();
    return result;
}

} // namespace

void AssShowDialog::connectPreview()
{
    GLWidget* preview = ui->openGLWidget;
    connect(preview, &GLWidget::positionChanged, this, &AssShowDialog::onPreviewPosition);
    connect(preview, &GLWidget::originChanged, this, &AssShowDialog::onPreviewOrigin);
    connect(preview, &GLWidget::move, this, &AssShowDialog::onPreviewMove);
    connect(preview, &GLWidget::xRotationChanged, this, &AssShowDialog::onPreviewXRotation);
    connect(preview, &GLWidget::yRotationChanged, this, &AssShowDialog::onPreviewYRotation);
    connect(preview, &GLWidget::zRotationChanged, this, &AssShowDialog::onPreviewZRotation);
    connect(preview, &GLWidget::scaleChanged, this, &AssShowDialog::onPreviewScale);
}

// Maps -1..1 onto 0..PlayResX: with a width of 1920, x = 0 gives 960 and x = -0.5 gives 480.
double AssShowDialog::scriptX(double x) const
{
    return m_playResX * (x + 1) / 2;
}

// The sign of y flips because the script counts downwards: with a height of 1080, y = 1 gives 0
// and y = -0.5 gives 810.
double AssShowDialog::scriptY(double y) const
{
    return m_playResY * (1 - y) / 2;
}

// Inverse of scriptX: 480 of 1920 gives 0.25 * 2 - 1 = -0.5. The resolution must not be zero here
// or in the three conversions below.
double AssShowDialog::deviceX(double x) const
{
    return x / m_playResX * 2 - 1;
}

double AssShowDialog::deviceY(double y) const
{
    return 1 - y / m_playResY * 2;
}

// Converts a distance, not a point, so the -1 shift of deviceX is left out: 96 pixels of 1920
// become 0.1.
double AssShowDialog::deviceDX(double dx) const
{
    return dx / m_playResX * 2;
}

// Does not flip the sign as deviceY does; the caller passes a positive distance to go up.
double AssShowDialog::deviceDY(double dy) const
{
    return dy / m_playResY * 2;
}

void AssShowDialog::on_buttonGroup_buttonClicked(QAbstractButton* button)
{
    GLWidget* preview = ui->openGLWidget;
    // Hidden for whichever tool was clicked; the region tool's branch alone shows it again.
    ui->subTrackStartFrame->hide();
    if (button == ui->crossButton) {
        preview->setToolMode(GLWidget::Locate);
    } else if (button == ui->rotatezButton) {
        preview->setToolMode(GLWidget::RotateZ);
    } else if (button == ui->rotatexyButton) {
        preview->setToolMode(GLWidget::RotateXY);
    } else if (button == ui->scaleButton) {
        preview->setToolMode(GLWidget::Scale);
    } else if (button == ui->dragButton) {
        // The old mode has to be read before setToolMode replaces it. Switching between the
        // position and move tools reloads the handles from the line's tags, since a line carries
        // either pos or move.
        if (preview->toolMode() == GLWidget::MovePoints)
            refreshPreviewTags();
        preview->setToolMode(GLWidget::PositionOrigin);
    } else if (button == ui->moveButton) {
        if (preview->toolMode() == GLWidget::PositionOrigin)
            refreshPreviewTags();
        preview->setToolMode(GLWidget::MovePoints);
    } else if (button == ui->subTrackButton) {
        ui->subTrackStartFrame->show();
        preview->setToolMode(GLWidget::Region);
        // Starts the region as a centred rectangle, corners clockwise from the top left. A side of
        // 0.25 out of 2 is an eighth of the frame, 240 by 135 pixels at 1920x1080.
        preview->setRegionPoints({QPointF(-0.125, 0.125), QPointF(0.125, 0.125),
                                  QPointF(0.125, -0.125), QPointF(-0.125, -0.125)});
    }
}

// The block that carries line-level tags is the primary text's: make its editor current.
void AssShowDialog::selectTagSide()
{
    DialogTextEdit* up = ui->textEditUp;
    DialogTextEdit* down = ui->textEditDown;
    // The row in the model decides the order; m_line is used when no row is current. A torder of 1
    // means the upper editor's text is primary.
    const int order = hasValidRow() ? m_model->dialogAt(m_currentRow).torder : m_line.torder;
    if (!hasTranslationLanguage()) {
        up->setMarked(!isTranslationFirst());
        down->setMarked(isTranslationFirst());
    } else if (order == 1 && currentEditor() == down) {
        up->setMarked(true);
        down->setMarked(false);
    } else if (order != 1 && currentEditor() == up) {
        down->setMarked(true);
        up->setMarked(false);
    }
    // processEditorAss picks the segment to change by the caret, so the caret goes to the start of
    // the chosen editor.
    moveCursorToStart();
}

// The side is chosen first because applyTag works on the current editor and its caret. The
// operation is recorded before the write because the row signal sent by the write carries m_line
// with its recorded edits.
void AssShowDialog::applyHandleTag(const QString& tag, const QString& value)
{
    selectTagSide();
    recordTagOperation(tag, value);
    applyTag(true, tag, value);
}

void AssShowDialog::onPreviewPosition(float x, float y)
{
    const double scriptLeft = scriptX(x);
    const double scriptTop = scriptY(y);
    // A vertical line keeps its position as an attribute and its text stays untouched. The
    // recorded operation uses the tag form "960.0:540.0", the attribute the comma form
    // "960.0,540.0".
    if (m_line.vertical) {
        selectTagSide();
        recordTagOperation(QStringLiteral("pos"), oneDecimal(scriptLeft) + QLatin1Char(':')
                                                      + oneDecimal(scriptTop));
        applyLineAttribute(QStringLiteral("pos"),
                           oneDecimal(scriptLeft) + QLatin1Char(',') + oneDecimal(scriptTop), 0);
        requestFrameLater(true, false);
        return;
    }
    qDebug().noquote() << "position: "
                       << QStringLiteral("x=%1, y=%2").arg(scriptLeft).arg(scriptTop);
    applyHandleTag(QStringLiteral("pos"),
                   oneDecimal(scriptLeft) + QLatin1Char(':') + oneDecimal(scriptTop));
}

void AssShowDialog::onPreviewOrigin(float x, float y)
{
    applyHandleTag(QStringLiteral("org"),
                   oneDecimal(scriptX(x)) + QLatin1Char(':') + oneDecimal(scriptY(y)));
}

void AssShowDialog::onPreviewMove(float x1, float y1, float x2, float y2)
{
    // Start point, then end point. The colon is the separator writeTag splits at to build the
    // number array.
    const QStringList numbers{oneDecimal(scriptX(x1)), oneDecimal(scriptY(y1)),
                              oneDecimal(scriptX(x2)), oneDecimal(scriptY(y2))};
    applyHandleTag(QStringLiteral("move"), numbers.join(QLatin1Char(':')));
}

// Turns the other way round than the handle: 30 is written as 330, and -30 as 390, which is the
// same turn as 30.
void AssShowDialog::onPreviewXRotation(int angle)
{
    applyHandleTag(QStringLiteral("frx"), QString::number(360 - angle % 360));
}

void AssShowDialog::onPreviewYRotation(int angle)
{
    applyHandleTag(QStringLiteral("fry"), QString::number(angle % 360));
}

void AssShowDialog::onPreviewZRotation(float angle)
{
    {
        // Without the blocker the spin box would call onFrzChanged, and the same rotation would be
        // recorded and written twice. The braces end the blocking before the tag is applied.
        const QSignalBlocker blocker(ui->frzSpin);
        ui->frzSpin->setValue(angle);
    }
    applyHandleTag(QStringLiteral("frz"), QString::number(angle, 'g', 6));
}

void AssShowDialog::onPreviewScale(float x, float y)
{
    // A factor of 1.25 is written as 125 percent. The axes are two separate operations, fscx
    // first, so fscy is the last one recorded.
    applyHandleTag(QStringLiteral("fscx"), QString::number(double(x) * 100, 'f', 0));
    applyHandleTag(QStringLiteral("fscy"), QString::number(double(y) * 100, 'f', 0));
}

void AssShowDialog::previewKeyPressed(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Steps are in script pixels. Alt wins over Shift when both are held, and a held key doubles
    // the step: Alt with auto-repeat moves a whole pixel.
    double step = 0.1;
    if (modifiers & Qt::AltModifier)
        step = 0.5;
    else if (modifiers & Qt::ShiftModifier)
        step = 0.2;
    if (event->isAutoRepeat())
        step *= 2;
    const bool plain = !(modifiers & (Qt::AltModifier | Qt::ShiftModifier));
    GLWidget* preview = ui->openGLWidget;
    switch (event->key()) {
    case Qt::Key_Left:
        preview->offsetPosition(float(deviceDX(-step)), 0.f);
        break;
    case Qt::Key_Right:
        preview->offsetPosition(float(deviceDX(step)), 0.f);
        break;
    case Qt::Key_Up:
        // Device y grows upwards, so Up adds a positive distance and Down a negative one.
        preview->offsetPosition(0.f, float(deviceDY(step)));
        break;
    case Qt::Key_Down:
        preview->offsetPosition(0.f, float(deviceDY(-step)));
        break;
    case Qt::Key_Escape:
        // Ctrl is not part of this test; Alt or Shift keep Escape from dropping a point.
        if (plain)
            preview->dropLastMovePoint();
        break;
    default:
        break;
    }
    // Passing the event on makes Ctrl+Z and Ctrl+Y work from the preview too. The handled result
    // is not used here.
    bool handled = false;
    handleEditKeys(event, handled);
}

// Reads the row in the model, not the editors or m_line, so the handles follow what the model has
// taken over. Returns an empty string without a valid row.
QString AssShowDialog::previewLineText() const
{
    if (!hasValidRow())
        return {};
    const SubCtx::SubtitleDialog line = m_model->dialogAt(m_currentRow);
    QString text = hasTranslationLanguage() ? SubCtx::joinTexts(line.ext, line.torder == 1)
                                            : line.ext.original;
    return text.replace(QLatin1Char('\n'), QLatin1String("\\N"));
}

void AssShowDialog::refreshPreviewTags()
{
    GLWidget* preview = ui->openGLWidget;
    // The reset comes first so that a tag no longer in the text leaves no old handle value behind.
    preview->reset();
    const QString text = previewLineText();
    if (text.isEmpty()) {
        requestFrameLater(true, false);
        return;
    }
    bool tagged = false;
    for (const QJsonValue& segment : parsedSegments(text)) {
        for (const QJsonValue& value : segment.toObject().value(QLatin1String("tags")).toArray()) {
            const QJsonObject tag = value.toObject();
            // Skips the null entries that writeTag leaves for replaced tags, which read as empty
            // objects, and the animated t tags.
            if (tag.size() != 1 || tag.contains(QLatin1String("t")))
                continue;
            const QString name = tag.constBegin().key();
            const QJsonValue tagValue = tag.constBegin().value();
            if (name == QLatin1String("pos")) {
                const QVector<double> p = pointNumbers(tagValue, 2);
                preview->setPosition(float(deviceX(p[0])), float(deviceY(p[1])));
                // pos and move mark the line as positioned; org and the rotation and scale tags do
                // not.
                tagged = true;
            } else if (name == QLatin1String("move")) {
                const QVector<double> p = pointNumbers(tagValue, 4);
                preview->setMove(float(deviceX(p[0])), float(deviceY(p[1])), float(deviceX(p[2])),
                                 float(deviceY(p[3])));
                tagged = true;
            } else if (name == QLatin1String("org")) {
                const QVector<double> p = pointNumbers(tagValue, 2);
                preview->setOrigin(float(deviceX(p[0])), float(deviceY(p[1])));
            } else if (name == QLatin1String("frx") || name == QLatin1String("fry")
                       || name == QLatin1String("frz") || name == QLatin1String("fscx")
                       || name == QLatin1String("fscy")) {
                // The fraction is cut, so a rotation of 12.7 reaches the handle as 12.
                preview->setTagValue(name, int(tagValue.toDouble()));
            }
        }
    }
    if (tagged)
        preview->setPositionTagged(true);
}

// Sets only the flag, to true or false, and leaves the handles alone. processEditorAss calls it
// after each write, where a full refreshPreviewTags would reset the handles during a drag.
void AssShowDialog::updatePositionTagged()
{
    bool tagged = false;
    for (const QJsonValue& segment : parsedSegments(previewLineText())) {
        for (const QJsonValue& value : segment.toObject().value(QLatin1String("tags")).toArray()) {
            const QJsonObject tag = value.toObject();
            if (tag.size() == 1
                && (tag.contains(QLatin1String("pos")) || tag.contains(QLatin1String("move"))))
                tagged = true;
        }
    }
    ui->openGLWidget->setPositionTagged(tagged);
}
