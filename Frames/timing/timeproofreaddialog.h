#pragma once
// The window of the forced alignment that the edit page opens for the document it edits.

#include <QDialog>
#include <QPointer>

class TimeProofreadWidget;

class TimeProofreadDialog : public QDialog {
    Q_OBJECT
public:
    explicit TimeProofreadDialog(QWidget* parent = nullptr);

    TimeProofreadWidget* widget() const;

protected:
    // Closing stops a run; a panel still waiting is handed its own end, so the window may go.
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<TimeProofreadWidget> m_widget;
};
