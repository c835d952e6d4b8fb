#pragma once
// A help button: a click shows its help text as a tool tip at the mouse.

#include <QPushButton>

class QuestionButton : public QPushButton {
    Q_OBJECT
public:
    explicit QuestionButton(QWidget* parent = nullptr);
    ~QuestionButton() override;

    void setTip(const QString& tip);
    QString tip() const;
    // How long the tip stays, in milliseconds.
    void setDisplayTime(int milliseconds);

private:
    void showTip();

    QString m_tip;
    int m_displayTimeMs = 5000;
};
