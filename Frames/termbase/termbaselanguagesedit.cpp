/*
 * Collects a language pair and, in XLSX mode, the sheet columns of five term fields. Boxes are set
 * and read by item data and not by position. The pair reaches the members only when OK passes its
 * checks, whereas columnMapping() reads the boxes live, even after a cancel. The field order of
 * original, translation, category, remark and reference is repeated in the constructor,
 * columnMapping() and setColumnMapping(), and has to stay the same in all three.
 */
#include "Frames/termbase/termbaselanguagesedit.h"

#include "core/languagehelper.h"
#include "ui_termbaselanguagesedit.h"
#include "widgets/common_boxes.h"

#include <QComboBox>
#include <QListView>
#include <QSet>

namespace {

void selectData(QComboBox* box, int data)
{
    // findData() gives -1 for an unknown value, and the box then keeps its choice instead of
    // becoming blank.
    const int index = box->findData(data);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

TermBaseLanguagesEdit::TermBaseLanguagesEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TermBaseLanguagesEdit>())
{
    ui->setupUi(this);
    const QList<QComboBox*> languageBoxes{ui->originalLangCombo, ui->translationLangCombo};
    const QList<QComboBox*> columnBoxes{ui->origColCombo, ui->transColCombo, ui->catColCombo,
                                        ui->remarkColCombo, ui->refColCombo};
    for (QComboBox* box : languageBoxes + columnBoxes)
        box->setView(new QListView(box));

    const QList<LanguageInfo> languages = LanguageHelper::instance()->knownLanguages();
    for (QComboBox* box : languageBoxes) {
        for (const LanguageInfo& language : languages)
            box->addItem(language.name, language.id);
    }
    for (QComboBox* box : columnBoxes) {
        box->addItem(tr("None"), 0);
        // The letter comes from the number: column 1 gives A and column 10 gives J.
        for (int column = 1; column <= 10; ++column)
            box->addItem(tr("Column %1").arg(QChar('A' + column - 1)), column);
    }
    // The original and the translation always come from a column.
    ui->origColCombo->removeItem(0);
    // From here on, position and column differ between boxes: column 1 sits at index 0 in these
    // two and at index 1 in the other three.
    ui->transColCombo->removeItem(0);
    // Field n starts on column n + 1, so the original is on A and the reference on E.
    for (int field = 0; field < columnBoxes.size(); ++field)
        selectData(columnBoxes.at(field), field + 1);
    setXlsxMode(false);
}

TermBaseLanguagesEdit::~TermBaseLanguagesEdit() = default;

void TermBaseLanguagesEdit::setLanguages(int original, int translation)
{
    selectData(ui->originalLangCombo, original);
    selectData(ui->translationLangCombo, translation);
}

void TermBaseLanguagesEdit::setXlsxMode(bool xlsx)
{
    m_xlsxMode = xlsx;
    ui->xlsxColumnsGroup->setVisible(xlsx);
    resize(width(), xlsx ? 350 : 150);
}

int TermBaseLanguagesEdit::originalLanguage() const
{
    return m_originalLanguage;
}

int TermBaseLanguagesEdit::translationLanguage() const
{
    return m_translationLanguage;
}

QList<int> TermBaseLanguagesEdit::columnMapping() const
{
    QList<int> mapping;
    for (const QComboBox* box : {ui->origColCombo, ui->transColCombo, ui->catColCombo,
                                 ui->remarkColCombo, ui->refColCombo})
        mapping << box->currentData().toInt();
    return mapping;
}

void TermBaseLanguagesEdit::setColumnMapping(const QList<int>& mapping)
{
    const QList<QComboBox*> boxes{ui->origColCombo, ui->transColCombo, ui->catColCombo,
                                  ui->remarkColCombo, ui->refColCombo};
    // A short list sets only the first boxes, and entries past the fifth are ignored.
    for (int field = 0; field < boxes.size() && field < mapping.size(); ++field)
        selectData(boxes.at(field), mapping.at(field));
}

void TermBaseLanguagesEdit::on_okButton_clicked()
{
    if (m_xlsxMode) {
        QList<int> used = columnMapping();
        // Several fields may be "None" at once, so zeros do not count as duplicates. 1, 2, 0, 0, 3
        // passes; 1, 2, 2, 0, 0 leaves three entries but two distinct ones and is refused, with
        // the dialog still open.
        used.removeAll(0);
        if (used.size() != QSet<int>(used.begin(), used.end()).size()) {
            inform(tr("Duplicated columns are not allowed!"));
            return;
        }
    }
    const int original = ui->originalLangCombo->currentData().toInt();
    const int translation = ui->translationLangCombo->currentData().toInt();
    if (original == translation) {
        inform(tr("The original and the translation cannot be entered in the same way!"));
        return;
    }
    // Stored only now, so a refused pair never reaches a caller.
    m_originalLanguage = original;
    m_translationLanguage = translation;
    accept();
}

void TermBaseLanguagesEdit::on_cancelButton_clicked()
{
    reject();
}

void TermBaseLanguagesEdit::inform(const QString& text)
{
    Common::informationBox(text, tr("Ok"), this, QString());
}
