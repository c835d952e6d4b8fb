#pragma once
// The pronunciation dictionaries of a document as a table of names and word counts. Mode 0
// manages them (add, rename, edit, delete, import, export) on its own copy of the map; mode 1 is
// a check list of the names, without editing.

#include "document/subctx.h"

#include <QDialog>
#include <QMap>
#include <QMetaObject>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QPersistentModelIndex;
class QFrame;
class QPushButton;
class QStandardItemModel;
class QTableView;

class PronouncingDictionaryDialog : public QDialog {
    Q_OBJECT
public:
    using Dictionaries = QMap<QString, SubCtx::PronouncingDictionary>;

    PronouncingDictionaryDialog(const Dictionaries& dictionaries, int mode,
                                const QStringList& names, QWidget* parent = nullptr);

    Dictionaries dictionaries() const { return m_dictionaries; }
    // Mode 1: the checked names in row order; mode 0: none.
    QStringList checkedNames() const;

    // Opens the view's editor on `index` and runs `finished` once the editor is gone, however
    // editing ended; the connection lets a closing dialog detach it.
    static QMetaObject::Connection editName(QAbstractItemView* view, const QModelIndex& index,
                                            QObject* context, const std::function<void()>& finished);

private slots:
    void on_addButton_clicked();
    void on_modifyButton_clicked();
    void on_exportButton_clicked();
    void on_importButton_clicked();
    void on_deleteButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void fillRows();
    void appendRow(const QString& name, const QString& count);
    void startRename(int row);
    void finishRename(const QPersistentModelIndex& nameIndex, const QString& oldName,
                      SubCtx::PronouncingDictionary copy);
    void editEntries();
    void updateButtons();
    QList<int> selectedRows() const;
    void detachNameEditors();

    Dictionaries m_dictionaries;
    int m_mode = 0;
    QStringList m_checkedAtStart;
    QStandardItemModel* m_model = nullptr;
    QTableView* m_tableView = nullptr;
    QFrame* m_editFrame = nullptr;
    QPushButton* m_modifyButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QList<QMetaObject::Connection> m_nameEditors;
};
