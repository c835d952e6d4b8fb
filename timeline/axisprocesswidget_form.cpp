// The strip's form: its object names are what the host page and its style sheet select.

#include "timeline/axisprocesswidget.h"

#include "timeline/axiscontainer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Used both as the container's minimum height and in minimumSizeHint(), so that the hint matches
// what the layout will really keep for the timeline.
constexpr int kLeastTimelineHeight = 130;

// One entry per tool button; buildToolRow() turns each into a widget.
struct ToolButton {
    const char* objectName;
    // Source text only: QT_TRANSLATE_NOOP marks it for the translators and tr() looks it up when
    // the button is built. The context in the macro must stay the class name, or the lookup finds
    // no translation.
    const char* tooltip;
    // True for buttons that hold an on or off state. On the others setChecked() has no effect and
    // isChecked() stays false.
    bool checkable;
};

// The order here is the order from left to right in the tool row. The constructor and the
// accessors look up several of these names, and a name they no longer find gives a null button
// that the constructor would dereference.
const ToolButton kToolButtons[] = {
    {"axisPrevDialogNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Previous dialog"), false},
    {"axisNextDialogNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Next dialog"), false},
    {"playRangeNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Play range"), false},
    {"stopPlayRangeNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Stop play range"), false},
    {"playBeforeLeftBarNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Play front 500ms"), false},
    {"playAfterRightBarNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Play back 500ms"), false},
    {"playAfterLeftBarNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Play head 500ms"), false},
    {"playBeforeRightBarNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Play tail 500ms"), false},
    {"playFromLeftBarToEndNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Play from range"), false},
    {"advanceLeftBarNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Advance range left"), false},
    {"delayRightBarNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Delay range right"), false},
    {"locateAxisFlagNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Locate axis flag"), false},
    {"submitCurDlgBlockNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Submit modification"), false},
    {"addDialogForSelectedWavesNew", QT_TRANSLATE_NOOP("AxisProcessWidget", "Add dialog for waves"), false},
    {"switchWavesOrSpectrumNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Spectrum mode"), false},
    {"absorbNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Absorb switch"), true},
    {"hideDialogSettingNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Hide long duration dialogs"), false},
    {"clearOverlapNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Eliminate subtitle overlap"), false},
    {"splitModeNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Split subtitle"), true},
    {"axisAlignAfterNewButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "drag align after"), true},
    {"scrollWaveBtn", QT_TRANSLATE_NOOP("AxisProcessWidget", "Scroll wave"), true},
    {"autoCommitBtn", QT_TRANSLATE_NOOP("AxisProcessWidget", "Auto commit"), true},
    {"autoAddDlgBtn", QT_TRANSLATE_NOOP("AxisProcessWidget", "Auto add dialog"), true},
    {"nextLineAfterCommittedBtn", QT_TRANSLATE_NOOP("AxisProcessWidget", "Next line after committed"), true},
    {"enlargeButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Axis enlarge"), false},
    {"narrowButton", QT_TRANSLATE_NOOP("AxisProcessWidget", "Axis narrow"), false},
};

// Returns the widget with its own type, so creating, naming and adding can stand in one
// expression. It works for layouts too, as they are also QObjects.
template <typename T>
T* named(T* widget, const char* objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

QLabel* namedLabel(const char* objectName, const QString& text, QWidget* parent)
{
    return named(new QLabel(text, parent), objectName);
}

// The clearance rule wraps, so the controls keep to a laptop's width.
QLabel* wrappedLabel(const char* objectName, const QString& text, QWidget* parent)
{
    QLabel* label = namedLabel(objectName, text, parent);
    label->setWordWrap(true);
    return label;
}

QLineEdit* parameterEdit(const char* objectName, const QString& text, QWidget* parent)
{
    QLineEdit* edit = named(new QLineEdit(text, parent), objectName);
    // Wide enough for the short numbers typed here, which have three digits at most.
    edit->setMaximumWidth(40);
    return edit;
}

QFrame* namedFrame(const char* objectName, QWidget* parent)
{
    return named(new QFrame(parent), objectName);
}

// The width is held exactly. The layout that receives the item takes ownership of it, so the
// caller must add it to one.
QSpacerItem* fixedSpacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

// The width is only a preferred size: the spacer grows into free room and may shrink to nothing,
// so a value such as 442 does not force the row to be that wide.
QSpacerItem* expandingSpacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Installs the row as the frame's own layout, so the frame must not have one yet. The stretch at
// the end keeps the button and its notice at the left edge; notice may be null.
QHBoxLayout* buttonRow(QFrame* frame, const char* layoutName, QPushButton* button, QLabel* notice,
                       int spacerWidth)
{
    auto* row = named(new QHBoxLayout(frame), layoutName);
    // Only the left margin is fixed; the other three are read back so that they keep the style's
    // values.
    row->setContentsMargins(15, row->contentsMargins().top(), row->contentsMargins().right(),
                            row->contentsMargins().bottom());
    row->addWidget(button);
    if (notice)
        row->addWidget(notice);
    row->addItem(expandingSpacer(spacerWidth, 5));
    return row;
}

} // namespace

// Must run once, before anything else in the strip: it creates m_scrollArea, and through
// buildBottomArea() m_gapTable, and the named widgets that the rest of the class looks up.
void AxisProcessWidget::buildForm()
{
    setWindowTitle(QStringLiteral("AxisProcessWidget"));
    resize(1320, 851);
    auto* outer = named(new QVBoxLayout(this), "verticalLayout_2");
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    m_scrollArea = named(new QScrollArea(this), "scrollArea_2");
    // Lets the contents follow the area's size; without it the timeline's stretch would have no
    // spare height to take.
    m_scrollArea->setWidgetResizable(true);
    outer->addWidget(m_scrollArea);

    // Has no parent until setWidget() below hands it to the scroll area, which then owns it.
    auto* contents = named(new QWidget, "scrollAreaWidgetContents_2");
    auto* rows = named(new QVBoxLayout(contents), "verticalLayout_9");
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    // The build methods parent their frames to the strip, but adding them to this layout moves
    // them under the contents widget. Lookups by name still find them because findChild() searches
    // all levels.
    rows->addWidget(buildToolRow());

    QFrame* frame = namedFrame("frame", contents);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = named(new QVBoxLayout(frame), "verticalLayout");
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* container = named(new AxisContainer(frame), "axisContainer");
    container->setWidgetResizable(true);
    auto* containerContents = named(new QWidget, "scrollAreaWidgetContents");
    containerContents->setGeometry(0, 0, 1333, 330);
    container->setWidget(containerContents);
    container->setMinimumHeight(kLeastTimelineHeight);
    frameLayout->addWidget(container);
    // The timeline takes the height to spare; the detection and clearance controls sit right
    // under it, so both stay in view on a small screen, and the previews come last.
    rows->addWidget(frame, 1);
    rows->addWidget(buildBottomArea());

    auto* list = named(new QListWidget(contents), "listWidget");
    // Lays the items in a row from left to right, so the previews form a horizontal strip.
    list->setFlow(QListView::LeftToRight);
    rows->addWidget(list);
    // Comes last on purpose: a scroll area expects the widget to have its layout before it is set.
    m_scrollArea->setWidget(contents);
}

// Needs the finished form, since it reads the scroll area, the layout and two frames found by
// name. The preview list is left out of the sum, so at this height it may have to be scrolled to.
QSize AxisProcessWidget::minimumSizeHint() const
{
    // The tool row, the timeline at its least and the controls under it, without scrolling.
    const QWidget* contents = m_scrollArea->widget();
    const int rows = findChild<QWidget*>(QStringLiteral("axisToolFrame"))->minimumSizeHint().height()
        + kLeastTimelineHeight + findChild<QWidget*>(QStringLiteral("frame_2"))->minimumSizeHint().height();
    const QMargins outer = layout()->contentsMargins();
    // For example, a tool row of 30, the timeline's 130 and controls of 110 make 270; the outer
    // margins of 11 and 11 and a frame 1 wide on both sides bring it to 294. The contents' spacing
    // counts twice, for the two gaps between the three rows, and is 0 at present.
    return {QWidget::minimumSizeHint().width(),
            rows + outer.top() + outer.bottom() + 2 * m_scrollArea->frameWidth()
                + contents->layout()->spacing() * 2};
}

QWidget* AxisProcessWidget::buildToolRow()
{
    QFrame* toolFrame = namedFrame("axisToolFrame", this);
    auto* row = named(new QHBoxLayout(toolFrame), "horizontalLayout_22");
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    for (const ToolButton& tool : kToolButtons) {
        auto* toolButton = named(new QPushButton(toolFrame), tool.objectName);
        // Equal minimum and maximum sizes pin each button at 30 by 30, whatever the layout has to
        // give.
        toolButton->setMinimumSize(30, 30);
        toolButton->setMaximumSize(30, 30);
        toolButton->setIconSize(QSize(30, 30));
        toolButton->setCheckable(tool.checkable);
        toolButton->setToolTip(tr(tool.tooltip));
        row->addWidget(toolButton);
    }
    row->addItem(fixedSpacer(20, 0));
    row->addWidget(namedLabel("wavesLabel", tr("Generating waves..."), toolFrame));
    row->addItem(expandingSpacer(442, 7));
    QLabel* timeCode = namedLabel("labelTimeCode", QString(), toolFrame);
    // Keeps room for the time code while the label is still empty, so that the first text does not
    // push the row about.
    timeCode->setMinimumWidth(90);
    // Lets the user select the time code and copy it.
    timeCode->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    row->addWidget(timeCode);
    row->addItem(fixedSpacer(10, 0));
    return toolFrame;
}

// Lines up detection, a dividing line, clearance and the gap list from left to right.
// minimumSizeHint() finds this frame by its name, so the two must change together.
QWidget* AxisProcessWidget::buildBottomArea()
{
    QFrame* bottom = namedFrame("frame_2", this);
    // Caps the controls, so that extra height goes to the timeline and not to them.
    bottom->setMaximumHeight(130);
    bottom->setFrameShape(QFrame::StyledPanel);
    auto* row = named(new QHBoxLayout(bottom), "horizontalLayout_3");
    row->setSpacing(6);
    row->setContentsMargins(0, 9, 0, 0);
    row->addWidget(buildDetectionArea());
    row->addItem(fixedSpacer(10, 3));
    QFrame* line = namedFrame("line", bottom);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    row->addItem(fixedSpacer(10, 3));
    row->addWidget(buildClearanceArea());
    row->addItem(fixedSpacer(10, 3));

    QFrame* gaps = namedFrame("frame_10", bottom);
    gaps->setFrameShape(QFrame::StyledPanel);
    auto* gapsLayout = named(new QVBoxLayout(gaps), "verticalLayout_5");
    gapsLayout->setSpacing(0);
    // Sets only the bottom margin and passes the other three back unchanged.
    gapsLayout->setContentsMargins(gapsLayout->contentsMargins().left(), gapsLayout->contentsMargins().top(),
                                   gapsLayout->contentsMargins().right(), 9);
    QFrame* header = namedFrame("frame_11", gaps);
    auto* headerLayout = named(new QHBoxLayout(header), "horizontalLayout_8");
    // Starts the notice at zero gaps, in the same wording as a real count, through the %1
    // placeholder.
    headerLayout->addWidget(namedLabel("gapNotifyLabel", tr("%1 gaps detected").arg(0), header));
    headerLayout->addItem(expandingSpacer(40, 7));
    headerLayout->addWidget(named(new QPushButton(tr("Eliminate all"), header), "eliminateAllButton"));
    gapsLayout->addWidget(header);
    // Kept as a member because configureLists() sets the table up after the form is built.
    m_gapTable = named(new QTableWidget(gaps), "tableWidget");
    m_gapTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Narrower than the table's columns want: on a laptop's width "Eliminate all" stays in view.
    m_gapTable->setMinimumWidth(360);
    gapsLayout->addWidget(m_gapTable);
    row->addWidget(gaps);
    return bottom;
}

// The parameters stand in three side-by-side columns of names, fields and notes, with no grid to
// tie them. A row is matched by position alone, so a new parameter needs an entry at the same
// place in all three.
QWidget* AxisProcessWidget::buildDetectionArea()
{
    QFrame* area = namedFrame("frame_3", this);
    area->setMaximumWidth(480);
    // Holds the area at its preferred width, at most 480, so that the gap table gets the spare
    // width; the vertical policy stays as it was.
    area->setSizePolicy(QSizePolicy::Fixed, area->sizePolicy().verticalPolicy());
    auto* column = new QVBoxLayout(area);

    QFrame* parameters = namedFrame("frame_5", area);
    auto* columns = named(new QHBoxLayout(parameters), "horizontalLayout_2");
    columns->setSpacing(12);
    auto* names = named(new QVBoxLayout, "verticalLayout_6");
    names->addWidget(namedLabel("paramMsgLabel1", tr("Fade in(out)"), parameters));
    names->addWidget(namedLabel("paramMsgLabel2", tr("Shot change"), parameters));
    auto* edits = named(new QVBoxLayout, "verticalLayout_7");
    // The defaults 12 and 27 are set before installValidators() runs, so they have to lie within 1
    // to 255 by themselves.
    edits->addWidget(parameterEdit("fadeInOUtEdit", QStringLiteral("12"), parameters));
    edits->addWidget(parameterEdit("fastCutEdit", QStringLiteral("27"), parameters));
    auto* notes = named(new QVBoxLayout, "verticalLayout_8");
    // The two scales run in opposite directions, so the notes are not interchangeable: raising the
    // first value finds more shot changes, raising the second finds fewer.
    notes->addWidget(namedLabel("paramNotifyLabel1",
                                tr("1-255, the larger the value, the more shot changes detected"), parameters));
    notes->addWidget(namedLabel("paramNotifyLabel2",
                                tr("1-255, the smaller the value, the more shot changes detected"), parameters));
    columns->addLayout(names);
    columns->addLayout(edits);
    columns->addLayout(notes);
    column->addWidget(parameters);
    // Takes the spare height, which keeps the parameters at the top and the button at the bottom.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QFrame* actions = namedFrame("frame_8", area);
    // The notice starts empty; shotDetectNotifyLabel() gives access to it for later messages.
    buttonRow(actions, "horizontalLayout_6", named(new QPushButton(tr("Shot detect"), actions), "shotDetectButton"),
              namedLabel("shotDetectNotifyLabel", QString(), actions), 365);
    column->addWidget(actions);
    return area;
}

QWidget* AxisProcessWidget::buildClearanceArea()
{
    QFrame* area = namedFrame("frame_4", this);
    area->setMaximumWidth(300);
    auto* column = new QVBoxLayout(area);
    QFrame* parameter = namedFrame("frame_7", area);
    auto* row = named(new QHBoxLayout(parameter), "horizontalLayout_5");
    row->setSpacing(10);
    row->addWidget(wrappedLabel("paramMsgLabel3", tr("Gap between dialog and shot change ≤"), parameter));
    // The default of 4 and the range in the note beside it must agree with the validator for this
    // field, which admits 1 to 10.
    row->addWidget(parameterEdit("gapFrameIntervalEdit", QStringLiteral("4"), parameter));
    row->addWidget(wrappedLabel("paramNotifyLabel3", tr("frame, 1-10"), parameter));
    column->addWidget(parameter);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QFrame* actions = namedFrame("frame_9", area);
    // This row has no notice, so null is passed and buttonRow() leaves the label out.
    buttonRow(actions, "horizontalLayout_7",
              named(new QPushButton(tr("Clearance check"), actions), "clearanceCheckButton"), nullptr, 350);
    column->addWidget(actions);
    return area;
}
