#pragma once
// Asks the mixing page how to mix two subtitle files: which text of each side, whose times, and
// which side goes up. Every opening starts from the first item of each box.

#include <QDialog>

class QComboBox;

class MixOptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit MixOptionDialog(QWidget* parent = nullptr);

    // 0 both texts, 1 translation, 2 original, 3 none.
    int leftSelection() const;
    int rightSelection() const;
    // 0 the left lines' times, 1 the right lines'.
    int timesSource() const;
    // 0 left text up (as translation), 1 left text down.
    int mixMode() const;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    QComboBox* m_leftSelectionCombo;
    QComboBox* m_rightSelectionCombo;
    QComboBox* m_timesCombo;
    QComboBox* m_mixModeCombo;
};
