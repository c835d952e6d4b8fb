#pragma once
// Whether the edit page's line filter also thins out the player's and the timing axis's lines.
// Reads the two settings; the opener stores the answers.

#include <QDialog>

class QCheckBox;

class TagFilterAppliedRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TagFilterAppliedRangeDialog(QWidget* parent = nullptr);

    bool onAxisActive() const;
    bool onPlayerActive() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    QCheckBox* m_onPlayerActiveCheck;
    QCheckBox* m_onAxisActiveCheck;
};
