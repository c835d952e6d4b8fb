#pragma once
// A larger box for the text of one table row. It only reports: each change of the text with
// its row, and the chords that ask the owner to close it or to go on to the next row.

#include <QDialog>

namespace Ui {
class DialogEditPopupWindow;
}

class DialogEditPopupWindow : public QDialog {
    Q_OBJECT
public:
    explicit DialogEditPopupWindow(QWidget* parent = nullptr);
    ~DialogEditPopupWindow() override;

    // Retargets the popup without reporting a change; the cursor goes to the end.
    void setDialogText(int row, const QString& text);
    int row() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void dialogTextChanged(int row, const QString& text);
    // The owner wires these up, but the popup leaves undo to the text box.
    void undoRequested();
    void redoRequested();
    void currentRowEdit();
    void nextRowEdit();

private slots:
    void on_dialogEdit_textChanged();

private:
    // Up on the first line and Down on the last jump to the start and end of the text.
    bool moveCursorToTextEdge(int key);

    Ui::DialogEditPopupWindow* ui;
    int m_row = -1;
};
