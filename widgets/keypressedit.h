#pragma once
// A shortcut field: reports each key combination pressed as portable text instead of typing it.

#include <QLineEdit>

class KeyPressEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyPressEdit(QWidget* parent = nullptr);
    ~KeyPressEdit() override;

signals:
    // The owner decides what the field shows.
    void keyPressText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};
