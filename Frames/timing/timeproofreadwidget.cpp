/*
 * Builds the alignment panel and keeps its table, row filters and Start and Stop buttons in step.
 * The table shows the line model, whose rows lead back to items of the subtitle model; a filter
 * only hides rows in the view, so row numbers stay the same in both. The Start button doubles as
 * the run state: it is disabled while a run is under way, and Stop does nothing while it is
 * enabled. Stop sets a flag that the run checks between its steps and signals the shared
 * terminater to end the wait in progress.
 */
#include "Frames/timing/timeproofreadwidget.h"

#include "Frames/linedialogs/tagfilterdialog.h"
#include "Frames/timing/alignvoicecache.h"
#include "Frames/timing/namedwidget.h"
#include "core/common_files.h"
#include "core/mediataskterminater.h"
#include "table/allfilter.h"
#include "table/multitagsfilter.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitlemodelitem.h"
#include "table/tagfilter.h"
#include "widgets/common_boxes.h"
#include "widgets/common_views.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 40;

QString helpText()
{
    return QStringList{
        TimeProofreadWidget::tr("● Accurately set the language and gender of the speaker in video and voice"),
        TimeProofreadWidget::tr("● The subtitle text sequence is consistent with the video voice sequence"),
        TimeProofreadWidget::tr("● The number of sentences contained in the video voice within the \"text and video alignment range\" "),
        TimeProofreadWidget::tr("shall be consistent with the number of subtitle text sentences."),
        TimeProofreadWidget::tr("If there is any omission, please make up before punching the shaft; If there are redundant hard subtitles, "),
        TimeProofreadWidget::tr("please delete them and then merge them."),
    }.join(QLatin1Char('\n'));
}

} // namespace

TimeProofreadWidget::TimeProofreadWidget(QWidget* parent)
    : QWidget(parent)
    , m_lineModel(new TimeProofreadModel(this))
    , m_terminater(QSharedPointer<MediaTaskTerminater>::create())
{
    // The widgets must exist before the table and the filters are set up on them.
    // connectSlotsByName() comes at the end of the constructor, so filling the filter combo does
    // not yet call on_filterCombo_currentIndexChanged().
    buildForm();
    setupTable();
    setupFilters();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/time_proofread.qss"), QStringLiteral("UTF-8")));
    connect(this, &TimeProofreadWidget::forceAlignTerminated, this, &TimeProofreadWidget::onWorkTerminated);
    connect(&AlignVoiceCache::instance(), &AlignVoiceCache::listArrived, this,
            &TimeProofreadWidget::onAlignVoiceListArrived);
    m_lineModel->setRowRefreshHook([this](int row, QStandardItemModel* model) { fillVoiceColumns(row, model); });
    QMetaObject::connectSlotsByName(this);
}

// A run waiting in a local loop must not come back into a destroyed panel.
TimeProofreadWidget::~TimeProofreadWidget()
{
    m_stopRequested = true;
    emit m_terminater->terminate();
}

// The object names of the buttons and the filter combo are part of the wiring:
// connectSlotsByName() matches them with the on_..._clicked and on_..._currentIndexChanged slots,
// so renaming one silently disconnects it.
void TimeProofreadWidget::buildForm()
{
    setObjectName(QStringLiteral("TimeProofreadWidget"));
    resize(1363, 498);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    auto* top = namedWidget<QFrame>(QStringLiteral("frame_2"), this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pronunciationOptionsButton = namedWidget<QToolButton>(QStringLiteral("pronunciationOptionsButton"), top);
    m_pronunciationOptionsButton->setText(tr("Pronunciation options"));
    m_pronunciationOptionsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Enabled by the selection handler in setupTable() once a visible row is selected.
    m_pronunciationOptionsButton->setEnabled(false);
    topLayout->addWidget(m_pronunciationOptionsButton);
    topLayout->addStretch();
    topLayout->addWidget(namedLabel(QStringLiteral("label_4"), tr("Filter"), top));
    m_filterCombo = namedWidget<QComboBox>(QStringLiteral("filterCombo"), top);
    topLayout->addWidget(m_filterCombo);
    m_filterTextLabel = namedLabel(QStringLiteral("filterTextLabel"), QString(), top);
    topLayout->addWidget(m_filterTextLabel);
    layout->addWidget(top);

    m_tableView = namedWidget<QTableView>(QStringLiteral("tableView"), this);
    layout->addWidget(m_tableView, 1);
    layout->addWidget(buildBottomArea());
}

QWidget* TimeProofreadWidget::buildBottomArea()
{
    auto* bottom = namedWidget<QFrame>(QStringLiteral("frame_3"), this);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout_3"));

    auto* help = namedWidget<QFrame>(QStringLiteral("frame_5"), bottom);
    auto* helpLayout = new QVBoxLayout(help);
    helpLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    helpLayout->addWidget(namedLabel(QStringLiteral("helpTitleLabel"),
                                     tr("Please confirm the following before time proofread"), help));
    helpLayout->addWidget(namedLabel(QStringLiteral("helpContentLabel"), helpText(), help));
    m_notifyLabel = namedLabel(QStringLiteral("timeProofreadNotifyLabel"), QString(), help);
    helpLayout->addWidget(m_notifyLabel);
    bottomLayout->addWidget(help, 1);

    auto* controls = namedWidget<QFrame>(QStringLiteral("frame_4"), bottom);
    auto* controlsLayout = new QVBoxLayout(controls);
    controlsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* range = namedWidget<QFrame>(QStringLiteral("frame_7"), controls);
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->setObjectName(QStringLiteral("horizontalLayout_5"));
    rangeLayout->addWidget(namedLabel(QStringLiteral("label_2"), tr("Text and video alignment range"), range));
    m_startTimeEdit = namedWidget<SubtitleTimeEdit>(QStringLiteral("startTimeEdit"), range);
    rangeLayout->addWidget(m_startTimeEdit);
    rangeLayout->addWidget(namedLabel(QStringLiteral("label_3"), tr("to"), range));
    m_endTimeEdit = namedWidget<SubtitleTimeEdit>(QStringLiteral("endTimeEdit"), range);
    rangeLayout->addWidget(m_endTimeEdit);
    controlsLayout->addWidget(range);
    m_eliminateBackgroundSoundCheck = namedWidget<QCheckBox>(QStringLiteral("eliminateBackgroundSoundCheck"), controls);
    m_eliminateBackgroundSoundCheck->setText(tr("Eliminate background sound"));
    m_eliminateBackgroundSoundCheck->setChecked(true);
    controlsLayout->addWidget(m_eliminateBackgroundSoundCheck);
    auto* buttons = namedWidget<QFrame>(QStringLiteral("frame_6"), controls);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_startButton = namedWidget<QPushButton>(QStringLiteral("startButton"), buttons);
    m_startButton->setText(tr("Start"));
    m_stopButton = namedWidget<QPushButton>(QStringLiteral("stopButton"), buttons);
    m_stopButton->setText(tr("Stop"));
    buttonsLayout->addWidget(m_startButton);
    buttonsLayout->addWidget(m_stopButton);
    controlsLayout->addWidget(buttons);
    bottomLayout->addWidget(controls);
    return bottom;
}

void TimeProofreadWidget::setupTable()
{
    QTableView* view = m_tableView;
    // The model goes in first: setModel() gives the view a new selection model, and the connection
    // below has to be made to that one.
    view->setModel(m_lineModel);
    view->verticalHeader()->hide();
    view->setAlternatingRowColors(true);
    view->setShowGrid(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Column 3, the text, has no width here because it stretches over the space the others leave.
    const QList<QPair<int, int>> widths{{0, 100}, {1, 140}, {2, 140}, {4, 150}, {5, 120}};
    for (const auto& width : widths)
        view->setColumnWidth(width.first, width.second);
    view->horizontalHeader()->setSectionResizeMode(TimeProofreadModel::OriginTextColumn, QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_pronunciationOptionsButton->setEnabled(!Common::selectedVisibleRows(m_tableView).isEmpty());
    });
    connect(view, &QTableView::doubleClicked, this, &TimeProofreadWidget::onDoubleClicked);
}

// m_filters owns the filters, while the combo entries and m_currentFilter hold plain pointers into
// it. The texts are matched to the filters by position, so a new filter needs its text at the same
// place in the list.
void TimeProofreadWidget::setupFilters()
{
    m_filters.push_back(std::make_unique<AllFilter>());
    m_filters.push_back(std::make_unique<TagFilter>(true));
    m_filters.push_back(std::make_unique<TagFilter>(false));
    auto multiTags = std::make_unique<MultiTagsFilter>();
    m_multiTagsFilter = multiTags.get();
    m_filters.push_back(std::move(multiTags));
    const QStringList texts{tr("All"), tr("Has tagged dialogs"), tr("No tagged dialogs"),
                            tr("Multi tagged dialogs")};
    // The pointer is stored as void* made from a CommonItemFilterBase*, and
    // on_filterCombo_currentIndexChanged() must cast it back to exactly that type.
    for (int i = 0; i < texts.size(); ++i)
        m_filterCombo->addItem(texts.at(i), QVariant::fromValue(static_cast<void*>(m_filters.at(i).get())));
    m_filterCombo->setCurrentIndex(0);
    m_currentFilter = m_filters.front().get();
    // activated() also fires when the current entry is chosen again, which currentIndexChanged()
    // does not; that is how the tag dialog can be reopened to pick other tags.
    connect(m_filterCombo, QOverload<int>::of(&QComboBox::activated), this,
            &TimeProofreadWidget::onFilterActivated);
}

void TimeProofreadWidget::setSubtitleModel(SubtitleModelBase* model, const RowFilter& filter)
{
    m_lineModel->setSubtitleModel(model, filter);
    for (int row = 0; row < m_lineModel->rowCount(); ++row)
        m_tableView->setRowHeight(row, kRowHeight);
    // Filtered again after each change of model, because hidden rows are a state of the view and
    // the new rows have not been tested yet.
    onFilter();
}

void TimeProofreadWidget::setTimeRange(int startMs, int endMs)
{
    m_startTimeEdit->setValue(startMs);
    m_endTimeEdit->setValue(endMs);
}

QPair<int, int> TimeProofreadWidget::timeRange() const
{
    return {int(m_startTimeEdit->value()), int(m_endTimeEdit->value())};
}

// The provider is called anew for each extraction and its arguments are placed ahead of "-i", so
// they act as input options. Without a provider none are added.
void TimeProofreadWidget::setExtraInputArgsProvider(const std::function<QStringList()>& provider)
{
    m_extraInputArgs = provider;
}

void TimeProofreadWidget::setModifiedCallback(const std::function<void(bool)>& callback)
{
    m_modified = callback;
}

bool TimeProofreadWidget::isRunning() const
{
    return m_running;
}

// An idle panel is deleted through the event loop at once. During a run the request is only noted
// and Stop is triggered; on_startButton_clicked() does the deletion after run() has returned, so
// no local loop comes back into a deleted object.
void TimeProofreadWidget::deleteWhenIdle()
{
    if (!m_running) {
        deleteLater();
        return;
    }
    m_deleteWhenIdle = true;
    on_stopButton_clicked();
}

void TimeProofreadWidget::onDoubleClicked(const QModelIndex& index)
{
    if (index.column() == TimeProofreadModel::FromColumn || index.column() == TimeProofreadModel::ToColumn)
        emit locateItemAndSeek(m_lineModel->sourceItem(index.row()));
    else
        on_pronunciationOptionsButton_clicked();
}

// Hides rows instead of removing them, so collectAlignGroups(), which walks the whole line model,
// still sends hidden lines. A row without a source item stays visible and is counted: with 10 rows
// of which 3 are filtered out, the label says "total 7".
void TimeProofreadWidget::onFilter()
{
    int visible = 0;
    for (int row = 0; row < m_lineModel->rowCount(); ++row) {
        const SubtitleModelItem* item = m_lineModel->sourceItem(row);
        const bool hidden = m_currentFilter && item && m_currentFilter->isFilteredOut(item);
        m_tableView->setRowHidden(row, hidden);
        if (!hidden)
            ++visible;
    }
    m_filterTextLabel->setText(tr("total %1").arg(visible));
}

void TimeProofreadWidget::on_filterCombo_currentIndexChanged(int index)
{
    // Read before the filter changes, so that rows hidden under the previous filter drop out of
    // the selection. Otherwise they could reappear still selected when the next filter shows them.
    const QList<int> kept = Common::selectedVisibleRows(m_tableView);
    QItemSelection selection;
    for (int row : kept)
        selection.select(m_lineModel->index(row, 0), m_lineModel->index(row, TimeProofreadModel::AlignVoiceColumn));
    m_tableView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_currentFilter = static_cast<CommonItemFilterBase*>(m_filterCombo->itemData(index).value<void*>());
    onFilter();
}

// Only the multi-tag entry needs a dialog. By the time activated() arrives, a changed index has
// already applied the filter with the tags chosen earlier, so cancelling leaves that result in
// place.
void TimeProofreadWidget::onFilterActivated(int index)
{
    if (m_filterCombo->itemData(index).value<void*>() != static_cast<void*>(m_multiTagsFilter))
        return;
    TagFilterDialog dialog(true, this);
    for (const SubCtx::SubtitleTag& tag : m_lineModel->tags())
        dialog.addTag(tag);
    dialog.setSelectedTags(m_selectedTags);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_selectedTags = dialog.selectedTags();
    m_multiTagsFilter->setTags(m_selectedTags);
    // Called by hand, since the index has not changed although the tags of the filter have.
    on_filterCombo_currentIndexChanged(index);
}

void TimeProofreadWidget::showNotify(bool normal, const QString& text)
{
    m_notifyLabel->setText(text);
    // An empty style sheet takes the red of an earlier failure off the label.
    m_notifyLabel->setStyleSheet(normal ? QString() : QStringLiteral("QLabel { color:#ed554e }"));
}

// Ends a run that failed. Enabling Start is what allows another try; m_running is cleared
// separately, when run() has returned to on_startButton_clicked().
void TimeProofreadWidget::failRun(const QString& text)
{
    showNotify(false, text);
    m_startButton->setEnabled(true);
}

void TimeProofreadWidget::inform(const QString& text)
{
    Common::informationBox(text, tr("Ok"), this);
}

void TimeProofreadWidget::onWorkTerminated()
{
    showNotify(true, tr("Force align terminated"));
    // Reset here so that the next run does not end at its first stopTaken() check.
    m_stopRequested = false;
    m_startButton->setEnabled(true);
}

void TimeProofreadWidget::on_stopButton_clicked()
{
    // With no run under way nothing would take the flag back, and the next run would stop as soon
    // as it began.
    if (m_startButton->isEnabled())
        return;
    m_stopRequested = true;
    emit m_terminater->terminate();
}
