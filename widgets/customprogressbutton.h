#pragma once
// A transfer indicator: an animated picture over a thin progress bar while transfers run, a still
// picture when they are done.

#include <QPushButton>

class CustomProgressBar;
class QLabel;
class QMovie;

class CustomProgressButton : public QPushButton {
    Q_OBJECT
public:
    enum Kind { Upload = 1, Download = 2 };
    // Any state other than Transferring is idle; the button itself returns to Done.
    enum TransferState { Idle = 0, Transferring = 1, Done = 2 };

    // Upload shows the upload pictures, any other kind the download ones.
    CustomProgressButton(int kind, QWidget* parent = nullptr);
    ~CustomProgressButton() override;

    int kind() const;
    // Fixed size, then the picture, the animation and the bar are placed inside it.
    void setButtonSize(int width, int height);
    void setTransferState(int state);
    int transferState() const;
    // Below 100 (a negative value is not below) the button animates; 100 returns it to idle a
    // second later.
    void setProgress(int percent);
    int progress() const;
    void setActive(bool active);
    bool isActive() const;

private:
    int m_kind;
    int m_state = Done;
    bool m_active = false;
    QLabel* m_picture;
    QLabel* m_animation;
    QMovie* m_movie;
    CustomProgressBar* m_bar;
};
