#pragma once
// A chooser of style templates of the library, optionally led by "Keep original style" and
// always ended by an item that opens the template preview.

#include <QComboBox>

class StyleTemplateComboBox : public QComboBox
{
    Q_OBJECT

public:
    static const QString kPreviewItemData;

    explicit StyleTemplateComboBox(QWidget* parent = nullptr);

    void reload();
    void insertKeepOriginalItem();
    // A template name, or empty for "Keep original style".
    QString currentTemplate() const;
    int indexOfTemplate(const QString& name) const;

public slots:
    void onCurrentIndexChanged(int index);

private:
    bool m_reloading = false;
};
