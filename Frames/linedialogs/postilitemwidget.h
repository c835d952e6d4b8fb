#pragma once
// One row of the postil manager: the editor of one postil with its author, time and delete
// button. Another user's postil is read-only when only own postils may be edited.

#include "document/subctx.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class CustomPostilExtTextEdit;
class QLabel;
class QListWidgetItem;
class QPushButton;

class PostilItemWidget : public QWidget {
    Q_OBJECT
public:
    PostilItemWidget(qint64 currentUserId, const SubCtx::SubtitlePostil& postil,
                     bool ownPostilsOnly, QWidget* parent = nullptr);

    // Where postils take their times from; an empty clock is the system's.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
    static QDateTime now();

    // With the editor's text; a changed text takes the time it was last typed as its edit time.
    SubCtx::SubtitlePostil postil();
    bool isReadOnly() const;
    QString text() const;
    void focusEditor();
    CustomPostilExtTextEdit* editor() const;

    void setPlaceholder(bool placeholder);
    bool isPlaceholder() const;
    void setListItem(QListWidgetItem* item);
    QListWidgetItem* listItem() const;

signals:
    void delPostil(PostilItemWidget* wgt);
    void textChanged();

private:
    SubCtx::SubtitlePostil m_postil;
    QDateTime m_typedAt;
    bool m_readOnly;
    bool m_placeholder = false;
    QListWidgetItem* m_listItem = nullptr;
    CustomPostilExtTextEdit* m_editor;
    QPushButton* m_deleteButton;
};
