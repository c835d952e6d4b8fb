#pragma once
// A transfer indicator: a button that shows the progress of the running uploads or downloads.

#include <QPushButton>
#include <QTimer>

class CustomProgressButton : public QPushButton {
    Q_OBJECT
public:
    enum Kind { Upload = 1, Download = 2 };
    enum TransferState { Idle = 0, Transferring = 1 };

    CustomProgressButton(int kind, QWidget* parent = nullptr);

    int kind() const;
    void setButtonSize(int width, int height);
    // Transferring shows the progress bar; any other state hides it.
    void setTransferState(int state);
    int transferState() const;
    // Below 100 the indicator is transferring; at 100 it returns to idle a second later.
    void setProgress(int percent);
    int progress() const;
    void setActive(bool active);
    bool isActive() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_kind;
    int m_state = Idle;
    int m_progress = 0;
    bool m_active = false;
    QTimer m_idleTimer;
};
