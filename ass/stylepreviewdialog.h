#pragma once
// Shows each template of the library as a rendered two-line sample and lets the user pick one.

#include <QDialog>

class QComboBox;
class QLabel;
class CsriWrapper;

class StylePreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // With `showNotice` the dialog says that the open subtitle is converted to ASS.
    explicit StylePreviewDialog(QWidget* parent = nullptr, bool showNotice = false);
    ~StylePreviewDialog() override;

    QString selectedTemplate() const;

private slots:
    void on_styleTemplateCombo_currentIndexChanged(const QString& name);
    void on_applyButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    static QString sampleScript(const QString& name, bool& found);

    CsriWrapper* m_renderer = nullptr;
    QLabel* m_previewLabel = nullptr;
    QLabel* m_hintLabel = nullptr;
    QComboBox* m_templateCombo = nullptr;
};
