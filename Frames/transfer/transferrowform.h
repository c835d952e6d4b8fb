#pragma once
// The form both kinds of transfer rows share: icon, name over size, status, progress with speed
// and remaining time, finish time, and a frame of small buttons.

#include <QString>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

struct TransferRowForm {
    // Lays the form out on `row`; the button frame is `buttonsWidth` wide.
    static TransferRowForm build(QWidget* row, int statusWidth, int buttonsWidth);
    // A 22 × 22 button of the button frame, added in order.
    QPushButton* addButton(const char* name, const QString& toolTip);

    QLabel* taskNameLabel = nullptr;
    QLabel* sizeLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* speedLabel = nullptr;
    QLabel* leftTimeLabel = nullptr;
    QLabel* finishedTimeLabel = nullptr;
    QWidget* buttonFrame = nullptr;
    QHBoxLayout* buttons = nullptr;
};
