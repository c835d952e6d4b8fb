#pragma once
// The window of the forced alignment around its widget.

#include <QDialog>

class TimeProofreadWidget;

class TimeProofreadDialog : public QDialog {
    Q_OBJECT
public:
    explicit TimeProofreadDialog(QWidget* parent = nullptr);

    TimeProofreadWidget* widget() const;

private:
    TimeProofreadWidget* m_widget;
};
