#include "Frames/linedialogs/postilmanagerdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "Frames/linedialogs/postilitemwidget.h"
#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "widgets/custompostilexttextedit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* topButton(const char* objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumSize(120, 28);
    return button;
}

} // namespace

PostilManagerDialog::PostilManagerDialog(qint64 currentUserId, bool ownPostilsOnly,
                                         QWidget* parent)
    : QDialog(parent), m_ownPostilsOnly(ownPostilsOnly), m_currentUserId(currentUserId)
{
    setWindowTitle(tr("Postil"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(600, 650);
    setMinimumSize(600, 620);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto* buttons = new QHBoxLayout;
    QPushButton* add = topButton("addButton", tr("Add Postil(F2)"), this);
    add->setFixedHeight(28);
    add->setFocusPolicy(Qt::NoFocus);
    m_saveButton = topButton("saveButton", tr("save postil(F12)"), this);
    QPushButton* close = topButton("closeButton", tr("close(Esc)"), this);
    buttons->addWidget(add);
    buttons->addWidget(m_saveButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    m_postilList = new QListWidget(this);
    m_postilList->setObjectName("postilList");
    m_postilList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_postilList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_postilList->setSpacing(5);
    m_postilList->setStyleSheet(
        QStringLiteral("QListWidget::Item{border:1px solid rgb(125,125,125);border-radius:5px;}"));
    layout->addWidget(m_postilList);

    auto* frame = new QFrame(this);
    frame->setObjectName("frame");
    frame->setMinimumSize(40, 40);
    auto* frameLayout = new QHBoxLayout(frame);
    auto* inner = new QFrame(frame);
    inner->setObjectName("frame_3");
    auto* innerLayout = new QHBoxLayout(inner);
    auto* notice =
        new QLabel(tr("Move cursor in the text edit: long press \"\u2191 or \u2193\""), inner);
    notice->setObjectName("shortKeyNotifyLabel");
    innerLayout->addWidget(notice);
    innerLayout->addStretch();
    frameLayout->addWidget(inner);
    layout->addWidget(frame);

    m_saveButton->setEnabled(false);
    connect(add, &QPushButton::clicked, this, &PostilManagerDialog::on_addButton_clicked);
    connect(m_saveButton, &QPushButton::clicked, this, &PostilManagerDialog::on_saveButton_clicked);
    connect(close, &QPushButton::clicked, this, &PostilManagerDialog::on_closeButton_clicked);
}

void PostilManagerDialog::setPostils(const QList<SubCtx::SubtitlePostil>& postils)
{
    for (const SubCtx::SubtitlePostil& postil : postils)
        insertPostil(postil, -1, false, false);
}

void PostilManagerDialog::insertPostil(const SubCtx::SubtitlePostil& postil, int row,
                                       bool placeholder, bool focus)
{
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(0, 130));
    auto* widget = new PostilItemWidget(m_currentUserId, postil, m_ownPostilsOnly);
    widget->setListItem(item);
    widget->setPlaceholder(placeholder);
    connect(widget, &PostilItemWidget::delPostil, this, &PostilManagerDialog::onDelPostil);
    connect(widget, &PostilItemWidget::textChanged, this, &PostilManagerDialog::onTextChanged);
    connect(widget->editor(), &CustomPostilExtTextEdit::moveToPrevCtrl, this,
            [this, item] { focusRow(m_postilList->row(item) - 1); });
    connect(widget->editor(), &CustomPostilExtTextEdit::moveToNextCtrl, this,
            [this, item] { focusRow(m_postilList->row(item) + 1); });
    connect(widget->editor(), &CustomPostilExtTextEdit::delThis, this,
            [this, widget] { deleteByKeyboard(widget); });
    if (row == -1)
        m_postilList->addItem(item);
    else
        m_postilList->insertItem(row, item);
    m_postilList->setItemWidget(item, widget);
    if (focus)
        widget->focusEditor();
}

QList<SubCtx::SubtitlePostil> PostilManagerDialog::postils() const
{
    return m_postils;
}

void PostilManagerDialog::setVisible(bool visible)
{
    if (visible && m_postilList->count() == 0) {
        insertPostil(newPostil(), 0, true, true);
        m_saveButton->setEnabled(true);
    } else if (visible) {
        focusRow(0);
    }
    QDialog::setVisible(visible);
}

void PostilManagerDialog::onDelPostil(PostilItemWidget* postilItemWgt)
{
    if (!Common::questionBox(tr("Are you sure to remove the postil?"), this))
        return;
    delete m_postilList->takeItem(m_postilList->row(postilItemWgt->listItem()));
    m_saveButton->setEnabled(true);
}

void PostilManagerDialog::onTextChanged()
{
    m_saveButton->setEnabled(true);
}

void PostilManagerDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        on_closeButton_clicked();
        return;
    case Qt::Key_F2:
        on_addButton_clicked();
        return;
    case Qt::Key_F12:
        if (m_saveButton->isEnabled())
            on_saveButton_clicked();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PostilManagerDialog::closeEvent(QCloseEvent* event)
{
    offerToSave();
    QDialog::closeEvent(event);
}

void PostilManagerDialog::on_addButton_clicked()
{
    insertPostil(newPostil(), 0, false, true);
    m_saveButton->setEnabled(true);
}

void PostilManagerDialog::on_saveButton_clicked()
{
    m_postils.clear();
    for (int row = 0; row < m_postilList->count(); ++row) {
        const SubCtx::SubtitlePostil postil = rowWidget(row)->postil();
        if (!postil.content.isEmpty())
            m_postils << postil;
    }
    emit savePostils();
    m_saveButton->setEnabled(false);
}

void PostilManagerDialog::on_closeButton_clicked()
{
    offerToSave();
    reject();
}

SubCtx::SubtitlePostil PostilManagerDialog::newPostil() const
{
    SubCtx::SubtitlePostil postil;
    postil.user = GlobalSettings::instance()->userName;
    postil.uid = QString::number(m_currentUserId);
    postil.editTime = PostilItemWidget::now();
    return postil;
}

PostilItemWidget* PostilManagerDialog::rowWidget(int row) const
{
    return qobject_cast<PostilItemWidget*>(m_postilList->itemWidget(m_postilList->item(row)));
}

void PostilManagerDialog::focusRow(int row)
{
    if (row >= 0 && row < m_postilList->count())
        rowWidget(row)->focusEditor();
}

void PostilManagerDialog::deleteByKeyboard(PostilItemWidget* postilItemWgt)
{
    if (postilItemWgt->isReadOnly())
        return;
    const int row = m_postilList->row(postilItemWgt->listItem());
    onDelPostil(postilItemWgt);
    const int count = m_postilList->count();
    if (count > 0 && (row == 0 || row == count - 1))
        focusRow(row);
}

bool PostilManagerDialog::onlyUntouchedPlaceholder() const
{
    if (m_postilList->count() != 1)
        return false;
    const PostilItemWidget* only = rowWidget(0);
    return only->isPlaceholder() && only->text().isEmpty();
}

void PostilManagerDialog::offerToSave()
{
    if (!m_saveButton->isEnabled() || onlyUntouchedPlaceholder())
        return;
    if (Common::questionBox(tr("Comments have been modified, do you want to save?"), this))
        on_saveButton_clicked();
}
