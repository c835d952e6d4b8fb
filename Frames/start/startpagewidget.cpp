/*
 * Builds the start page: a navigation list on the left chooses one of four stacked pages, holding
 * guide cards, recent projects, tutorials and notices. Selecting an entry drives everything, since
 * the list's change signal switches the page and then lays out its cards or loads its content
 * anew. Entries of the three content lists carry a string that a click acts on, and most results
 * leave the page as signals for its owner to handle. Tutorials and notices arrive through
 * asynchronous requests whose callbacks check that the page still exists. The cards are placed by
 * hand, so their geometry is worked out again whenever the page or its scroll area is resized.
 */
#include "Frames/start/startpagewidget.h"

#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/common_files.h"
#include "net/common_web.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "net/serverrequest_requests.h"
#include "widgets/guidesubwidget.h"
#include "widgets/messagewidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

constexpr int kNoticePageSize = 20;
const QSize kToastSize(200, 80);
constexpr int kToastMs = 3000;

// The cards stand in up to four columns (as many as fit whole) and as many rows as they need,
// 24 pixels apart sideways and 60 downwards, inside a margin that the content size adds as 180
// and, for three rows, 160.
constexpr int kMostCardColumns = 4;
// The row count that kContentExtraHeight already allows for; layOutGuideCards adds or takes away
// one kRowGap for each row above or below it.
constexpr int kPlannedCardRows = 3;
constexpr int kCardLeft = 45;
constexpr int kCardTop = 16;
constexpr int kColumnGap = 24;
constexpr int kRowGap = 60;
// With four columns the 180 is made up of 45 on the left, three gaps of 24 and 63 left over on the
// right. Fewer columns use fewer gaps, so the right margin grows, to 87 with three columns.
constexpr int kContentExtraWidth = 180;
// For three rows the 160 is made up of 16 above the cards, two gaps of 60 and 24 below. A change
// to kCardTop or kRowGap has to be carried over here, or the bottom margin shifts.
constexpr int kContentExtraHeight = 160;
constexpr int kGuideHeaderHeight = 60;
constexpr int kNavigationColumnLeast = 120;
constexpr int kNavigationColumnMost = 150;

// One row of the card table. The texts are untranslated source strings, translated when the cards
// are set up, and the link numbers are cast to GuideSubLinkType there. A description carries one
// pair of place markers for each non-zero anchor: the opening tag goes into the first of the pair
// and the closing tag into the second.
struct GuideCard {
    const char* picture;
    const char* animation;
    const char* title;
    const char* description;
    int anchors[2]; // what the description's "View all" anchors open, in text order; 0 for none
    // Handed over together with the picture and the animation, while the next two numbers belong
    // to the captioned links of the card.
    int mainLink;
    int firstLink;
    int secondLink;
    const char* firstText;
    const char* secondText;
};

// QT_TRANSLATE_NOOP yields the plain literal and marks it for the translation tools, so these
// captions still have to pass through translated() before they are shown.
const char kRelatedTutorials[] = QT_TRANSLATE_NOOP("StartPageWidget", "Related tutorials");
const char kUsageRecord[] = QT_TRANSLATE_NOOP("StartPageWidget", "Usage record");

// In the order of the objects subWidget1 ... subWidget10.
const GuideCard kGuideCards[] = {
    {":/icons/guide_ai_translate.jpg", "guide_ai_translate.gif",
     QT_TRANSLATE_NOOP("StartPageWidget", "AI translate subtitle"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Extract voice from audio and video to generate subtitles and translate them into new "
         "subtitles\nVideo source language : 72 languages, including Chinese, English, "
         "Japanese,and Korean, with over 110 accents.%1View all%2\nTarget translation language "
         ": More than 140 languages, including Chinese, English, Japanese,and Korean.%3View "
         "all%4"),
     {19, 20}, 2, 12, 26, kRelatedTutorials, kUsageRecord},
    {":/icons/guide_ai_grab.jpg", "guide_ai_grab.gif",
     QT_TRANSLATE_NOOP("StartPageWidget", "AI grab subtitle"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Extract text from the video screen to generate subtitles and translate them into new "
         "subtitles\nOriginal video language : 64 languages, including Chinese, English, "
         "Japanese,and Korean.%1View all%2\nTarget translation language : More than 140 "
         "languages, including Chinese, English, Japanese,and Korean.%3View all%4"),
     {21, 22}, 1, 11, 0, kRelatedTutorials, kUsageRecord},
    {":/icons/guide_time_proofread.jpg", "guide_time_proofread.gif",
     QT_TRANSLATE_NOOP("StartPageWidget", "Time proofread subtitle"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Automatically align subtitle scripts with video voice time and generate a "
         "timeline\nSupported languages : 73 languages, including Chinese, English, "
         "Japanese,and Korean.%1View all%2"),
     {23, 0}, 8, 17, 0, kRelatedTutorials, ""},
    {":/icons/guide_smart_dubbing.jpg", "guide_smart_dubbing.gif",
     QT_TRANSLATE_NOOP("StartPageWidget", "Smart dubbing subtitle"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Perform AI dubbing for subtitle files with a timeline, and automatically align sound "
         "and picture\nSupported languages : 73 languages, including Chinese, English, "
         "Japanese,and Korean, with over 110 accents.%1View all%2"),
     {24, 0}, 6, 16, 0, kRelatedTutorials, kUsageRecord},
    {":/icons/guide_manual_dictation.jpg", "guide_manual_dictation.gif",
     QT_TRANSLATE_NOOP("StartPageWidget", "Manual dictation"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Using artificial methods to listen to the voices in the video and write "
         "corresponding subtitles is suitable for scenes with high requirements such as high "
         "professionalism in the video, or high dialect and noise"),
     {0, 0}, 4, 14, 0, kRelatedTutorials, ""},
    {":/icons/guide_manual_time_proofread.jpg", "guide_manual_time_proofread.gif",
     QT_TRANSLATE_NOOP("StartPageWidget", "Manual time proofread"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Manually align subtitle scripts with video vocals, suitable for intelligent subtitle "
         "generation, and accurately calibrate the timeline after intelligent scrolling"),
     {0, 0}, 5, 15, 0, kRelatedTutorials, ""},
    {":/icons/guide_axis_process.jpg", "guide_axis_process.gif",
     QT_TRANSLATE_NOOP("StartPageWidget", "Axis process"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Accurately and quickly adjust the time axis through sound waveform/spectrum diagram, "
         "suitable for intelligent subtitle generation and accurate calibration of the time "
         "axis after intelligent scrolling"),
     {0, 0}, 3, 13, 0, kRelatedTutorials, ""},
    {":/icons/guide_subtitle_edit.jpg", "guide_subtitle_edit.gif",
     QT_TRANSLATE_NOOP("StartPageWidget", "Subtitle edit"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Professional subtitle editing function, which can modify, translate, and produce "
         "dubbing scripts for subtitles. It supports modifying subtitle styles, annotation, "
         "marking, and online synchronization/highlighting of terms in multi-person "
         "collaboration mode. It supports various error correction functions, import and "
         "export of various subtitle formats, and import and export of non-linear editing "
         "software files such as Premier/Final Cut/Edius"),
     {0, 0}, 7, 0, 0, "", ""},
    {":/icons/guide_tts.png", "", QT_TRANSLATE_NOOP("StartPageWidget", "Text to speech"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "Speech synthesis is performed on subtitle manuscripts, and SRT subtitles and audio "
         "files are exported to facilitate the production of images based on sound duration "
         "in the later stage. If you need to customize personalized sounds or reproduce "
         "sounds, please contact us through the contact information at the bottom of the "
         "official website."),
     {0, 0}, 9, 18, 29, kRelatedTutorials,
     QT_TRANSLATE_NOOP("StartPageWidget", "Official website")},
    {":/icons/guide_spleeter_gui.png", "",
     QT_TRANSLATE_NOOP("StartPageWidget", "Accompaniment separation"),
     QT_TRANSLATE_NOOP("StartPageWidget",
         "By utilizing powerful artificial intelligence technology to separate vocal and "
         "background music, and supporting mixing with new sound files, it is suitable for "
         "secondary creation of videos, songs, and more."),
     {0, 0}, 10, 0, 0, "", ""},
};

// Index of the text-to-speech card, which is kept hidden.
constexpr int kHiddenCard = 8;

// A built-in tutorial entry: a title to translate and a page name that loadTutorials appends to
// the main host's tutorial path.
struct FixedTutorial {
    const char* title;
    const char* page;
};

const FixedTutorial kFixedTutorials[] = {
    {QT_TRANSLATE_NOOP("StartPageWidget", "use ai to make subtitle"), "ai-subtitle.html"},
    {QT_TRANSLATE_NOOP("StartPageWidget", "add timeline and subtitles"),
     "timeline-and-subtitles.html"},
    {QT_TRANSLATE_NOOP("StartPageWidget", "edit subtitle style"), "subtitle-style.html"},
    {QT_TRANSLATE_NOOP("StartPageWidget", "export and make video"), "export-and-make-video.html"},
    {QT_TRANSLATE_NOOP("StartPageWidget", "edit subtitle with ass"), "ass-editing.html"},
};

// The context must be the same as in the QT_TRANSLATE_NOOP marks of the tables above; with another
// one the look-up finds nothing and the English source text is shown.
QString translated(const char* text)
{
    return QCoreApplication::translate("StartPageWidget", text);
}

// The link type travels in the fragment of the address, so type 19 gives href="#19".
QString anchorOpening(int linkType)
{
    return QStringLiteral("<a style='color:#3b96ec' href=\"#%1\">").arg(linkType);
}

// Each arg() call with two strings fills the two lowest-numbered markers still in the text. For
// anchors {19, 20} the first round puts the tag for 19 and its end tag into %1 and %2, and the
// second puts those for 20 into %3 and %4. With {23, 0} there is one round, and with {0, 0} the
// text stays as translated.
QString describe(const GuideCard& card)
{
    QString text = translated(card.description);
    for (int linkType : card.anchors) {
        if (linkType != 0)
            text = text.arg(anchorOpening(linkType), QStringLiteral("</a>"));
    }
    return text;
}

// Every entry of the page's lists is made alike; the data is what a click acts on.
QListWidgetItem* newEntry(const QString& text, const QIcon& icon, const QString& data)
{
    auto* item = new QListWidgetItem(icon, text);
    item->setData(Qt::UserRole, data);
    // The same fixed hint for every entry is what allows the project list to use uniform item
    // sizes.
    item->setSizeHint(QSize(120, 36));
    item->setTextAlignment(Qt::AlignVCenter);
    // Leaving out the editable, draggable and checkable flags keeps entries to being selected and
    // clicked.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// The width an entry of `list` takes to show its icon and text whole, as the list's style
// draws it; the entries' own size hints were measured with other fonts.
int wholeEntryWidth(QListWidget* list, const QListWidgetItem* item)
{
    // The style sheet's font and icon settings take effect on polishing, so without this the
    // measurement below could use the values from before the sheet was applied.
    list->ensurePolished();
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.index = list->model()->index(list->row(item), 0);
    option.text = item->text();
    option.icon = item->icon();
    option.decorationSize = list->iconSize();
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    // The style gives the width of the entry alone; the list's frame takes its share on both
    // sides.
    return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).width()
           + 2 * list->frameWidth();
}

QString mainHost()
{
    return GlobalSettings::instance()->value(GlobalSettings::MainHost);
}

// A project from either store, reduced to what the list needs. sortKey stays 0 until
// sortNewestFirst fills it from modified.
struct RecentProject {
    QDateTime modified;
    int id;
    QString name;
    qint64 sortKey = 0;
};

// The store gives times with their UTC offset, so their instants cost no time-zone look-up.
void sortNewestFirst(QVector<RecentProject>& rows)
{
    // The keys are worked out once per row instead of in each comparison. A row without a valid
    // time gets the lowest possible key and so lands at the end of the list.
    for (RecentProject& row : rows) {
        row.sortKey = row.modified.isValid() ? row.modified.toMSecsSinceEpoch()
                                             : std::numeric_limits<qint64>::min();
    }
    // std::sort is not stable, so projects with equal times may come out in either order.
    std::sort(rows.begin(), rows.end(), [](const RecentProject& a, const RecentProject& b) {
        return a.sortKey > b.sortKey;
    });
}

// Gathers the local projects and, when a user is logged in, the task projects of the given member,
// then sorts both together so that they mix by time. Without a local store the result is empty.
QVector<RecentProject> recentProjects(qint64 memberId)
{
    QVector<RecentProject> rows;
    const GlobalSettings* settings = GlobalSettings::instance();
    const LocalStorage* storage = settings->localStorage();
    if (!storage)
        return rows;
    const QList<LocalStorage::ProjectItem> local = storage->localProjects(-1);
    rows.reserve(local.size());
    for (const LocalStorage::ProjectItem& project : local)
        rows.append({project.lastModifiedTime, project.id, project.name});
    if (settings->hasLogin()) {
        for (const LocalStorage::TaskProjectItem& project : storage->taskProjects(memberId))
            rows.append({project.lastModifiedTime, project.id, project.name});
        qDebug() << "mid:" << memberId;
    }
    sortNewestFirst(rows);
    return rows;
}

// The object name is more than a label: connectSlotsByName uses it to find the slot, so
// "openFileButton" leads to on_openFileButton_clicked(). Renaming a button here without renaming
// its slot breaks the connection without a compile error.
QPushButton* newButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel* newLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QListWidget* newList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

} // namespace

// The order matters: the form creates the widgets that the connections use, and the cards have to
// exist before the first layout, which reads the first card's measures. The navigation entries
// come last, when the pages they switch to are in place.
StartPageWidget::StartPageWidget(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowCloseButtonHint),
      m_projectIcon(QStringLiteral(":/icons/video_trans.png"))
{
    // A widget of our own class paints the ground its sheet gives it only when asked to.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/start_page.qss")));
    setUpForm();
    m_navigationList->setIconSize(QSize(20, 20));
    connect(m_navigationList, &QListWidget::currentItemChanged, this,
            &StartPageWidget::onCurrentSectionChanged);
    // The entry's data is the project id as text, as loadRecentProjects stored it.
    connect(m_projectList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        emit tryOpenProject(item->data(Qt::UserRole).toString());
    });
    connect(m_tutorialList, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
        Common::openWebAddress(item->data(Qt::UserRole).toString());
    });
    connect(m_noticeList, &QListWidget::itemClicked, this, &StartPageWidget::openNotice);

    // The icon stands in for the caption, and it is given the same 140 by 46 size as the button so
    // that it fills it.
    m_openFileButton->setText(QString());
    m_openFileButton->setIcon(QIcon(QStringLiteral(":/icons/openfile.png")));
    m_openFileButton->setFixedSize(140, 46);
    m_openFileButton->setIconSize(QSize(140, 46));

    setUpGuideCards();
    buildNavigationList();
    // An explicit hide() outlasts the showing of the parent, so these widgets stay out of sight
    // when their page appears.
    for (QWidget* unused : m_unusedWidgets)
        unused->hide();
}

// Creates the splitter with the navigation column on the left and the page stack above a narrow
// bar on the right.
void StartPageWidget::setUpForm()
{
    setObjectName(QStringLiteral("StartPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setHandleWidth(1);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);
    QFrame* navigationColumn = buildNavigationColumn(splitter);
    splitter->addWidget(navigationColumn);

    auto* right = new QFrame(splitter);
    right->setObjectName(QStringLiteral("frame_2"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_stackedWidget = new QStackedWidget(right);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The order of these four calls fixes the page indexes. onCurrentSectionChanged passes Section
    // values as indexes, so the enum and this order have to change together.
    m_stackedWidget->addWidget(buildGuidePage());
    m_stackedWidget->addWidget(buildProjectPage());
    m_stackedWidget->addWidget(buildTutorialPage());
    m_stackedWidget->addWidget(buildNoticePage());
    auto* bottomBar = new QFrame(right);
    bottomBar->setObjectName(QStringLiteral("frame_4"));
    bottomBar->setFixedHeight(20);
    rightLayout->addWidget(m_stackedWidget);
    rightLayout->addWidget(bottomBar);
    splitter->addWidget(right);
    // The right side takes the extra width when the page grows, while the navigation column keeps
    // its own.
    splitter->setStretchFactor(1, 1);
    // The list's own size hint is wider than its column may be; the splitter would leave the
    // difference empty.
    splitter->setSizes({navigationColumn->maximumWidth(), width()});
    // Runs after all four pages are in the stack, because it connects slots to named children that
    // exist at this moment. A button created later would need its own connect().
    QMetaObject::connectSlotsByName(this);
}

QFrame* StartPageWidget::buildNavigationColumn(QWidget* parent)
{
    auto* column = new QFrame(parent);
    column->setObjectName(QStringLiteral("frame_3"));
    column->setMinimumWidth(kNavigationColumnLeast);
    // This limit is read again in two places: as the splitter's starting size for the column and
    // as the cap when buildNavigationList raises the minimum width.
    column->setMaximumWidth(kNavigationColumnMost);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);

    auto* account = new QFrame(column);
    account->setObjectName(QStringLiteral("frame"));
    auto* accountLayout = new QVBoxLayout(account);
    QLabel* image = newLabel(account, "imageLabel", tr("Image"));
    image->setFixedSize(60, 60);
    accountLayout->addWidget(image, 0, Qt::AlignHCenter);
    accountLayout->addWidget(newLabel(account, "nameLabel", tr("Name")), 0, Qt::AlignHCenter);
    accountLayout->addWidget(newButton(account, "loginButton", tr("login")));
    accountLayout->addWidget(newButton(account, "logoutButton", tr("logout")));
    columnLayout->addWidget(account);
    // The account block is built whole and put on the list of widgets that the constructor hides
    // at its end.
    m_unusedWidgets.append(account);

    m_navigationList = newList(column, "listWidget");
    columnLayout->addWidget(m_navigationList);
    return column;
}

// Builds the scrollable guide page with a header of fixed height above an empty card frame. The
// frame gets no layout of its own, since layOutGuideCards sets the geometry of each card directly.
QWidget* StartPageWidget::buildGuidePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("guidePage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(page);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The content still keeps the fixed size that layOutGuideCards gives it, because a resizable
    // scroll area respects the widget's minimum and maximum size.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->installEventFilter(this);
    pageLayout->addWidget(m_scrollArea);

    m_guideContent = new QWidget;
    m_guideContent->setObjectName(QStringLiteral("guideScrollAreaWidget"));
    auto* contentLayout = new QVBoxLayout(m_guideContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    m_guideHeader = new QFrame(m_guideContent);
    m_guideHeader->setObjectName(QStringLiteral("frame_5"));
    m_guideHeader->setFixedHeight(kGuideHeaderHeight);
    auto* headerLayout = new QHBoxLayout(m_guideHeader);
    headerLayout->setContentsMargins(kCardLeft, 0, kCardLeft, 0);
    headerLayout->addWidget(newLabel(
        m_guideHeader, "guideNotifyLabel",
        tr("You can use the following functions according to your guidance")));
    m_cardFrame = new QFrame(m_guideContent);
    m_cardFrame->setObjectName(QStringLiteral("frame_6"));
    contentLayout->addWidget(m_guideHeader);
    // The stretch gives the card frame all the height below the header, which is what the content
    // height formula counts on.
    contentLayout->addWidget(m_cardFrame, 1);
    m_scrollArea->setWidget(m_guideContent);
    return page;
}

QWidget* StartPageWidget::buildProjectPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("recentProjectPage"));
    auto* pageLayout = new QVBoxLayout(page);
    m_projectList = newList(page, "projectListWidget");
    // Lets the list measure one entry and use the result for the rest, which holds as long as
    // newEntry gives them all the same size hint.
    m_projectList->setUniformItemSizes(true);
    pageLayout->addWidget(m_projectList);
    m_openFileButton = newButton(page, "openFileButton", tr("openFile"));
    pageLayout->addWidget(m_openFileButton, 0, Qt::AlignHCenter);
    pageLayout->addWidget(newLabel(page, "label", tr("open file to quick start")), 0,
                          Qt::AlignHCenter);
    return page;
}

QWidget* StartPageWidget::buildTutorialPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tutorialPage"));
    auto* pageLayout = new QVBoxLayout(page);
    m_tutorialList = newList(page, "tutorialListWidget");
    pageLayout->addWidget(m_tutorialList);
    // Kept as a list so that the same three widgets can be spaced out in the loop and then handed
    // to m_unusedWidgets in one go.
    const QList<QWidget*> pagerWidgets = {newButton(page, "prevTutorialButton", tr("prev")),
                                          newLabel(page, "tutorialPageLabel", tr("nth page")),
                                          newButton(page, "nextTutorialButton", tr("next"))};
    auto* pager = new QHBoxLayout;
    for (QWidget* widget : pagerWidgets) {
        pager->addWidget(widget);
        // A stretch follows each widget but the last, which pushes the outer two to the edges and
        // leaves the label between them.
        if (widget != pagerWidgets.last())
            pager->addStretch();
    }
    pageLayout->addLayout(pager);
    m_unusedWidgets << pagerWidgets;
    return page;
}

QWidget* StartPageWidget::buildNoticePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("noticePage"));
    auto* pageLayout = new QVBoxLayout(page);
    m_noticeList = newList(page, "noticeListWidget");
    pageLayout->addWidget(m_noticeList);
    auto* pager = new QHBoxLayout;
    pager->addWidget(newButton(page, "prevNoticeButton", tr("prev")));
    pager->addStretch();
    // Kept as a member because showNoticeReply writes the page number into it; the buttons beside
    // it are reached through their named slots.
    m_noticePageLabel = newLabel(page, "noticePageLabel", tr("nth page"));
    pager->addWidget(m_noticePageLabel);
    pager->addStretch();
    pager->addWidget(newButton(page, "nextNoticeButton", tr("next")));
    pageLayout->addLayout(pager);
    return page;
}

// Makes one widget per table row, in table order, so that an index into kGuideCards also fits
// m_cards. The card frame is the parent and owns the cards.
void StartPageWidget::setUpGuideCards()
{
    int number = 1;
    for (const GuideCard& record : kGuideCards) {
        auto* card = new GuideSubWidget(m_cardFrame);
        card->setObjectName(QStringLiteral("subWidget%1").arg(number++));
        card->setImage(QLatin1String(record.picture), QLatin1String(record.animation),
                       GuideSubLinkType(record.mainLink));
        card->setTitle(translated(record.title));
        card->setDescribe(describe(record));
        // The link number decides whether a link is set, not the caption: a row whose number
        // equals GuideNone gets no link even if it has a caption.
        if (record.firstLink != GuideNone)
            card->setLink1(translated(record.firstText), GuideSubLinkType(record.firstLink));
        if (record.secondLink != GuideNone)
            card->setLink2(translated(record.secondText), GuideSubLinkType(record.secondLink));
        connect(card, &GuideSubWidget::openLink, this, &StartPageWidget::tryOpenGuideLink);
        m_cards.append(card);
    }
    // The card stays in m_cards to keep the indexes in step with the table; layOutGuideCards skips
    // it by the same index, so no empty place is left.
    m_cards.at(kHiddenCard)->hide();
}

// Fills the navigation list and sizes it and its column to fit. The item pointers kept here are
// what the other methods compare with the current entry, so they must be set anew whenever the
// list is cleared.
void StartPageWidget::buildNavigationList()
{
    m_navigationList->clear();
    const auto add = [this](const QString& text, const char* icon) {
        QListWidgetItem* item = newEntry(text, QIcon(QLatin1String(icon)), QString());
        m_navigationList->addItem(item);
        return item;
    };
    m_guideItem = add(tr("Function guidance"), ":/icons/guide_ico.svg");
    m_projectItem = add(tr("Project"), ":/icons/recent_project.png");
    m_tutorialItem = add(tr("Tutorial"), ":/icons/tutorial.png");
    m_noticeItem = add(tr("Notice"), ":/icons/notice.png");
    m_navigationList->setGridSize(QSize(120, 72));
    // Every entry in view: a scroll bar would take its width from the names.
    const int entriesHeight = m_navigationList->count() * m_navigationList->gridSize().height();
    m_navigationList->setMinimumHeight(entriesHeight + 2 * m_navigationList->frameWidth());
    m_stackedWidget->setCurrentIndex(0);
    // The column is 120 at least and 150 at most; within that it keeps every entry whole.
    QWidget* column = m_navigationList->parentWidget();
    int widest = kNavigationColumnLeast;
    for (int row = 0; row < m_navigationList->count(); ++row)
        widest = std::max(widest, wholeEntryWidth(m_navigationList, m_navigationList->item(row)));
    // An entry that needs 138 pixels raises the minimum to 138, while one that needs 170 is held
    // at the column's maximum of 150.
    column->setMinimumWidth(std::min(widest, column->maximumWidth()));
}

// Stores the id and nothing more; a project list already on screen changes when its section is
// next entered.
void StartPageWidget::setMemberId(qint64 mid)
{
    m_memberId = mid;
}

qint64 StartPageWidget::memberId() const
{
    return m_memberId;
}

// Like the three methods after it, this just moves the current entry; currentItemChanged then
// switches the page and loads it. If the entry is already current, the signal does not fire and
// nothing is reloaded.
void StartPageWidget::showGuideSection()
{
    m_navigationList->setCurrentItem(m_guideItem);
}

void StartPageWidget::showProjectSection()
{
    m_navigationList->setCurrentItem(m_projectItem);
}

void StartPageWidget::showTutorialSection()
{
    m_navigationList->setCurrentItem(m_tutorialItem);
}

void StartPageWidget::showNoticeSection()
{
    m_navigationList->setCurrentItem(m_noticeItem);
}

StartPageWidget::Section StartPageWidget::currentSection() const
{
    const QListWidgetItem* current = m_navigationList->currentItem();
    if (current == m_projectItem)
        return ProjectSection;
    if (current == m_tutorialItem)
        return TutorialSection;
    if (current == m_noticeItem)
        return NoticeSection;
    // Also the answer when no entry is current, which fits the guide page that buildNavigationList
    // puts in front at first.
    return GuideSection;
}

void StartPageWidget::onCurrentSectionChanged(QListWidgetItem* current)
{
    // The current item is null when the list loses its entries, for instance through clear(); the
    // page in front then stays.
    if (!current)
        return;
    if (current == m_guideItem) {
        m_stackedWidget->setCurrentIndex(GuideSection);
        layOutGuideCards();
    } else if (current == m_projectItem) {
        m_stackedWidget->setCurrentIndex(ProjectSection);
        loadRecentProjects();
    } else if (current == m_tutorialItem) {
        m_stackedWidget->setCurrentIndex(TutorialSection);
        loadTutorials();
    } else if (current == m_noticeItem) {
        m_stackedWidget->setCurrentIndex(NoticeSection);
        // Asks again for the page last shown, so coming back to the section keeps the user's
        // place.
        requestNoticePage(m_noticePage);
    }
}

void StartPageWidget::loadRecentProjects()
{
    m_projectList->clear();
    for (const RecentProject& project : recentProjects(m_memberId))
        m_projectList->addItem(newEntry(project.name, m_projectIcon, QString::number(project.id)));
}

// Shows the built-in entries at once and then asks the server for its own list. A successful reply
// replaces the entries, while a failed request is logged and leaves them standing.
void StartPageWidget::loadTutorials()
{
    m_tutorialList->clear();
    const QString host = mainHost();
    m_tutorialList->addItem(
        newEntry(tr("tutorial + FAQ"), QIcon(), host + QStringLiteral("/html/qelt/index.html")));
    for (const FixedTutorial& tutorial : kFixedTutorials)
        m_tutorialList->addItem(newEntry(translated(tutorial.title), QIcon(),
                                         host + QStringLiteral("/html/tutorial/")
                                             + QLatin1String(tutorial.page)));
    // The page may be destroyed before the reply comes; the QPointer is null by then and the
    // callback does nothing more than log.
    QPointer<StartPageWidget> self(this);
    ServerRequest::queryTechInfo(
        [self](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::queryTechInfo ok";
            if (self)
                self->showTutorialReply(reply);
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::queryTechInfo error" << code << message;
        });
}

void StartPageWidget::showTutorialReply(const QJsonDocument& reply)
{
    m_tutorialList->clear();
    for (const QJsonValue& value : reply.object().value(QLatin1String("data")).toArray()) {
        const QJsonObject tutorial = value.toObject();
        m_tutorialList->addItem(newEntry(tutorial.value(QLatin1String("title")).toString(), QIcon(),
                                         tutorial.value(QLatin1String("url")).toString()));
    }
}

// Requests one page of notices without touching m_noticePage. Going back from page 1 asks for page
// 0, which ends in the toast and sends no request.
void StartPageWidget::requestNoticePage(int page)
{
    if (page <= 0) {
        Common::showMessage(this, tr("no prev page."), kToastSize, kToastMs);
        return;
    }
    QPointer<StartPageWidget> self(this);
    ServerRequest::queryNotice(
        kNoticePageSize, page,
        [self, page](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::queryNotice ok";
            if (self)
                self->showNoticeReply(page, reply);
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::queryNotice error" << code << message;
        });
}

// An empty list, or a reply without the expected objects, counts as being past the end. Going on
// from page 3 to an empty page 4 shows the toast and leaves page 3 with its entries and label in
// place.
void StartPageWidget::showNoticeReply(int page, const QJsonDocument& reply)
{
    const QJsonArray notices = reply.object()
                                   .value(QLatin1String("data"))
                                   .toObject()
                                   .value(QLatin1String("list"))
                                   .toArray();
    if (notices.isEmpty()) {
        Common::showMessage(this, tr("no next page."), kToastSize, kToastMs);
        return;
    }
    // The number moves on here, once the page is known to have entries. Until then a second click
    // on the same button asks for the same page again.
    m_noticePage = page;
    m_noticePageLabel->setText(tr("%1th page").arg(page));
    m_noticeList->clear();
    for (const QJsonValue& value : notices) {
        const QJsonObject notice = value.toObject();
        // The whole notice is kept as compact JSON in the entry's data, so openNotice can act on
        // it later without another request.
        m_noticeList->addItem(newEntry(
            notice.value(QLatin1String("title")).toString(), QIcon(),
            QString::fromUtf8(QJsonDocument(notice).toJson(QJsonDocument::Compact))));
    }
}

// Parses the JSON stored by showNoticeReply and acts on its actionType: 1 shows title and content
// in a message box, 2 passes the forward page on as a signal. A missing or non-numeric type reads
// as 0 and, like other values, does nothing.
void StartPageWidget::openNotice(QListWidgetItem* item)
{
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(item->data(Qt::UserRole).toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject notice = document.object();
    switch (notice.value(QLatin1String("actionType")).toInt()) {
    case 1: {
        Common::MessageBoxRequest box;
        box.icon = QMessageBox::Information;
        box.title = notice.value(QLatin1String("title")).toString();
        box.text = notice.value(QLatin1String("content")).toString();
        box.buttons = {Common::MessageBoxButton::standard(QMessageBox::Ok)};
        box.parent = this;
        Common::execMessageBox(box);
        break;
    }
    case 2:
        emit tryOpenUrl(notice.value(QLatin1String("forwardPage")).toString());
        break;
    default:
        break;
    }
}

void StartPageWidget::on_openFileButton_clicked()
{
    const QString file = Common::getOpenFileName(this, tr("video or subtitle file"));
    // An empty name means that the user chose no file.
    if (!file.isEmpty())
        emit tryOpenFile(file);
}

void StartPageWidget::on_loginButton_clicked()
{
    emit tryLogin();
}

void StartPageWidget::on_logoutButton_clicked()
{
    emit tryLogout();
}

// The tutorial list is not paged.
void StartPageWidget::on_prevTutorialButton_clicked() {}

void StartPageWidget::on_nextTutorialButton_clicked() {}

// Steps from the page last shown, with the limits left to others: requestNoticePage turns down
// pages below 1, and showNoticeReply recognises the end by an empty reply.
void StartPageWidget::on_prevNoticeButton_clicked()
{
    requestNoticePage(m_noticePage - 1);
}

void StartPageWidget::on_nextNoticeButton_clicked()
{
    requestNoticePage(m_noticePage + 1);
}

void StartPageWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutGuideCards();
}

// The columns follow the card area's own width, which the splitter sets after the page's.
bool StartPageWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed before the cards are made, and layOutGuideCards takes the first card
    // without checking, so a resize that comes early has to be passed over.
    if (watched == m_scrollArea && event->type() == QEvent::Resize && !m_cards.isEmpty())
        layOutGuideCards();
    // Hands the event on, so the scroll area still carries out its own resize work after the cards
    // are placed.
    return QWidget::eventFilter(watched, event);
}

// Chooses the column count and card size for the current area, sizes the content to match and then
// places the visible cards row by row. Needs at least one card in m_cards; the first one's
// measures stand for all.
void StartPageWidget::layOutGuideCards()
{
    // The outer size includes any scroll bars, so a bar coming or going does not change the column
    // count.
    const int areaWidth = m_scrollArea->width();
    const int areaHeight = m_scrollArea->height();
    const int leastWidth = m_cards.first()->minimumCardWidth();
    int columns = kMostCardColumns;
    // With a least card width of 200 and an area of 900, four columns need 980 and do not fit,
    // while three need 780 and do. One column is kept however narrow the area is.
    while (columns > 1 && columns * leastWidth + kContentExtraWidth > areaWidth)
        --columns;
    // The cards share the spare width: with 900 and three columns each gets (900 - 180) / 3 = 240.
    // The lower bound matters when a single column is wider than the area.
    const int cardWidth = std::max(leastWidth, (areaWidth - kContentExtraWidth) / columns);
    const int cardHeight = m_cards.first()->cardHeightForWidth(cardWidth);

    QList<GuideSubWidget*> shown = m_cards;
    shown.removeAt(kHiddenCard);
    // Rounds up, so nine cards make 3 rows in four columns, 5 rows in two and 9 rows in one.
    const int rows = (int(shown.size()) + columns - 1) / columns;
    const int contentWidth = columns * cardWidth + kContentExtraWidth;
    // Five rows add two gaps, or 120, to the planned three-row height; the cards then end 24
    // pixels above the bottom for any row count.
    const int contentHeight = rows * cardHeight + (rows - kPlannedCardRows) * kRowGap
                              + m_guideHeader->height() + kContentExtraHeight;
    m_guideContent->setFixedSize(contentWidth, contentHeight);
    // The content is wider than the area just when even one column does not fit at its least
    // width, so the horizontal bar appears in that case alone.
    m_scrollArea->setHorizontalScrollBarPolicy(contentWidth > areaWidth ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(contentHeight > areaHeight ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);

    for (int place = 0; place < shown.size(); ++place) {
        const int row = place / columns;
        const int column = place % columns;
        // Positions are relative to the card frame, which begins below the header, so the header's
        // height does not enter here. With cards 240 wide, the second column starts at 45 + 240 +
        // 24 = 309.
        shown.at(place)->setGeometry(kCardLeft + column * (cardWidth + kColumnGap),
                                     kCardTop + row * (cardHeight + kRowGap), cardWidth,
                                     cardHeight);
    }
}
