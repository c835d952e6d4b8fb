// The toolbar row, the ribbon of group buttons and the tool panels they switch.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/cloud/loginbutton.h"
#include "Frames/cloud/smarttranslatedialog.h"
#include "Frames/edit/editpagehost.h"
#include "Frames/termbase/matchedtermdialog.h"
#include "Frames/video/unitconversiondialog.h"
#include "widgets/buttoniconproxy.h"
#include "widgets/ribbonbuttongroup.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

namespace {
// One toolbar button. `text` is both the string to translate and the key under which the button is
// stored, so rewording it also means changing the toolbarButton() calls that look it up. `image`
// is a full file name, while `iconSet` is a base name that gets its endings in setButtonIcons().
struct ToolbarRow {
    const char* text;
    const char* image;
    const char* iconSet; // null: the button keeps its image
    // Null for undo, redo and "Subtitle partition", which initToolbar() wires by hand after the
    // buttons exist.
    void (SubtitleEditPage::*slot)();
};

struct ToolbarGroup {
    RibbonButtonGroup* group;
    const char* title;
    QList<ToolbarRow> rows;
    // Counted from 0: 5 in a group of six rows puts the separator at its end, while 1 in the tool
    // group puts it between "Subtitle partition" and "Help".
    int separatorAfter; // the row after which the group's separator goes
};

QPixmap iconImage(const QString& name)
{
    return QPixmap(QStringLiteral(":/icons/") + name);
}
} // namespace

// Builds the buttons from one table, then fetches some of them back by source text to give them a
// menu or an undo action. The icon sets go on last, because a button takes over the icon of its
// default action and would replace one set earlier.
void SubtitleEditPage::initToolbar()
{
    connect(ui->loginButton, &LoginButton::personLogin, this, &SubtitleEditPage::tryLogin);
    connect(ui->loginButton, &LoginButton::personLogout, this, &SubtitleEditPage::tryLogout);
    connect(ui->loginButton, &LoginButton::myAccount, this, &SubtitleEditPage::onMyAccount);
    connect(ui->loginButton, &LoginButton::recharge, this, &SubtitleEditPage::onRecharge);
    connect(ui->loginButton, &LoginButton::smartTrans, this, &SubtitleEditPage::showSmartTranslate);

    using P = SubtitleEditPage;
    // QT_TR_NOOP only marks a string for the translation files and leaves it as it is, so the rows
    // keep the source text and tr() is applied when the button is made.
    const QList<ToolbarGroup> groups = {
        {ui->projectGroup, QT_TR_NOOP("project"),
         {{QT_TR_NOOP("new_project"), "new.png", "new", &P::onNewProjectClicked},
          {QT_TR_NOOP("open_project"), "open_project.png", "open_project", &P::onOpenProjectClicked},
          {QT_TR_NOOP("save_project"), "save.png", "save", &P::onSaveProjectClicked},
          {QT_TR_NOOP("undo"), "undo.png", "undo", nullptr},
          {QT_TR_NOOP("redo"), "redo.png", "redo", nullptr},
          {QT_TR_NOOP("Remove project"), "project_close.png", "project_close", &P::onRemoveProjectClicked}},
         5},
        {ui->subtitleGroup, QT_TR_NOOP("subtitle and video"),
         {{QT_TR_NOOP("open_subtitle"), "open_subtitle.png", "open_subtitle", &P::onOpenSubtitleClicked},
          {QT_TR_NOOP("append_subtitle"), "append_subtitle.png", "append_subtitle", &P::onAppendSubtitleClicked},
          {QT_TR_NOOP("open_text"), "append_text.png", "append_text", &P::onOpenTextClicked},
          {QT_TR_NOOP("open_blank_video"), "blank_video.png", "blank_video", &P::onOpenBlankVideoClicked},
          {QT_TR_NOOP("open_video"), "open_video.png", "open_video", &P::onOpenVideoClicked},
          {QT_TR_NOOP("close_video"), "close_video.png", "close_video", &P::onCloseVideoClicked}},
         5},
        {ui->cloudGroup, QT_TR_NOOP("cloud"),
         {{QT_TR_NOOP("My task"), "my_task.png", "my_task", &P::onMyTaskClicked},
          {QT_TR_NOOP("Create Project"), "create_project.png", "create_project", &P::onCreateProjectClicked},
          {QT_TR_NOOP("cloud_info"), "cloud_info.png", "cloud_info", &P::onCloudInfoClicked},
          {QT_TR_NOOP("cloud_file"), "cloud_files.png", "cloud_files", &P::onCloudFileClicked}},
         3},
        {ui->toolGroup, nullptr,
         {{QT_TR_NOOP("Export versions"), "export_versions.png", "export_versions", &P::onExportMultiSubtitle},
          {QT_TR_NOOP("Subtitle partition"), "export.png", "export", nullptr},
          {QT_TR_NOOP("Help"), "help.png", "help", &P::onWizardClicked},
          {QT_TR_NOOP("Unit conversion"), "unit_conv.png", nullptr, &P::onUnitConvClicked},
          {QT_TR_NOOP("Customer service"), "customer_service.png", "customer_service", &P::onCustomerServiceClicked}},
         1},
    };

    QList<QPair<QToolButton*, QString>> iconSets;
    for (const ToolbarGroup& group : groups) {
        // A null title, as in the tool group, becomes an empty string and never reaches tr().
        group.group->setTitle(group.title ? tr(group.title) : QString());
        for (int i = 0; i < group.rows.size(); ++i) {
            const ToolbarRow& row = group.rows.at(i);
            QToolButton* button = group.group->addButton(tr(row.text), iconImage(QLatin1String(row.image)));
            // The key is the untranslated text, so lookups work in whatever language the interface
            // runs. Two rows with the same text would leave only the later button in the map.
            m_toolbarButtons.insert(QLatin1String(row.text), button);
            if (row.slot)
                connect(button, &QToolButton::clicked, this, row.slot);
            if (row.iconSet)
                iconSets.append({button, QLatin1String(row.iconSet)});
            if (i == group.separatorAfter)
                group.group->addSeparator();
        }
    }

    // Works only after the loop above: until a button is inserted, toolbarButton() returns null
    // for its key.
    QToolButton* exportButton = toolbarButton(QStringLiteral("Subtitle partition"));
    m_exportMenu = new QMenu(this);
    connect(m_exportMenu->addAction(tr("Export text subtitle")), &QAction::triggered, this,
            &SubtitleEditPage::onExportSrtClicked);
    connect(m_exportMenu->addAction(tr("Export graphic subtitle")), &QAction::triggered, this,
            &SubtitleEditPage::onExportGraphicClicked);
    connect(m_exportMenu->addAction(tr("Export XML subtitle")), &QAction::triggered, this,
            &SubtitleEditPage::onExportSrtClicked);
    // This mode opens the menu from the arrow part alone; the connection to showMenu() makes a
    // click on the main part open it too.
    exportButton->setPopupMode(QToolButton::MenuButtonPopup);
    exportButton->setMenu(m_exportMenu);
    connect(exportButton, &QToolButton::clicked, exportButton, &QToolButton::showMenu);

    m_undoStack = new QUndoStack(this);
    // An action made by the stack follows it: it is enabled only while there is something to undo,
    // or to redo for the one below.
    QAction* undo = m_undoStack->createUndoAction(this, QString());
    QAction* redo = m_undoStack->createRedoAction(this, QString());
    // The button now mirrors the action, including its enabled state, and a click triggers it.
    // That is why these rows have no slot.
    toolbarButton(QStringLiteral("undo"))->setDefaultAction(undo);
    toolbarButton(QStringLiteral("redo"))->setDefaultAction(redo);
    // Set on the action and not on the button: the button copies its default action's icon, so the
    // image given in addButton() no longer counts.
    undo->setIcon(QIcon(iconImage(QStringLiteral("undo.png"))));
    redo->setIcon(QIcon(iconImage(QStringLiteral("redo.png"))));
    undo->setText(tr("undo"));
    redo->setText(tr("redo"));
    connect(m_undoStack, &QUndoStack::indexChanged, this, &SubtitleEditPage::onUndoStackIndexChanged);

    m_toolbarIcons = new ButtonIconProxy(this);
    QToolButton* blankVideo = toolbarButton(QStringLiteral("open_blank_video"));
    setButtonIcons(m_toolbarIcons, blankVideo, QStringLiteral("blank_video"));
    for (const auto& entry : qAsConst(iconSets)) {
        // The blank video button got its icons just before the loop, so it is passed over here and
        // not registered a second time.
        if (entry.first != blankVideo)
            setButtonIcons(m_toolbarIcons, entry.first, entry.second);
    }
}

// Gives the panel buttons their icons, lays out the flow pages and puts the ribbon in its starting
// state. A new panel button needs an entry in the list below to get its normal and disabled
// images.
void SubtitleEditPage::initRibbon()
{
    m_ribbonIcons = new ButtonIconProxy(this);
    // Pairs a button with the base name of its image. A name may serve several buttons: "swap" and
    // "tag" each appear twice.
    const QList<QPair<QAbstractButton*, const char*>> panelIcons = {
        {ui->newLinesButton, "new_lines"}, {ui->removeLinesButton, "remove_lines"},
        {ui->removeLineBreaksButton, "remove_line_breaks"}, {ui->swapLinesButton, "swap"},
        {ui->swapShowOrderButton, "swap"}, {ui->clearOriginalButton, "clear_original"},
        {ui->clearTranslationButton, "clear_translation"}, {ui->addContentButton, "add_content"},
        {ui->tagButton, "tag"}, {ui->cancelTagButton, "tag"}, {ui->tagManagerButton, "tag_manager"},
        {ui->tagModeButton, "tag_mode"}, {ui->findButton, "find"}, {ui->findNextButton, "find_next"},
        {ui->replaceButton, "replace"}, {ui->locateDialogButton, "locate_dialog"},
        {ui->locateByIndexButton, "locate_by_index"}, {ui->ccProcessButton, "cc_process"},
        {ui->noShowPunctButton, "no_show_punct"},
        {ui->mergeSingleButton, "merge_single"}, {ui->mergeMultiButton, "merge_multi"},
        {ui->alignVideoTimeButton, "align"}, {ui->adjustRowSpacingButton, "adjust_row_spacing"},
        {ui->mergeIdenticalButton, "merge_identical"}, {ui->offsetTimeButton, "move_time"},
        {ui->extendTimeButton, "extend"}, {ui->splitButton, "split"}, {ui->fpsButton, "fps"},
        {ui->alignFrameButton, "align_frame"}, {ui->displayOverlapBtn, "tip"},
        {ui->styleManagerButton, "style_manager"}, {ui->styleSettingButton, "style_setting"},
        {ui->clearAssCodeButton, "clear_ass_code"}, {ui->videoMaskEditButton, "video_mask_edit"},
        {ui->imageToAssButton, "image_to_ass"}, {ui->styleSettingHelpButton, "style_setting_help"},
        {ui->characterListButton, "person_group"}, {ui->clearCharacterButton, "delete"},
        {ui->contentCheckButton, "content_check"}, {ui->spellingCheckButton, "typo_check"},
        {ui->wordsHighlightButton, "text_highlight"},
        {ui->consistencyCheckButton, "consistency_check"},
        {ui->loadCloudTermBasesButton, "load_cloud_term_bases"},
        {ui->loadLocalTermBasesButton, "load_local_term_base"},
        {ui->createLocalTermBaseButton, "create_local_term_base"},
        {ui->extractPlaceholdersButton, "extract_placeholders"},
        {ui->replacePlaceholdersButton, "replace_placeholders"},
        {ui->manageCloudTermBasesButton, "manage_cloud_term_bases"},
        {ui->showMatchedTermButton, "show_matched_term"}, {ui->termsCheckButton, "terms_check"},
    };
    // No size is passed here, so these buttons get the default from the declaration; the three
    // after the loop ask for 16 by 16.
    for (const auto& entry : panelIcons)
        setButtonIcons(m_ribbonIcons, entry.first, QLatin1String(entry.second));
    const QSize small(16, 16);
    setButtonIcons(m_ribbonIcons, ui->syllableConsistencyButton, QStringLiteral("music"), small);
    setButtonIcons(m_ribbonIcons, ui->cloneTrackButton, QStringLiteral("clone_track"), small);
    setButtonIcons(m_ribbonIcons, ui->smartDubbingNewButton, QStringLiteral("smart_dubbing"), small);

    ui->groupWidget->setMargins(0, 0, 0, 0);
    ui->groupWidget->setSpacing(0, 0);
    for (FlowContainer* container : {ui->groupWidget, ui->subEditPage, ui->subOperatePage,
                                     ui->subToolPage, ui->dubPage, ui->smartCorrectPage,
                                     ui->smartBasePage, ui->TranslatePage})
        container->adoptLayout();

    // The starting state is set directly. setChecked() does not emit clicked, so
    // on_editGroupButton_clicked() does not run and no table section is applied here.
    ui->editGroupButton->setChecked(true);
    ui->subButtonGroupStack->setCurrentIndex(0);
    ui->workStack->setCurrentIndex(0);
}

// Derives both image files from one base name: "find" gives :/icons/find.png for the first three
// pixmaps and :/icons/find_disabled.png for the last. A name without such a resource yields a null
// pixmap, not an error.
void SubtitleEditPage::setButtonIcons(ButtonIconProxy* proxy, QAbstractButton* button,
                                      const QString& name, const QSize& iconSize)
{
    const QString base = QStringLiteral(":/icons/") + name;
    proxy->setIcons(button, QPixmap(base + QStringLiteral(".png")),
                    QPixmap(base + QStringLiteral(".png")), QPixmap(base + QStringLiteral(".png")),
                    QPixmap(base + QStringLiteral("_disabled.png")), iconSize);
}

QToolButton* SubtitleEditPage::toolbarButton(const QString& sourceText) const
{
    // An unknown key gives a null pointer. Keys are matched by exact spelling and case, such as
    // "Help" but "open_video".
    return m_toolbarButtons.value(sourceText);
}

QToolButton* SubtitleEditPage::aiTransButton() const
{
    return ui->aiTransButton;
}

QMenu* SubtitleEditPage::exportMenu() const
{
    return m_exportMenu;
}

// Shows the panel of one group together with its work page and table section. `group` indexes both
// m_groupButtons and subButtonGroupStack, so the two must keep the same order. `force` opens the
// panel even if the group's button is not checked; the function does not check that button itself.
void SubtitleEditPage::switchRibbonPage(int group, int workPage, int tableSection, bool force)
{
    // An index out of range leaves the whole ribbon as it was.
    if (group < 0 || group >= m_groupButtons.size() || workPage < 0
        || workPage >= ui->workStack->count())
        return;
    // A checkable button has already toggled when clicked arrives, so an unchecked one means that
    // the open group was clicked again. That folds the panel away and leaves the work page and the
    // table section alone.
    if (!m_groupButtons.at(group)->isChecked() && !force) {
        ui->subButtonGroupStack->hide();
        return;
    }
    ui->subButtonGroupStack->setCurrentIndex(group);
    ui->subButtonGroupStack->show();
    // Where the panels scroll, the chosen one comes into view once it is laid out: whole with the
    // rows above it that fit, or from its top when it is taller than the view.
    QTimer::singleShot(0, this, [this] {
        // With a view 600 high and a panel 200 high at y 900, room is 400 and the scroll value
        // 500, so the panel ends exactly at the lower edge. A panel 700 high gives a room of -100,
        // counted as 0, and the view starts at its top. The scroll bar clamps a negative result to
        // its minimum.
        const int room = m_rightPanels->viewport()->height() - ui->subButtonGroupStack->height();
        m_rightPanels->verticalScrollBar()->setValue(ui->subButtonGroupStack->y() - std::max(0, room));
    });
    // Exclusivity is kept by hand, because an exclusive button group would not let the open group
    // be unchecked by a second click. setChecked() emits no clicked, so the other handlers do not
    // run.
    for (int i = 0; i < m_groupButtons.size(); ++i) {
        if (i != group)
            m_groupButtons.at(i)->setChecked(false);
    }
    ui->workStack->setCurrentIndex(workPage);
    ui->subtitleTable->applyTableSection(tableSection);
    // Group 7 is the project info button's. Its file preview is refreshed only if that page of the
    // inner stack is the one showing.
    if (group == 7 && ui->projectInfoStackedWidget->currentIndex() == 1)
        showFilePreview();
    // In group 6 the matched terms dialog is put away, and the early return keeps the matching
    // below from running.
    if (group == 6) {
        if (m_matchedTermDialog->isVisible())
            m_matchedTermDialog->hide();
        return;
    }
    // In the other groups a dialog that is hidden but still has terms leads to a new match for the
    // edit boxes.
    if (m_matchedTermDialog->isHidden() && m_matchedTermDialog->hasTerms())
        matchTermsForEditBoxes();
}

void SubtitleEditPage::matchTermsForEditBoxes()
{
    checkMatchedTerms();
}

// For the groups that share work page 0 and remember their table section. The section is stored as
// decimal text by onSavePageTableSection(); text that is not a number reads as section 0.
void SubtitleEditPage::switchRibbonGroup(int group, GlobalSettings::SettingKey sectionKey)
{
    switchRibbonPage(group, 0, GlobalSettings::instance()->value(sectionKey).toInt(nullptr, 10),
                     false);
}

void SubtitleEditPage::on_editGroupButton_clicked()
{
    switchRibbonGroup(0, GlobalSettings::translateTableSection);
}

void SubtitleEditPage::on_operateGroupButton_clicked()
{
    // Uses the same setting as on_axisButton_clicked(), so a section chosen in either group also
    // comes up in the other.
    switchRibbonGroup(1, GlobalSettings::axisTableSection);
}

void SubtitleEditPage::on_toolGroupButton_clicked()
{
    switchRibbonGroup(2, GlobalSettings::postProductionTableSection);
}

void SubtitleEditPage::on_axisButton_clicked()
{
    switchRibbonGroup(3, GlobalSettings::axisTableSection);
}

void SubtitleEditPage::on_dubButton_clicked()
{
    switchRibbonGroup(4, GlobalSettings::dubTableSection);
}

void SubtitleEditPage::on_smartCorrectButton_clicked()
{
    // Shares its stored section with the edit group, which matches the default case in
    // onSavePageTableSection().
    switchRibbonGroup(5, GlobalSettings::translateTableSection);
}

void SubtitleEditPage::on_smartBaseButton_clicked()
{
    // Has a work page of its own and always starts at section 0, so it bypasses the stored
    // settings.
    switchRibbonPage(6, 1, 0, false);
}

void SubtitleEditPage::on_projectInfoButton_clicked()
{
    switchRibbonPage(7, 2, 0, false);
}

void SubtitleEditPage::onCollapseToolbarRequested(bool collapsed)
{
    ui->toolFrame->setVisible(!collapsed);
}

void SubtitleEditPage::onWizardClicked()
{
    emit tryOpenWizard();
}

void SubtitleEditPage::onUnitConvClicked()
{
    unitConversionDialog()->showNormal();
}

void SubtitleEditPage::showSmartTranslate()
{
    // Created at the first request and kept, so later calls show the same dialog again.
    if (!m_smartTranslate) {
        m_smartTranslate = qobject_cast<SmartTranslateDialog*>(
            m_host->createDialog(EditPageHost::Dialog::SmartTranslate, nullptr));
        m_smartTranslate->setMinimumSize(1160, 800);
        // Ties the dialog's life to the page: when the page is destroyed, the dialog is scheduled
        // for deletion.
        connect(this, &QObject::destroyed, m_smartTranslate, &QObject::deleteLater);
    }
    m_smartTranslate->show();
}

void SubtitleEditPage::onSplashWidgetClosed()
{
    // Only a stored "0" lets the notice through; showVersionNotice() writes "1" once the user
    // ticks the box.
    if (GlobalSettings::instance()->value(GlobalSettings::IgnoreMajorUpdateTip) != QLatin1String("0"))
        return;
    // With the page as the timer's context, the call is dropped if the page is destroyed within
    // that second.
    QTimer::singleShot(1000, this, &SubtitleEditPage::showVersionNotice);
}

void SubtitleEditPage::showVersionNotice()
{
    // Shown from inside an open's own wait (a question, the frame index), the box would hold
    // the rest of the open back until it is answered.
    if (deferDuringLongWork([this] { showVersionNotice(); }))
        return;
    bool ignore = false;
    Common::MessageBoxRequest request = Common::informationRequest(
        tr("The current version is %1. Welcome to use.").arg(GlobalSettings::version()),
        QCoreApplication::translate("Common", "Ok"), this, tr("zvu"));
    request.checkBoxText = QCoreApplication::translate("Application", "Ignore this prompt");
    // The request points at the local variable, which is read right after messageBox() returns, so
    // this relies on the call lasting until the box is answered.
    request.checkBoxState = &ignore;
    m_host->messageBox(request);
    if (ignore)
        GlobalSettings::instance()->setValue(GlobalSettings::IgnoreMajorUpdateTip,
                                             QStringLiteral("1"));
}
