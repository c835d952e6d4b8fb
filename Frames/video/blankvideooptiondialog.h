#pragma once
// The picture of a blank video: colour, size, frame rate and, unless the length comes from an
// audio file, its duration. The values chosen last are offered again.

#include <QColor>
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QSpinBox;

class BlankVideoOptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit BlankVideoOptionDialog(bool hideDuration, QWidget* parent = nullptr);

    QColor color() const;
    int videoWidth() const;
    int videoHeight() const;
    QString frameRate() const;
    int durationSeconds() const;

    void accept() override;

private:
    QLineEdit* m_colorEdit = nullptr;
    QSpinBox* m_widthSpin = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QComboBox* m_frameRateCombo = nullptr;
    QSpinBox* m_durationSpin = nullptr;
};
