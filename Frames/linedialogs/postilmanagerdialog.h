#pragma once
// The postils of a line as a list of small editors: add, edit, delete and save, by keyboard
// too. Never accepts: each save hands the result to the opener through savePostils.

#include "document/subctx.h"

#include <QDialog>
#include <QList>

class PostilItemWidget;
class QListWidget;
class QPushButton;

class PostilManagerDialog : public QDialog {
    Q_OBJECT
public:
    PostilManagerDialog(qint64 currentUserId, bool ownPostilsOnly, QWidget* parent = nullptr);

    void setPostils(const QList<SubCtx::SubtitlePostil>& postils);
    // Row -1 appends.
    void insertPostil(const SubCtx::SubtitlePostil& postil, int row, bool placeholder, bool focus);
    // The non-empty postils of the last save.
    QList<SubCtx::SubtitlePostil> postils() const;

signals:
    void savePostils();

public slots:
    void setVisible(bool visible) override;
    void onDelPostil(PostilItemWidget* postilItemWgt);
    void onTextChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_addButton_clicked();
    void on_saveButton_clicked();
    void on_closeButton_clicked();

private:
    SubCtx::SubtitlePostil newPostil() const;
    PostilItemWidget* rowWidget(int row) const;
    void focusRow(int row);
    void deleteByKeyboard(PostilItemWidget* postilItemWgt);
    bool onlyUntouchedPlaceholder() const;
    void offerToSave();

    QListWidget* m_postilList;
    QPushButton* m_saveButton;
    QList<SubCtx::SubtitlePostil> m_postils;
    bool m_ownPostilsOnly;
    qint64 m_currentUserId;
};
