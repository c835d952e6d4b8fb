/*
 * Builds a category list beside six stacked pages of controls and ties those controls to the
 * global settings store. The constructor creates the pages, connects slots by object name, loads
 * the stored values and selects the first category. From then on a control's slot writes its value
 * as text, while the two time fields are written when they lose the focus. Changes made elsewhere
 * come back through onSettingChanged for two of the keys. The object names given while building
 * are part of the wiring and have to match the slot names.
 */
#include "Frames/start/settingpage.h"

#include "Frames/start/shortcuteditor.h"
#include "Frames/start/webdataclearoptiondialog.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "document/subctx_time.h"
#include "net/updatecheck.h"
#include "widgets/messagewidget.h"
#include "widgets/questionbutton.h"
#include "widgets/subtitletimeedit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

using GS = GlobalSettings;

// Lies above Qt::UserRole, so it cannot collide with the roles Qt itself uses for an item's text,
// icon or state.
constexpr int kPageIndexRole = 5000;
const QSize kToastSize(200, 80);
constexpr int kToastMs = 3000;

GS* settings()
{
    return GS::instance();
}

// Writes the form that isOn reads back, so the two have to change together.
QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Exactly "1" counts as on; an empty value, "0" or a word such as "true" counts as off.
bool isOn(GS::SettingKey key)
{
    return settings()->value(key) == QLatin1String("1");
}

// Returns the widget with its own type, so creating, naming and assigning fit in one expression.
// The name is what connectSlotsByName later compares with the slot names.
template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* label(const QString& name, const QString& text)
{
    return named(new QLabel(text), name);
}

QCheckBox* checkBox(const QString& name, const QString& text)
{
    return named(new QCheckBox(text), name);
}

QPushButton* button(const QString& name, const QString& text)
{
    return named(new QPushButton(text), name);
}

QComboBox* comboBox(const QString& name)
{
    auto* combo = named(new QComboBox, name);
    combo->setView(new QListView(combo));
    return combo;
}

// The range is set before a value is loaded, so QSpinBox clamps whatever the store delivers: with
// 1 to 10, a stored 15 shows as 10.
QSpinBox* spinBox(const QString& name, int minimum, int maximum)
{
    auto* spin = named(new QSpinBox, name);
    spin->setRange(minimum, maximum);
    return spin;
}

// One row of controls, padded on the right.
void addRow(QVBoxLayout* page, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    // The page's layout already sits on its widget, so adding the row also makes that widget the
    // parent of the controls. That gives them an owner and lets the search by object name find
    // them.
    page->addLayout(row);
}

QVBoxLayout* pageLayout(QWidget* page)
{
    return new QVBoxLayout(page);
}

// The canonical path has links and ".." resolved, and is empty when the folder does not exist.
void showFolder(const QString& folder)
{
    Common::showInExplorer(QFileInfo(folder).canonicalFilePath());
}

} // namespace

// The order matters: build the pages, put them under this widget, connect, load, then listen to
// the store. Loading relies on the slots being connected already, both where it blocks their
// signals and where it lets them run.
SettingPage::SettingPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("SettingPage");
    setStyleSheet(Common::readTextFile(":/qss/setting.qss"));

    m_classifiedList = named(new QListWidget, "classifiedList");
    m_classifiedList->setFixedWidth(160);
    m_settingStack = named(new QStackedWidget, "settingStack");
    // The order of these calls fixes the page indexes 0 to 5, and addCategories lists its names in
    // the same order. A page inserted here needs its name at the same place there.
    m_settingStack->addWidget(buildVersionPage());
    m_settingStack->addWidget(buildPathPage());
    m_settingStack->addWidget(buildPlayerPage());
    m_settingStack->addWidget(buildSubEditPage());
    m_settingStack->addWidget(buildShortcutPage());
    m_settingStack->addWidget(buildAboutPage());
    // Only a starting point: addCategories selects row 0 at the end of the constructor, and that
    // selection switches the stack to page 0.
    m_settingStack->setCurrentIndex(5);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_classifiedList);
    layout->addWidget(m_settingStack, 1);

    // Searches all descendants of this widget, so it has to come after the layout has taken in the
    // list and the stack. A control created later would stay unconnected.
    QMetaObject::connectSlotsByName(this);

    loadVersionAndPlayer();
    m_userDataPathEdit->setText(QDir::toNativeSeparators(settings()->value(GS::UserDataPath)));
    loadSubEdit();
    // Connected after loading, so changes the store announces while the controls are being filled
    // do not come back here.
    connect(settings(), &GS::settingChanged, this, &SettingPage::onSettingChanged);
    addCategories();
}

QWidget* SettingPage::buildVersionPage()
{
    auto* page = named(new QWidget, "versionPage");
    QVBoxLayout* rows = pageLayout(page);
    addRow(rows, {label("versionLabel", tr("version")),
                  label("versionValueLabel", GS::version()), button("upgradeButton", tr("upgrade"))});
    m_highDpiCombo = comboBox("highDpiScalingModeCombo");
    addRow(rows, {label("label_6", tr("High DPI scaling mode")), m_highDpiCombo,
                  label("label_7", tr("(need restared)"))});
    m_shapingCombo = comboBox("subtitleShapingModeCombo");
    addRow(rows, {label("label_11", tr("Subtitle shaping mode")), m_shapingCombo,
                  label("label_12",
                        tr("(simple mode is fast, complex is slow, and the effect is better)"))});
    rows->addStretch();
    return page;
}

QWidget* SettingPage::buildPathPage()
{
    auto* page = named(new QWidget, "pathPage");
    QVBoxLayout* rows = pageLayout(page);
    m_userDataPathEdit = named(new QLineEdit, "userDataPathEdit");
    m_userDataPathEdit->setMinimumWidth(320);
    addRow(rows, {label("label_23", tr("User data path")), m_userDataPathEdit,
                  button("userDataPathBrowseButton", tr("Browse")),
                  button("userDataPathOpenButton", tr("Open"))});
    addRow(rows, {button("openLogPathButton", tr("Open log dir")),
                  button("openArchiveDirButton", tr("Open archive dir")),
                  button("clearWebCacheButton", tr("Clear web cache"))});
    rows->addStretch();
    return page;
}

QWidget* SettingPage::buildPlayerPage()
{
    auto* page = named(new QWidget, "playerPage");
    QVBoxLayout* rows = pageLayout(page);
    m_renderCombo = comboBox("playerRenderOptionCombo");
    addRow(rows, {label("label", tr("Player render option")), m_renderCombo,
                  label("label_2", tr("(need restared)"))});
    m_stepFrameSpin = spinBox("stepFrameSpin", 1, 1000);
    m_stepFrameSpin->setFont(QFont("Arial", 9));
    addRow(rows, {label("label_4", tr("Frame step number")), m_stepFrameSpin});
    m_hwDecCheck = checkBox("playerHwDecCheck", tr("Player hardware decode"));
    addRow(rows, {m_hwDecCheck});
    m_trackModeCombo = comboBox("trackModeCombo");
    m_ignoreTrackInlineAssCheck =
        checkBox("ignoreTrackInlineAssCheck", tr("Ignore track ass inline dialog"));
    addRow(rows, {label("label_5", tr("Dialog track mode")), m_trackModeCombo,
                  m_ignoreTrackInlineAssCheck});
    rows->addStretch();
    return page;
}

QWidget* SettingPage::buildSubEditPage()
{
    auto* page = named(new QWidget, "subEditPage");
    QVBoxLayout* rows = pageLayout(page);
    m_advanceButton = named(new QRadioButton(tr("advance")), "advanceButton");
    m_delayButton = named(new QRadioButton(tr("delay")), "delayButton");
    // Checked before the slots are connected, so this mode stands as the default when loadSubEdit
    // finds neither "advance" nor "delay" in the store.
    m_advanceButton->setChecked(true);
    // A button group is no widget and no layout adopts it. The explicit parent owns it and makes
    // it visible to connectSlotsByName.
    m_alignTimeGroup = named(new QButtonGroup(this), "alignTimeButtonGroup");
    m_alignTimeGroup->addButton(m_advanceButton);
    m_alignTimeGroup->addButton(m_delayButton);
    m_alignTimeEdit = named(new SubtitleTimeEdit, "alignTimeLineEdit");
    addRow(rows, {label("alignTimeLabel", tr("algin time")), m_advanceButton, m_delayButton,
                  m_alignTimeEdit});
    m_alignTimeExplainLabel = label("alignTimeExplainLabel", {});
    addRow(rows, {m_alignTimeExplainLabel});
    m_autoNextDialogCheck =
        checkBox("autoNextDialogCheck", tr("Auto goto next dialog when fill end time"));
    addRow(rows, {m_autoNextDialogCheck});
    m_useAudioPtsCheck = checkBox("useAudioPtsCheck", tr("Use Audio PTS"));
    addRow(rows, {m_useAudioPtsCheck});
    m_mountSubtitleCheck = checkBox(
        "mountSubtitleCheckBox",
        tr("Double-click the timeline to mount the subtitle accurately(this function can only be "
           "used after \"building video index\" when opening video)"));
    addRow(rows, {m_mountSubtitleCheck});
    m_blankTimeEdit = named(new SubtitleTimeEdit, "blankTimeLineEdit");
    addRow(rows, {label("blankTimeLabel", tr("blank time")), m_blankTimeEdit});
    m_pressToPauseCheck = checkBox("pressToPauseCheck", tr("Press input edit to pause"));
    addRow(rows, {m_pressToPauseCheck});
    m_confirmRemoveCheck = checkBox("confirmRemoveCheck", tr("Confirm when remove dialogs"));
    addRow(rows, {m_confirmRemoveCheck});
    m_offsetTimeTipCheck = checkBox("offsetTimeTipEnabledCheck", tr("Show tip when time offset"));
    addRow(rows, {m_offsetTimeTipCheck});
    m_subRenderedIntervalSpin = spinBox("subRenderedIntervalSpin", 1, 10);
    addRow(rows, {label("label_8", tr("Player subtitle rendered time interval")),
                  m_subRenderedIntervalSpin, label("label_9", tr("Seconds"))});
    m_noEastAsiaCharSpin = spinBox("noEastAsiaCharSpin", 1, 10);
    m_noEastAsiaCharSpin->setAlignment(Qt::AlignCenter);
    // Set before the slot is connected, so nothing is written; loadSubEdit replaces it with the
    // stored number.
    m_noEastAsiaCharSpin->setValue(2);
    auto* countDesc = named(new QuestionButton, "countDescButton");
    countDesc->setTip(QObject::tr(
        "When the original or translated language \nis \"Chinese\", \"Japanese\" and \"Korean\", "
        "\nthe system will distinguish half width and \nfull width characters for statistics. "
        "\nBy default, two half angles are counted \nas one character, and the number of "
        "\ncharacters is rounded up.\nIf it is set to 1, it means that half width \nand full "
        "width are not distinguished, and \nthey are calculated as 1 character."));
    addRow(rows, {label("label_10", tr("CJK")), m_noEastAsiaCharSpin,
                  label("label_3", tr("Half-width characters count as one Full-width character")),
                  countDesc});
    m_axisNoSyncCheck = checkBox("axisAdjustSubNoSyncToPlayerCheck",
                                 tr("When the subtitle time is adjusted on the axis panel, the "
                                    "player does not follow the playback"));
    addRow(rows, {m_axisNoSyncCheck});
    rows->addStretch();
    return page;
}

// The editor is a page of its own that reads and writes its keys itself. Its signal is passed on
// as this page's signal of the same name, so the owner needs to know only the settings page.
QWidget* SettingPage::buildShortcutPage()
{
    auto* editor = new ShortcutEditor;
    connect(editor, &ShortcutEditor::shortcutsApply, this, &SettingPage::shortcutsApply);
    return editor;
}

QWidget* SettingPage::buildAboutPage()
{
    auto* page = named(new QWidget, "aboutPage");
    auto* frame = named(new QFrame, "aboutFrame");
    auto* rows = new QVBoxLayout(frame);
    QLabel* aboutUs = label("aboutUsLabel", tr("about us"));
    QFont bold = aboutUs->font();
    bold.setBold(true);
    aboutUs->setFont(bold);
    auto* separator = named(new QFrame, "aboutSplitter3");
    separator->setFrameShape(QFrame::HLine);
    separator->setFixedHeight(1);
    QLabel* contact = label("contactLabel", tr("Contact text"));
    // Rich text lets the translated string carry a link, whose activation
    // on_contactLabel_linkActivated handles.
    contact->setTextFormat(Qt::RichText);
    QLabel* copyright = label("copyrightLabel", tr("copyright info"));
    copyright->setFont(bold);
    rows->addWidget(aboutUs);
    rows->addWidget(separator);
    rows->addWidget(contact);
    rows->addWidget(copyright);
    rows->addStretch();
    pageLayout(page)->addWidget(frame);
    return page;
}

// Each item carries the index of its page as data, and the selection slot reads that data instead
// of the row. Selecting row 0 last shows the first page through the same path as a click.
void SettingPage::addCategories()
{
    const QStringList names = {tr("Version"),       tr("Path"),      tr("Player"),
                               tr("Subtitle edit"), tr("Shortcuts"), tr("About")};
    for (int index = 0; index < names.size(); ++index) {
        auto* item = new QListWidgetItem(names.at(index), m_classifiedList);
        item->setData(kPageIndexRole, index);
    }
    m_classifiedList->setCurrentRow(0);
}

// Loaded with signals blocked: a value that matches no item selects nothing and writes nothing.
void SettingPage::loadVersionAndPlayer()
{
    // Adding items to an empty combo box selects the first one. Unblocked, that would run the slot
    // and write index 0 over a stored "2" before the line below reads it. The blockers last until
    // the end of the function.
    const QSignalBlocker blockDpi(m_highDpiCombo);
    m_highDpiCombo->addItems({tr("Auto scale according to resolution ratio"),
                              tr("Turn off scaling"), tr("Turn on scaling")});
    // The stored text is the item's index, so the order of the items above is part of the stored
    // format. An empty value converts to 0 and selects the first item.
    m_highDpiCombo->setCurrentIndex(settings()->value(GS::HighDpiScalingMode).toInt());

    const QSignalBlocker blockShaping(m_shapingCombo);
    m_shapingCombo->addItems({"auto", "simple", "complex"});
    // Matched by the item's text, which is therefore left untranslated. When nothing matches,
    // "auto" stays selected from adding the items; passing -1 on would clear the selection.
    const int shaping = m_shapingCombo->findText(settings()->value(GS::SubtitleShapingMode));
    if (shaping >= 0)
        m_shapingCombo->setCurrentIndex(shaping);

    // Linux has no Direct3D; a stored "direct3d" selects nothing and the player reads it as "gpu".
    const QSignalBlocker blockRender(m_renderCombo);
    m_renderCombo->addItem("GPU", "gpu");
    m_renderCombo->addItem("GPU-HQ", "gpu-hq");
    m_renderCombo->addItem("OpenGL", "opengl-cb");
    // Compared with each item's data rather than its label; findData gives -1 for an unknown
    // value, which clears the selection.
    m_renderCombo->setCurrentIndex(
        m_renderCombo->findData(settings()->value(GS::PlayerRenderVideoOptionOne)));

    const QSignalBlocker blockTrack(m_trackModeCombo);
    m_trackModeCombo->addItems({tr("Track the shortest dialog"), tr("Track the longest dialog")});
    m_trackModeCombo->setCurrentIndex(settings()->value(GS::TrackDialogMode).toInt());

    const QSignalBlocker blockHwDec(m_hwDecCheck);
    m_hwDecCheck->setChecked(isOn(GS::PlayerHwDecEnabledOne));
    const QSignalBlocker blockStep(m_stepFrameSpin);
    // A stored 5000 shows as 1000, the upper limit, and stays 5000 in the store because the signal
    // is blocked.
    m_stepFrameSpin->setValue(settings()->value(GS::FrameStepNumber).toInt());
    const QSignalBlocker blockIgnore(m_ignoreTrackInlineAssCheck);
    m_ignoreTrackInlineAssCheck->setChecked(isOn(GS::IgnoreTrackAssInlineDialog));
    const QSignalBlocker blockMount(m_mountSubtitleCheck);
    m_mountSubtitleCheck->setChecked(isOn(GS::MountSubtitleAccurately));
}

// Controls loaded without blocking run their slots, which store the text read (or the spin
// box's clamped value) again.
void SettingPage::loadSubEdit()
{
    // Both values are defaults that stored ones replace below. Setting them writes nothing, since
    // the time fields reach the store only through the event filter.
    m_alignTimeEdit->setValue(300);
    m_blankTimeEdit->setValue(1000);
    m_alignTimeEdit->installEventFilter(this);
    m_blankTimeEdit->installEventFilter(this);

    // Checking a radio button from code does not emit the group's buttonClicked, so the stored
    // mode is not written again here.
    const QString alignTime = settings()->value(GS::AlignTime);
    if (!alignTime.isEmpty()) {
        if (alignTime == QLatin1String("advance"))
            m_advanceButton->setChecked(true);
        else if (alignTime == QLatin1String("delay"))
            m_delayButton->setChecked(true);
        const QString alignValue = settings()->value(GS::AlignTimeValue);
        if (!alignValue.isEmpty())
            m_alignTimeEdit->setValue(SubCtx::parseTime(alignValue));
    }
    // Called once by hand because the field's signal is connected only on the next line; later
    // edits refresh the sentence through it.
    refreshAlignTimeExplain();
    connect(m_alignTimeEdit, &QLineEdit::textChanged, this, &SettingPage::refreshAlignTimeExplain);
    const QString blankValue = settings()->value(GS::BlankTimeValue);
    if (!blankValue.isEmpty())
        m_blankTimeEdit->setValue(SubCtx::parseTime(blankValue));

    // The check boxes start unticked and toggled fires only on a change: a stored "1" runs the
    // slot and writes "1" again, a stored "0" runs nothing.
    m_autoNextDialogCheck->setChecked(isOn(GS::AutoNextDialogWhenEndTime));
    // A stored "1" also emits usingAudioTime from inside the constructor, when no outside receiver
    // can be connected yet.
    m_useAudioPtsCheck->setChecked(isOn(GS::UseAudioPts));
    m_pressToPauseCheck->setChecked(isOn(GS::PressEditToPause));
    m_confirmRemoveCheck->setChecked(isOn(GS::ConfirmWhenRemoveDialogs));
    m_offsetTimeTipCheck->setChecked(isOn(GS::OffsetTimeTipEnabled));
    {
        // The braces end the blocking right after the value is set, so the spin box reports the
        // user's changes again.
        const QSignalBlocker block(m_subRenderedIntervalSpin);
        m_subRenderedIntervalSpin->setValue(settings()->value(GS::SubtitleRenderedInterval).toInt());
    }
    // Not blocked, so a clamped number is written back: a stored "15" becomes 10 and "10" is
    // stored, and an empty value becomes 1 and "1" is stored.
    m_noEastAsiaCharSpin->setValue(settings()->value(GS::NoEastAsiaCharCountAsOne).toInt());
    m_axisNoSyncCheck->setChecked(isOn(GS::AxisAdjustSubNoSyncToPlayer));
}

void SettingPage::setCurrentCategory(int row)
{
    m_classifiedList->setCurrentRow(row);
}

int SettingPage::currentCategory() const
{
    return m_classifiedList->currentRow();
}

// Stores the time fields when they lose the focus, so half-typed times do not reach the store with
// each key. The event is passed on to the base class, and the field still handles it itself.
bool SettingPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_alignTimeEdit)
            settings()->setValue(GS::AlignTimeValue, m_alignTimeEdit->text());
        else if (watched == m_blankTimeEdit)
            settings()->setValue(GS::BlankTimeValue, m_blankTimeEdit->text());
    }
    return QWidget::eventFilter(watched, event);
}

// Through the style, so the style sheet's background reaches the page itself.
void SettingPage::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// An emptied selection leaves the shown page in place.
void SettingPage::on_classifiedList_itemSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_classifiedList->selectedItems();
    if (!selected.isEmpty())
        m_settingStack->setCurrentIndex(selected.first()->data(kPageIndexRole).toInt());
}

void SettingPage::on_upgradeButton_clicked()
{
    // The answer arrives in the callback, which speaks up only when there is nothing new.
    UpdateCheck::run(this, true, [this](bool hasNewVersion) {
        if (!hasNewVersion)
            Common::informationBox(tr("There is no new version."), tr("OK"), this, QString());
    });
}

// The folder is stored even when it cannot be written; checkWritable tells the user.
void SettingPage::on_userDataPathBrowseButton_clicked()
{
    const QString folder = Common::getExistingDirectory(this);
    if (folder.isEmpty())
        return;
    // The field shows the platform's separators while the store keeps the folder as the dialog
    // returned it; the constructor makes the same conversion when it loads the value.
    m_userDataPathEdit->setText(QDir::toNativeSeparators(folder));
    settings()->setValue(GS::UserDataPath, folder);
    settings()->checkWritable();
}

// Opens what the field shows now, which can differ from the stored path after typing.
void SettingPage::on_userDataPathOpenButton_clicked()
{
    showFolder(m_userDataPathEdit->text());
}

void SettingPage::on_openArchiveDirButton_clicked()
{
    showFolder(Common::archivesPath());
}

void SettingPage::on_openLogPathButton_clicked()
{
    showFolder(Common::logPath());
}

void SettingPage::on_clearWebCacheButton_clicked()
{
    WebDataClearOptionDialog dialog(this);
    // Nothing is deleted here; the choice is only noted in the settings object. Cancelling keeps
    // flags noted earlier.
    if (Common::execDialog(&dialog) == QDialog::Accepted)
        settings()->pendingWebDataClear = dialog.clearFlags();
}

// Stores the position, the counterpart of the toInt in loadVersionAndPlayer: "Turn on scaling" is
// stored as "2".
void SettingPage::on_highDpiScalingModeCombo_currentIndexChanged(int index)
{
    settings()->setValue(GS::HighDpiScalingMode, QString::number(index));
}

// Stores the text because loading looks the item up by its text.
void SettingPage::on_subtitleShapingModeCombo_currentIndexChanged(int)
{
    settings()->setValue(GS::SubtitleShapingMode, m_shapingCombo->currentText());
}

void SettingPage::on_alignTimeButtonGroup_buttonClicked(QAbstractButton* button)
{
    // These two words are the ones loadSubEdit compares with; a button other than the delay one
    // stands for "advance".
    settings()->setValue(GS::AlignTime, button == m_delayButton ? "delay" : "advance");
    refreshAlignTimeExplain();
}

// Puts the sentence together from the mode and the time field, with "T - " and the field's text
// for advance and "T + " for delay. It has to run after a change to either, hence the calls from
// the loader, the button slot and the text signal.
void SettingPage::refreshAlignTimeExplain()
{
    m_alignTimeExplainLabel->setText(
        tr("The current time of video is T, press the shortcut key, and the time of the timeline "
           "is T")
        + (m_advanceButton->isChecked() ? " - " : " + ") + m_alignTimeEdit->text());
}

void SettingPage::on_autoNextDialogCheck_toggled(bool checked)
{
    settings()->setValue(GS::AutoNextDialogWhenEndTime, flagText(checked));
}

void SettingPage::on_useAudioPtsCheck_toggled(bool checked)
{
    settings()->setValue(GS::UseAudioPts, flagText(checked));
    // Sent after the store is written, so a receiver that reads the setting finds the new value.
    emit usingAudioTime(checked);
}

void SettingPage::on_pressToPauseCheck_toggled(bool checked)
{
    settings()->setValue(GS::PressEditToPause, flagText(checked));
}

void SettingPage::on_confirmRemoveCheck_toggled(bool checked)
{
    settings()->setValue(GS::ConfirmWhenRemoveDialogs, flagText(checked));
}

void SettingPage::on_offsetTimeTipEnabledCheck_toggled(bool checked)
{
    settings()->setValue(GS::OffsetTimeTipEnabled, flagText(checked));
}

void SettingPage::on_subRenderedIntervalSpin_valueChanged(int value)
{
    settings()->setValue(GS::SubtitleRenderedInterval, QString::number(value));
}

void SettingPage::on_noEastAsiaCharSpin_valueChanged(int value)
{
    settings()->setValue(GS::NoEastAsiaCharCountAsOne, QString::number(value));
}

void SettingPage::on_axisAdjustSubNoSyncToPlayerCheck_toggled(bool checked)
{
    settings()->setValue(GS::AxisAdjustSubNoSyncToPlayer, flagText(checked));
}

// Stores the item's data, not its label: choosing "GPU-HQ" writes "gpu-hq".
void SettingPage::on_playerRenderOptionCombo_currentIndexChanged(int)
{
    settings()->setValue(GS::PlayerRenderVideoOptionOne, m_renderCombo->currentData().toString());
}

void SettingPage::on_playerHwDecCheck_toggled(bool checked)
{
    settings()->setValue(GS::PlayerHwDecEnabledOne, flagText(checked));
}

void SettingPage::on_stepFrameSpin_valueChanged(int value)
{
    settings()->setValue(GS::FrameStepNumber, QString::number(value));
}

void SettingPage::on_trackModeCombo_currentIndexChanged(int index)
{
    settings()->setValue(GS::TrackDialogMode, QString::number(index));
}

void SettingPage::on_ignoreTrackInlineAssCheck_toggled(bool checked)
{
    settings()->setValue(GS::IgnoreTrackAssInlineDialog, flagText(checked));
}

void SettingPage::on_mountSubtitleCheckBox_toggled(bool checked)
{
    settings()->setValue(GS::MountSubtitleAccurately, flagText(checked));
}

void SettingPage::on_contactLabel_linkActivated(const QString& link)
{
    // The link's target goes to the clipboard as it stands instead of being opened.
    QApplication::clipboard()->setText(link);
    Common::showMessage(this, tr("QQ number has been copied."), kToastSize, kToastMs);
}

// Follows two keys that can also be changed outside this page; other keys are ignored, so their
// controls keep what they show.
void SettingPage::onSettingChanged(GlobalSettings::SettingKey key, const QString& newSetting)
{
    if (key == GS::ConfirmWhenRemoveDialogs) {
        // Without the blocker, showing the new value would run the control's slot and write the
        // same key again from within its own change signal.
        const QSignalBlocker block(m_confirmRemoveCheck);
        m_confirmRemoveCheck->setChecked(newSetting == QLatin1String("1"));
    } else if (key == GS::NoEastAsiaCharCountAsOne) {
        const QSignalBlocker block(m_noEastAsiaCharSpin);
        m_noEastAsiaCharSpin->setValue(newSetting.toInt());
    }
}
