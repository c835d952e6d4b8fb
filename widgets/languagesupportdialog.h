#pragma once
// The list of languages a feature supports, chosen by its guide link.

#include <QDialog>

class LanguageSupportDialog : public QDialog {
    Q_OBJECT
public:
    LanguageSupportDialog(int linkType, QWidget* parent = nullptr);

    int linkType() const;

private:
    int m_linkType;
};
