/*
 * Lets the user open or drop a picture, turns it into ASS drawing text on a worker thread and
 * shows the text for copying. openImage and the target size controls lead to convert, which checks
 * and decodes the picture, scales it if asked and passes it to startWorker. One worker runs at a
 * time: m_running marks it, and m_convertAgain remembers that something changed meanwhile. The
 * result comes back through showAssText, which keeps the full text but displays only the beginning
 * of a long one.
 */
#include "Frames/video/image2asspage.h"

#include "ass/asstask.h"
#include "ass/imagetoassdrawing.h"
#include "core/common_files.h"
#include "core/common_format.h"
#include "widgets/common_filechooser.h"
#include "widgets/dragdropproxy.h"
#include "widgets/messagewidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTextBrowser>
#include <QThread>

namespace {
// 32 MiB, or 8388608 pixels at 4 bytes each: a picture of 4096 by 2048 just fits.
constexpr qint64 kMaxDecodedBytes = 33554432;
constexpr int kMaxPictureSide = 16384;
// Limits the display only; m_currentText and the clipboard get the whole text.
constexpr int kShownCharacters = 4096;

QLineEdit* sizeField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(QStringLiteral("0"), parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    field->setMaximumWidth(80);
    return field;
}

// Starts disabled to match the unchecked target size box. The value is set before a slot is
// connected, so building the form starts no conversion.
QSpinBox* targetBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(4, 1024);
    box->setValue(64);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumSize(80, 28);
    box->setEnabled(false);
    return box;
}
} // namespace

Image2AssPage::Image2AssPage(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss"), QStringLiteral("UTF-8")));
    setWindowTitle(tr("Image2AssPage"));
    resize(1209, 754);
    buildForm();
    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    // Accepts a drag whatever it carries; onDrop then ignores one without URLs.
    connect(proxy, &DragDropProxy::dragEnterTriggered, this,
            [](QDragEnterEvent* event) { event->acceptProposedAction(); });
    connect(proxy, &DragDropProxy::dropTriggered, this, &Image2AssPage::onDrop);
}

void Image2AssPage::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(18);
    pathRow->addWidget(new QLabel(tr("image"), this));
    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setObjectName(QStringLiteral("videoPathEdit"));
    pathRow->addWidget(m_pathEdit);
    auto* browse = new QPushButton(this);
    browse->setObjectName(QStringLiteral("browseVideoButton"));
    browse->setFixedSize(20, 13);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* sizes = new QHBoxLayout(frame);
    sizes->addWidget(new QLabel(tr("picture size"), frame));
    m_pictureWidth = sizeField(frame, "pictureWidthLineEdit");
    m_pictureHeight = sizeField(frame, "pictureHeightLineEdit");
    sizes->addWidget(m_pictureWidth);
    sizes->addWidget(m_pictureHeight);
    m_targetSize = new QCheckBox(tr("target size"), frame);
    m_targetSize->setObjectName(QStringLiteral("targetSizeCheckBox"));
    sizes->addWidget(m_targetSize);
    m_targetWidth = targetBox(frame, "targetWidthSpinBox");
    m_targetHeight = targetBox(frame, "targetHeightSpinBox");
    sizes->addWidget(m_targetWidth);
    sizes->addWidget(m_targetHeight);
    sizes->addWidget(new QLabel(tr("data size"), frame));
    m_textSize = sizeField(frame, "textSizeLineEdit");
    sizes->addWidget(m_textSize);
    sizes->addWidget(new QLabel(tr("image size should be not too large"), frame));
    sizes->addStretch();
    layout->addWidget(frame);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("mediaInfoStackedWidget"));
    m_stack->setFrameShape(QFrame::StyledPanel);
    m_stack->setFrameShadow(QFrame::Raised);
    auto* hint = new QLabel(tr("Open a file or a directory, or simply drag n drop files in the window."), m_stack);
    hint->setAlignment(Qt::AlignCenter);
    // The first page of the stack, and so the one shown until convert switches to the browser.
    m_stack->addWidget(hint);
    m_browser = new QTextBrowser(m_stack);
    m_browser->setReadOnly(true);
    m_stack->addWidget(m_browser);
    layout->addWidget(m_stack, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_copyButton = new QPushButton(tr("copy text"), this);
    m_copyButton->setObjectName(QStringLiteral("copyButton"));
    m_copyButton->setMinimumSize(100, 28);
    m_copyButton->hide();
    bottom->addWidget(m_copyButton);
    layout->addLayout(bottom);
    // Connects on_browseVideoButton_clicked and on_copyButton_clicked by object name. It must run
    // after both buttons are created and named, and renaming a button without its slot cuts the
    // link.
    QMetaObject::connectSlotsByName(this);

    // Unlike toggled, clicked is not emitted when code calls setChecked, so only the user starts a
    // conversion this way.
    connect(m_targetSize, &QCheckBox::clicked, this, [this](bool checked) {
        m_targetWidth->setEnabled(checked);
        m_targetHeight->setEnabled(checked);
        convert();
    });
    for (QSpinBox* box : {m_targetWidth, m_targetHeight})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &Image2AssPage::convert);
}

void Image2AssPage::openImage(const QString& path)
{
    m_pathEdit->setText(path);
    m_imagePath = path;
    convert();
}

void Image2AssPage::convert()
{
    // However many changes arrive during a run, one more conversion follows, and it reads the path
    // and sizes as they are then.
    if (m_running) {
        m_convertAgain = true;
        return;
    }
    QImageReader reader(m_imagePath);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    // Checked before decoding: Qt would allocate any size the header claims.
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide
        || qint64(size.width()) * size.height() * 4 > kMaxDecodedBytes) {
        toast(tr("picture is two big"));
        return;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        toast(tr("invalid picture"));
        return;
    }
    // The reader may not know the size beforehand, and (-1, -1) passes the first check, as -1 * -1
    // * 4 is 4. A decoded image can also take more than 4 bytes per pixel, so its real size is
    // tested here.
    if (qint64(image.bytesPerLine()) * image.height() > kMaxDecodedBytes) {
        toast(tr("picture is two big"));
        return;
    }
    // Comes after decoding, so an unreadable file is reported as invalid and a readable one of
    // another format as unsupported.
    if (format != "bmp" && format != "png" && format != "jpeg") {
        toast(tr("unsupport picture format."));
        return;
    }
    // The pixel limit applies to the size after scaling, so a picture above it can still be
    // converted with a smaller target size.
    const QSize converted = m_targetSize->isChecked()
                                ? QSize(m_targetWidth->value(), m_targetHeight->value())
                                : image.size();
    if (qint64(converted.width()) * converted.height() > kMaxAssDrawingPixels) {
        toast(tr("picture is two big"));
        return;
    }
    // The sizes and the text change only from here on, so a rejected picture leaves the previous
    // ones on show.
    m_copyButton->show();
    m_stack->setCurrentWidget(m_browser);
    m_browser->clear();
    // Read before scaling, so the fields show the picture's own size, not the target.
    m_pictureWidth->setText(QString::number(image.width()));
    m_pictureHeight->setText(QString::number(image.height()));
    if (m_targetSize->isChecked())
        image = image.scaled(converted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    startWorker(image);
}

void Image2AssPage::startWorker(const QImage& image)
{
    // The result carries the number of its request, so showAssText can drop one that a later
    // request has overtaken.
    const quint64 number = ++m_requested;
    auto* worker = new AssTask(image, this);
    m_running = worker;
    connect(worker, &AssTask::output, this,
            [this, number](const QString& content) { showAssText(number, content); });
    // The worker is deleted only after its thread has ended, as a running QThread must not be
    // destroyed. m_running is cleared before convert, which would otherwise just set the flag
    // again; exchange reads and resets that flag in one step.
    connect(worker, &QThread::finished, this, [this, worker] {
        worker->deleteLater();
        m_running = nullptr;
        if (std::exchange(m_convertAgain, false))
            convert();
    });
    worker->start(QThread::currentThread()->priority());
}

void Image2AssPage::showAssText(quint64 number, const QString& content)
{
    if (number != m_requested)
        return;
    m_currentText = content;
    m_textSize->setText(Common::formatFileSize(content.size()));
    // Of 5000 characters the first 4096 are shown, followed by a blank line, the omission note and
    // 36 dots.
    if (content.size() <= kShownCharacters)
        m_browser->setPlainText(content);
    else
        m_browser->setPlainText(content.left(kShownCharacters) + QStringLiteral("\n\n") + tr("omission")
                                + QString(36, QLatin1Char('.')));
}

QString Image2AssPage::currentText() const
{
    return m_currentText;
}

void Image2AssPage::on_browseVideoButton_clicked()
{
    // The text in the path field only chooses the starting folder. Cancelling returns an empty
    // path and keeps the present picture.
    const QString path = Common::getOpenFileName(
        this, tr("image file"), QFileInfo(m_pathEdit->text()).absolutePath(),
        QCoreApplication::translate("Application", "ImageFileFilter2"));
    if (!path.isEmpty())
        openImage(path);
}

void Image2AssPage::on_copyButton_clicked()
{
    QApplication::clipboard()->setText(m_currentText);
    toast(tr("Text has been copied."));
}

void Image2AssPage::onDrop(QDropEvent* event)
{
    // Only the first URL of a drop is used. One that is not a local file gives an empty path,
    // which convert reports as an invalid picture.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty())
        openImage(urls.first().toLocalFile());
}

void Image2AssPage::toast(const QString& text)
{
    Common::showMessage(this, text, QSize(200, 80), 3000);
}

void Image2AssPage::paintEvent(QPaintEvent* event)
{
    // A QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget
    // through the style does that.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
