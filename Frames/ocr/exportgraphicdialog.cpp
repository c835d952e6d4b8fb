/*
 * Lists the subtitle lines, lets the user change their styles, previews one line as a picture and
 * starts one of five export routes. Style changes go into m_exportDocument, not into
 * m_openDocument, and renderDocument adds the values of the form to a copy for each render. A
 * preview passes from previewRow through renderLines to renderThrough, which writes the wanted
 * lines as subtitle text and has the renderer draw it. The Export button doubles as state: while
 * it is disabled, an export is running.
 */
#include "Frames/ocr/exportgraphicdialog.h"

#include "ass/assstyleeditdialog.h"
#include "ass/csriwrapper.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/orderedjobs.h"
#include "document/common_dialogtext.h"
#include "document/projectdata.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_styles.h"
#include "document/subctx_time.h"
#include "formats/subtitleparserbase.h"
#include "media/common_audio.h"
#include "media/ffmpegwork.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/messagewidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kPlayResX = "PlayResX";
const char* const kPlayResY = "PlayResY";
const char* const kScaledBorder = "ScaledBorderAndShadow";

// The object names given by these helpers are part of the wiring: connectSlotsByName matches them
// with slots such as on_videoWSpin_valueChanged, so a renamed widget loses its slot without a
// compile error.
QSpinBox* makeSpin(QWidget* parent, const char* name, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, maximum);
    return spin;
}

QComboBox* makeCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Gives 0 for a missing key or a value that is no whole number; callers take 0 as "not set".
int playResValue(const SubCtx::SubtitleData& document, const char* key)
{
    return document.scriptInfo.value(QLatin1String(key)).toInt();
}

// The data behind each style entry: whether picking it changes the lines, then the style name.
// True with an empty name is the request to clear the style, false leaves the lines alone.
QVariantList comboData(bool apply, const QString& name)
{
    return {apply, name};
}

} // namespace

const QList<ExportGraphicDialog::FrameRate>& ExportGraphicDialog::exportFrameRates()
{
    static const QList<FrameRate> rates = {
        {QStringLiteral("23.976"), 24, 24000, 1001}, {QStringLiteral("24"), 24, 24, 1},
        {QStringLiteral("25"), 25, 25, 1},           {QStringLiteral("29.97"), 30, 30000, 1001},
        {QStringLiteral("30"), 30, 30, 1},           {QStringLiteral("50"), 50, 50, 1},
        {QStringLiteral("59.94"), 60, 60000, 1001},  {QStringLiteral("60"), 60, 60, 1},
    };
    return rates;
}

ExportGraphicDialog::ExportGraphicDialog(ProjectData* project, SubtitleModelBase* model,
                                         const QString& videoPath, const QString& subtitlePath,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_project(project),
      m_model(model),
      m_videoPath(videoPath),
      m_subtitlePath(subtitlePath),
      m_renderer(std::make_unique<CsriWrapper>(0)),
      m_ffmpeg(new FFmpegWork(this))
{
    setWindowTitle(tr("ExportGraphicDialog"));
    resize(870, 920);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/export_graphic.qss"),
                                       QStringLiteral("UTF-8")));
    // initialize fills the widgets that buildForm creates, so the order is fixed. The signals are
    // connected only afterwards; otherwise filling the form would already run the slots that
    // change styles and render previews.
    buildForm();
    initialize();
    connect(m_ffmpeg, &FFmpegWork::started, this, &ExportGraphicDialog::onFFmpegStarted);
    connect(m_ffmpeg, &FFmpegWork::outputed, this, &ExportGraphicDialog::onFFmpegOutputed);
    connect(m_ffmpeg, &FFmpegWork::finished, this, &ExportGraphicDialog::onFFmpegFinished);
    // current is null when the table no longer has a current item; the picture on show then stays.
    connect(m_tableWidget, &QTableWidget::currentItemChanged, this,
            [this](QTableWidgetItem* current) {
                if (current)
                    previewRow(current->row());
            });
    connect(m_tableWidget, &QTableWidget::itemSelectionChanged, this,
            &ExportGraphicDialog::refreshStyleCombos);
    // Has to follow buildForm, because it looks only at children that exist and have their names
    // by now.
    QMetaObject::connectSlotsByName(this);
}

ExportGraphicDialog::~ExportGraphicDialog()
{
    stopSequence();
    // The renderer is used synchronously; a thread of its own is only ever asked to end.
    if (m_renderer->isRunning()) {
        m_renderer->requestInterruption();
        m_renderer->quit();
        m_renderer->wait();
    }
}

void ExportGraphicDialog::setFrameSource(FrameSource source)
{
    m_frameSource = std::move(source);
}

void ExportGraphicDialog::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildStyleGroup());

    m_tableWidget = new QTableWidget(this);
    m_tableWidget->setObjectName(QStringLiteral("tableWidget"));
    m_tableWidget->setColumnCount(5);
    m_tableWidget->setHorizontalHeaderLabels(
        {tr("index"), tr("from"), tr("to"), tr("translated text"), tr("original text")});
    QHeaderView* header = m_tableWidget->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    const int widths[] = {100, 120, 120, 280, 280};
    // The index and the two times keep their widths; the two text columns share whatever width is
    // left.
    for (int column = 0; column < 5; ++column) {
        m_tableWidget->setColumnWidth(column, widths[column]);
        header->setSectionResizeMode(column, column < 3 ? QHeaderView::Fixed
                                                        : QHeaderView::Stretch);
    }
    m_tableWidget->verticalHeader()->hide();
    m_tableWidget->verticalHeader()->setDefaultSectionSize(40);
    // selectedRows() of the selection model returns only rows selected in every column, so the
    // style changes rely on whole rows being selected.
    m_tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableWidget->setAlternatingRowColors(true);
    layout->addWidget(m_tableWidget, 1);

    auto* sizes = new QHBoxLayout;
    auto* videoGroup = new QGroupBox(tr("Video resolution"), this);
    auto* videoRow = new QHBoxLayout(videoGroup);
    m_videoWSpin = makeSpin(videoGroup, "videoWSpin", 9999);
    m_videoHSpin = makeSpin(videoGroup, "videoHSpin", 9999);
    videoRow->addWidget(new QLabel(tr("Width"), videoGroup));
    videoRow->addWidget(m_videoWSpin);
    videoRow->addWidget(new QLabel(tr("Height"), videoGroup));
    videoRow->addWidget(m_videoHSpin);
    auto* marginGroup = new QGroupBox(tr("Safety line"), this);
    auto* marginRow = new QHBoxLayout(marginGroup);
    m_marginVSpin = makeSpin(marginGroup, "marginVSpin", 9999);
    m_marginHSpin = makeSpin(marginGroup, "marginHSpin", 9999);
    marginRow->addWidget(new QLabel(tr("Vertical"), marginGroup));
    marginRow->addWidget(m_marginVSpin);
    marginRow->addWidget(new QLabel(tr("Horizontal"), marginGroup));
    marginRow->addWidget(m_marginHSpin);
    sizes->addWidget(videoGroup);
    sizes->addWidget(marginGroup);
    layout->addLayout(sizes);

    m_previewFrame = new QFrame(this);
    m_previewFrame->setObjectName(QStringLiteral("frame_4"));
    m_previewFrame->setMinimumHeight(240);
    // In no layout on purpose of its geometry: previewRow sizes and centres the label itself to
    // keep the shape of the video.
    m_previewLabel = new QLabel(m_previewFrame);
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    layout->addWidget(m_previewFrame, 1);
    layout->addWidget(buildBottomBar());
}

QWidget* ExportGraphicDialog::buildStyleGroup()
{
    auto* group = new QGroupBox(tr("Style"), this);
    group->setFixedHeight(160);
    auto* grid = new QGridLayout(group);
    m_borderShadowScaledCheck = new QCheckBox(tr("Scaled border and shadow"), group);
    m_borderShadowScaledCheck->setObjectName(QStringLiteral("borderShadowScaledCheck"));
    grid->addWidget(m_borderShadowScaledCheck, 0, 0, 1, 2);
    m_filePlayResXSpin = makeSpin(group, "filePlayResXSpin", 10000);
    m_filePlayResYSpin = makeSpin(group, "filePlayResYSpin", 10000);
    // Right-aligned, so that each caption stands next to the spin box that follows it.
    const auto rightLabel = [group](const QString& text) {
        auto* label = new QLabel(text, group);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    grid->addWidget(rightLabel(tr("PlayResX:")), 0, 2);
    grid->addWidget(m_filePlayResXSpin, 0, 3);
    grid->addWidget(rightLabel(tr("PlayResY:")), 0, 4);
    grid->addWidget(m_filePlayResYSpin, 0, 5);

    m_styleAttrCombo = makeCombo(group, "styleAttrCombo");
    m_transStyleCombo = makeCombo(group, "transStyleCombo");
    m_originalStyleCombo = makeCombo(group, "originalStyleCombo");
    m_stylePushButton = makeButton(group, "stylePushButton", tr("edit"));
    m_translationStylePushButton = makeButton(group, "translationStylePushButton", tr("edit"));
    m_originalStylePushButton = makeButton(group, "originalStylePushButton", tr("edit"));
    const QList<std::tuple<QString, QComboBox*, QPushButton*>> rows = {
        {tr("Style attribute"), m_styleAttrCombo, m_stylePushButton},
        {tr("Translation style"), m_transStyleCombo, m_translationStylePushButton},
        {tr("Original style"), m_originalStyleCombo, m_originalStylePushButton}};
    int row = 1;
    for (const auto& [text, combo, button] : rows) {
        grid->addWidget(new QLabel(text, group), row, 0);
        grid->addWidget(combo, row, 1, 1, 4);
        grid->addWidget(button, row, 5);
        ++row;
    }
    return group;
}

QWidget* ExportGraphicDialog::buildBottomBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    // Stays hidden until the first export starts and then shows its progress.
    m_progressLabel = new QLabel(bar);
    m_progressLabel->setObjectName(QStringLiteral("label"));
    m_progressLabel->hide();
    row->addWidget(m_progressLabel, 1);
    auto* rateLabel = new QLabel(tr("Frame Rate"), bar);
    rateLabel->setObjectName(QStringLiteral("exportFrameRateLabel"));
    row->addWidget(rateLabel);
    m_exportFrameRateCombo = makeCombo(bar, "exportFrameRateCombo");
    // Other rates than the listed ones can be typed; on_exportFrameRateCombo_currentTextChanged
    // checks them.
    m_exportFrameRateCombo->setEditable(true);
    row->addWidget(m_exportFrameRateCombo);
    auto* formatLabel = new QLabel(tr("Export Format"), bar);
    formatLabel->setObjectName(QStringLiteral("label_2"));
    row->addWidget(formatLabel);
    m_exportFormatCombo = makeCombo(bar, "exportFormatCombo");
    row->addWidget(m_exportFormatCombo);
    m_exportButton = makeButton(bar, "exportButton", tr("Export"));
    m_cancelButton = makeButton(bar, "cancelButton", tr("Stop"));
    row->addWidget(m_exportButton);
    row->addWidget(m_cancelButton);
    return bar;
}

// A project with more than one part gives the merged document, otherwise the model gives its own.
// With neither a project of several parts nor a model the result is an empty document, and the
// table stays empty.
SubCtx::SubtitleData ExportGraphicDialog::projectDocument() const
{
    SubCtx::SubtitleData document;
    if (m_project && m_project->partCount() > 1)
        m_project->mergedSubtitleData(document, false);
    else if (m_model)
        m_model->subtitleData(document, {});
    return document;
}

void ExportGraphicDialog::initialize()
{
    m_openDocument = projectDocument();
    m_exportDocument = m_openDocument;
    // A second list in order of start time; the sort is stable, so lines with the same start keep
    // their document order. Table rows do not refer to this list but to the dialogs of
    // m_exportDocument.
    m_timeOrdered = m_exportDocument.primaryPart.dialogs;
    std::stable_sort(m_timeOrdered.begin(), m_timeOrdered.end(),
                     [](const SubCtx::SubtitleDialog& a, const SubCtx::SubtitleDialog& b) {
                         return a.start < b.start;
                     });

    m_borderShadowScaledCheck->setChecked(
        m_openDocument.scriptInfo.value(QLatin1String(kScaledBorder)).toString()
        == QLatin1String("yes"));
    const int playResX = playResValue(m_openDocument, kPlayResX);
    const int playResY = playResValue(m_openDocument, kPlayResY);
    // A missing, zero or negative value is shown as 384 by 288, each direction on its own: a
    // document with only PlayResX 640 starts as 640 by 288.
    m_filePlayResXSpin->setValue(playResX > 0 ? playResX : 384);
    m_filePlayResYSpin->setValue(playResY > 0 ? playResY : 288);
    const QSize videoSize = GlobalSettings::instance()->videoSize;
    // The size counts only when both sides are positive; otherwise both are replaced, so 1920 by 0
    // becomes 1280 by 720 and not 1920 by 720.
    const bool validSize = videoSize.width() > 0 && videoSize.height() > 0;
    m_videoWSpin->setValue(validSize ? videoSize.width() : 1280);
    m_videoHSpin->setValue(validSize ? videoSize.height() : 720);
    m_marginVSpin->setValue(10);
    m_marginHSpin->setValue(10);

    // The first value looks up the text shown, the second is stored as item data. The routes are
    // told apart by that data, so a translated or reworded filter text does not affect them.
    const QList<QPair<const char*, QString>> formats = {
        {"VobsubFileFilter", QStringLiteral(".sub")},
        {"PgsFileFilter", QStringLiteral(".sup")},
        {"final cut pro 7 + png", QStringLiteral("final cut pro 7 + png")},
        {"final cut pro + png", QStringLiteral("final cut pro + png")},
        {"Transparent Background MOV", QStringLiteral("mov with alpha")}};
    for (const auto& [key, route] : formats)
        m_exportFormatCombo->addItem(Common::fileFilter(key), route);
    fillFrameRates();
    fillTable();
    // Comes after fillTable, as it reads the table's selection; with no row selected yet it just
    // offers the styles of the document.
    refreshStyleCombos();
}

// The rate found in the video, if there is one, replaces m_defaultRateText, which is also what an
// invalid entry falls back to later. The comparison is made on numbers, so "25.000" selects the
// entry "25". Without an equal entry the combo stays on its first one.
void ExportGraphicDialog::fillFrameRates()
{
    if (!m_videoPath.isEmpty()) {
        const QString videoRate = Common::videoConstantFrameRate(m_videoPath);
        if (!videoRate.isEmpty())
            m_defaultRateText = videoRate;
    }
    const double defaultRate = m_defaultRateText.toDouble();
    for (const FrameRate& rate : exportFrameRates()) {
        m_exportFrameRateCombo->addItem(rate.text);
        if (rate.text.toDouble() == defaultRate)
            m_exportFrameRateCombo->setCurrentIndex(m_exportFrameRateCombo->count() - 1);
    }
}

// Rows follow the order of the document's dialogs, so a row number is also the index into
// m_exportDocument.primaryPart.dialogs. Previews and style changes depend on this; sorting the
// table alone would make them act on other lines.
void ExportGraphicDialog::fillTable()
{
    const QList<SubCtx::SubtitleDialog>& lines = m_exportDocument.primaryPart.dialogs;
    m_tableWidget->setRowCount(lines.size());
    const QString separator = QStringLiteral(",");
    for (int row = 0; row < lines.size(); ++row) {
        const SubCtx::SubtitleDialog& line = lines.at(row);
        const QStringList texts = {
            QString::number(row + 1), SubCtx::timeToString(line.start, separator),
            SubCtx::timeToString(line.end, separator),
            Common::processedDialogText(m_openDocument, line.ext.translation, 0),
            Common::processedDialogText(m_openDocument, line.ext.original, 0)};
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts.at(column));
            item->setTextAlignment(column < 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            m_tableWidget->setItem(row, column, item);
        }
    }
    // A translation language of -1 stands for no translation, so that column would have nothing to
    // show.
    m_tableWidget->setColumnHidden(3, m_openDocument.languages.translationLanguage == -1);
}

QString ExportGraphicDialog::routeKey() const
{
    return m_exportFormatCombo->currentData().toString();
}

// For the two subtitle formats the key is itself the suffix; the other three keys are names and
// need their own.
QString ExportGraphicDialog::routeSuffix() const
{
    const QString key = routeKey();
    if (key == QLatin1String("final cut pro 7 + png"))
        return QStringLiteral(".xml");
    if (key == QLatin1String("final cut pro + png"))
        return QStringLiteral(".fcpxml");
    if (key == QLatin1String("mov with alpha"))
        return QStringLiteral(".mov");
    return key;
}

// Builds the document to be drawn from m_exportDocument and the form, on a copy, so that repeated
// renders never scale styles that are already scaled.
SubCtx::SubtitleData ExportGraphicDialog::renderDocument() const
{
    SubCtx::SubtitleData document = m_exportDocument;
    const int spinX = m_filePlayResXSpin->value();
    const int spinY = m_filePlayResYSpin->value();
    // The two values are written or removed together: a zero in either box takes both out of the
    // document.
    if (spinX != 0 && spinY != 0) {
        document.scriptInfo.insert(QLatin1String(kPlayResX), QString::number(spinX));
        document.scriptInfo.insert(QLatin1String(kPlayResY), QString::number(spinY));
    } else {
        document.scriptInfo.remove(QLatin1String(kPlayResX));
        document.scriptInfo.remove(QLatin1String(kPlayResY));
    }
    const int documentY = playResValue(m_exportDocument, kPlayResY);
    // Styles follow the script height alone: going from 288 to 576 gives a factor of 2, while a
    // new PlayResX scales nothing. A height of 0 counts as 288, so a document without PlayResY and
    // a box at 288 give a factor of 1.
    if (spinY != documentY) {
        const double factor = double(spinY != 0 ? spinY : 288) / (documentY != 0 ? documentY : 288);
        for (SubCtx::SubtitleStyle& style : document.styles)
            SubCtx::scaleStyle(style, float(factor), true);
    }
    // Written in both cases, so the check box also decides for a document that had no such entry.
    document.scriptInfo.insert(QLatin1String(kScaledBorder),
                               m_borderShadowScaledCheck->isChecked() ? QStringLiteral("yes")
                                                                      : QStringLiteral("no"));
    return document;
}

// Draws the lines named by indexes at the given time in seconds. It uses no member of the dialog,
// only its arguments, and takes the document by value because it strips it down. Each index must
// be valid for lines. storageSize is the size of the video, frameSize that of the picture wanted.
// The result is a null image when the renderer refuses the text.
QImage ExportGraphicDialog::renderThrough(CsriWrapper& renderer, SubCtx::SubtitleData document,
                                          const TranslationProperty& languages,
                                          const QList<SubCtx::SubtitleDialog>& lines,
                                          const QList<int>& indexes, double seconds,
                                          const QSize& storageSize, const QSize& frameSize,
                                          bool transparent)
{
    // The document's own lines and parts go, so only styles, script info and the chosen lines
    // reach the renderer; anything left here would be drawn as well if its time fits.
    document.primaryPart.dialogs.clear();
    document.parts.clear();
    for (int index : indexes)
        document.primaryPart.dialogs.append(lines.at(index));
    document.languages = languages;
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(1));
    writer->setTranslationProperty(languages);
    QString text;
    writer->save(document, text, false, false, 0, false, false);
    if (!renderer.setContent(text))
        return QImage();
    renderer.setStorageSize(storageSize.width(), storageSize.height());
    renderer.setSize(frameSize.width(), frameSize.height());
    if (!transparent)
        return renderer.render(seconds, QImage());
    // All bytes zero means fully transparent in ARGB32, so only what the renderer draws has
    // coverage.
    QImage background(frameSize, QImage::Format_ARGB32);
    background.fill(0);
    // The same bytes are then read as ARGB32 to make the coverage count as alpha. That second
    // image only borrows the memory of this one, which ends with the function, hence the deep
    // copy; the row length is passed on in case rows are padded.
    const QImage rendered = renderer.render(seconds, background);
    // The renderer leaves the coverage in the fourth byte of its opaque-typed picture.
    return rendered.isNull() ? rendered
                             : QImage(rendered.constBits(), rendered.width(), rendered.height(),
                                      rendered.bytesPerLine(), QImage::Format_ARGB32)
                                   .copy();
}

// Uses the dialog's own renderer and, through renderDocument, the current widget values, so it
// belongs on the GUI thread and must not run while the renderer is lent out.
QImage ExportGraphicDialog::renderLines(const QList<SubCtx::SubtitleDialog>& lines,
                                        const QList<int>& indexes, double seconds,
                                        const QSize& storageSize, const QSize& frameSize,
                                        bool transparent)
{
    return renderThrough(*m_renderer, renderDocument(), m_openDocument.languages, lines, indexes,
                         seconds, storageSize, frameSize, transparent);
}

// Draws one line into the preview label. A row equal to m_lastPreviewRow is skipped, so a change
// of style or size shows only if that field is reset first, which refreshPreview does.
void ExportGraphicDialog::previewRow(int row)
{
    if (row == m_lastPreviewRow || row < 0 || row >= m_exportDocument.primaryPart.dialogs.size())
        return;
    // The table stays usable during an export, so a row can be picked while the renderer is in use
    // elsewhere.
    if (m_rendererLent) {
        // Shown when the export gives the renderer back.
        m_lastPreviewRow = -1;
        return;
    }
    // Noted before the size checks below, so a row that cannot be drawn is not tried again until
    // refreshPreview asks for it.
    m_lastPreviewRow = row;
    const QSize video(m_videoWSpin->value(), m_videoHSpin->value());
    const int frameHeight = m_previewFrame->height();
    if (video.width() <= 0 || video.height() <= 0 || frameHeight <= 0)
        return;
    // The preview fills the frame's height and keeps the shape of the video: 1920 by 1080 in a
    // frame 240 high gives 1920 * 240 / 1080 = 426 wide. A very narrow video can round down to 0
    // and is not drawn.
    const QSize preview(video.width() * frameHeight / video.height(), frameHeight);
    if (preview.width() <= 0)
        return;
    const SubCtx::SubtitleDialog& line = m_exportDocument.primaryPart.dialogs.at(row);
    // The moment drawn is the middle of the line, turned from milliseconds into seconds: 1000 to
    // 3000 gives 4000 / 2000 = 2 s. The sum is made in double, so late times cannot overflow an
    // int.
    const QImage image = renderLines(m_exportDocument.primaryPart.dialogs, {row},
                                     (double(line.start) + line.end) / 2000.0, video, preview,
                                     false);
    m_previewLabel->setGeometry((m_previewFrame->width() - preview.width()) / 2, 0,
                                preview.width(), preview.height());
    // A failed render gives a null pixmap, and the return below then keeps the previous picture.
    QPixmap pixmap = QPixmap::fromImage(image.scaled(m_previewLabel->size(), Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation));
    if (pixmap.isNull())
        return;
    // Margins are given in video pixels and shrink with the preview: 10 of 1920 at a width of 426
    // is 2.2, so 2. The cap at half the size keeps the rectangle from turning inside out when a
    // margin is larger than the picture.
    const int insetX = std::min(int(double(m_marginHSpin->value()) / video.width() * preview.width()),
                                preview.width() / 2);
    const int insetY = std::min(int(double(m_marginVSpin->value()) / video.height() * preview.height()),
                                preview.height() / 2);
    QPainter painter(&pixmap);
    painter.setPen(Qt::red);
    // A rectangle drawn with a one pixel pen covers one pixel more than its width and height; the
    // -1 keeps the right and bottom lines inside the picture.
    painter.drawRect(insetX, insetY, preview.width() - 2 * insetX - 1,
                     preview.height() - 2 * insetY - 1);
    painter.end();
    // The picture is the label's background brush, which is painted only with autoFillBackground
    // on. Label and pixmap have the same size, so the brush does not repeat.
    QPalette palette = m_previewLabel->palette();
    palette.setBrush(QPalette::Window, QBrush(pixmap));
    m_previewLabel->setPalette(palette);
    m_previewLabel->setAutoFillBackground(true);
}

// Draws the last previewed row again, or the table's current one if none is noted. The row is read
// before the reset to -1, and the reset is what gets it past the check in previewRow; with no
// current row, -1 ends there.
void ExportGraphicDialog::refreshPreview()
{
    const int row = m_lastPreviewRow >= 0 ? m_lastPreviewRow : m_tableWidget->currentRow();
    m_lastPreviewRow = -1;
    previewRow(row);
}

QList<int> ExportGraphicDialog::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_tableWidget->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model gives the rows in no promised order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Rebuilds the three style lists for the selected lines: the Style field, and the style named by a
// reset tag at the start of the translation and of the original. Each combo then shows the value
// the lines have in common, if there is one.
void ExportGraphicDialog::refreshStyleCombos()
{
    QStringList styleNames;
    QStringList translationNames;
    QStringList originalNames;
    const auto resetName = [](const QString& text) {
        QString tags;
        QString rest;
        return SubCtx::splitLeadingTags(text, tags, rest) ? SubCtx::resetStyleName(tags) : QString();
    };
    // An empty name is kept, as "no style" is a value the lines can share too. A name the model
    // does not know is dropped and has no part in the comparison.
    const auto keep = [this](QStringList& names, const QString& name) {
        if (name.isEmpty() || (m_model && m_model->hasStyle(name)))
            names.append(name);
    };
    for (int row : selectedRows()) {
        const SubCtx::SubtitleDialog& line = m_exportDocument.primaryPart.dialogs.at(row);
        keep(styleNames, line.assFields.value(QStringLiteral("Style")).toString());
        keep(translationNames, resetName(line.ext.translation));
        keep(originalNames, resetName(line.ext.original));
    }
    const QList<QPair<QComboBox*, QStringList*>> combos = {{m_styleAttrCombo, &styleNames},
                                                           {m_transStyleCombo, &translationNames},
                                                           {m_originalStyleCombo, &originalNames}};
    for (const auto& [combo, names] : combos) {
        // Clearing and filling changes the current index. Unblocked, that would run the pick slots
        // and write a style into the selected lines merely because they were selected.
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const SubCtx::SubtitleStyle& style : m_exportDocument.styles) {
            const QString name = style.value(QStringLiteral("Name")).toString();
            combo->addItem(name, comboData(true, name));
        }
        selectCommonStyle(combo, *names);
        // Only a reset tag can be taken away; the Style field has no such entry.
        if (combo != m_styleAttrCombo)
            combo->addItem(tr("(Clear)"), comboData(true, QString()));
    }
}

// One common name is selected and added first if the list lacks it: when no line has a reset tag,
// the only name is the empty one, and an empty entry appears. Several names select "(No modify)",
// whose data changes nothing. With no names the combo stays on its first style.
void ExportGraphicDialog::selectCommonStyle(QComboBox* combo, const QStringList& names)
{
    QStringList distinct = names;
    distinct.removeDuplicates();
    if (distinct.size() == 1) {
        int index = combo->findText(distinct.first());
        if (index < 0) {
            combo->addItem(distinct.first(), comboData(true, distinct.first()));
            index = combo->count() - 1;
        }
        combo->setCurrentIndex(index);
    } else if (distinct.size() > 1) {
        combo->addItem(tr("(No modify)"), comboData(false, QString()));
        combo->setCurrentIndex(combo->count() - 1);
    }
}

// kind 0 sets the Style field, 1 the reset tag of the translation and 2 that of the original; an
// empty name with 1 or 2 comes from "(Clear)". The change is made in m_exportDocument.
void ExportGraphicDialog::applyLineStyle(int kind, const QString& name)
{
    QList<SubCtx::SubtitleDialog>& lines = m_exportDocument.primaryPart.dialogs;
    for (int row : selectedRows()) {
        SubCtx::SubtitleDialog& line = lines[row];
        if (kind == 0)
            line.assFields.insert(QStringLiteral("Style"), name);
        else
            SubCtx::replaceResetStyle(kind == 1 ? line.ext.translation : line.ext.original, name);
    }
}

void ExportGraphicDialog::onStyleComboPicked(QComboBox* combo, int kind, int index)
{
    // An index of -1 has no data and gives an empty list, so a cleared combo is ignored like "(No
    // modify)".
    const QVariantList data = combo->itemData(index).toList();
    if (data.size() != 2 || !data.first().toBool())
        return;
    // The lines change before the preview is drawn, since it reads them from m_exportDocument.
    applyLineStyle(kind, data.last().toString());
    refreshPreview();
}

void ExportGraphicDialog::on_styleAttrCombo_currentIndexChanged(int index)
{
    onStyleComboPicked(m_styleAttrCombo, 0, index);
}

void ExportGraphicDialog::on_transStyleCombo_currentIndexChanged(int index)
{
    onStyleComboPicked(m_transStyleCombo, 1, index);
}

void ExportGraphicDialog::on_originalStyleCombo_currentIndexChanged(int index)
{
    onStyleComboPicked(m_originalStyleCombo, 2, index);
}

void ExportGraphicDialog::editStyle(QComboBox* combo)
{
    // value(1) gives an empty name when no item is current, so that case, "(Clear)" and "(No
    // modify)" all leave at the check below.
    const QString name = combo->currentData().toList().value(1).toString();
    SubCtx::SubtitleStyle style;
    if (name.isEmpty() || !m_openDocument.findStyle(name, style))
        return;
    AssStyleEditDialog editor(style, SubCtx::playResSize(m_openDocument), {},
                              m_openDocument.scriptInfo.value(QLatin1String(kScaledBorder)).toString()
                                  == QLatin1String("yes"),
                              this);
    // The name is the link between a style and its lines, and also how the style is found again
    // below, so it may not change in the editor.
    editor.setNameReadOnly();
    // The style is replaced only after an accepted edit that really changed something; the first
    // style with that name takes it.
    if (Common::execDialog(&editor) == QDialog::Accepted
        && !SubCtx::infoMapsEqual(editor.style(), style)) {
        for (SubCtx::SubtitleStyle& held : m_exportDocument.styles) {
            if (held.value(QStringLiteral("Name")).toString() == name) {
                held = editor.style();
                break;
            }
        }
    }
    refreshPreview();
}

void ExportGraphicDialog::on_stylePushButton_clicked()
{
    editStyle(m_styleAttrCombo);
}

void ExportGraphicDialog::on_translationStylePushButton_clicked()
{
    editStyle(m_transStyleCombo);
}

void ExportGraphicDialog::on_originalStylePushButton_clicked()
{
    editStyle(m_originalStyleCombo);
}

void ExportGraphicDialog::on_exportFormatCombo_currentIndexChanged(int)
{
    refreshPreview();
}

void ExportGraphicDialog::on_exportFrameRateCombo_currentTextChanged(const QString& text)
{
    // Without entries there is no rate to judge, so an emptied combo does not bring up the
    // message.
    if (m_exportFrameRateCombo->count() == 0)
        return;
    // Text that is no number is handled like a rate outside 1 to 1000.
    bool number = false;
    const float rate = text.toFloat(&number);
    if (number && rate >= 1 && rate <= 1000)
        return;
    Common::informationBox(tr("Frame rate range is (0,1000)"),
                           QCoreApplication::translate("Common", "Ok"), this);
    // Setting the text runs this slot again with the default, so m_defaultRateText has to pass the
    // check itself.
    m_exportFrameRateCombo->setCurrentText(m_defaultRateText);
}

void ExportGraphicDialog::on_borderShadowScaledCheck_stateChanged(int)
{
    refreshPreview();
}

void ExportGraphicDialog::on_filePlayResXSpin_valueChanged(int)
{
    refreshPreview();
}

void ExportGraphicDialog::on_filePlayResYSpin_valueChanged(int)
{
    refreshPreview();
}

void ExportGraphicDialog::on_videoWSpin_valueChanged(int)
{
    refreshPreview();
}

void ExportGraphicDialog::on_videoHSpin_valueChanged(int)
{
    refreshPreview();
}

// A margin only moves the red rectangle, but that is painted into the pixmap, so the line is
// rendered anew.
void ExportGraphicDialog::on_marginHSpin_valueChanged(int)
{
    refreshPreview();
}

void ExportGraphicDialog::on_marginVSpin_valueChanged(int)
{
    refreshPreview();
}

// The preview's scale comes from the frame's height, so a new window size needs a new picture. Qt
// holds back the event of a hidden window until it is shown; the resize in the constructor, made
// before the widgets exist, therefore does not get here too early.
void ExportGraphicDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    refreshPreview();
}

// Besides locking the form, this sets the state that on_cancelButton_clicked, reject and
// closeEvent read from the Export button. The Stop button and the table are left out, so an export
// can be stopped and lines can still be picked.
void ExportGraphicDialog::setExporting(bool on)
{
    const QList<QWidget*> controls = {
        m_exportButton,      m_stylePushButton,         m_translationStylePushButton,
        m_originalStylePushButton, m_styleAttrCombo,    m_transStyleCombo,
        m_originalStyleCombo, m_borderShadowScaledCheck, m_filePlayResXSpin,
        m_filePlayResYSpin,  m_videoWSpin,              m_videoHSpin,
        m_marginVSpin,       m_marginHSpin,             m_exportFrameRateCombo,
        m_exportFormatCombo};
    for (QWidget* control : controls)
        control->setEnabled(!on);
}

// A code of 0 means success, a positive one failure and a negative one that the export was
// cancelled.
void ExportGraphicDialog::showExportResult(int code)
{
    const QString text = code == 0 ? tr("Export succ!")
                                   : code > 0 ? tr("Export fail!") : tr("Export cancel!");
    Common::informationBox(text, QCoreApplication::translate("Common", "Ok"), this);
}

void ExportGraphicDialog::setProgress(int done, int total)
{
    m_progressLabel->setText(tr("Processing: %1/%2").arg(done).arg(total));
}

void ExportGraphicDialog::on_exportButton_clicked()
{
    if (m_movRunning) {
        Common::showMessage(this, tr("Is Running"), QSize(200, 80), 3000);
        return;
    }
    QString chosen = Common::getSaveFileName(this, tr("Save Export file"), {},
                                             m_exportFormatCombo->currentText());
    if (chosen.isEmpty())
        return;
    // A suffix is added only to a name without one: "clip" becomes "clip.mov" on the alpha video
    // route, while "clip.mp4" stays as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += routeSuffix();
    // What the previous export counted and collected must not carry over into this one.
    m_imageCounter = 0;
    m_renderedLines.clear();
    m_progressLabel->show();
    setProgress(0, m_exportDocument.primaryPart.dialogs.size());
    const QString rateText = m_exportFrameRateCombo->currentText();
    const QString key = routeKey();
    // The .sub route takes no rate, .sup takes it as the text in the combo, and the remaining
    // routes take it as a number.
    if (key == QLatin1String(".sub")) {
        startVobSubExport(chosen);
    } else if (key == QLatin1String(".sup")) {
        startPgsExport(chosen, rateText);
    } else if (key == QLatin1String("final cut pro 7 + png")) {
        exportFcp7Sequence(chosen, rateText.toDouble());
    } else if (key == QLatin1String("final cut pro + png")) {
        exportFcpxSequence(chosen, rateText.toDouble());
    } else if (key == QLatin1String("mov with alpha")) {
        exportTransparentMov(chosen, rateText.toDouble());
    }
}

// Each kind of export has its own way to stop: the video through ffmpeg, a picture sequence
// through stopSequence and the two subtitle formats through a signal.
void ExportGraphicDialog::on_cancelButton_clicked()
{
    if (m_movRunning) {
        // Set before stop(), so the flag is already there should the end of ffmpeg be reported
        // during that call.
        m_movStopped = true;
        m_ffmpeg->stop();
    }
    stopSequence();
    // The format combo is disabled together with the Export button, so its key still names the
    // running export.
    const QString key = routeKey();
    if (!m_exportButton->isEnabled()
        && (key == QLatin1String(".sub") || key == QLatin1String(".sup")))
        emit exportPgsStop();
}

// Escape arrives here and not in closeEvent. With an export going on it is passed to close(), so
// that both ways out stop the work or ask first.
void ExportGraphicDialog::reject()
{
    if (m_exportButton->isEnabled() && !m_sequenceJobs)
        QDialog::reject();
    else
        close();
}

void ExportGraphicDialog::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent calls reject() on a visible dialog, and this class's reject closes only
    // with the Export button enabled and no sequence jobs left; stopSequence therefore has to come
    // first.
    if (m_exportButton->isEnabled() || m_sequenceJobs) {
        // A picture sequence in progress ends with the window.
        stopSequence();
        QDialog::closeEvent(event);
        return;
    }
    if (!Common::questionBox(tr("Exporting, do you want to stop?"), this)) {
        event->ignore();
        return;
    }
    emit exportPgsStop();
    // The button is enabled again by the export's end, and that can be handled only while events
    // are processed, as this loop occupies the GUI thread. Without processEvents the wait would
    // not finish; the sleep keeps it from using a full core.
    while (!m_exportButton->isEnabled()) {
        QThread::msleep(50);
        QCoreApplication::processEvents();
    }
    // Calls the base directly, past the override above. The dialog is then hidden, so
    // QDialog::closeEvent just accepts the event and does not reject a second time.
    QDialog::reject();
    QDialog::closeEvent(event);
}
