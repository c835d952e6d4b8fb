/*
 * Builds the whole form in code: it creates the controls, gives them object names and start
 * states, then arranges them in nested layouts. The first half fills the control members the
 * header leaves uninitialized, so it has to run before anything else touches them. Connecting
 * slots by name has to come later, because it searches the children that exist at that moment.
 * Nothing is connected here and the combo boxes are left without items. The second half only
 * places widgets, apart from the captions it creates on the spot.
 */
#include "Frames/video/videomakingpage.h"

#include "widgets/questionbutton.h"
#include "widgets/subtitletimeedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its exact type, so a widget can be created, named and stored in a
// typed member in one expression. The name is read as Latin-1, which the plain ASCII names here
// satisfy.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The controls carry the object names the slots are connected by.
void VideoMakingPage::buildForm()
{
    // These small factories make the page the parent of what they create, so Qt deletes the
    // widgets with the page even when no member keeps the pointer.
    const auto label = [this](const char* name, const QString& text) { return named(new QLabel(text, this), name); };
    const auto button = [this](const char* name, const QString& text) {
        return named(new QPushButton(text, this), name);
    };
    const auto lineEdit = [this](const char* name) { return named(new QLineEdit(this), name); };
    const auto combo = [this](const char* name) {
        auto* box = named(new QComboBox(this), name);
        // Replaces the popup's default view with a plain QListView, on which style sheet rules for
        // the items take effect. The box is its parent, so both are deleted together.
        box->setView(new QListView(box));
        return box;
    };
    const auto check = [this](const char* name, const QString& text) { return named(new QCheckBox(text, this), name); };
    const auto radio = [this](const char* name, const QString& text) {
        return named(new QRadioButton(text, this), name);
    };

    // Creation order also sets Qt's default Tab order, whatever the layouts do later. Focus thus
    // visits the three path edits before the three browse buttons, although each button sits
    // beside its edit.
    videoPathEdit = lineEdit("videoPathEdit");
    subtitlePathEdit = lineEdit("subtitlePathEdit");
    outputEdit = lineEdit("outputEdit");
    browseVideoButton = button("browseVideoButton", {});
    browseSubtitleButton = button("browseSubtitleButton", {});
    browseOutputButton = button("browseOutputButton", {});
    encodeLabel = label("encodeLabel", {});
    encodeButton = button("encodeButton", tr("encode"));
    // Kept only in a local variable, as are the reset, advanced, import and export arguments
    // buttons. Their object names are what ties them to their slots, so those strings must stay in
    // step with the slot names.
    auto* clearPathButton = button("clearPathButton", tr("Clear path"));

    hwaccelRadioButton = radio("hwaccelRadioButton", tr("GPU"));
    GPU2PassRadio = radio("GPU2PassRadio", tr("GPU-2Pass"));
    abrRadioButton = radio("abrRadioButton", tr("ABR"));
    crfCheck = radio("crfCheck", tr("CRF"));
    twoPassRadioButton = radio("twoPassRadioButton", tr("2Pass"));
    // All radio buttons here share the page as parent, and without groups Qt would treat the eight
    // as one exclusive set. Choosing a time range would then clear the encode mode. The two groups
    // keep the five modes and three time choices apart. No button is checked here, so each group
    // starts without a selection.
    encodeModeButtonGroup = named(new QButtonGroup(this), "encodeModeButtonGroup");
    for (QRadioButton* mode : {hwaccelRadioButton, GPU2PassRadio, abrRadioButton, crfCheck, twoPassRadioButton})
        encodeModeButtonGroup->addButton(mode);
    gpuQuestionButton = named(new QuestionButton(this), "gpuQuestionButton");
    gpuQuestionButton->setFixedSize(12, 12);
    crfSpin = named(new QSpinBox(this), "crfSpin");
    // 0 to 51 is the CRF scale of x264 for 8-bit video, where a lower number means better quality
    // and a larger file; 23 is that encoder's default.
    crfSpin->setRange(0, 51);
    crfSpin->setValue(23);
    // Starts disabled to agree with crfCheck, which starts unchecked.
    crfSpin->setEnabled(false);
    presetComboBox = combo("presetComboBox");
    muxFormatCombo = combo("muxFormatCombo");
    videoCodecCombo = combo("videoCodecCombo");
    audioCodecCombo = combo("audioCodecCombo");
    bitrateComboBox = combo("bitrateComboBox");
    videoBitRateEdit = lineEdit("videoBitRateEdit");
    audioBitRateEdit = lineEdit("audioBitRateEdit");
    videoWidthEdit = lineEdit("videoWidthEdit");
    videoHeightEdit = lineEdit("videoHeightEdit");
    aspectCheckBox = check("aspectCheckBox", tr("KeepAspectRatio"));

    userDefineRadioButton = radio("userDefineRadioButton", tr("UserDefine"));
    videoTimeRadioButton = radio("videoTimeRadioButton", tr("KeepVideoTime"));
    subtitleTimeRadioButton = radio("subtitleTimeRadioButton", tr("KeepSubtitleTime"));
    timeButtonGroup = named(new QButtonGroup(this), "timeButtonGroup");
    for (QRadioButton* choice : {userDefineRadioButton, videoTimeRadioButton, subtitleTimeRadioButton})
        timeButtonGroup->addButton(choice);
    startTimeEdit = named(new SubtitleTimeEdit(this), "startTimeEdit");
    endTimeEdit = named(new SubtitleTimeEdit(this), "endTimeEdit");

    audioNormalizeCheck = check("audioNormalizeCheck", tr("Audio normalize"));
    audioNormalizeSpin = named(new QSpinBox(this), "audioNormalizeSpin");
    // The range has to come before the value. A new QSpinBox stops at 99, so setting 100 first
    // would be cut to 99 and stay there after the range was widened.
    audioNormalizeSpin->setRange(0, 10000);
    audioNormalizeSpin->setValue(100);
    audioNormalizeQuestionButton = named(new QuestionButton(this), "audioNormalizeQuestionButton");
    audioNormalizeQuestionButton->setFixedSize(12, 12);
    rotateCheckBox = check("rotateCheckBox", tr("rotate angle"));
    rotateComboBox = combo("rotateComboBox");
    // Disabled for as long as its check box is off, which is how the page starts; the watermark
    // and ad buttons below begin the same way.
    rotateComboBox->setEnabled(false);
    // Has no text of its own because the button placed right after it carries the caption. The ad
    // check box is built the same way.
    watermarkCheckBox = check("watermarkCheckBox", QString());
    watermarkButton = button("watermarkButton", tr("watermark"));
    watermarkButton->setEnabled(false);
    adCheckBox = check("adCheckBox", QString());
    adPushButton = button("adPushButton", tr("ad setting"));
    adPushButton->setEnabled(false);
    vsfilterCheckBox = check("vsfilterCheckBox", tr("Use AviSynth"));
    avsSettingButton = button("avsSettingButton", tr("Avs setting"));
    previewButton = button("previewButton", tr("preview"));
    exportAvsButton = button("exportAvsButton", tr("export avs"));
    auto* resetButton = button("resetButton", tr("reset"));
    auto* advancedButton = button("advancedButton", tr("advanced"));
    startMakingButton = button("startMakingButton", tr("start making"));
    stopMakingButton = button("stopMakingButton", tr("stop"));
    auto* importArgsButton = button("importArgsButton", tr("Import args"));
    auto* exportArgsButton = button("exportArgsButton", tr("Export args"));
    shutdownCheck = check("shutdownCheck", tr("Shut down after completed"));
    autoScrollCheck = check("autoScrollCheck", tr("Auto scroll"));
    autoScrollCheck->setChecked(true);
    progressLabel = label("progressLabel", {});
    outputFileSizeLabel = label("outputFileSizeLabel", {});
    fontsFrame = named(new QFrame(this), "fontsFrame");
    // A child of the frame and not of the page, so hiding fontsFrame hides the list and its
    // caption with it.
    fontList = named(new QPlainTextEdit(fontsFrame), "fontList");
    fontList->setReadOnly(true);
    makingInfoOutput = named(new QTextEdit(this), "makingInfoOutput");
    makingInfoOutput->setReadOnly(true);

    // Created without a parent; it gets one when it is added to the left column below, and only
    // then does it belong to the page's layout.
    auto* paths = new QGridLayout;
    // Fills columns 0 to 2 of a row, which leaves column 3 onwards free for the extra controls of
    // the subtitle and output rows.
    const auto pathRow = [&](int row, QLabel* caption, QLineEdit* edit, QPushButton* browse) {
        paths->addWidget(caption, row, 0);
        paths->addWidget(edit, row, 1);
        paths->addWidget(browse, row, 2);
    };
    pathRow(0, label("videoLabel", tr("video")), videoPathEdit, browseVideoButton);
    pathRow(1, label("subtitleLabel", tr("subtitle")), subtitlePathEdit, browseSubtitleButton);
    paths->addWidget(encodeLabel, 1, 3);
    paths->addWidget(encodeButton, 1, 4);
    pathRow(2, label("outputLabel", tr("output")), outputEdit, browseOutputButton);
    paths->addWidget(clearPathButton, 2, 3);

    auto* encode = new QGridLayout;
    int row = 0;
    // Puts the caption in column 0 and packs the controls into one horizontal line in column 1.
    // Rows therefore need not share column widths, however many controls they hold.
    const auto addRow = [&](QWidget* caption, std::initializer_list<QWidget*> widgets) {
        encode->addWidget(caption, row, 0);
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        // The stretch takes up the spare width, so the controls stay together at the left.
        line->addStretch();
        // The counter moves on only after both cells are placed. The first call puts caption and
        // line in row 0 and leaves 1 for the next; raising it earlier would split a caption from
        // its controls.
        encode->addLayout(line, row++, 1);
    };
    addRow(label("label_6", tr("encode mode")),
           {hwaccelRadioButton, GPU2PassRadio, gpuQuestionButton, abrRadioButton, crfCheck, crfSpin, twoPassRadioButton});
    addRow(label("label_7", tr("Preset")), {presetComboBox, label("label_5", tr("Mux format")), muxFormatCombo,
                                           label("label_16", tr("Video codec")), videoCodecCombo,
                                           label("label_17", tr("Audio codec")), audioCodecCombo});
    addRow(label("label_2", tr("bitrate")), {bitrateComboBox, label("label_3", tr("video_rate")), videoBitRateEdit,
                                            label("label_12", tr("kb/s")), label("label_4", tr("audio_rate")),
                                            audioBitRateEdit, label("label_13", tr("kb/s"))});
    addRow(label("label_8", tr("resolution ratio")),
           {aspectCheckBox, label("label_9", tr("width")), videoWidthEdit, label("label_14", tr("pixel")),
            label("label_10", tr("height")), videoHeightEdit, label("label_15", tr("pixel"))});
    addRow(label("timeLabel", tr("video time")),
           {userDefineRadioButton, videoTimeRadioButton, subtitleTimeRadioButton,
            label("startTimeLabel", tr("start time ")), startTimeEdit, label("endTimeLabel", tr("end time")),
            endTimeEdit});
    addRow(label("miscLabel", tr("misc setting")),
           {audioNormalizeCheck, audioNormalizeSpin, audioNormalizeQuestionButton, rotateCheckBox, rotateComboBox,
            watermarkCheckBox, watermarkButton, adCheckBox, adPushButton});
    // This row has no caption, but addRow always places one, so an empty widget fills the cell.
    addRow(new QWidget(this), {vsfilterCheckBox, avsSettingButton, previewButton, exportAvsButton, resetButton,
                               advancedButton});

    // Passing the frame to the constructor installs the layout on it, so the frame arranges its
    // own content and can be placed as one widget below.
    auto* fontsLayout = new QVBoxLayout(fontsFrame);
    fontsLayout->addWidget(named(new QLabel(tr("require these fonts, please check"), fontsFrame), "label"));
    fontsLayout->addWidget(fontList);

    auto* actions = new QHBoxLayout;
    // The list type is spelled out because push buttons and check boxes have different pointer
    // types, from which a bare braced list could not be deduced. The radio button loops above need
    // no such help.
    for (QWidget* widget : std::initializer_list<QWidget*>{startMakingButton, stopMakingButton, importArgsButton,
                                                           exportArgsButton, shutdownCheck, autoScrollCheck})
        actions->addWidget(widget);
    // Placed before the size label, so the spare width pushes that label to the right edge.
    actions->addStretch();
    actions->addWidget(outputFileSizeLabel);

    auto* left = new QVBoxLayout;
    left->addLayout(paths);
    left->addLayout(encode);
    left->addLayout(actions);
    left->addWidget(progressLabel);
    // The log is the only item in this column with a stretch factor, so it takes the extra height
    // when the page grows.
    left->addWidget(makingInfoOutput, 1);
    // Becomes the page's own layout. A widget accepts just one, and a second run would also
    // replace the member pointers, so buildForm must be called once per page.
    auto* top = new QHBoxLayout(this);
    // Width is shared 3 to 1 as far as the minimum sizes allow: of 800 pixels, about 600 go to the
    // form and 200 to the fonts. A hidden fontsFrame takes no space, and the form then gets the
    // full width.
    top->addLayout(left, 3);
    top->addWidget(fontsFrame, 1);
}
