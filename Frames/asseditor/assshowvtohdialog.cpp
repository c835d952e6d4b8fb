/*
 * Shows the original and the translation as read-only rows of character cells and toggles the
 * horizontal mark on the selected run when OK is pressed. The caller sets the cells, runs the
 * dialog and reads them back; the boxes are only a view, and the marks live in m_original and
 * m_translation. One press changes one text, the one whose selection changed last.
 */
#include "Frames/asseditor/assshowvtohdialog.h"

#include "core/globalsettings.h"
#include "ui_assshowvtohdialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QTextCursor>
#include <algorithm>

AssShowVToHDialog::AssShowVToHDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::AssShowVToHDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->origiTextEdit->setReadOnly(true);
    ui->transTextEdit->setReadOnly(true);
    connect(ui->origiTextEdit, &QTextEdit::selectionChanged, this,
            [this] { m_originalSelectedLast = true; });
    connect(ui->transTextEdit, &QTextEdit::selectionChanged, this,
            [this] { m_originalSelectedLast = false; });
    // Accept first, so the marking is in place when the caller's exec returns.
    disconnect(ui->okButton, SIGNAL(clicked()), this, SLOT(on_okButton_clicked()));
    // setupUi has already connected the slot by name; with both connections the toggle would run
    // twice and undo itself. accept() does not leave this lambda, so the marking still runs before
    // exec returns.
    connect(ui->okButton, &QPushButton::clicked, this, [this] {
        accept();
        on_okButton_clicked();
    });
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    auto* grid = static_cast<QGridLayout*>(ui->frame->layout());
    const bool translationFirst = languages.translationLineFirst;
    grid->addWidget(ui->transFrame, translationFirst ? 0 : 1, 0);
    grid->addWidget(ui->origiFrame, translationFirst ? 1 : 0, 0);
    // A translation language of -1 means there is none, and its box is hidden.
    ui->transFrame->setVisible(languages.translationLanguage != -1);
    alignLabels();
}

// Both labels as wide as the wider text, so that neither is cut and the two boxes line up.
void AssShowVToHDialog::alignLabels()
{
    int width = 0;
    for (QLabel* label : {ui->label_2, ui->label_3}) {
        // Polishing applies the style's font first, so that sizeHint measures the text as it will
        // be drawn.
        label->ensurePolished();
        width = std::max({width, label->minimumWidth(), label->sizeHint().width()});
    }
    ui->label_2->setMinimumWidth(width);
    ui->label_3->setMinimumWidth(width);
}

AssShowVToHDialog::~AssShowVToHDialog()
{
    delete ui;
}

void AssShowVToHDialog::setOriginal(const AssTextCells& cells)
{
    m_original = cells;
    writeCells(ui->origiTextEdit, cells);
}

void AssShowVToHDialog::setTranslation(const AssTextCells& cells)
{
    m_translation = cells;
    writeCells(ui->transTextEdit, cells);
}

AssTextCells AssShowVToHDialog::original() const
{
    return m_original;
}

AssTextCells AssShowVToHDialog::translation() const
{
    return m_translation;
}

void AssShowVToHDialog::on_okButton_clicked()
{
    if (m_originalSelectedLast)
        toggleSelection(ui->origiTextEdit, m_original);
    else
        toggleSelection(ui->transTextEdit, m_translation);
}

void AssShowVToHDialog::toggleSelection(QTextEdit* box, AssTextCells& cells)
{
    const QTextCursor cursor = box->textCursor();
    // Each cell fills one position in the document, so cursor positions serve as cell indexes:
    // selecting the second and third characters passes 1 and 3. An empty selection changes
    // nothing.
    if (cursor.selectionStart() != cursor.selectionEnd())
        toggleHorizontal(cells, cursor.selectionStart(), cursor.selectionEnd());
}

void AssShowVToHDialog::writeCells(QTextEdit* box, const AssTextCells& cells)
{
    box->clear();
    QTextCursor cursor(box->document());
    for (const AssTextChar& cell : cells) {
        // A new format per cell keeps one cell's mark and colours from spreading to the next.
        QTextCharFormat format;
        // Weak references let the document name a ruby or piece without keeping it alive.
        if (cell.ruby)
            format.setProperty(CellRubyProperty, QVariant::fromValue(cell.ruby.toWeakRef()));
        if (cell.piece)
            format.setProperty(CellPieceProperty, QVariant::fromValue(cell.piece.toWeakRef()));
        if (cell.hori) {
            format.setAnchor(true);
            format.setAnchorHref(QString());
            format.setProperty(CellHoriProperty, true);
            format.setForeground(QColor(QStringLiteral("White")));
            format.setBackground(QColor(QStringLiteral("DarkGreen")));
        }
        cursor.insertText(QString(cell.character), format);
    }
}
