/*
 * Decodes an image subtitle file into a temporary folder of pictures, reads their times from the
 * file names and lists them in a table, where recognition or typing fills in the text and saving
 * writes a subtitle file. The table is the shared state: column 0 carries the picture path, the
 * times and the recognised flag as item data, column 3 the text. Recognition runs as a chain in
 * which each usable reply starts the next request, and the Start button stays disabled while the
 * chain runs. The current row ties the table to the editor and the picture view.
 */
#include "Frames/ocr/importgraphicsubtitlepreviewdialog.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/mediataskterminater.h"
#include "document/subctx.h"
#include "document/subctx_time.h"
#include "formats/subtitleparserbase.h"
#include "media/imagesubtitledecoder.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

const char* const kErrorStyle = "QLabel { color:#ed554e }";

// Start and duration from a picture name: the first two runs of digits; a number too large
// for an int reads as 0.
QPair<int, int> pictureTimes(const QString& baseName)
{
    QPair<int, int> times{0, 0};
    // Only a name with a plus sign, ASCII or full width, carries times: "1000+2500" gives {1000,
    // 2500}, but "1000" alone gives {0, 0}.
    if (!baseName.contains(QLatin1Char('+')) && !baseName.contains(QChar(0xFF0B)))
        return times;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QRegularExpressionMatchIterator it = digits.globalMatch(baseName);
    int* targets[] = {&times.first, &times.second};
    for (int* target : targets) {
        if (!it.hasNext())
            break;
        bool fits = false;
        const int value = it.next().captured().toInt(&fits);
        *target = fits ? value : 0;
    }
    return times;
}

// Sort key of a picture: the number before the first "+", so "1000+2500.png" gives 1000. Where
// that part is not an int, toInt returns 0 and the file sorts among those starting at 0.
int leadingStart(const QString& fileName)
{
    return QFileInfo(fileName).completeBaseName().section(QLatin1Char('+'), 0, 0).trimmed().toInt();
}

} // namespace

ImportGraphicSubtitlePreviewDialog::ImportGraphicSubtitlePreviewDialog(const QString& subtitleFile,
                                                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_subtitleFile(subtitleFile),
      m_terminater(QSharedPointer<MediaTaskTerminater>::create())
{
    // The widgets have to exist before decoding, because filling adds rows to the table.
    buildForm();
    // QTemporaryDir does not create missing parent folders, so the parent is made first. The X's
    // in the template become a unique suffix, which keeps the pictures of two dialogs apart.
    QDir().mkpath(Common::tempPath());
    m_images = std::make_unique<QTemporaryDir>(Common::tempPath()
                                               + QStringLiteral("/graphic_images_XXXXXX"));
    m_decoded = m_images->isValid() && ImageSubtitleDecoder::decode(subtitleFile, m_images->path());
    if (m_decoded)
        fillTableFromFolder();
    // Connects by object name, startButton to on_startButton_clicked for instance, so it must come
    // after buildForm has named the buttons. Renaming a button or its slot breaks the link without
    // a compile error.
    QMetaObject::connectSlotsByName(this);
}

ImportGraphicSubtitlePreviewDialog::~ImportGraphicSubtitlePreviewDialog()
{
    // A reply still on its way must not reach a dialog that is gone.
    emit m_terminater->terminate();
}

void ImportGraphicSubtitlePreviewDialog::buildForm()
{
    setWindowTitle(tr("ImportGraphicSubtitlePreviewDialog"));
    resize(950, 623);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);

    m_tableWidget = new QTableWidget(0, 4, splitter);
    m_tableWidget->setObjectName(QStringLiteral("tableWidget"));
    m_tableWidget->setHorizontalHeaderLabels(
        {tr("index"), tr("from"), tr("to"), tr("subtitle text")});
    const int widths[] = {100, 120, 120, 560};
    for (int column = 0; column < 4; ++column)
        m_tableWidget->setColumnWidth(column, widths[column]);
    m_tableWidget->horizontalHeader()->setStretchLastSection(true);
    m_tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_tableWidget->verticalHeader()->hide();
    m_tableWidget->verticalHeader()->setDefaultSectionSize(50);
    m_tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableWidget->setAlternatingRowColors(true);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    m_textEdit = new QTextEdit(lower);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    // The light text needs the dark ground the rest of the program has.
    m_textEdit->setStyleSheet(
        QStringLiteral("QTextEdit{ color: #ddd; font-size: 16px; background-color: #262b35; }"));
    m_textEdit->setMaximumHeight(80);
    lowerLayout->addWidget(m_textEdit);
    m_scrollArea = new QScrollArea(lower);
    m_scrollArea->setWidgetResizable(true);
    auto* contents = new QWidget(m_scrollArea);
    m_graphicLabel = new QLabel(contents);
    m_graphicLabel->setObjectName(QStringLiteral("graphicLabel"));
    m_graphicLabel->hide();
    m_scrollArea->setWidget(contents);
    // Wheel events over the picture pass from the label to this widget, where eventFilter turns
    // them into zoom steps.
    contents->installEventFilter(this);
    lowerLayout->addWidget(m_scrollArea, 1);

    auto* bar = new QHBoxLayout;
    m_notifyLabel = new QLabel(lower);
    m_notifyLabel->setObjectName(QStringLiteral("notifyLabel"));
    bar->addWidget(m_notifyLabel, 1);
    // The order matters: the three members below are taken from the list by position. The names
    // must match the on_..._clicked slots.
    const QList<QPair<const char*, QString>> buttons = {
        {"startButton", tr("Start")}, {"doStopButton", tr("Stop")}, {"saveButton", tr("Save")}};
    QList<QPushButton*> made;
    for (const auto& [name, text] : buttons) {
        auto* button = new QPushButton(text, lower);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(100, 30);
        bar->addWidget(button);
        made.append(button);
    }
    m_startButton = made.at(0);
    m_doStopButton = made.at(1);
    m_saveButton = made.at(2);
    lowerLayout->addLayout(bar);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    // Moving to another row loads its picture and text, and typing goes back into that row.
    // showCurrentRow blocks the editor's signals so that loading is not taken for typing.
    connect(m_tableWidget, &QTableWidget::currentItemChanged, this,
            &ImportGraphicSubtitlePreviewDialog::showCurrentRow);
    connect(m_textEdit, &QTextEdit::textChanged, this,
            &ImportGraphicSubtitlePreviewDialog::onTextEdited);
}

QString ImportGraphicSubtitlePreviewDialog::imagesFolder() const
{
    // Empty once removeImages has run.
    return m_images ? m_images->path() : QString();
}

void ImportGraphicSubtitlePreviewDialog::fillTableFromFolder()
{
    QStringList files = QDir(m_images->path()).entryList(QDir::Files);
    // Sorting by number puts 900 before 1000, which the order by name would not. The sort is
    // stable, so equal starts keep the folder's order.
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return leadingStart(a) < leadingStart(b);
    });
    for (int i = 0; i < files.size(); ++i) {
        const QPair<int, int> times = pictureTimes(QFileInfo(files.at(i)).completeBaseName());
        int end = times.first + times.second;
        // Without a duration the row ends 1 ms before the next picture starts: a start of 1000
        // followed by one of 4000 gives 1000 to 3999. The last picture has no successor and ends
        // at its own start.
        if (times.second == 0) {
            end = i + 1 < files.size()
                ? pictureTimes(QFileInfo(files.at(i + 1)).completeBaseName()).first - 1
                : times.first;
        }
        addImageRow(times.first, end, QDir(m_images->path()).filePath(files.at(i)));
    }
}

// Fills all four cells, since the other methods use the items of columns 0 and 3 without testing
// for null. A new row must keep to this.
void ImportGraphicSubtitlePreviewDialog::addImageRow(int startMs, int endMs,
                                                     const QString& picturePath)
{
    const int row = m_tableWidget->rowCount();
    m_tableWidget->insertRow(row);
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    number->setData(PathRole, QDir::toNativeSeparators(picturePath));
    number->setData(RecognisedRole, 0);
    // Saving reads the times from these roles in milliseconds, not from the formatted text in
    // columns 1 and 2.
    number->setData(StartRole, startMs);
    number->setData(EndRole, endMs);
    number->setTextAlignment(Qt::AlignCenter);
    m_tableWidget->setItem(row, 0, number);
    const QString separator = QStringLiteral(",");
    for (const auto& [column, ms] : {std::pair<int, int>{1, startMs}, {2, endMs}}) {
        auto* time = new QTableWidgetItem(SubCtx::timeToString(ms, separator));
        time->setTextAlignment(Qt::AlignCenter);
        m_tableWidget->setItem(row, column, time);
    }
    auto* text = new QTableWidgetItem;
    text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tableWidget->setItem(row, 3, text);
}

void ImportGraphicSubtitlePreviewDialog::showNotice(const QString& text, bool error)
{
    // An empty style sheet takes away the red left by an earlier error.
    m_notifyLabel->setStyleSheet(error ? QLatin1String(kErrorStyle) : QString());
    m_notifyLabel->setText(text);
}

void ImportGraphicSubtitlePreviewDialog::on_startButton_clicked()
{
    if (!GlobalSettings::instance()->hasLogin()) {
        Common::informationBox(tr("Please login!"), QCoreApplication::translate("Common", "Ok"),
                               this);
        return;
    }
    m_stop = false;
    m_pending.clear();
    // Collects the rows still to be recognised: no text, a picture on disk and no reply stored
    // yet. A reply with empty text still sets the flag, so such a row is not sent again until an
    // edit clears the flag.
    for (int row = 0; row < m_tableWidget->rowCount(); ++row) {
        const QTableWidgetItem* number = m_tableWidget->item(row, 0);
        const QString path = number->data(PathRole).toString();
        if (m_tableWidget->item(row, 3)->text().isEmpty() && QFileInfo::exists(path)
            && number->data(RecognisedRole).toInt() == 0)
            m_pending.append({row, path});
    }
    // Rows that need no request count as done, so the progress covers the whole table: with 10
    // rows and 4 pending, m_done is 6 and the first notice reads 7/10.
    m_done = m_tableWidget->rowCount() - m_pending.size();
    m_startButton->setEnabled(false);
    recognise(0);
}

// Handles entry k of m_pending and goes on to k + 1 from the reply, so one request is under way at
// a time. Each path that ends the run must enable Start again, because on_saveButton_clicked takes
// a disabled Start button as a sign of a running recognition.
void ImportGraphicSubtitlePreviewDialog::recognise(int k)
{
    // Tested before each request, so a stop also takes effect when the reply under way still
    // arrives normally.
    if (m_stop) {
        showNotice(tr("Operation canceled"), true);
        m_startButton->setEnabled(true);
        return;
    }
    // A row typed into while the run was going keeps what the user wrote.
    while (k < m_pending.size() && !m_tableWidget->item(m_pending.at(k).first, 3)->text().isEmpty())
        ++k;
    if (k >= m_pending.size()) {
        showNotice(tr("Completing"), false);
        m_startButton->setEnabled(true);
        return;
    }
    showNotice(tr("Processing: %1/%2").arg(m_done + k + 1).arg(m_done + m_pending.size()), false);
    const int row = m_pending.at(k).first;
    // The callbacks may run after the dialog is destroyed; the QPointer is then null and they
    // return at once.
    QPointer<ImportGraphicSubtitlePreviewDialog> self(this);
    m_terminater->reset();
    ServerRequest::ocrImage(
        m_pending.at(k).second, QStringLiteral("auto"), QString(),
        [self, row, k](const QJsonDocument& reply) {
            if (!self)
                return;
            const QJsonValue data = reply.object().value(QStringLiteral("data"));
            // A reply without a text string ends the run here. Rows already filled keep their
            // text, and pressing Start again collects the remaining ones.
            if (!data.isString()) {
                const QString message = tr("The recognition gave no text.");
                Common::informationBox(message, QCoreApplication::translate("Common", "Ok"), self);
                self->showNotice(message, true);
                self->m_startButton->setEnabled(true);
                return;
            }
            QTableWidgetItem* text = self->m_tableWidget->item(row, 3);
            // The user may have typed into this row while the request was under way; that text
            // wins over the reply.
            if (text->text().isEmpty()) {
                self->m_tableWidget->item(row, 0)->setData(RecognisedRole, 1);
                text->setText(data.toString());
                if (self->m_tableWidget->currentRow() == row) {
                    // Without the blocker, setPlainText would trigger onTextEdited, which would
                    // set the recognised flag back to 0.
                    const QSignalBlocker blocker(self->m_textEdit);
                    self->m_textEdit->setPlainText(data.toString());
                }
            }
            self->recognise(k + 1);
        },
        [self](int, const QString& message) {
            if (!self)
                return;
            // The untranslated message is compared first, so that a cancellation can be shown in
            // the user's language; other messages are shown as they come.
            const QString canceled = QStringLiteral("Operation canceled");
            const QString shown = message == canceled ? tr("Operation canceled") : message;
            Common::informationBox(shown, QCoreApplication::translate("Common", "Ok"), self);
            self->showNotice(shown, true);
            self->m_startButton->setEnabled(true);
        },
        m_terminater);
}

void ImportGraphicSubtitlePreviewDialog::on_doStopButton_clicked()
{
    // The flag stops the chain before its next request, while the signal addresses the one under
    // way. The next start clears the flag.
    m_stop = true;
    emit m_terminater->terminate();
}

void ImportGraphicSubtitlePreviewDialog::showCurrentRow()
{
    const int row = m_tableWidget->currentRow();
    if (row < 0)
        return;
    const QImage picture(m_tableWidget->item(row, 0)->data(PathRole).toString());
    if (!picture.isNull()) {
        // Measured once, before the first picture is shown, because setMinimumSize below can
        // enlarge the widget. Later pictures use the same size.
        if (m_fitSize.isEmpty())
            m_fitSize = m_scrollArea->widget()->size();
        // Mode 0 stretches the picture to the stored size without keeping its proportions, mode 1
        // shows it at half size and mode 2 at full size: 1920x1080 becomes 960x540 in mode 1.
        const QSize size = m_zoomMode == 0 ? m_fitSize
            : m_zoomMode == 1              ? picture.size() / 2
                                           : picture.size();
        m_graphicLabel->setPixmap(QPixmap::fromImage(
            picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        m_graphicLabel->setFixedSize(size);
        // The label is in no layout, so the minimum size is what makes the scroll area offer
        // scroll bars for a large picture.
        m_scrollArea->widget()->setMinimumSize(size);
        m_graphicLabel->show();
        m_scrollArea->verticalScrollBar()->setValue(0);
    }
    const QSignalBlocker blocker(m_textEdit);
    m_textEdit->setPlainText(m_tableWidget->item(row, 3)->text());
}

bool ImportGraphicSubtitlePreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == m_scrollArea->widget()
        && m_graphicLabel->isVisible()) {
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (step != 0) {
            // One mode per wheel event whatever its distance, held within 0 to 2. Redrawing loads
            // the picture from disk again, so repeated zooming does not add up scaling losses.
            m_zoomMode = std::clamp(m_zoomMode + (step > 0 ? 1 : -1), 0, 2);
            showCurrentRow();
        }
        // Consumes the event, so the wheel zooms and does not also scroll the area.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ImportGraphicSubtitlePreviewDialog::onTextEdited()
{
    const int row = m_tableWidget->currentRow();
    if (row < 0)
        return;
    m_tableWidget->item(row, 3)->setText(m_textEdit->toPlainText());
    // The text now comes from the user. With the flag at 0, a row whose text is deleted again is
    // picked up by the next start.
    m_tableWidget->item(row, 0)->setData(RecognisedRole, 0);
}

void ImportGraphicSubtitlePreviewDialog::on_saveButton_clicked()
{
    // Start is disabled only during a run, so a running recognition is stopped before the table is
    // read.
    if (!m_startButton->isEnabled())
        on_doStopButton_clicked();
    SubCtx::SubtitleData document;
    // Every row is written, including those without text.
    for (int row = 0; row < m_tableWidget->rowCount(); ++row) {
        SubCtx::SubtitleDialog line;
        line.start = m_tableWidget->item(row, 0)->data(StartRole).toInt();
        line.end = m_tableWidget->item(row, 0)->data(EndRole).toInt();
        line.ext.original = m_tableWidget->item(row, 3)->text();
        document.primaryPart.dialogs.append(line);
    }
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(0));
    QString text;
    writer->save(document, text, false, false, 0, false, false);
    const QString folder = GlobalSettings::instance()->value(GlobalSettings::UserDataPath);
    const QString path =
        QDir::toNativeSeparators(folder + QStringLiteral("/graphicSrtTmpFile.srt"));
    QDir().mkpath(folder);
    if (!Common::writeFile(path, text.toUtf8())) {
        Common::informationBox(tr("Unable to save the recognised subtitles.") + QLatin1Char('\n')
                                   + path,
                               QCoreApplication::translate("Common", "Ok"), this);
        // Leaves the dialog open with its table and pictures, so the user can try again.
        return;
    }
    // Set only after a successful write; until then srtFile() returns an empty string.
    m_srtPath = path;
    removeImages();
    accept();
}

void ImportGraphicSubtitlePreviewDialog::removeImages()
{
    // Destroying the QTemporaryDir deletes the folder with its pictures. A second call does
    // nothing, and if the dialog ends without this call, the member's own destruction does the
    // same.
    m_images.reset();
}

void ImportGraphicSubtitlePreviewDialog::closeEvent(QCloseEvent* event)
{
    removeImages();
    QDialog::closeEvent(event);
}
