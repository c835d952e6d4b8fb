#pragma once
// The transpose dialog of a vertical line: the user selects characters of the original or the
// translation and "Turn Hori" toggles whether they stand horizontally inside the column.

#include "Frames/asseditor/asstextcells.h"

#include <QDialog>

class QTextEdit;

namespace Ui {
class AssShowVToHDialog;
}

class AssShowVToHDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssShowVToHDialog(QWidget* parent = nullptr);
    ~AssShowVToHDialog() override;

    void setOriginal(const AssTextCells& cells);
    void setTranslation(const AssTextCells& cells);
    AssTextCells original() const;
    AssTextCells translation() const;

public slots:
    void on_okButton_clicked();

private:
    static void writeCells(QTextEdit* box, const AssTextCells& cells);
    static void toggleSelection(QTextEdit* box, AssTextCells& cells);
    void alignLabels();

    Ui::AssShowVToHDialog* ui;
    AssTextCells m_original;
    AssTextCells m_translation;
    bool m_originalSelectedLast = true;
};
