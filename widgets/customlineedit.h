#pragma once
// Line edit whose Return and Enter only emit returnPressed: editing does not finish and the key
// does not reach the dialog's default button.

#include <QLineEdit>

class CustomLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CustomLineEdit(QWidget* parent = nullptr);
    ~CustomLineEdit() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
