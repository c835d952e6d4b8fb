/*
 * Builds the form for recognising burnt-in subtitles and wires it to a worker, an undo stack and
 * an embedded player. The form has two stacks, a large view above and a settings panel below,
 * between a bar of step markers and a bar with the path and the step buttons. The constructor
 * creates the widgets first, then connects signals, sets starting values, links slots by object
 * name and ends with a reset. Rectangle edits pass from the spin boxes through the monitor to the
 * undo stack, whose commands call back into this widget. Worker signals arrive queued, in the
 * widget's own thread.
 */
#include "Frames/ocr/grabvideosubtitlewidget.h"

#include "Frames/ocr/grabmodifysubtitlerectcommand.h"
#include "Frames/ocr/rectspinsmonitor.h"
#include "Frames/ocr/scaleimagewidget.h"
#include "Frames/ocr/selectrectwidget.h"
#include "Frames/videoplayerwrapwidget.h"
#include "core/common_files.h"
#include "player/bakaplayer.h"
#include "widgets/colorbutton.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"
#include "widgets/keepaspectcontainer.h"
#include "widgets/shortcuthelper.h"
#include "widgets/subtitletimeedit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyleOption>
#include <QStylePainter>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

constexpr int kStepButtonWidth = 156;
constexpr int kStepButtonHeight = 42;
constexpr int kSpinMaximum = 10000;

// One entry of the language box: the name is shown after translation, the code is stored beside it
// as the item's data.
struct Language {
    // English source text. QT_TRANSLATE_NOOP only marks it, since the table is initialised before
    // a translator can be in place; its context has to equal the class name, or the tr() call in
    // fillLanguages() finds no translation.
    const char* name;
    const char* code;
};

// The service's own codes, sent unchanged.
const Language kLanguages[] = {
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Chinese (Simplified)&English"), "cn"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Chinese (Traditional)&English"), "ct-tw"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Japanese"), "jp"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Korean"), "kor"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "French"), "fr"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Spanish"), "sp"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Portuguese"), "pt"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "German"), "de"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Italian"), "it"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Russian"), "ru"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Dutch"), "nl"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Swedish"), "sv"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Danish"), "da"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Finnish"), "fi"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Pashto"), "ps"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Norwegian"), "nor"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Arabic"), "ar"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Vietnamese"), "vi"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Albanian"), "sq"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Croatian"), "hr"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Czech"), "cs"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Estonian"), "est"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Icelandic"), "is"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Irish"), "ga"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Latvian"), "lv"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Lithuanian"), "lt"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Malaysian"), "ms"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Polish"), "pl"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Romanian"), "ro"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Kazakh"), "ka"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Sinhalese"), "si"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Slovak"), "sk"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Slovenian"), "sl"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Swahili"), "sw"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Turkish"), "tr"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Welsh"), "cy"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Maltese"), "mt"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Filipino"), "tl"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Indonesian"), "id"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Azerbaijani"), "az"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Bulgarian"), "bg"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Ukrainian"), "uk"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Serbian"), "sr"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Bengali"), "bn"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Bosnian"), "bs"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Kyrgyz"), "kg"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Macedonian"), "mk"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Persian"), "fa"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Hindi"), "hi"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Hungarian"), "hu"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Mongolian"), "mn"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Marathi"), "mr"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Nepali"), "ne"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Telugu"), "te"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Thai"), "th"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Tajik"), "tgk"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Uighur"), "ug"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Urdu"), "ur"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Uzbek"), "uz"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Tamil"), "ta"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Kannada"), "kn"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Somali"), "so"},
    {QT_TRANSLATE_NOOP("GrabVideoSubtitleWidget", "Catalan"), "ca"},
};

QPushButton* stepButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setFixedSize(kStepButtonWidth, kStepButtonHeight);
    // It only shows the current step; the back and next buttons move.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

// The object name is what style sheet selectors, findChild() and connectSlotsByName() go by, so
// changing one at a call site can detach a rule or a slot without a compile error.
QLabel* namedLabel(const char* objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

// Some callers drop the returned pointer, as for zoomInButton and startTimeButton; the parent owns
// the button, and the object name is then the way to reach it.
QPushButton* namedButton(const char* objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QSpinBox* rectSpin(const char* objectName, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(objectName));
    // A spin box starts with a maximum of 99 and clamps what it is given, so without this range a
    // top of 850 would become 99; with it, 850 stays and 12000 becomes 10000.
    spin->setRange(0, kSpinMaximum);
    return spin;
}

} // namespace

GrabVideoSubtitleWidget::GrabVideoSubtitleWidget(QWidget* parent) : QWidget(parent)
{
    // Before the form, as its widgets are styled while it is built.
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/grab_video_subtitle.qss"),
                                       QStringLiteral("UTF-8")));
    buildForm();

    m_selectionPen = QPen(QBrush(Qt::green), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    m_selectRectWidget->setPen(m_selectionPen);
    connect(m_selectRectWidget, &SelectRectWidget::rectSelected, this,
            &GrabVideoSubtitleWidget::onRectSelected);
    connect(m_scaleImageWidget, &ScaleImageWidget::currentColorChanged, this,
            &GrabVideoSubtitleWidget::onCurrentColorChanged);
    connect(m_scaleImageWidget, &ScaleImageWidget::colorPicked, this,
            &GrabVideoSubtitleWidget::onColorPicked);

    fillLanguages();

    // The worker is a child of this widget and its signals are queued: a slot runs later from the
    // widget's event loop, so it may touch widgets even if the signal came from another thread. A
    // signal already queued can still arrive after stopGrab() has returned.
    m_worker = new GrabSubtitleWorker(this);
    connect(m_worker, &GrabSubtitleWorker::stageChanged, this,
            &GrabVideoSubtitleWidget::onGrabWorkerStageChanged, Qt::QueuedConnection);
    connect(m_worker, &GrabSubtitleWorker::progress, this,
            &GrabVideoSubtitleWidget::onGrabWorkerProgress, Qt::QueuedConnection);
    connect(m_worker, &GrabSubtitleWorker::finished, this,
            &GrabVideoSubtitleWidget::onGrabWorkerFinished, Qt::QueuedConnection);

    // The monitor gets the boxes in the order left, top, width, height; they share one type, so a
    // swapped pair would still compile.
    m_rectSpinsMonitor = new RectSpinsMonitor(m_leftSpin, m_topSpin, m_widthSpin, m_heightSpin, this);
    m_undoStack = new QUndoStack(this);
    connect(m_rectSpinsMonitor, &RectSpinsMonitor::rectChanged, this,
            [this](const QRect& oldRect, const QRect& newRect) {
                // push() takes ownership of the command and calls its redo() at once, so
                // showSubtitleRect(newRect) runs during this line, not only on a later redo. It
                // also drops any steps that had been undone.
                m_undoStack->push(new GrabModifySubtitleRectCommand(this, oldRect, newRect));
            });
    // The default context is the window holding this widget, so the shortcut works wherever the
    // focus is in it, except that a focused text field can claim the undo keys for its own
    // editing.
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, m_undoStack, &QUndoStack::undo);
    auto* redo = new QShortcut(QKeySequence::Redo, this);
    connect(redo, &QShortcut::activated, m_undoStack, &QUndoStack::redo);

    // Blocked so that the starting colour is not reported as a change. No slot fills in the RGB
    // text either, so the label is written by hand below, and the two have to be changed together.
    m_subtitleColorButton->blockSignals(true);
    m_subtitleColorButton->setColor(QColor(230, 230, 230));
    m_subtitleColorButton->blockSignals(false);
    m_subtitleColorRgbLabel->setText(QStringLiteral("RGB:(230, 230, 230)"));
    m_retryGrabButton->hide();
    m_videoFile.clear();
    // Three positions, starting in the middle: 0 is at the end marked low rate and high speed, 2
    // at the end marked high rate and low speed.
    m_recognitionModeSlider->setRange(0, 2);
    m_recognitionModeSlider->setValue(1);

    m_playerWrap->frame()->setStyleSheet(QStringLiteral("QFrame#frame { background-color:#323232; }"));
    m_playerWrap->player()->setVideoDropHint();
    m_playerWrap->setCloseOnStop(true);

    bindPlayerKeys();
    m_dragDropProxy = new DragDropProxy(this);
    m_dragDropProxy->setTarget(this);
    connect(m_dragDropProxy, &DragDropProxy::dropTriggered, this, &GrabVideoSubtitleWidget::onDropped);

    // Connects slots named on_objectName_signal to the children with those object names. Children
    // added later are not covered, so this comes after the whole form is built.
    QMetaObject::connectSlotsByName(this);
    // Spin boxes begin at 0 and emit nothing when set to the value they already hold, so at this
    // point zeroing them reports no change.
    reset();
}

// Children are deleted by the base class destructor, after this body, so the worker still exists
// here.
GrabVideoSubtitleWidget::~GrabVideoSubtitleWidget()
{
    // The worker's destructor waits for its thread; stop it first so the wait is short.
    m_worker->stopGrab();
}

// Stacks four parts from top to bottom: step bar, view stack, panel stack, bottom bar. Only the
// view stack has a stretch factor, so it takes the height gained when the window grows.
void GrabVideoSubtitleWidget::buildForm()
{
    resize(1288, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(buildStepBar());

    m_modeStackedWidget = new QStackedWidget(this);
    m_modeStackedWidget->setObjectName(QStringLiteral("modeStackedWidget"));
    m_playerPage = new QWidget(m_modeStackedWidget);
    m_playerPage->setObjectName(QStringLiteral("playerPage"));
    auto* playerLayout = new QVBoxLayout(m_playerPage);
    playerLayout->setContentsMargins(0, 0, 0, 0);
    m_playerWrap = new VideoPlayerWrapWidget(m_playerPage);
    m_playerWrap->setObjectName(QStringLiteral("playerWrapWidget"));
    playerLayout->addWidget(m_playerWrap);

    m_selectRectPage = new QWidget(m_modeStackedWidget);
    m_selectRectPage->setObjectName(QStringLiteral("selectRectPage"));
    auto* selectLayout = new QVBoxLayout(m_selectRectPage);
    selectLayout->setContentsMargins(0, 0, 0, 0);
    m_selectRectContainer = new KeepAspectContainer(m_selectRectPage);
    m_selectRectContainer->setObjectName(QStringLiteral("selectRectContainer"));
    selectLayout->addWidget(m_selectRectContainer);
    m_selectRectWidget = new SelectRectWidget(m_selectRectContainer);
    m_selectRectWidget->setObjectName(QStringLiteral("selectRectWidget"));
    m_selectRectContainer->setWidget(m_selectRectWidget);

    m_pickColorPage = new QWidget(m_modeStackedWidget);
    m_pickColorPage->setObjectName(QStringLiteral("pickColorPage"));
    auto* pickLayout = new QVBoxLayout(m_pickColorPage);
    pickLayout->setContentsMargins(0, 0, 0, 0);
    m_scaleImageArea = new QScrollArea(m_pickColorPage);
    m_scaleImageArea->setObjectName(QStringLiteral("scaleImageArea"));
    // With this on, the area stretches its widget to the viewport and scrolls only once the
    // widget's minimum size exceeds it.
    m_scaleImageArea->setWidgetResizable(true);
    // Created without a parent because setWidget() below takes ownership and reparents it.
    m_scaleImageWidget = new ScaleImageWidget;
    m_scaleImageWidget->setObjectName(QStringLiteral("scaleImageWidget"));
    m_scaleImageArea->setWidget(m_scaleImageWidget);
    pickLayout->addWidget(m_scaleImageArea);

    // Insertion order sets the page index: player 0, rectangle selection 1, colour picking 2. The
    // panel stack below has four pages, so an index from one stack need not select the matching
    // page in the other.
    m_modeStackedWidget->addWidget(m_playerPage);
    m_modeStackedWidget->addWidget(m_selectRectPage);
    m_modeStackedWidget->addWidget(m_pickColorPage);
    layout->addWidget(m_modeStackedWidget, 1);

    // Has to exist before the panel builders run, as they use it as the parent of their pages.
    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // As tall as the shown step's rows need, and at least the step's own height.
    m_stackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_stackedWidget->setMinimumHeight(130);
    // The first panel has no content; it holds index 0, so the pages from the builders land at 1,
    // 2 and 3.
    m_panelPages[0] = new QWidget(m_stackedWidget);
    m_panelPages[0]->setObjectName(QStringLiteral("page"));
    m_panelPages[1] = buildSelectPanel();
    m_panelPages[2] = buildColorPanel();
    m_panelPages[3] = buildRecognizePanel();
    for (QWidget* page : m_panelPages)
        m_stackedWidget->addWidget(page);
    Common::sizeStackToCurrentPage(m_stackedWidget);
    layout->addWidget(m_stackedWidget);
    layout->addWidget(buildBottomBar());
}

// The middle frame gets a layout but no buttons here; m_tabLayout is the place for markers between
// the fixed first and last ones. The closing stretch keeps the whole group together at the start
// of the row.
QWidget* GrabVideoSubtitleWidget::buildStepBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("stepBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabFirstButton = stepButton(QStringLiteral("tabFirstButton"), bar);
    m_tabFrame = new QFrame(bar);
    m_tabFrame->setObjectName(QStringLiteral("tabFrame"));
    m_tabLayout = new QHBoxLayout(m_tabFrame);
    m_tabLayout->setObjectName(QStringLiteral("tabLayout"));
    m_tabLayout->setContentsMargins(0, 0, 0, 0);
    m_tabLayout->setSpacing(0);
    m_tabLastButton = stepButton(QStringLiteral("tabLastButton"), bar);
    layout->addWidget(m_tabFirstButton);
    layout->addWidget(m_tabFrame);
    layout->addWidget(m_tabLastButton);
    layout->addStretch();
    return bar;
}

QWidget* GrabVideoSubtitleWidget::buildSelectPanel()
{
    auto* page = new QWidget(m_stackedWidget);
    page->setObjectName(QStringLiteral("page_2"));
    auto* layout = new QVBoxLayout(page);
    auto* shotRow = new QHBoxLayout;
    shotRow->addWidget(namedLabel("label_11", tr("Drag the player to find a longer and higher marquee"), page));
    m_screenshotButton = namedButton("screenshotButton", tr("Screenshot"), page);
    shotRow->addWidget(m_screenshotButton);
    shotRow->addStretch();
    layout->addLayout(shotRow);
    QLabel* hint = namedLabel(
        "label_12",
        tr("Drag and drop an area around this subtitle that should not be too large or too small. "
           "Too large an area is slow to identify and easy to misidentify. Too small an area may "
           "lead to missing recognition"),
        page);
    // Unwrapped, this long text would make its full width the minimum width of the panel and so of
    // the window.
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* spinRow = new QHBoxLayout;
    m_leftSpin = rectSpin("leftSpin", page);
    m_topSpin = rectSpin("topSpin", page);
    m_widthSpin = rectSpin("widthSpin", page);
    m_heightSpin = rectSpin("heightSpin", page);
    const QList<QPair<QString, QSpinBox*>> spins{{tr("Left"), m_leftSpin},
                                                 {tr("Top"), m_topSpin},
                                                 {tr("Width"), m_widthSpin},
                                                 {tr("Height"), m_heightSpin}};
    for (const auto& spin : spins) {
        spinRow->addWidget(new QLabel(spin.first, page));
        spinRow->addWidget(spin.second);
    }
    spinRow->addStretch();
    layout->addLayout(spinRow);
    return page;
}

QWidget* GrabVideoSubtitleWidget::buildColorPanel()
{
    auto* page = new QWidget(m_stackedWidget);
    page->setObjectName(QStringLiteral("page_3"));
    auto* layout = new QVBoxLayout(page);
    QLabel* hint = namedLabel(
        "label_10",
        tr("When picking up the subtitle color, you need to enlarge the image to the maximum. Use "
           "the color picker to select the middle part of the subtitle text."),
        page);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* row = new QHBoxLayout;
    m_curColorPanel = namedLabel("curColorPanel", QString(), page);
    m_curColorPanel->setFixedSize(24, 24);
    m_curRgbLabel = namedLabel("curRgbLabel", QString(), page);
    row->addWidget(m_curColorPanel);
    row->addWidget(m_curRgbLabel);
    row->addWidget(namedButton("zoomInButton", tr("Zoom in"), page));
    row->addWidget(namedButton("zoomOutButton", tr("Zoom out"), page));
    row->addSpacing(30);
    row->addWidget(namedLabel("label_7", tr("Subtitle color"), page));
    m_subtitleColorButton = new ColorButton(page);
    m_subtitleColorButton->setObjectName(QStringLiteral("subtitleColorButton"));
    m_subtitleColorButton->setFixedSize(40, 24);
    row->addWidget(m_subtitleColorButton);
    m_subtitleColorRgbLabel = namedLabel("subtitleColorRgbLabel", QString(), page);
    row->addWidget(m_subtitleColorRgbLabel);
    row->addStretch();
    layout->addLayout(row);
    return page;
}

QWidget* GrabVideoSubtitleWidget::buildModeFrame()
{
    auto* frame = new QFrame(m_stackedWidget);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumSize(280, 45);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(namedLabel("label", tr("Recognition mode"), frame));
    auto* sliderBox = new QVBoxLayout;
    sliderBox->setSpacing(0);
    const QString small = QStringLiteral("QLabel {font-size: 10px;}");
    // Builds one caption row, with a text at each end pushed apart by a stretch. It captures the
    // frame and the font rule by reference, which holds because it is called only inside this
    // function.
    auto endLabels = [&](const char* frameName, const char* leftName, const QString& leftText,
                         const char* rightName, const QString& rightText) {
        auto* ends = new QFrame(frame);
        ends->setObjectName(QString::fromLatin1(frameName));
        auto* row = new QHBoxLayout(ends);
        row->setContentsMargins(0, 0, 0, 0);
        QLabel* left = namedLabel(leftName, leftText, ends);
        QLabel* right = namedLabel(rightName, rightText, ends);
        left->setStyleSheet(small);
        right->setStyleSheet(small);
        row->addWidget(left);
        row->addStretch();
        row->addWidget(right);
        return ends;
    };
    sliderBox->addWidget(endLabels("frame_2", "label_2", tr("Low rate"), "label_5", tr("High rate")));
    m_recognitionModeSlider = new QSlider(Qt::Horizontal, frame);
    m_recognitionModeSlider->setObjectName(QStringLiteral("recognitionModeSlider"));
    // The default page step of 10 would carry a click on the groove from 0 straight to the maximum
    // of 2, skipping the middle position; a step of 1 stops at each.
    m_recognitionModeSlider->setPageStep(1);
    sliderBox->addWidget(m_recognitionModeSlider);
    sliderBox->addWidget(endLabels("frame_3", "label_4", tr("High speed"), "label_18", tr("Low speed")));
    layout->addLayout(sliderBox, 1);
    return frame;
}

QWidget* GrabVideoSubtitleWidget::buildRecognizePanel()
{
    auto* page = new QWidget(m_stackedWidget);
    page->setObjectName(QStringLiteral("page_4"));
    auto* layout = new QVBoxLayout(page);
    auto* first = new QHBoxLayout;
    first->addWidget(namedLabel("label_6", tr("Language"), page));
    m_languageCombo = new QComboBox(page);
    m_languageCombo->setObjectName(QStringLiteral("languageCombo"));
    // The combo box takes ownership of this view. A plain list view follows item rules from a
    // style sheet that the default popup can ignore.
    m_languageCombo->setView(new QListView(m_languageCombo));
    first->addWidget(m_languageCombo);
    first->addSpacing(20);
    // buildModeFrame() parents the frame to the stack; once this row is added to the page's layout
    // below, the frame becomes a child of the page.
    first->addWidget(buildModeFrame());
    first->addStretch();
    layout->addLayout(first);

    auto* times = new QHBoxLayout;
    times->addWidget(namedLabel("label_8", tr("Start time"), page));
    m_startTimeEdit = new SubtitleTimeEdit(page);
    m_startTimeEdit->setObjectName(QStringLiteral("startTimeEdit"));
    times->addWidget(m_startTimeEdit);
    times->addWidget(namedButton("startTimeButton", tr("Fill current start time"), page));
    times->addSpacing(20);
    times->addWidget(namedLabel("label_9", tr("End time"), page));
    m_endTimeEdit = new SubtitleTimeEdit(page);
    m_endTimeEdit->setObjectName(QStringLiteral("endTimeEdit"));
    times->addWidget(m_endTimeEdit);
    times->addWidget(namedButton("endTimeButton", tr("Fill current end time"), page));
    times->addStretch();
    layout->addLayout(times);

    auto* run = new QHBoxLayout;
    m_startGrabButton = namedButton("startGrabButton", tr("Start"), page);
    m_stopGrabButton = namedButton("stopGrabButton", tr("Stop"), page);
    m_progressLabel = namedLabel("progressLabel", QString(), page);
    m_retryGrabButton = namedButton("retryGrabButton", tr("Retry"), page);
    run->addWidget(m_startGrabButton);
    run->addWidget(m_stopGrabButton);
    // The label takes the spare width of the row, which keeps the retry button at the far end
    // whether the progress text is empty or filled.
    run->addWidget(m_progressLabel, 1);
    run->addWidget(m_retryGrabButton);
    layout->addLayout(run);
    return page;
}

QWidget* GrabVideoSubtitleWidget::buildBottomBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("bottomBar"));
    m_bottomLayout = new QHBoxLayout(bar);
    // The step buttons keep clear of the window's edges; the video above runs edge to edge.
    m_bottomLayout->setContentsMargins(10, 4, 12, 10);
    m_videoPathEdit = new QLineEdit(bar);
    m_videoPathEdit->setObjectName(QStringLiteral("videoPathEdit"));
    m_videoPathEdit->setReadOnly(true);
    m_bottomLayout->addWidget(m_videoPathEdit, 1);
    // The layout owns both spacers, and the members only refer to them. After changeSize() on a
    // spacer the layout must be invalidated before the new width takes effect.
    m_backSpacer = new QSpacerItem(120, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_bottomLayout->addItem(m_backSpacer);
    m_backStepButton = namedButton("backStepButton", tr("back step"), bar);
    m_nextStepButton = namedButton("nextStepButton", tr("next step"), bar);
    for (QPushButton* button : {m_backStepButton, m_nextStepButton}) {
        // The height is pinned at 28 by an equal minimum and maximum, while the width starts at
        // 100 and can grow for a longer translated text.
        button->setMinimumSize(100, 28);
        button->setMaximumHeight(28);
        m_bottomLayout->addWidget(button);
    }
    m_trailingSpacer = new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_bottomLayout->addItem(m_trailingSpacer);
    return bar;
}

void GrabVideoSubtitleWidget::fillLanguages()
{
    // The text is translated at this moment, so the list keeps the language in force when the
    // widget was built. The code travels as item data: with the first entry selected,
    // currentData() gives "cn" whatever the interface language.
    for (const Language& language : kLanguages)
        m_languageCombo->addItem(tr(language.name), QString::fromLatin1(language.code));
    m_languageCombo->setCurrentIndex(0);
}

void GrabVideoSubtitleWidget::bindPlayerKeys()
{
    m_shortcutHelper = new ShortcutHelper(this);
    // The keys act on the embedded player only while it is on screen.
    auto onPlayer = [this](std::function<void(BakaPlayer*)> action) {
        // Both captures are copies because the returned function runs on later key presses, long
        // after bindPlayerKeys() has ended; a reference to action would dangle.
        return [this, action] {
            // isVisible() also needs the parents to be shown, so it is false while another view
            // page is current or the window is hidden, and the key press then does nothing.
            if (m_playerPage->isVisible())
                action(m_playerWrap->player());
        };
    };
    m_shortcutHelper->bindShortcut(GlobalSettings::PlayPause, onPlayer([](BakaPlayer* p) { p->playPause(); }));
    m_shortcutHelper->bindShortcut(GlobalSettings::StopVideo, onPlayer([](BakaPlayer* p) { p->onStop(); }));
    m_shortcutHelper->bindShortcut(GlobalSettings::ForwardOneSecond, onPlayer([](BakaPlayer* p) { p->seekBy(1); }));
    m_shortcutHelper->bindShortcut(GlobalSettings::BackwardOneSecond, onPlayer([](BakaPlayer* p) { p->seekBy(-1); }));
    m_shortcutHelper->bindShortcut(GlobalSettings::ForwardThreeSecond, onPlayer([](BakaPlayer* p) { p->seekBy(3); }));
    m_shortcutHelper->bindShortcut(GlobalSettings::BackwardThreeSecond, onPlayer([](BakaPlayer* p) { p->seekBy(-3); }));
    m_shortcutHelper->bindShortcut(GlobalSettings::ForwardOneFrame, onPlayer([](BakaPlayer* p) { p->frameStep(); }));
    m_shortcutHelper->bindShortcut(GlobalSettings::BackwardOneFrame, onPlayer([](BakaPlayer* p) { p->frameBackStep(); }));
}

// Goes back to the first step and an empty rectangle. The video path, the times and the language
// are not touched here.
void GrabVideoSubtitleWidget::reset()
{
    // Calling first() on an empty list is not allowed in Qt, so the switch is skipped until steps
    // exist.
    if (!m_steps.isEmpty())
        switchToStep(m_steps.first().first);
    for (QSpinBox* spin : {m_leftSpin, m_topSpin, m_widthSpin, m_heightSpin})
        spin->setValue(0);
}

// Records and displays the path only; nothing is opened or checked here, and an empty string
// clears both.
void GrabVideoSubtitleWidget::setVideoFile(const QString& path)
{
    m_videoFile = path;
    m_videoPathEdit->setText(path);
}

// The edit is where the value is kept, so a later startTime() also reflects what has been typed
// there since. Neither time setter compares start with end, so they can be called in either order.
void GrabVideoSubtitleWidget::setStartTime(int ms)
{
    m_startTimeEdit->setValue(ms);
}

void GrabVideoSubtitleWidget::setEndTime(int ms)
{
    m_endTimeEdit->setValue(ms);
}

int GrabVideoSubtitleWidget::startTime() const
{
    return m_startTimeEdit->value();
}

int GrabVideoSubtitleWidget::endTime() const
{
    return m_endTimeEdit->value();
}

void GrabVideoSubtitleWidget::paintEvent(QPaintEvent* event)
{
    // The style sheet's background of a plain widget subclass.
    QStyleOption option;
    // Takes the rectangle, state and palette from the widget; a fresh option has an empty
    // rectangle, and the background would cover nothing.
    option.initFrom(this);
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_Widget, option);
    QWidget::paintEvent(event);
}
