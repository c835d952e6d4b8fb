#pragma once
// Shows the lines of an SRT, ASS or project file in a read-only table and copies chosen lines
// to the clipboard in the form the edit page pastes. The file is browsed for or dropped on the
// dialog; a file that is not a project is previewed first for its languages and character set.

#include "document/subctx.h"

#include <QDialog>

class QDropEvent;
class QLineEdit;
class QStandardItemModel;
class QTableView;

class ViewSubtitleDialog : public QDialog {
    Q_OBJECT
public:
    explicit ViewSubtitleDialog(QWidget* parent = nullptr);

    // A cancelled preview leaves the shown file as it was.
    void loadFile(const QString& path);

public slots:
    void on_browseButton_clicked();
    void on_closeButton_clicked();
    void on_subtitleTable_customContextMenuRequested(const QPoint& position);
    // The selected lines, in row order, under the MIME type "SubtitleDialog".
    void doCopy();

private:
    void buildForm();
    void onDropped(QDropEvent* event);
    void showLines(bool translationFirst);

    SubCtx::SubtitleData m_document;
    QStandardItemModel* m_model = nullptr;
    QLineEdit* m_fileEdit = nullptr;
    QTableView* m_table = nullptr;
};
