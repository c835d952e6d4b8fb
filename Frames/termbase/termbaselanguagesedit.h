#pragma once
// Asks for the languages of a term base file that does not name them (XLSX, text) and, for
// XLSX, which sheet column holds which term field.

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class TermBaseLanguagesEdit;
}

class TermBaseLanguagesEdit : public QDialog {
    Q_OBJECT
public:
    explicit TermBaseLanguagesEdit(QWidget* parent = nullptr);
    ~TermBaseLanguagesEdit() override;

    // Ids no item carries leave that box as it was.
    void setLanguages(int original, int translation);
    void setXlsxMode(bool xlsx);
    // As chosen at the last accepted OK; 0 and 16 before one.
    int originalLanguage() const;
    int translationLanguage() const;
    // The columns of the original, translation, category, remark and reference as the boxes
    // stand: 1 to 10 for A to J, 0 for none.
    QList<int> columnMapping() const;
    // Sets the boxes in that order; a column a box does not offer leaves it as it was.
    void setColumnMapping(const QList<int>& mapping);

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void inform(const QString& text);

    std::unique_ptr<Ui::TermBaseLanguagesEdit> ui;
    int m_originalLanguage = 0;
    int m_translationLanguage = 16;
    bool m_xlsxMode = false;
};
