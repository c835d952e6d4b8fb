/*
 * Puts a dictionary in through setDictionary and hands it back through dictionary() once the
 * dialog has closed. PronouncingDictionaryRelationDialog uses it in that order: set, exec, read,
 * then store the result under the dictionary's name. The entries have two homes, m_dictionary for
 * the caller and m_model for the table view.
 */
#pragma once
// Edits the entries of one pronunciation dictionary: a table of entries and a frame for one entry.

#include "document/subctx.h"

#include <QDialog>
#include <QMap>
#include <QStringList>

class QComboBox;
class QFrame;
class QItemSelection;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class PronouncingDictionaryEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit PronouncingDictionaryEditDialog(QWidget* parent = nullptr);

    void setDictionary(const SubCtx::PronouncingDictionary& dictionary);
    // The entries as collected when the dialog closed, sorted by word.
    SubCtx::PronouncingDictionary dictionary() const { return m_dictionary; }
    // Counts the entries held in m_dictionary, not the rows of m_model, so it follows the
    // collected state just as dictionary() does.
    int entryCount() const { return m_dictionary.entries.size(); }

private slots:
    // These names have the on_object_signal form that QMetaObject::connectSlotsByName matches
    // against child object names; where that binding is used, renaming one side alone breaks the
    // link without a compile error.
    void on_typeCombo_currentIndexChanged(int index);
    void on_addButton_clicked();
    void on_saveButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void appendRow(const SubCtx::PronouncingDictionary::Entry& entry);
    void writeRow(int row, const SubCtx::PronouncingDictionary::Entry& entry);
    SubCtx::PronouncingDictionary::Entry entryOfRow(int row) const;
    SubCtx::PronouncingDictionary::Entry entryOfFrame() const;
    QString typeName(int type) const;
    void showRow(int row);
    void setFrameVisible(bool visible);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    QList<int> selectedRows() const;
    void collectEntries();

    SubCtx::PronouncingDictionary m_dictionary;
    QStringList m_typeNames;
    QMap<QString, QString> m_sayAsNames;
    QStandardItemModel* m_model = nullptr;
    QLabel* m_nameLabel = nullptr;
    QTableView* m_tableView = nullptr;
    QFrame* m_editFrame = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QLineEdit* m_wordEdit = nullptr;
    QLabel* m_wordNotifyLabel = nullptr;
    QLineEdit* m_contentEdit = nullptr;
    QComboBox* m_contentCombo = nullptr;
    QLabel* m_contextNotifyLabel = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
};
