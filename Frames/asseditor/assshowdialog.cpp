/*
 * Runs a dialog that edits one subtitle line at a time beside a rendered preview. setCurrentRow
 * copies the line from the model into m_line and loads the controls from it; time and file style
 * edits leave as signals, and onLineDataUpdated takes the changed row back. Pictures are asked for
 * through requestFrameLater, which posts to a delay task and ends in the requestFrame signal; the
 * answer comes in through setSubtitleImage. The slider, the playback timer and the frame requests
 * share m_playPosition, the moment being shown.
 */
#include "Frames/asseditor/assshowdialog.h"
#include "ui_assshowdialog.h"

#include "ass/assstyleeditdialog.h"
#include "core/delaytask.h"
#include "core/globalsettings.h"
#include "document/subctx_styles.h"
#include "formats/assparser.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_dialogs.h"
#include "widgets/messagewidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

namespace {

const int kFrameRequestDelayMs = 100;
// At this ratio stepPanelRatio hides the panels, so 1 to 4 are the ratios that still share the
// room.
const int kMaxPanelRatio = 5;

// A file that cannot be opened gives an empty string, which as a style sheet means no styling.
QString readStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

AssShowDialog::AssShowDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::AssShowDialog)
{
    ui->setupUi(this);
    setUpForm();
    setUpSections();
    installEditKeyFilters();
    connectEditors();
    connectTagControls();
    connectPreview();
    connectRubyPage();
    // Made after the set-up calls above, so nothing in them may reach requestFrameLater.
    m_frameRequests = new DelayTask(DelayTask::StartWhenIdle, this);
    m_frameRequests->setInterval(kFrameRequestDelayMs);
    // Applied once the section toggles carry their property.
    const QString sheet = readStyleSheet(QStringLiteral(":/qss/ass_dialog.qss"));
    setStyleSheet(sheet);
    ui->frame_2->setStyleSheet(sheet);
    ui->frame_6->setStyleSheet(sheet);
    // The frames keep the resource sheet; the window's own sheet only colours the handle.
    setStyleSheet(QStringLiteral("QSplitter::handle#splitter{background-color:white}"));
}

AssShowDialog::~AssShowDialog()
{
    removeTrackingFiles();
    delete ui;
}

void AssShowDialog::setUpForm()
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ui->container->setWidget(ui->openGLWidget);
    ui->container->setAspectRatio(m_previewAspect);
    ui->subTrackStartFrame->hide();
    // The group's ids equal the numbers in the button names, so a checked id can be read directly
    // as the alignment number. Buttons align1 to align9 must all exist in the form.
    for (int id = 1; id <= 9; ++id)
        ui->alignButtonGroup->setId(
            findChild<QAbstractButton*>(QStringLiteral("align%1").arg(id)), id);
    ui->alignWidget->hide();
    ui->renderModeCombo->setView(new QListView(ui->renderModeCombo));
    {
        // The first item moves the index from -1 to 0, which would run the slot setupUi connected
        // by name. That slot requests a frame, and the delay task does not exist yet.
        const QSignalBlocker blocker(ui->renderModeCombo);
        // The mode travels as item data and emitFrameRequest reads it back from there, so the
        // order and the wording of the entries can change freely.
        ui->renderModeCombo->addItem(QStringLiteral("LibAss"), int(CsriWrapper::Libass));
        ui->renderModeCombo->addItem(QStringLiteral("Avisynth"), int(CsriWrapper::VsFilterMod));
    }
    ui->renderModeQuestionButton->setTip(
        QCoreApplication::translate("Application", "LibAss and VsfilterMod description"));
    ui->textEditUp->setMarked(true);
    ui->textEditDown->setMarked(false);

    QTableWidget* table = ui->rubyMapTableWidget;
    table->setColumnCount(2);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 200);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->assAttributeButtonGroupStack->setCurrentIndex(0);
    // The preview gets the room.
    ui->splitter_2->setStretchFactor(0, 3);
    ui->splitter_2->setStretchFactor(1, 1);
    // QSplitter scales these numbers to the room it has, so only their ratio of 3 to 1 counts.
    ui->splitter_2->setSizes({3000, 1000});
}

// The two lists are matched by index. A new section needs its title at the same place in the
// second list, or a title would toggle the wrong page.
void AssShowDialog::setUpSections()
{
    const QList<QPair<QAbstractButton*, QWidget*>> sections{
        {ui->posButton, ui->posPage},           {ui->useStyleButton, ui->useStylePage},
        {ui->textStyleButton, ui->textStylePage}, {ui->marginButton, ui->marginPage},
        {ui->borderButton, ui->borderPage},     {ui->shadowButton, ui->shadowPage},
        {ui->alignmentButton, ui->alignmentPage}, {ui->effectButton, ui->effectPage},
        {ui->layerButton, ui->layerPage}};
    const QList<ClickableLabel*> titles{
        ui->posTitle,    ui->useStyleTitle, ui->textStyleTitle, ui->marginTitle, ui->borderTitle,
        ui->shadowTitle, ui->alignmentTitle, ui->effectTitle,   ui->layerTitle};
    for (int i = 0; i < sections.size(); ++i) {
        QAbstractButton* toggle = sections.at(i).first;
        toggle->setProperty("sectionToggle", true);
        m_sectionPages.insert(toggle, sections.at(i).second);
        connect(toggle, &QAbstractButton::toggled, this, &AssShowDialog::onPageToggled);
        connect(titles.at(i), &ClickableLabel::clicked, toggle, &QAbstractButton::toggle);
    }
    // Unchecking emits toggled for a button that was checked, and onPageToggled then hides its
    // page. This works only after the connections above are made.
    for (QAbstractButton* collapsed :
         {ui->posButton, ui->alignmentButton, ui->effectButton, ui->layerButton})
        collapsed->setChecked(false);
}

// A focused editor or spin box would use up a key before the dialog's keyPressEvent saw it. The
// filter lets handleEditKeys look first. The preview and the slider have branches of their own in
// eventFilter.
void AssShowDialog::installEditKeyFilters()
{
    const QList<QWidget*> watched{ui->textEditUp,        ui->textEditDown,     ui->startTimeEdit,
                                  ui->endTimeEdit,       ui->curTimeEdit,      ui->layerSpinBox,
                                  ui->styleAttrCombo,    ui->transStyleCombo,  ui->originalStyleCombo,
                                  ui->effectEdit,        ui->bordSpinBox,      ui->shadSpinBox,
                                  ui->blurSpinBox,       ui->marginLSpinBox,   ui->marginRSpinBox,
                                  ui->marginVSpinBox,    ui->rubyTextEdit,     ui->rubyMapTableWidget};
    for (QWidget* widget : watched)
        widget->installEventFilter(this);
    for (QAbstractButton* button : ui->alignButtonGroup->buttons())
        button->installEventFilter(this);
    ui->openGLWidget->installEventFilter(this);
    ui->horizontalSlider->installEventFilter(this);
}

void AssShowDialog::connectEditors()
{
    // The lambdas capture the editor, so the handlers know which of the two boxes is meant without
    // asking sender().
    for (DialogTextEdit* editor : {ui->textEditUp, ui->textEditDown}) {
        connect(editor, &QPlainTextEdit::textChanged, this,
                [this, editor] { onEditorTextChanged(editor); });
        connect(editor, &DialogTextEdit::tryEditReadOnly, this, &AssShowDialog::onTryEditReadOnly);
        connect(editor, &DialogTextEdit::onFocus, this, [this, editor] { activateEditor(editor); });
    }
    connect(ui->startTimeEdit, &SignedTimeEdit::valueChanged, this, &AssShowDialog::onTimeEdited);
    connect(ui->endTimeEdit, &SignedTimeEdit::valueChanged, this, &AssShowDialog::onTimeEdited);
}

void AssShowDialog::setModel(SubtitleModelBase* model)
{
    // Without this, updates from the old model would still reach onLineDataUpdated and overwrite
    // m_line with a row of another document.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &SubtitleModelBase::dialogDataUpdated, this,
                &AssShowDialog::onLineDataUpdated);
    // The style lists are only marked here; setCurrentRow refills them when a line is next loaded.
    m_stylesDirty = true;
    updateScriptResolution();
    requestFrameLater(true, false);
}

void AssShowDialog::setFrameInfo(const QSharedPointer<VideoFrameInfo>& frameInfo)
{
    m_frameInfo = frameInfo;
}

void AssShowDialog::setEditorVisible(bool visible)
{
    translationEditor()->setVisible(visible);
    // The translation's style can be chosen only while its editor is shown and the line is not
    // vertical.
    const bool styleEditable = visible && !m_line.vertical;
    ui->transStyleCombo->setEnabled(styleEditable);
    ui->translationStylePushButton->setEnabled(styleEditable);
    ui->rubyPushButton->setVisible(!visible);
    // The ruby button has just been hidden, so its page must not stay open: the dialog returns to
    // the text options, button and page together.
    if (visible && ui->assAttributeButtonGroupStack->currentIndex() == 2) {
        ui->txtOptionsPushButton->setChecked(true);
        showSidePage(0);
    }
}

void AssShowDialog::setPreviewAspect(float aspect)
{
    m_previewAspect = aspect;
    ui->container->setAspectRatio(aspect);
}

float AssShowDialog::previewAspect() const
{
    return m_previewAspect;
}

// m_currentRow can outlive the row it named, for instance after a model with fewer rows is set, so
// it is checked against the present count.
bool AssShowDialog::hasValidRow() const
{
    return m_model && m_currentRow >= 0 && m_currentRow < m_model->rowCount();
}

void AssShowDialog::setCurrentRow(int row)
{
    // Comes before the range check, so playback stops even when the row is refused and the old
    // line stays.
    stopAssPlayback();
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    m_currentRow = row;
    m_line = m_model->dialogAt(row);
    // Refilled only after a change of model, and before the line's controls are loaded.
    if (m_stylesDirty) {
        refillStyleLists();
        m_stylesDirty = false;
    }
    loadWorkingLine();
    refreshPreviewTags();
    setPlayTime(m_startTime);
    emit trySeek(m_startTime);
    requestFrameLater(true, true);
}

// Pieces, leading tags, every control with the slider reset, and the read-only state.
void AssShowDialog::loadWorkingLine()
{
    // The pieces come first, so the tag reader and the loaders below get a line that is already
    // split.
    ensurePieces(m_line);
    AssParser::readLeadingTags(GlobalSettings::instance()->translationProperty, m_line);
    loadLineControls(true, false, m_line);
    loadRubyPage(m_line);
    updateOriginalReadOnly(m_line);
}

int AssShowDialog::currentRow() const
{
    return m_currentRow;
}

SubCtx::SubtitleDialog AssShowDialog::workingLine() const
{
    return m_line;
}

void AssShowDialog::onLineDataUpdated(int row, const SubCtx::SubtitleDialog&,
                                      const SubCtx::SubtitleDialog& newLine)
{
    // Changes to other rows do not concern the working line, and a hidden dialog ignores changes
    // altogether.
    if (row != m_currentRow || !isVisible())
        return;
    // Has to be compared before m_line is overwritten. Equal texts, as after a change of times
    // alone, leave the controls untouched; a reload would also reset the slider.
    const bool textsEqual = newLine.ext.translation == m_line.ext.translation
                            && newLine.ext.original == m_line.ext.original;
    m_line = newLine;
    if (!textsEqual)
        loadWorkingLine();
}

// Pieces already present are kept, so code that changes a text must clear its pieces to have them
// parsed again.
void AssShowDialog::ensurePieces(SubCtx::SubtitleDialog& line) const
{
    if (line.ext.translationPieces.isEmpty())
        line.ext.translationPieces = AssParser::parseTextPieces(line.ext.translation);
    if (line.ext.originalPieces.isEmpty())
        line.ext.originalPieces = AssParser::parseTextPieces(line.ext.original);
}

void AssShowDialog::updateOriginalReadOnly(const SubCtx::SubtitleDialog& line)
{
    // Two locks count here, the dialog's own and the model's, and either makes the original
    // read-only. A line with ruby is read-only even without a lock.
    const bool locked = m_contentLocked || (m_model && m_model->subtitleLock().lockContent);
    originalEditor()->setReadOnly(line.hasRuby || locked);
    if (translationEditor() != originalEditor())
        translationEditor()->setReadOnly(false);
}

void AssShowDialog::refillStyleLists()
{
    fillStyleList();
}

void AssShowDialog::fillStyleList()
{
    if (!m_model)
        return;
    const SubCtx::SubtitleData document = m_model->documentInfo();
    const QList<QComboBox*> combos{ui->styleAttrCombo, ui->transStyleCombo,
                                   ui->originalStyleCombo};
    for (QComboBox* combo : combos) {
        // Clearing and refilling move the current index; with signals on, that would look like a
        // style chosen by the user.
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const SubCtx::SubtitleStyle& style : document.styles) {
            const QString name = style.value(QStringLiteral("Name")).toString();
            // count() is read before the item is added, so it equals the index the item is about
            // to get.
            combo->addItem(name, QVariantList{combo->count(), name});
        }
    }
    // These two lists end with two more entries that both carry an empty name and differ in index.
    // After three styles, the blank one is 3 and "(Clear)" is 4. The style attribute list does not
    // get them.
    for (QComboBox* combo : {ui->transStyleCombo, ui->originalStyleCombo}) {
        const QSignalBlocker blocker(combo);
        combo->addItem(QString(), QVariantList{combo->count(), QString()});
        combo->addItem(tr("(Clear)"), QVariantList{combo->count(), QString()});
    }
}

void AssShowDialog::showRubyPage()
{
    ui->rubyPushButton->setChecked(true);
    showSidePage(2);
}

bool AssShowDialog::isRubyPageShown() const
{
    return ui->assAttributeButtonGroupStack->currentIndex() == 2;
}

// The index is the page's place in the stack: 0 text options, 1 subtitle info, 2 ruby, 3 examples.
// isRubyPageShown and setEditorVisible compare with 2, so reordering the pages in the form means
// changing them too.
void AssShowDialog::showSidePage(int index)
{
    ui->assAttributeButtonGroupStack->setCurrentIndex(index);
}

void AssShowDialog::on_txtOptionsPushButton_clicked()
{
    showSidePage(0);
}

void AssShowDialog::on_subtitleInfoPushButton_clicked()
{
    showSidePage(1);
}

void AssShowDialog::on_rubyPushButton_clicked()
{
    showSidePage(2);
}

void AssShowDialog::on_assExamplePushButton_clicked()
{
    showSidePage(3);
}

void AssShowDialog::onPageToggled(bool checked)
{
    // sender() is set only while a signal is being delivered. Called directly, this finds no
    // toggle and no page, and does nothing.
    auto* toggle = qobject_cast<QAbstractButton*>(sender());
    QWidget* page = m_sectionPages.value(toggle);
    if (page)
        page->setVisible(checked);
}

// The flags are fixed when the request is posted, but mode, position and size are read when it is
// sent. A delayed request therefore shows the latest position. A new row sets both flags, while
// playback and slider moves set neither.
void AssShowDialog::requestFrameLater(bool isRefresh, bool isScreenShot)
{
    // Noted at posting time, in the order of the calls, not when the signal goes out.
    m_postedRequests << qMakePair(isRefresh, isScreenShot);
    m_frameRequests->post(
        [this, isRefresh, isScreenShot] { emitFrameRequest(isRefresh, isScreenShot); });
}

QList<QPair<bool, bool>> AssShowDialog::frameRequests() const
{
    return m_postedRequests;
}

void AssShowDialog::emitFrameRequest(bool isRefresh, bool isScreenShot)
{
    const auto mode = CsriWrapper::RenderMode(ui->renderModeCombo->currentData().toInt());
    emit requestFrame(mode, m_playPosition, ui->openGLWidget->size(), isRefresh, isScreenShot);
}

QImage AssShowDialog::subtitleImage() const
{
    return m_lastImage;
}

void AssShowDialog::setSubtitleImage(const QImage& image)
{
    m_lastImage = image;
    showLastImage();
}

// Scales from the stored image each time, not from the last scaled result, so repeated resizing
// does not add up to a blurred picture.
void AssShowDialog::showLastImage()
{
    if (m_lastImage.isNull())
        return;
    ui->openGLWidget->setImage(m_lastImage.scaled(ui->openGLWidget->size(), Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation));
}

bool AssShowDialog::contentLocked() const
{
    return m_contentLocked;
}

void AssShowDialog::onSetContentLock(bool locked)
{
    m_contentLocked = locked;
    // Unlocking does not open a line with ruby; its original text stays read-only.
    originalEditor()->setReadOnly(m_line.hasRuby || locked);
}

void AssShowDialog::updateScriptResolution()
{
    if (!m_model)
        return;
    // The fallback replaces both sides together: 1920x0 becomes 384x288, not 1920x288.
    QSize size = SubCtx::playResSize(m_model->documentInfo());
    // A negative resolution would mirror every handle; it counts as missing.
    if (size.width() <= 0 || size.height() <= 0)
        size = QSize(384, 288);
    m_playResX = size.width();
    m_playResY = size.height();
    ui->openGLWidget->setPlayResSize(m_playResX, m_playResY);
    ui->playResXYLabel->setText(QString::number(m_playResX) + QStringLiteral(" X ")
                                + QString::number(m_playResY));
}

void AssShowDialog::showToast(const QString& text)
{
    Common::showMessage(this, text, QSize(200, 80), 3000);
}

// The rows do not wrap around: at either end the buttons show a message and keep the line.
void AssShowDialog::on_prevButton_clicked()
{
    if (m_currentRow > 0)
        setCurrentRow(m_currentRow - 1);
    else
        showToast(tr("Current is the first dialog."));
}

void AssShowDialog::on_nextButton_clicked()
{
    if (m_model && m_currentRow + 1 < m_model->rowCount())
        setCurrentRow(m_currentRow + 1);
    else
        showToast(tr("Current is the last dialog."));
}

void AssShowDialog::on_screenShotButton_clicked()
{
    requestFrameLater(false, true);
}

void AssShowDialog::on_renderModeCombo_currentIndexChanged(int)
{
    requestFrameLater(true, false);
}

void AssShowDialog::on_playPauseAssButton_clicked(bool isClicked)
{
    if (isClicked)
        startAssPlayback();
    else
        pauseAssPlayback();
}

void AssShowDialog::startAssPlayback()
{
    // A second timer would overwrite the id of the first, which could then never be stopped. At 25
    // frames per second the interval is 40 ms.
    if (!m_playTimerId)
        m_playTimerId = startTimer(1000 / m_fps, Qt::CoarseTimer);
}

// Pausing keeps m_playPosition, so playback goes on from there; stopAssPlayback is the one that
// returns to the start.
void AssShowDialog::pauseAssPlayback()
{
    if (m_playTimerId)
        killTimer(m_playTimerId);
    m_playTimerId = 0;
}

void AssShowDialog::stopAssPlayback()
{
    // setChecked does not emit clicked, so the button's slot does not run and the timer has to be
    // ended by the next call.
    ui->playPauseAssButton->setChecked(false);
    pauseAssPlayback();
    m_playPosition = m_startTime;
}

void AssShowDialog::timerEvent(QTimerEvent* event)
{
    // Qt also delivers the base class's timers here, and those must be passed on.
    if (event->timerId() != m_playTimerId) {
        QDialog::timerEvent(event);
        return;
    }
    // Stopping rewinds to the start, and the rest of this tick then shows that moment. With a line
    // from 1000 to 1100 and steps of 40, the ticks show 1000, 1040 and 1080; at 1120 playback ends
    // and 1000 is shown again.
    if (m_endTime < m_playPosition)
        stopAssPlayback();
    requestFrameLater(false, false);
    {
        // Without the blocker, the slider's own slot would request a second frame for the same
        // tick.
        const QSignalBlocker blocker(ui->horizontalSlider);
        ui->horizontalSlider->setValue(m_playPosition);
    }
    setPlayTime(m_playPosition);
    // The timer id is 0 after a stop, so the position stays at the start. The step is a fixed
    // amount per tick, not measured time, so late ticks slow playback down instead of skipping
    // frames.
    if (m_playTimerId)
        m_playPosition += 1000 / m_fps;
}

void AssShowDialog::setPlayTime(int t)
{
    m_playPosition = t;
    ui->curTimeEdit->setValue(t);
}

// Runs for the user's moves and for setValue calls made without a blocker, such as the one in
// seekSliderTo.
void AssShowDialog::on_horizontalSlider_valueChanged(int value)
{
    setPlayTime(value);
    requestFrameLater(false, false);
}

void AssShowDialog::seekSliderTo(int x)
{
    QSlider* slider = ui->horizontalSlider;
    // Keeps the division valid for a slider that has no width yet. On a slider 200 wide with a
    // range of 1000 to 5000, x = 50 gives 2000.
    const int width = qMax(1, slider->width());
    const int value = qRound(slider->minimum()
                             + double(x) * (slider->maximum() - slider->minimum()) / width);
    slider->setValue(value);
    // Reads the value back from the slider, which clamps it. A drag past either edge gives an x
    // outside the width, and the seek then goes to the end of the range.
    emit trySeek(slider->value());
}

void AssShowDialog::onTimeEdited()
{
    m_startTime = ui->startTimeEdit->value();
    m_endTime = ui->endTimeEdit->value();
    emit modifyCurrentRowTime(m_currentRow, m_startTime, m_endTime);
    // setRange can push the old value into the new range, and setValue moves it to the start.
    // Neither should count as a move by the user, which would shift the play position and request
    // a frame.
    const QSignalBlocker blocker(ui->horizontalSlider);
    ui->horizontalSlider->setRange(m_startTime, m_endTime);
    ui->horizontalSlider->setValue(m_startTime);
}

void AssShowDialog::stepPanelRatio(int steps)
{
    // Scrolling past either end stays at 1 or 5. At 5 the panels are hidden and the preview has
    // the room to itself.
    m_panelRatio = qBound(1, m_panelRatio + steps, kMaxPanelRatio);
    const bool panelsShown = m_panelRatio < kMaxPanelRatio;
    ui->frame_6->setVisible(panelsShown);
    ui->frame_10->setVisible(panelsShown);
    ui->splitter->setSizes(panelSizes());
    ui->splitter_2->setSizes(panelSizes());
    // Lets the new layout take effect first, so that the image below is scaled to the widget's new
    // size and not to the old one.
    QCoreApplication::processEvents();
    showLastImage();
}

// The splitter scales the numbers to its real size. A ratio of 3 gives 30000 to 10000, which is
// three quarters and one quarter.
QList<int> AssShowDialog::panelSizes() const
{
    return {m_panelRatio * 10000, 10000};
}

void AssShowDialog::editFileStyle(const QString& styleName)
{
    if (!m_model || styleName.isEmpty())
        return;
    const SubCtx::SubtitleData document = m_model->documentInfo();
    SubCtx::SubtitleStyle style;
    if (!document.findStyle(styleName, style))
        return;
    // The script info holds this as text; a missing entry counts as not scaled.
    const bool scaled = document.scriptInfo.value(QStringLiteral("ScaledBorderAndShadow"))
                            .toString()
                        == QLatin1String("yes");
    AssStyleEditDialog dialog(style, SubCtx::playResSize(document), {}, scaled, this);
    // The change is reported under styleName, so the name has to stay the same while the dialog is
    // open.
    dialog.setNameReadOnly();
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    const SubCtx::SubtitleStyle edited = dialog.style();
    // Accepting without a change sends nothing, so the document is not modified for it.
    if (!SubCtx::infoMapsEqual(style, edited))
        emit modifyFileStyle(styleName, style, edited);
}

// -1 stands for no translation language.
bool AssShowDialog::hasTranslationLanguage() const
{
    return GlobalSettings::instance()->translationProperty.translationLanguage != -1;
}

bool AssShowDialog::isTranslationFirst() const
{
    return GlobalSettings::instance()->translationProperty.translationLineFirst;
}

// The setting decides which box holds the translation, and originalEditor returns the other one.
// Both look it up on each call, so a pointer kept across a change of the setting would name the
// wrong box.
DialogTextEdit* AssShowDialog::translationEditor() const
{
    return isTranslationFirst() ? ui->textEditUp : ui->textEditDown;
}

DialogTextEdit* AssShowDialog::originalEditor() const
{
    return isTranslationFirst() ? ui->textEditDown : ui->textEditUp;
}

DialogTextEdit* AssShowDialog::currentEditor() const
{
    // The translation editor is hidden and unused without a translation language; a tag
    // written there would be dropped.
    if (!hasTranslationLanguage())
        return originalEditor();
    const bool downChosen = ui->textEditDown->isMarked()
                            || (!hasTranslationLanguage() && isTranslationFirst());
    // The lower box is used only when it alone is marked. With both or neither marked, the upper
    // one is.
    return !ui->textEditUp->isMarked() && downChosen ? ui->textEditDown : ui->textEditUp;
}

// Marks the given box and unmarks the other, which is how currentEditor learns where tags go.
void AssShowDialog::activateEditor(DialogTextEdit* editor)
{
    ui->textEditUp->setMarked(editor == ui->textEditUp);
    ui->textEditDown->setMarked(editor == ui->textEditDown);
}

// ASS keeps a line's text on one row and writes a break as \N, so a typed newline is turned into
// that tag.
void AssShowDialog::convertLineBreaks(DialogTextEdit* editor)
{
    const QString text = editor->toPlainText();
    if (!text.contains(QLatin1Char('\n')))
        return;
    const int position = editor->textCursor().position();
    QString converted = text;
    converted.replace(QLatin1Char('\n'), QLatin1String("\\N"));
    // setPlainText emits textChanged, which would lead back into onEditorTextChanged while the
    // text is being replaced.
    const QSignalBlocker blocker(editor);
    editor->setPlainText(converted);
    QTextCursor cursor = editor->textCursor();
    // setPlainText puts the cursor at the start, so it is set again. One newline became two
    // characters: after Enter in "abcd" the cursor was at 3 behind "ab", and it must be at 4 to
    // stand behind "ab\N".
    cursor.setPosition(qMin(position + 1, converted.size()));
    editor->setTextCursor(cursor);
}

void AssShowDialog::onEditorTextChanged(DialogTextEdit* editor)
{
    // Comes first, so that applyTag runs once the raw newlines are gone from the text.
    convertLineBreaks(editor);
    applyTag(false, QString(), QString());
}

bool AssShowDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->openGLWidget) {
        if (event->type() == QEvent::KeyPress) {
            // Keys pressed on the preview go to its own handler and are consumed, so they reach
            // neither the widget nor handleEditKeys.
            previewKeyPressed(static_cast<QKeyEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::Wheel) {
            // One notch of a usual mouse wheel is 120 units. The integer division makes smaller
            // movements count as no step.
            stepPanelRatio(static_cast<QWheelEvent*>(event)->angleDelta().y() / 120);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == ui->horizontalSlider) {
        const QEvent::Type type = event->type();
        // Qt's own slider would move by a page on a click. Taking over these three events makes
        // the handle jump to the pointer instead. They are consumed even when no seek happens, as
        // on release or when the slider is disabled.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove
            || type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (ui->horizontalSlider->isEnabled() && type != QEvent::MouseButtonRelease
                && (mouse->buttons() & Qt::LeftButton))
                seekSliderTo(mouse->pos().x());
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        bool handled = false;
        // A key the handler does not want goes on to the widget, so ordinary typing still works.
        handleEditKeys(static_cast<QKeyEvent*>(event), handled);
        if (handled)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Gets the keys that no filtered widget received. Those left unhandled go to QDialog, which closes
// the dialog on Escape, for example.
void AssShowDialog::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    handleEditKeys(event, handled);
    if (!handled)
        QDialog::keyPressEvent(event);
}

void AssShowDialog::mousePressEvent(QMouseEvent* event)
{
    // A click beside the controls moves the focus to the preview, so the next keys go through its
    // handler and not into a text box.
    ui->openGLWidget->setFocus();
    QDialog::mousePressEvent(event);
}

void AssShowDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Measured once the style sheet has polished the sections: no section is cut off.
    ui->frame_6->setMinimumWidth(qMax(ui->textOptionsContents->minimumSizeHint().width()
                                          + ui->textOptionsScrollArea->verticalScrollBar()
                                                ->sizeHint()
                                                .width(),
                                      ui->frame_6->layout()->itemAt(0)->minimumSize().width())
                                 + 24);
    // Lets the new minimum width reach the layout before the resolution and the preview are
    // refreshed.
    QCoreApplication::processEvents();
    updateScriptResolution();
    requestFrameLater(true, false);
    ui->openGLWidget->setFocus();
}

void AssShowDialog::hideEvent(QHideEvent* event)
{
    // A hidden editor would keep the page rendering until the line's end.
    stopAssPlayback();
    QDialog::hideEvent(event);
}

void AssShowDialog::resizeEvent(QResizeEvent* event)
{
    // No new frame is requested for a resize: the tags are refreshed for the new size and the last
    // image is stretched to fit.
    QDialog::resizeEvent(event);
    refreshPreviewTags();
    showLastImage();
}
