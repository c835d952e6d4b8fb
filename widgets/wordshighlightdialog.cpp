/*
 * Edits a list of words and the options for highlighting them, but highlights nothing itself: its
 * owner reacts to the signals and reads words(), textScope() and isWholeWord(). The slots are
 * connected by name in setupUi. Changes to the list and the check boxes end in
 * on_highlightButton_clicked, so each one requests the highlight anew, even after it was
 * cancelled.
 */
#include "widgets/wordshighlightdialog.h"

#include "ui_wordshighlightdialog.h"

#include "core/common_files.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "formats/encoding.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QRegularExpression>

WordsHighlightDialog::WordsHighlightDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::WordsHighlightDialog)
{
    ui->setupUi(this);
    Common::widenToContents(ui->cancelHighlightButton);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

WordsHighlightDialog::~WordsHighlightDialog()
{
    delete ui;
}

QStringList WordsHighlightDialog::words() const
{
    QStringList texts;
    for (int row = 0; row < ui->wordsList->count(); ++row)
        texts << ui->wordsList->item(row)->text();
    return texts;
}

int WordsHighlightDialog::textScope() const
{
    // Bit flags: 1 for the translation, 2 for the original, 3 for both, 0 for neither.
    return (ui->translationCheck->isChecked() ? 1 : 0) | (ui->originalCheck->isChecked() ? 2 : 0);
}

bool WordsHighlightDialog::isWholeWord() const
{
    return ui->wholeWordCheck->isChecked();
}

int WordsHighlightDialog::isHighlightActive() const
{
    return m_highlightActive;
}

// Reopened where it was left.
void WordsHighlightDialog::closeEvent(QCloseEvent* event)
{
    // Looks idle, but setting the geometry marks the dialog as explicitly placed; otherwise Qt
    // would position it afresh on the next show.
    setGeometry(geometry());
    QDialog::closeEvent(event);
}

void WordsHighlightDialog::on_addButton_clicked()
{
    const QString word = askWord(tr("Add word"), tr("Add a word for highlight"), QString());
    // A cancelled dialog and a blank entry both arrive as an empty string and leave the list
    // alone.
    if (word.isEmpty())
        return;
    ui->wordsList->addItem(word);
    on_highlightButton_clicked();
}

void WordsHighlightDialog::on_editButton_clicked()
{
    editCurrentWord();
}

void WordsHighlightDialog::on_removeButton_clicked()
{
    Common::removeSelectedListItems(ui->wordsList);
    // Requested even when nothing was selected and the list is unchanged.
    on_highlightButton_clicked();
}

void WordsHighlightDialog::on_clearButton_clicked()
{
    ui->wordsList->clear();
    on_highlightButton_clicked();
}

// Every line becomes a word as it stands; a final line break adds one empty word, which no
// highlight uses.
void WordsHighlightDialog::on_importButton_clicked()
{
    const QString path = Common::getOpenFileName(this, QString(), QString(), wordFileFilter());
    if (path.isEmpty())
        return;
    QString text;
    // No encoding name: the file went away after it was chosen.
    if (Encoding::readFileAuto(path, text).isEmpty())
        return;
    // A run of breaks counts as one, so blank lines between words add nothing: "a\r\n\r\nb" gives
    // "a" and "b". Words are not trimmed here, unlike typed ones.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    ui->wordsList->addItems(text.split(lineBreaks));
    on_highlightButton_clicked();
}

void WordsHighlightDialog::on_exportButton_clicked()
{
    const QString path = Common::getSaveFileName(this, QString(), QString(), wordFileFilter());
    if (path.isEmpty())
        return;
    // No break follows the last word, so importing the file again adds no empty word. A failed
    // write is only logged.
    if (!Common::writeFile(path, words().join(QStringLiteral("\r\n")).toUtf8()))
        qWarning("WordsHighlightDialog: cannot write %s", qUtf8Printable(path));
}

void WordsHighlightDialog::on_translationCheck_toggled(bool /*checked*/)
{
    on_highlightButton_clicked();
}

void WordsHighlightDialog::on_originalCheck_toggled(bool /*checked*/)
{
    on_highlightButton_clicked();
}

void WordsHighlightDialog::on_wholeWordCheck_toggled(bool /*checked*/)
{
    on_highlightButton_clicked();
}

void WordsHighlightDialog::on_highlightButton_clicked()
{
    // Set before the signal, so that a slot asking isHighlightActive() gets the new state.
    m_highlightActive = 1;
    emit highlightRequested();
}

void WordsHighlightDialog::on_cancelHighlightButton_clicked()
{
    // Words and options stay, so the highlight can be requested again as it was.
    m_highlightActive = 0;
    emit cancelHighlightRequested();
}

void WordsHighlightDialog::on_filterButton_clicked()
{
    // Leaves m_highlightActive as it is: filtering and highlighting are separate requests.
    emit filterRequested();
}

void WordsHighlightDialog::on_wordsList_itemDoubleClicked(QListWidgetItem* /*item*/)
{
    editCurrentWord();
}

QString WordsHighlightDialog::askWord(const QString& title, const QString& label,
                                      const QString& text)
{
    QInputDialog dialog(this, Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Blanks alone become empty, which the callers treat like a cancelled dialog.
    return dialog.textValue().trimmed();
}

// An untranslated key would be taken as a pattern that no file name matches.
QString WordsHighlightDialog::wordFileFilter() const
{
    const char* key = "TextFileFilter";
    const QString filter = QCoreApplication::translate("Application", key);
    // translate() returns the key itself when there is no translation, so equality means none was
    // found.
    return filter == QLatin1String(key) ? tr("Text files (*.txt);;All files (*)") : filter;
}

void WordsHighlightDialog::editCurrentWord()
{
    // Without a current row the edit button does nothing.
    QListWidgetItem* item = ui->wordsList->currentItem();
    if (!item)
        return;
    const QString word = askWord(tr("Edit word"), tr("Edit a word for highlight"), item->text());
    if (word.isEmpty())
        return;
    // Changed in place, so the word keeps its row and words() its order.
    item->setText(word);
    on_highlightButton_clicked();
}
