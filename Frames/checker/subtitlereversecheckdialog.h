#pragma once
// The check for lines whose original and translation were swapped. It lists nothing yet: the
// language detection that finds such lines is still to come, so processing hands back no rows.

#include <QDialog>
#include <QList>

class SubtitleModelBase;

class SubtitleReverseCheckDialog : public QDialog {
    Q_OBJECT
public:
    SubtitleReverseCheckDialog(SubtitleModelBase* model, QWidget* parent = nullptr);

    SubtitleModelBase* model() const { return m_model; }
    // The rows whose boxes are checked, handed to reverseSubtitleRequested; then the dialog
    // closes.
    void process();

signals:
    void reverseSubtitleRequested(QList<int> rows);

private:
    SubtitleModelBase* m_model = nullptr;
};
