/*
 * Shows one task as a row: texts in the middle, then language and status, the time left, and an
 * icon for the kind of task. The constructor builds the labels once, and setTask copies a task
 * into the widget and fills them from it. Role and status numbers become words through two static
 * functions that need no widget. The time left is worked out from the stored copy and the current
 * clock at the moment of setTask; no timer runs here, so the text stays as it is until the next
 * call.
 */
#include "Frames/cloud/taskitemwidget.h"

#include "core/common_files.h"
#include "widgets/elidedlabel.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

QFrame* styledFrame(const QString& name, QWidget* parent, bool raised)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    if (raised)
        frame->setFrameShadow(QFrame::Raised);
    return frame;
}

// Label defaults to QLabel; another type, such as ElidedLabel, needs a constructor that takes the
// parent. The object name gives style sheet rules something to select by.
template <typename Label = QLabel>
Label* namedLabel(const QString& name, QWidget* parent)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TaskItemWidget::TaskItemWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/my_task.qss"), QStringLiteral("UTF-8")));
}

// Lays out four parts from left to right: the frame with the two text lines, the language and
// status column, the time left and the icon column. The labels get no text here, which is left to
// setTask and showTimeLeft.
void TaskItemWidget::buildForm()
{
    setObjectName(QStringLiteral("TaskItemWidget"));
    setWindowTitle(QStringLiteral("TaskItemWidget"));
    resize(1042, 136);
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(6);
    // The left margin comes from the current style, while the other three are zero so that the
    // inner frames reach the edges of the row.
    row->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin), 0, 0, 0);

    QFrame* main = styledFrame(QStringLiteral("frame_3"), this, false);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    QFrame* top = styledFrame(QStringLiteral("frame"), main, true);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setSpacing(6);
    topLayout->setContentsMargins(11, 11, 11, 11);
    m_typeLabel = namedLabel(QStringLiteral("taskTypeLabel"), top);
    m_typeLabel->setMaximumWidth(50);
    m_nameLabel = namedLabel<ElidedLabel>(QStringLiteral("taskNameLabel"), top);
    m_roleLabel = namedLabel(QStringLiteral("roleLabel"), top);
    m_roleLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    topLayout->addWidget(m_typeLabel);
    topLayout->addWidget(m_nameLabel);
    topLayout->addWidget(m_roleLabel);
    QFrame* bottom = styledFrame(QStringLiteral("frame_2"), main, true);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setSpacing(6);
    bottomLayout->setContentsMargins(11, 11, 11, 11);
    m_pubTimeLabel = namedLabel(QStringLiteral("pubTimeLabel"), bottom);
    m_endTimeLabel = namedLabel(QStringLiteral("endTimeLabel"), bottom);
    bottomLayout->addWidget(m_pubTimeLabel);
    bottomLayout->addWidget(m_endTimeLabel);
    mainLayout->addWidget(top);
    mainLayout->addWidget(bottom);
    row->addWidget(main);

    QFrame* state = styledFrame(QStringLiteral("frame_4"), this, false);
    state->setMaximumWidth(100);
    auto* stateLayout = new QVBoxLayout(state);
    stateLayout->setSpacing(6);
    stateLayout->setContentsMargins(11, 11, 11, 11);
    m_languageLabel = namedLabel(QStringLiteral("languageLabel"), state);
    m_statusLabel = namedLabel(QStringLiteral("taskStatusLabel"), state);
    for (QLabel* label : {m_languageLabel, m_statusLabel}) {
        label->setAlignment(Qt::AlignCenter);
        stateLayout->addWidget(label);
    }
    row->addWidget(state);

    m_leftTimeLabel = namedLabel(QStringLiteral("leftTimeLabel"), this);
    m_leftTimeLabel->setMaximumWidth(250);
    m_leftTimeLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(m_leftTimeLabel);

    QFrame* icons = styledFrame(QStringLiteral("frame_5"), this, false);
    icons->setFixedWidth(59);
    auto* iconLayout = new QVBoxLayout(icons);
    iconLayout->setSpacing(0);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer takes the spare height and so pushes the icons to the bottom of the
    // column.
    iconLayout->addItem(new QSpacerItem(20, 81, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_videoIcon = namedLabel(QStringLiteral("videoIcon"), icons);
    m_docIcon = namedLabel(QStringLiteral("docIcon"), icons);
    // Both icons are placed in the same column; setTask hides one of them, and the layout then
    // gives the hidden one no room.
    for (QLabel* icon : {m_videoIcon, m_docIcon}) {
        icon->setMinimumSize(60, 53);
        icon->setFixedHeight(53);
        iconLayout->addWidget(icon);
    }
    row->addWidget(icons);
}

// Roles 1 to 4 are single roles and 5 to 8 are combinations, joined with a slash: 5 gives
// "Translator/Proofreader" and 8 gives "Boss/Translator/Proofreader", before translation. A number
// outside 1 to 8 gives an empty string.
QString TaskItemWidget::roleText(int role)
{
    const QString founder = tr("Founder");
    const QString boss = tr("Boss");
    const QString translator = tr("Translator");
    const QString proofreader = tr("Proofreader");
    switch (role) {
    case 1:
        return founder;
    case 2:
        return boss;
    case 3:
        return translator;
    case 4:
        return proofreader;
    case 5:
        return QStringLiteral("%1/%2").arg(translator, proofreader);
    case 6:
        return QStringLiteral("%1/%2").arg(boss, proofreader);
    case 7:
        return QStringLiteral("%1/%2").arg(boss, translator);
    case 8:
        return QStringLiteral("%1/%2/%3").arg(boss, translator, proofreader);
    default:
        return {};
    }
}

// The numbers are identifiers and do not follow the course of a task: 4 is the creation, while 1
// is already the start of recruiting. Do not compare them to tell which state comes later. An
// unknown number gives an empty string.
QString TaskItemWidget::statusText(int status)
{
    switch (status) {
    case 1: return tr("Recruit begin");
    case 2: return tr("Task verify");
    case 3: return tr("Recruit end");
    case 4: return tr("Task create");
    case 5: return tr("Task launch");
    case 6: return tr("Task translating");
    case 7: return tr("Task proofreading");
    case 8: return tr("Task repairing");
    case 9: return tr("Task completed");
    case 10: return tr("Task terminated");
    default: return {};
    }
}

void TaskItemWidget::setTask(const TaskListItem& task)
{
    // Stored first, because showTimeLeft reads the times from the member and not from the
    // parameter.
    m_task = task;
    // Any kind other than 1 counts as video, so exactly one of the two icons is chosen.
    const bool document = task.kind == 1;
    m_videoIcon->setVisible(!document);
    m_docIcon->setVisible(document);
    switch (task.translationType) {
    case 1: m_typeLabel->setText(tr("Personal translation")); break;
    case 2: m_typeLabel->setText(tr("Cooperation translation")); break;
    case 3: m_typeLabel->setText(tr("Business translation")); break;
    case 4: m_typeLabel->setText(tr("Group translation")); break;
    default: break;
    }
    m_nameLabel->setText(task.name);
    m_roleLabel->setText(roleText(task.role));
    m_pubTimeLabel->setText(tr("Publish time: ") + task.publishTime);
    if (!task.endTime.isEmpty())
        m_endTimeLabel->setText(tr("End time: ") + task.endTime);
    m_languageLabel->setText(task.language);
    m_statusLabel->setText(statusText(task.status));
    if (!task.endTime.isEmpty())
        showTimeLeft();
}

// Both times are read as local time, like the clock they are compared with. The text and the
// highlight are decided separately: a task past its end gets the highlight but no new text.
void TaskItemWidget::showTimeLeft()
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const QDateTime published = QDateTime::fromString(m_task.publishTime, format);
    const QDateTime end = QDateTime::fromString(m_task.endTime, format);
    // Without a readable end there is nothing to count down to, so text and highlight stay
    // untouched.
    if (!end.isValid())
        return;
    // An unreadable publish time gives a span of zero instead of giving up: the time left still
    // shows, but the share of it that remains is unknown.
    const qint64 total = published.isValid() ? published.secsTo(end) : 0;
    const qint64 remaining = QDateTime::currentDateTime().secsTo(end);
    if (remaining > 0) {
        const qint64 days = remaining / 86400;
        // Each unit is taken from what the larger one leaves over: 93780 seconds are 1 day, 2
        // hours and 3 minutes. Seconds are dropped, so the last minute reads as 0 minutes.
        const qint64 hours = remaining % 86400 / 3600;
        const qint64 minutes = remaining % 3600 / 60;
        m_leftTimeLabel->setText(tr("%1 days %2 hours %3 minutes left").arg(days).arg(hours).arg(minutes));
    }
    // In integers, so a span of zero length is highlighted only once its end has passed.
    if (remaining * 10 <= total) {
        // Reached when a tenth of the span or less is left: of ten days, 864000 seconds, the
        // highlight starts at 86400 seconds, exactly one day.
        m_leftTimeLabel->setProperty("highlight", true);
        // A style sheet does not look at a changed dynamic property by itself; taking the style
        // off and putting it on again makes rules that depend on "highlight" apply.
        m_leftTimeLabel->style()->unpolish(m_leftTimeLabel);
        m_leftTimeLabel->style()->polish(m_leftTimeLabel);
    }
}

// Returns a copy, so changing it does not alter the row. Before the first setTask it is a default
// item with taskId -1.
TaskListItem TaskItemWidget::task() const
{
    return m_task;
}

// Searches the full name from the task, not the possibly shortened text on the label. An empty
// text matches every name.
bool TaskItemWidget::nameContains(const QString& text) const
{
    return m_task.name.contains(text, Qt::CaseInsensitive);
}

// A direct subclass of QWidget does not draw its style sheet background or border by itself.
// Drawing PE_Widget with the widget's own option does it; without this the rules for the row
// itself would have no visible effect.
void TaskItemWidget::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
