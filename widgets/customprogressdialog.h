#pragma once
// Frameless, always-on-top modal progress dialog that runs one piece of work shortly after it
// opens; it is moved by dragging anywhere on it.

#include <QDialog>

#include <functional>

namespace Ui {
class CustomProgressDialog;
}

class QProgressBar;
class QPushButton;

class CustomProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomProgressDialog(const QString& message, QWidget* parent = nullptr);
    ~CustomProgressDialog() override;

    // The owner connects the button and drives the bar.
    QPushButton* cancelButton() const;
    QProgressBar* progressBar() const;

    // Replaces any earlier work.
    void setWorkFunction(std::function<void()> work);
    // Runs the work 100 ms later, so inside exec() once the dialog shows.
    void start();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Ui::CustomProgressDialog* ui;
    QPoint m_dragOffset;
    bool m_dragging = false;
    std::function<void()> m_work;
};
