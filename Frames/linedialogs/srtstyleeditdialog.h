#pragma once
// Edits the fourteen player subtitle options of an SRT document (font, colours, border, shadow,
// alignment, spacing, margins). The given map stays untouched, so the opener can tell whether
// anything changed.

#include <QDialog>
#include <QVariantMap>

class ColorButton;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QSpinBox;

class SrtStyleEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit SrtStyleEditDialog(const QVariantMap& srtMeta, QWidget* parent = nullptr);

    QVariantMap srtMeta() const;
    // Any of the fourteen keys, compared as text, differs from the given map.
    bool isModified() const;

signals:
    void modified();

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    void loadControls();
    void connectControls();
    void onControlChanged();
    void rebuildMap();

    const QVariantMap m_givenMeta;
    QVariantMap m_currentMeta;

    QFontComboBox* m_fontCombo = nullptr;
    QSpinBox* m_fontSizeSpin = nullptr;
    QCheckBox* m_boldCheck = nullptr;
    QCheckBox* m_italicCheck = nullptr;
    ColorButton* m_subColorButton = nullptr;
    QSpinBox* m_outlineSpin = nullptr;
    ColorButton* m_outlineButton = nullptr;
    QSpinBox* m_shadowSpin = nullptr;
    ColorButton* m_shadowButton = nullptr;
    QComboBox* m_horizontalAlignCombo = nullptr;
    QComboBox* m_verticalAlignCombo = nullptr;
    QSpinBox* m_letterSpacingSpin = nullptr;
    QSpinBox* m_marginLSpin = nullptr;
    QSpinBox* m_marginRSpin = nullptr;
};
