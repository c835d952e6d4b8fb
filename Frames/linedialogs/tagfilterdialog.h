#pragma once
// Every tag with a check box; returns the checked ones as (superior, name) pairs.

#include "document/subctx.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class TagFilterItemWidget;

class TagFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TagFilterDialog(bool showAllSelect, QWidget* parent = nullptr);

    void addTag(const SubCtx::SubtitleTag& tag);
    // Checks the rows named as a pair's second element; unchecks nothing.
    void setSelectedTags(const QList<QPair<QString, QString>>& tags);
    // The rows checked at Ok, in row order.
    QList<QPair<QString, QString>> selectedTags() const;

private slots:
    void on_checkBoxAllSelect_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_tagList_itemDoubleClicked(QListWidgetItem* item);

private:
    TagFilterItemWidget* rowWidget(int row) const;

    QCheckBox* m_checkBoxAllSelect;
    QListWidget* m_tagList;
    QList<SubCtx::SubtitleTag> m_selected;
};
