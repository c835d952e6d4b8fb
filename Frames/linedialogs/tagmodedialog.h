#pragma once
// Starts the tag mode: the tags chosen here go onto every line added while it is on.

#include "document/subctx.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class TagModeItemWidget;

class TagModeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TagModeDialog(QWidget* parent = nullptr);

    void addTag(const SubCtx::SubtitleTag& tag);
    // The rows checked at "Use", in row order.
    QList<SubCtx::SubtitleTag> selectedTags() const;
    QList<QPair<QString, QString>> selectedTagPairs() const;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_tagList_itemDoubleClicked(QListWidgetItem* item);

private:
    TagModeItemWidget* rowWidget(int row) const;

    QListWidget* m_tagList;
    QList<SubCtx::SubtitleTag> m_selected;
};
