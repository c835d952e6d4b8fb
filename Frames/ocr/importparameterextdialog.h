#pragma once
// Asks for the frame rate of a subtitle file whose times count frames.

#include <QDialog>

class QComboBox;
class QPushButton;

class ImportParameterExtDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImportParameterExtDialog(QWidget* parent = nullptr);

    // Selects the first listed rate equal to `rate`; an unlisted rate keeps the selection.
    void setFrameRate(double rate);
    // 30 until OK takes the box's text.
    double frameRate() const { return m_frameRate; }

    QComboBox* frameRateComboBox() const { return m_frameRateComboBox; }

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    QComboBox* m_frameRateComboBox = nullptr;
    double m_frameRate = 30.0;
};
