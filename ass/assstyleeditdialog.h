#pragma once
// Edits one ASS V4+ style, with a rendered sample line of it.

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class ColorButton;
class CsriWrapper;
class CustomDoubleSpinBox;

class AssStyleEditDialog : public QDialog
{
    Q_OBJECT

public:
    AssStyleEditDialog(const QVariantMap& style, const QSize& scriptResolution,
                       const QStringList& takenNames, bool scaledBorderAndShadow,
                       QWidget* parent = nullptr);
    ~AssStyleEditDialog() override;

    QVariantMap style() const { return m_style; }
    // The style as the form shows it now, in the field forms style() gives after Ok.
    QVariantMap formStyle() const { return collectStyle(); }
    void setNameReadOnly();

    // "&H" + AABBGGRR with the alpha inverted; anything else reads as opaque black.
    static QColor styleColourToQColor(const QString& text);
    static QString qColorToStyleColour(const QColor& color);

    // The settings' video size when both sides are positive, else 1280 x 720.
    static QSize previewStorageSize();
    // Renders a script without a script resolution into a 288-line frame of the storage size's
    // shape at 2.5 s, and cuts the bottom-centred piece of `size` from it.
    static QPixmap renderSample(CsriWrapper& renderer, const QString& script, const QSize& size);

public slots:
    void updatePreview();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    QWidget* buildColourGroup();
    QWidget* buildMarginGroup();
    QWidget* buildAlignmentGroup();
    QWidget* buildBorderGroup();
    QWidget* buildMiscellaneousGroup();
    void fillEncodingCombo();
    void connectPreview();
    void loadStyle();
    QVariantMap collectStyle() const;
    QString previewScript() const;

    QVariantMap m_style;
    const QSize m_scriptResolution;
    const QStringList m_takenNames;
    const bool m_scaledBorderAndShadow;
    CsriWrapper* m_renderer = nullptr;

    QLineEdit* m_nameEdit = nullptr;
    QFontComboBox* m_fontCombo = nullptr;
    CustomDoubleSpinBox* m_fontSizeSpin = nullptr;
    QCheckBox* m_boldCheck = nullptr;
    QCheckBox* m_italicCheck = nullptr;
    QCheckBox* m_underlineCheck = nullptr;
    QCheckBox* m_strikeOutCheck = nullptr;
    ColorButton* m_primaryButton = nullptr;
    ColorButton* m_secondaryButton = nullptr;
    ColorButton* m_outlineButton = nullptr;
    ColorButton* m_shadowButton = nullptr;
    QSpinBox* m_marginLSpin = nullptr;
    QSpinBox* m_marginRSpin = nullptr;
    QSpinBox* m_marginVSpin = nullptr;
    QButtonGroup* m_alignGroup = nullptr;
    CustomDoubleSpinBox* m_outlineSpin = nullptr;
    CustomDoubleSpinBox* m_shadowSpin = nullptr;
    QComboBox* m_borderStyleCombo = nullptr;
    CustomDoubleSpinBox* m_hScaleSpin = nullptr;
    CustomDoubleSpinBox* m_vScaleSpin = nullptr;
    CustomDoubleSpinBox* m_rotationSpin = nullptr;
    CustomDoubleSpinBox* m_spacingSpin = nullptr;
    QComboBox* m_encodingCombo = nullptr;
    CustomDoubleSpinBox* m_lineSpacingSpin = nullptr;
    QLabel* m_previewLabel = nullptr;
};
