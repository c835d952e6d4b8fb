#pragma once
// Edits a copy of the document's tag list: add, rename, recolour, remove unused tags and choose
// the current one. The opener takes the results only after Ok.

#include "document/subctx.h"

#include <QDialog>
#include <QMap>

class QListWidget;
class QListWidgetItem;
class SubtitleModelBase;
class TagItemWidget;

class TagManagerDialog : public QDialog {
    Q_OBJECT
public:
    explicit TagManagerDialog(SubtitleModelBase* model, QWidget* parent = nullptr);

    // Beside its superior: after the last row named after or under it.
    void addTag(const SubCtx::SubtitleTag& tag, bool besideSuperior);
    QList<SubCtx::SubtitleTag> tags() const;
    // An empty tag when no row is current.
    SubCtx::SubtitleTag currentTag() const;
    // Name each row was added with -> its present name, for the rows renamed since.
    QMap<QString, QString> renamedTags() const;

private slots:
    void on_addButton_clicked();
    void on_modifyButton_clicked();
    void on_removeButton_clicked();
    void on_setCurrentButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_tagList_itemDoubleClicked(QListWidgetItem* item);

private:
    static constexpr int kKeyRole = 5000;

    TagItemWidget* rowWidget(int row) const;
    int selectedRow() const;
    int insertionRow(const QString& superior) const;
    QStringList names() const;
    void editRow(int row);
    QString removalRefusal(const TagItemWidget* row) const;
    bool isTagInUse(const QString& name) const;
    bool hasSubTags(const QString& name) const;

    QListWidget* m_tagList;
    SubtitleModelBase* m_model;
    QMap<QString, QString> m_firstNames;
};
