#include "Frames/linedialogs/splitsubtitledialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "core/globalsettings.h"
#include "widgets/sidebaredit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

SidebarEdit* namedEditor(const char* objectName, QWidget* parent)
{
    auto* edit = new SidebarEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    return edit;
}

SubCtx::SubExtData piece(const QString& translation, const QString& original)
{
    SubCtx::SubExtData text;
    text.translation = translation;
    text.original = original;
    return text;
}

} // namespace

SplitSubtitleDialog::SplitSubtitleDialog(QWidget* parent) : QDialog(parent)
{
    buildForm();
    LineDialogForm::setPlainDialogFlags(this);
    m_enterSplitCheck->setChecked(
        GlobalSettings::instance()->value(GlobalSettings::SplitWhenEnter) == QLatin1String("1"));
    for (SidebarEdit* edit : {m_translationEdit, m_originalEdit, m_lonelyEdit})
        edit->installEventFilter(this);
}

void SplitSubtitleDialog::buildForm()
{
    setWindowTitle(tr("SplitSubtitleDialog"));
    auto* layout = new QVBoxLayout(this);
    m_editStack = new QStackedWidget(this);
    m_editStack->setObjectName("editStack");

    auto* dualPage = new QWidget(m_editStack);
    dualPage->setObjectName("dualLangsPage");
    auto* dualLayout = new QVBoxLayout(dualPage);
    dualLayout->setContentsMargins(0, 0, 0, 0);
    m_translationEdit = namedEditor("translationEdit", dualPage);
    m_originalEdit = namedEditor("originalEdit", dualPage);
    dualLayout->addWidget(m_translationEdit);
    dualLayout->addWidget(m_originalEdit);

    auto* singlePage = new QWidget(m_editStack);
    singlePage->setObjectName("singleLangPage");
    auto* singleLayout = new QVBoxLayout(singlePage);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    m_lonelyEdit = namedEditor("lonelyEdit", singlePage);
    singleLayout->addWidget(m_lonelyEdit);

    m_editStack->addWidget(dualPage);
    m_editStack->addWidget(singlePage);
    m_editStack->setCurrentIndex(0);
    layout->addWidget(m_editStack);

    auto* buttons = new QHBoxLayout;
    m_enterSplitCheck = new QCheckBox(tr("Split when enter"), this);
    m_enterSplitCheck->setObjectName("enterSplitCheck");
    buttons->addWidget(m_enterSplitCheck);
    buttons->addStretch();
    QPushButton* ok = LineDialogForm::fixedButton("okButton", tr("Ok"), {74, 28}, this);
    QPushButton* close = LineDialogForm::fixedButton("closeButton", tr("Close"), {74, 28}, this);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &SplitSubtitleDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &SplitSubtitleDialog::on_closeButton_clicked);
}

void SplitSubtitleDialog::setDialog(const SubCtx::SubExtData& text)
{
    m_text = text;
    if (text.translation.isEmpty()) {
        m_mode = OriginalOnly;
        m_lonelyEdit->setPlainText(text.original);
        m_editStack->setCurrentIndex(1);
    } else if (!text.original.isEmpty()) {
        m_mode = BothTexts;
        m_translationEdit->setPlainText(text.translation);
        m_originalEdit->setPlainText(text.original);
        m_editStack->setCurrentIndex(0);
    } else {
        m_mode = TranslationOnly;
        m_lonelyEdit->setPlainText(text.translation);
        m_editStack->setCurrentIndex(1);
    }
}

QList<SubCtx::SubExtData> SplitSubtitleDialog::resultDialogs() const
{
    return m_results;
}

QStringList SplitSubtitleDialog::splitText(const QString& text)
{
    QStringList parts;
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts;
}

QList<SubCtx::SubExtData> SplitSubtitleDialog::bothTextPieces() const
{
    QStringList translations = splitText(m_translationEdit->toPlainText());
    QStringList originals = splitText(m_originalEdit->toPlainText());
    QList<SubCtx::SubExtData> pieces;
    if (translations.isEmpty() && originals.isEmpty())
        return pieces;
    const int count = qMax(translations.size(), originals.size());
    while (translations.size() < count)
        translations << QString();
    while (originals.size() < count)
        originals << QString();
    for (int i = 0; i < count; ++i)
        pieces << piece(translations.at(i), originals.at(i));
    return pieces;
}

QList<SubCtx::SubExtData> SplitSubtitleDialog::singleTextPieces() const
{
    QList<SubCtx::SubExtData> pieces;
    for (const QString& part : splitText(m_lonelyEdit->toPlainText()))
        pieces << (m_mode == OriginalOnly ? piece(QString(), part) : piece(part, QString()));
    return pieces;
}

void SplitSubtitleDialog::on_okButton_clicked()
{
    m_results.clear();
    const QList<SubCtx::SubExtData> pieces =
        m_mode == BothTexts ? bothTextPieces() : singleTextPieces();
    if (pieces.isEmpty())
        return;
    m_results = pieces;
    GlobalSettings::instance()->setValue(GlobalSettings::SplitWhenEnter,
                                         m_enterSplitCheck->isChecked() ? QStringLiteral("1")
                                                                        : QStringLiteral("0"));
    accept();
}

void SplitSubtitleDialog::on_closeButton_clicked()
{
    reject();
}

bool SplitSubtitleDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool editor =
        watched == m_lonelyEdit || watched == m_translationEdit || watched == m_originalEdit;
    if (editor && event->type() == QEvent::KeyPress && m_enterSplitCheck->isChecked()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Not consumed: the editor inserts the line feed first, then the split runs at it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            QTimer::singleShot(0, this, &SplitSubtitleDialog::on_okButton_clicked);
    }
    return QDialog::eventFilter(watched, event);
}
