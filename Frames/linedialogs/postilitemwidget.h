#pragma once
// One row of the postil manager: the editor of one postil with its author, time and delete
// button. Another user's postil is read-only when only own postils may be edited.

#include "document/subctx.h"

#include <QWidget>

class CustomPostilExtTextEdit;
class QLabel;
class QListWidgetItem;
class QPushButton;

class PostilItemWidget : public QWidget {
    Q_OBJECT
public:
    PostilItemWidget(qint64 currentUserId, const SubCtx::SubtitlePostil& postil,
                     bool ownPostilsOnly, QWidget* parent = nullptr);

    // With the editor's text; a changed text takes the current time as its edit time.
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
    bool m_readOnly;
    bool m_placeholder = false;
    QListWidgetItem* m_listItem = nullptr;
    CustomPostilExtTextEdit* m_editor;
    QPushButton* m_deleteButton;
};
