// The picture editor's conversions into ASS lines, the text box and the parsing of a result.

#include "Frames/asseditor/asspictureeditdialog.h"

#include "ui_asspictureeditdialog.h"

#include "ass/picture2asstask.h"
#include "ass/svg2assconverter.h"
#include "document/subctx_time.h"
#include "widgets/colorbutton.h"
#include "widgets/dialogtextedit.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSpinBox>
#include <QThread>
#include <QTime>

namespace {
// Each thumbnail pixel becomes one Dialogue line, so these limits also bound a full conversion: at
// most 192 * 144 = 27648 lines.
constexpr int kThumbnailWidth = 192;
constexpr int kThumbnailHeight = 144;
// Where a preview conversion stops. For a thumbnail 192 wide this is the first row and 8 pixels of
// the second.
constexpr int kPreviewLines = 200;
// Limits only what the text box shows; assText still returns the whole text.
constexpr int kShownCharacters = 4096;
// Pictures beyond these are refused before decoding: Qt would allocate them whole.
constexpr qint64 kMaxDecodedPixels = 8388608;
constexpr int kMaxPictureSide = 16384;

// The sign is dropped, so a negative time is written as its absolute value.
QString lineTime(int milliseconds)
{
    return SubCtx::timeToString(qAbs(milliseconds), QStringLiteral("."));
}

// Two lower-case digits with a leading zero, so 10 gives "0a". Values have to lie in 0 to 255,
// because a larger one would take more digits and break the colour tag.
QString hexByte(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

// Milliseconds since midnight, 0 for a text that is no time of day. The form every writer here
// uses is read directly: QTime's pattern reader costs more than the rest of a line.
int timeOfDay(const QString& text)
{
    constexpr int kDay = 24 * 3600 * 1000;
    // The shape tested is hh:mm:ss.zzz, so "00:01:02.500" takes this path and gives 62500. Hours
    // can exceed a day here, hence the check against kDay.
    if (text.size() == 12 && text.at(2) == QLatin1Char(':') && text.at(8) == QLatin1Char('.')) {
        const int time = SubCtx::parseTime(text);
        return time < kDay ? time : 0;
    }
    // Other shapes, such as a single hour digit, go through QTime. A text it cannot read gives an
    // invalid time, whose milliseconds count as 0.
    return QTime::fromString(text, QStringLiteral("h:m:s.z")).msecsSinceStartOfDay();
}

// The limit is tested on the converted text alone, but the cut is made in the shown text, which
// starts with the backdrop line. A conversion of exactly 4096 characters is therefore shown whole,
// with the backdrop line on top.
QString cappedText(const QString& converted, const QString& shown)
{
    if (converted.size() <= kShownCharacters)
        return shown;
    return shown.left(kShownCharacters) + QStringLiteral("\n\n")
           + AssPictureEditDialog::tr("omission") + QString(36, QLatin1Char('.'));
}
} // namespace

void AssPictureEditDialog::buildBackgroundLine()
{
    QString line;
    if (ui->bgCheckBox->isChecked()) {
        const QColor color = ui->colorButton_pic->color();
        // The corners are 0 and size minus one: a box of 100x50 is drawn as "m 0 0 l 99 0 99 49 0
        // 49".
        const int right = ui->bgWidthSpinBox->value() - 1;
        const int bottom = ui->bgheightSpinBox->value() - 1;
        // ASS writes colours as blue, green, red, and its alpha runs the other way from Qt's, with
        // 00 opaque. Red 255, green 128, blue 0 with alpha 191 gives 1c&H0080ff& and 1a&H40&. The
        // second literal has its own %1 and %2, which are filled before the two are joined.
        line = QStringLiteral("Dialogue:0,%1,%2,Default,,0,0,0,,{\\an7\\1c&H%3%4%5&\\1a&H%6&"
                              "\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(%7,%8)\\p1}")
                   .arg(lineTime(ui->startTimeEdit_pic->value()), lineTime(ui->endTimeEdit_pic->value()),
                        hexByte(color.blue()), hexByte(color.green()), hexByte(color.red()),
                        hexByte(255 - color.alpha()))
                   .arg(ui->bgleftSpinBox->value())
                   .arg(ui->bgtopSpinBox->value())
               + QStringLiteral("m 0 0 l %1 0 %1 %2 0 %2 {\\p0}\n").arg(right).arg(bottom);
    }
    // The controls are read before the lock, which covers just the assignment. With the box
    // unchecked the stored line is empty, and that takes the backdrop out of assText.
    QMutexLocker lock(&m_mutex);
    m_backgroundLine = line;
}

bool AssPictureEditDialog::loadBitmap(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // One that cannot be read shows no picture; the thumbnail of the last one stays.
    m_pictureImage = QImage();
    // Both limits are inclusive: 16384x512 is exactly 8388608 pixels and passes, while 4096x2049
    // is refused although both sides are short enough.
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide
        || qint64(size.width()) * size.height() > kMaxDecodedPixels)
        return false;
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_pictureImage = image;
    // The order matters: makeThumbnail reads m_pictureImage, and convertBitmap takes the thumbnail
    // through currentInputs.
    makeThumbnail();
    convertBitmap(false);
    return true;
}

// One factor for both sides keeps the aspect ratio: 600x800 is divided by the larger of 3.125 and
// 5.56 and gives 108x144. A picture within the limits is never enlarged.
void AssPictureEditDialog::makeThumbnail()
{
    QImage fitted = m_pictureImage;
    if (fitted.width() > kThumbnailWidth || fitted.height() > kThumbnailHeight) {
        const double f = qMax(fitted.width() / double(kThumbnailWidth),
                              fitted.height() / double(kThumbnailHeight));
        fitted = fitted.scaled(int(fitted.width() / f + 0.5), int(fitted.height() / f + 0.5),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // convertBitmapFrom reads the rows as QRgb, so the thumbnail must have a format of 32 bits per
    // pixel, whatever the file held.
    m_thumbnail = fitted.convertToFormat(QImage::Format_ARGB32_Premultiplied, Qt::ColorOnly);
}

// Reads widgets, so it belongs on the GUI thread. It must not lock m_mutex: requestConversion
// calls it with that mutex held, and a second lock by the same thread would hang. The caller fills
// in editSerial.
AssPictureEditDialog::ConversionInputs AssPictureEditDialog::currentInputs() const
{
    ConversionInputs inputs;
    inputs.thumbnail = m_thumbnail;
    inputs.zoomX = ui->transversezoomSpinBox->value();
    inputs.zoomY = ui->longitudinalzoomSpinBox->value();
    inputs.left = ui->picleftSpinBox->value();
    inputs.top = ui->pictopSpinBox->value();
    inputs.startText = lineTime(ui->startTimeEdit_pic->value());
    inputs.endText = lineTime(ui->endTimeEdit_pic->value());
    inputs.pictureSerial = m_pictureSerial;
    return inputs;
}

void AssPictureEditDialog::convertBitmap(bool full)
{
    ConversionInputs inputs = currentInputs();
    {
        QMutexLocker lock(&m_mutex);
        // The number is taken when the conversion starts, not when it ends, so results are ordered
        // by the age of their settings.
        inputs.editSerial = ++m_editSerial;
    }
    convertBitmapFrom(inputs, full);
}

// Runs on the GUI thread or on the worker. It therefore works only from the inputs it was given,
// and touches shared members only under the lock at the end.
void AssPictureEditDialog::convertBitmapFrom(const ConversionInputs& inputs, bool full)
{
    const QImage& picture = inputs.thumbnail;
    if (picture.isNull())
        return;
    const QString head = QStringLiteral(",%1,%2,Default,,0,0,0,,").arg(inputs.startText, inputs.endText);
    QString lines;
    int n = 0;
    // Both loops test the limit, so a preview can stop in the middle of a row.
    for (int y = 0; y < picture.height() && (full || n < kPreviewLines); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width() && (full || n < kPreviewLines); ++x) {
            const QRgb pixel = row[x];
            ++n;
            // The count doubles as the layer. It starts at 1, which puts the picture above the
            // backdrop on layer 0. Each square is 1.5 units wide, so neighbours overlap and leave
            // no seams: pixel (3, 2) is drawn as "m 3 2 l 3 3.5 4.5 3.5 4.5 2".
            lines += QStringLiteral("Dialogue:") + QString::number(n) + head
                     + QString::asprintf("{\\an7\\fscx%d\\fscy%d\\1c&H%02X%02X%02X&\\1a&H%02X&"
                                         "\\bord0\\shad0\\pos(%d, %d)\\p1}",
                                         inputs.zoomX, inputs.zoomY, qBlue(pixel), qGreen(pixel),
                                         qRed(pixel), 255 - qAlpha(pixel), inputs.left, inputs.top)
                     + QStringLiteral("m %1 %2 l %1 %3 %4 %3 %4 %2{\\p0}\r\n")
                           .arg(x)
                           .arg(y)
                           .arg(QString::number(y + 1.5))
                           .arg(QString::number(x + 1.5));
        }
    }
    QMutexLocker lock(&m_mutex);
    // A worker result for a picture that has since changed, for a bitmap after an SVG was
    // opened, or for settings older than a conversion already written, would replace the lines
    // of what is shown now.
    if (inputs.pictureSerial != m_pictureSerial || inputs.editSerial < m_writtenEditSerial)
        return;
    // If the worker holds edit 7 and a nudge writes edit 8 first, this becomes 8 and the late 7 is
    // dropped by the test above.
    m_writtenEditSerial = inputs.editSerial;
    m_convertedText = lines;
}

void AssPictureEditDialog::convertSvg()
{
    // Without a file the lines of the last conversion stay, since the clearing comes after this
    // test.
    if (!QFileInfo(m_svgPath).isFile())
        return;
    // The callback appends piece by piece, so old lines have to go first or the new ones would
    // follow them.
    clearConvertedText();
    Svg2AssOptions options;
    options.precision = ui->svgprecisionSpinBox->value();
    options.scaleX = ui->transversezoomSpinBox->value();
    options.scaleY = ui->longitudinalzoomSpinBox->value();
    options.posX = ui->picleftSpinBox->value();
    options.posY = ui->pictopSpinBox->value();
    options.startTime = lineTime(ui->startTimeEdit_pic->value()).toLocal8Bit();
    options.endTime = lineTime(ui->endTimeEdit_pic->value()).toLocal8Bit();
    options.outputCallback = [this](const char* piece) {
        if (!piece)
            return;
        // Locked for each piece. Holding the mutex around the whole svg2ass call instead would
        // make this lock hang.
        QMutexLocker lock(&m_mutex);
        m_convertedText += QString::fromUtf8(piece);
    };
    svg2ass(m_svgPath, QString(), &options);
}

// Converts on the calling thread for both kinds of picture; requestConversion differs in handing a
// bitmap to the worker.
void AssPictureEditDialog::convertNow()
{
    if (m_isSvg)
        convertSvg();
    else
        convertBitmap(false);
}

void AssPictureEditDialog::requestConversion()
{
    if (m_isSvg) {
        convertSvg();
        return;
    }
    // Nothing to convert: no worker is needed yet.
    if (m_thumbnail.isNull())
        return;
    {
        // Snapshot and number change under one lock, so the worker never copies settings that
        // carry the number of another edit.
        QMutexLocker lock(&m_mutex);
        m_snapshot = currentInputs();
        m_snapshot.editSerial = ++m_editSerial;
    }
    if (!m_worker) {
        // The worker is made at the first request and reused. The request is placed before start,
        // so it is already there when the thread begins.
        m_worker = new Picture2AssTask(this, this);
        m_worker->requestConvert();
        m_worker->start(QThread::currentThread()->priority());
        return;
    }
    m_worker->requestConvert();
    // A worker whose thread has ended is started again for the new request, unless the dialog is
    // closing.
    if (!m_worker->isRunning() && !m_closing)
        m_worker->start(QThread::currentThread()->priority());
}

// Called on the worker's thread. It copies the snapshot under the lock and converts without it, so
// the GUI can store newer settings meanwhile. A snapshot replaced before this copy is simply
// skipped, and only the latest settings get converted.
void AssPictureEditDialog::convert()
{
    if (m_closing)
        return;
    ConversionInputs inputs;
    {
        QMutexLocker lock(&m_mutex);
        inputs = m_snapshot;
    }
    convertBitmapFrom(inputs, false);
    // Widgets may be touched only on the GUI thread, so the worker emits a signal instead of
    // updating the text box itself.
    emit sendUpdateTextEdit();
}

void AssPictureEditDialog::clearConvertedText()
{
    QMutexLocker lock(&m_mutex);
    m_convertedText.clear();
}

// The serials stay as they are, so a conversion that finishes later can still replace this text.
void AssPictureEditDialog::setAssText(const QString& text)
{
    QMutexLocker lock(&m_mutex);
    m_convertedText = text;
}

// Both strings are read under one lock, so the box shows a backdrop line and picture lines from
// the same moment. This touches a widget and must run on the GUI thread.
void AssPictureEditDialog::updateTextEdit()
{
    QMutexLocker lock(&m_mutex);
    ui->textEdit->setPlainText(cappedText(m_convertedText, m_backgroundLine + m_convertedText));
}

QString AssPictureEditDialog::assText() const
{
    QMutexLocker lock(&m_mutex);
    return m_backgroundLine + m_convertedText;
}

QList<SubCtx::SubtitleDialog> AssPictureEditDialog::parseAssLines(const QString& text) const
{
    // A run of breaks counts as one, so "\r\n" from the bitmap conversion and "\n" from the
    // backdrop line split alike.
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    const QString prefix = QStringLiteral("Dialogue:");
    QList<SubCtx::SubtitleDialog> lines;
    for (const QString& part : text.split(lineBreaks, Qt::SkipEmptyParts)) {
        if (!part.startsWith(prefix))
            continue;
        const QStringList fields = part.mid(prefix.size()).split(QLatin1Char(','));
        if (fields.size() < 10)
            continue;
        SubCtx::SubtitleDialog line;
        line.assFields.insert(QStringLiteral("Layer"), fields[0]);
        line.assFields.insert(QStringLiteral("Style"), fields[3]);
        line.assFields.insert(QStringLiteral("Name"), fields[4]);
        line.assFields.insert(QStringLiteral("MarginL"), fields[5]);
        line.assFields.insert(QStringLiteral("MarginR"), fields[6]);
        line.assFields.insert(QStringLiteral("MarginV"), fields[7]);
        line.assFields.insert(QStringLiteral("Effect"), fields[8]);
        line.start = timeOfDay(fields[1]);
        line.end = timeOfDay(fields[2]);
        // The text is the tenth field and may hold commas itself, as in "\pos(12, 34)", which the
        // bitmap lines contain. Joining the rest from field 9 puts it back together.
        line.ext.original = fields.mid(9).join(QLatin1Char(','));
        lines.append(line);
    }
    return lines;
}
