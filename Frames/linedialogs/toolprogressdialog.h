#pragma once
// The small window that follows an external tool: a centred message, a bar of 0 to 100 and one
// button. Frameless and on top of other windows, so it is moved by dragging it. It runs once: a
// tool that ends before exec shows the window (one that cannot start) still ends the exec.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class ToolProgressDialog : public QDialog {
    Q_OBJECT
public:
    ToolProgressDialog(const QString& message, const QString& buttonText, int buttonWidth,
                       QWidget* parent = nullptr);

    void done(int result) override;

protected:
    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_ended = false;
};
