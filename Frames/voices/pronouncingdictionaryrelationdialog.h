#pragma once
// The pronunciation dictionaries of the selected lines, as a list of names. New, renamed and
// edited dictionaries reach the host at once through the setter; the list itself is only a
// proposal the host reads after "Ok".

#include "document/subctx.h"

#include <QDialog>
#include <QMap>
#include <QMetaObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class QListView;
class QPersistentModelIndex;
class QStringListModel;

class PronouncingDictionaryRelationDialog : public QDialog {
    Q_OBJECT
public:
    using Dictionaries = QMap<QString, SubCtx::PronouncingDictionary>;
    using Setter = std::function<void(const Dictionaries&)>;
    using Getter = std::function<Dictionaries()>;

    PronouncingDictionaryRelationDialog(Setter setter, Getter getter, QWidget* parent = nullptr);

    // The names of the list, replaced.
    void setStringList(const QStringList& names);
    QStringList stringList() const;
    // The ids of the listed dictionaries, looked up by name in the host's current map.
    QSet<qint64> selectedIds() const;
    // Lists the names of the host's dictionaries with these ids and makes them the answer of
    // selectedIds, whatever names are given afterwards: hosts that script the dialog call it.
    void setSelectedIds(const QSet<qint64>& ids);

private slots:
    void on_addButton_clicked();
    void on_relationButton_clicked();
    void on_modifyButton_clicked();
    void on_removeButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void startRename(int row);
    void finishRename(const QPersistentModelIndex& nameIndex, const QString& oldName,
                      SubCtx::PronouncingDictionary copy, Dictionaries dictionaries);
    QList<int> selectedRows() const;
    void detachNameEditors();

    Setter m_setter;
    Getter m_getter;
    QStringListModel* m_names = nullptr;
    QListView* m_listView = nullptr;
    QList<QMetaObject::Connection> m_nameEditors;
    std::optional<QSet<qint64>> m_answeredIds;
};
