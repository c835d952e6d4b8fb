#pragma once
// Text box of one postil row: the arrow keys leave it for the previous or next box once the
// cursor is at its first or last character, and Alt+Delete asks for the row to go.

#include <QTextEdit>

class CustomPostilExtTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit CustomPostilExtTextEdit(QWidget* parent = nullptr);
    ~CustomPostilExtTextEdit() override;

signals:
    void moveToPrevCtrl();
    void moveToNextCtrl();
    void delThis();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // False when the key is left to the text edit.
    bool moveUp(int position, int firstLineLength);
    bool moveDown(int position, int textLength, int lastLineLength);
};
