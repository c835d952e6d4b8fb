#include "Frames/linedialogs/postilitemwidget.h"

#include "widgets/common_views.h"
#include "widgets/custompostilexttextedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

PostilItemWidget::Clock& stampClock()
{
    static PostilItemWidget::Clock clock;
    return clock;
}

} // namespace

void PostilItemWidget::setClock(Clock clock)
{
    stampClock() = std::move(clock);
}

QDateTime PostilItemWidget::now()
{
    return stampClock() ? stampClock()() : QDateTime::currentDateTime();
}

PostilItemWidget::PostilItemWidget(qint64 currentUserId, const SubCtx::SubtitlePostil& postil,
                                   bool ownPostilsOnly, QWidget* parent)
    : QWidget(parent), m_postil(postil)
{
    // Not logged in (id 0 or below): every postil stays editable.
    m_readOnly = ownPostilsOnly && currentUserId > 0 && currentUserId != postil.uid.toLongLong();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    m_editor = new CustomPostilExtTextEdit(this);
    m_editor->setFixedHeight(70);
    m_editor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_editor->setAcceptRichText(false);
    m_editor->setStyleSheet(
        QStringLiteral("QTextEdit{background-color: #000000; color: rgb(255, 255, 255);}"));
    layout->addWidget(m_editor);

    auto* infoRow = new QHBoxLayout;
    infoRow->setContentsMargins(5, 0, 5, 0);
    QLabel* author = plainLabel(postil.user, this);
    QLabel* time = plainLabel(postil.editTime.toString(QStringLiteral("yyyy-MM-dd hh:mm")), this);
    time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    infoRow->addWidget(author);
    infoRow->addWidget(time);
    layout->addLayout(infoRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(5, 0, 5, 0);
    buttonRow->setSpacing(5);
    buttonRow->addStretch();
    m_deleteButton = new QPushButton(tr("delete(Alt+Del)"), this);
    m_deleteButton->setObjectName("deletePostilButton");
    m_deleteButton->setFixedSize(100, 28);
    Common::widenToContents(m_deleteButton);
    buttonRow->addWidget(m_deleteButton);
    layout->addLayout(buttonRow);

    if (m_readOnly) {
        m_deleteButton->hide();
        m_editor->setReadOnly(true);
    }
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { emit delPostil(this); });
    // Plain text: markup in a comment is the comment's text, never rendered or rewritten.
    m_editor->setPlainText(postil.content);
    // A postil is dated when it is written, not when the list is saved later.
    connect(m_editor, &QTextEdit::textChanged, this, [this] { m_typedAt = now(); });
    connect(m_editor, &QTextEdit::textChanged, this, &PostilItemWidget::textChanged);
}

SubCtx::SubtitlePostil PostilItemWidget::postil()
{
    const QString text = m_editor->toPlainText();
    if (text != m_postil.content) {
        m_postil.content = text;
        m_postil.editTime = m_typedAt.isValid() ? m_typedAt : now();
    }
    return m_postil;
}

bool PostilItemWidget::isReadOnly() const
{
    return m_readOnly;
}

QString PostilItemWidget::text() const
{
    return m_editor->toPlainText();
}

void PostilItemWidget::focusEditor()
{
    m_editor->setFocus();
    m_editor->moveCursor(QTextCursor::End);
}

CustomPostilExtTextEdit* PostilItemWidget::editor() const
{
    return m_editor;
}

void PostilItemWidget::setPlaceholder(bool placeholder)
{
    m_placeholder = placeholder;
}

bool PostilItemWidget::isPlaceholder() const
{
    return m_placeholder;
}

void PostilItemWidget::setListItem(QListWidgetItem* item)
{
    m_listItem = item;
}

QListWidgetItem* PostilItemWidget::listItem() const
{
    return m_listItem;
}
