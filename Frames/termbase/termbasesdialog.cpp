/*
 * Lets the user tick the server's term bases in a table that can be narrowed by name and
 * languages. The constructor fills the language boxes and sends the query; setTermBases() adds the
 * rows when the reply arrives and filters them at once. Languages are compared by display name,
 * which both the box data and the table cells take from LanguageHelper. Filtering hides rows
 * without removing or unticking them, and selectedTermBaseIds() skips hidden ones, so their ticks
 * count again once they are shown.
 */
#include "Frames/termbase/termbasesdialog.h"

#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "net/serverrequest_requests.h"
#include "termbase/cloudtermjson.h"
#include "ui_termbasesdialog.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPointer>
#include <QtDebug>

namespace {

QString languageNameOf(const QString& code)
{
    LanguageInfo info;
    // A code LanguageHelper does not know leaves the cell empty, and such a row is then hidden by
    // any language chosen in that column's filter.
    return LanguageHelper::instance()->findByCode(code, &info) ? info.name : QString();
}

void selectLanguageById(QComboBox* combo, int id)
{
    // The id is first turned into a name, because the boxes hold names as their data. An unknown
    // id leaves the box on "Ignored", its first item.
    LanguageInfo info;
    if (!LanguageHelper::instance()->findById(id, &info))
        return;
    const int index = combo->findData(info.name);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

TermBasesDialog::TermBasesDialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TermBasesDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    fillLanguageCombos();

    ui->termBasesTable->setColumnCount(4);
    ui->termBasesTable->setHorizontalHeaderLabels(
        {tr("Name"), tr("Source language"), tr("Target language"), tr("Last modified time")});
    const int widths[] = {200, 100, 100, 140};
    for (int column = 0; column < 4; ++column)
        ui->termBasesTable->setColumnWidth(column, widths[column]);

    // The dialog may be destroyed before the server answers; the reply is then dropped. After an
    // error the table just stays empty.
    QPointer<TermBasesDialog> self(this);
    ServerRequest::queryAllTermBases(
        [self](const QJsonDocument& reply) {
            if (self)
                self->setTermBases(reply.object().value("data").toArray());
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::queryAllTermBases error" << code << message;
        });
}

TermBasesDialog::~TermBasesDialog() = default;

void TermBasesDialog::fillLanguageCombos()
{
    const QList<LanguageInfo> languages = LanguageHelper::instance()->knownLanguages();
    for (QComboBox* combo : {ui->fromLangCombo, ui->toLangCombo}) {
        combo->setView(new QListView(combo));
        // The empty data marks "no restriction" for rowPassesFilter().
        combo->addItem(tr("Ignored"), QString());
        for (const LanguageInfo& language : languages)
            combo->addItem(language.name, language.name);
    }
    // The filter starts on the current translation pair, so bases in other languages are hidden
    // until the user resets or changes it.
    const TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    selectLanguageById(ui->fromLangCombo, pair.originalLanguage);
    selectLanguageById(ui->toLangCombo, pair.translationLanguage);
}

void TermBasesDialog::setTermBases(const QJsonArray& data)
{
    QTableWidget* table = ui->termBasesTable;
    for (const QJsonValue& element : data) {
        const QJsonObject base = element.toObject();
        // Rows are added after the existing ones, so a second call would extend the list and not
        // replace it.
        const int row = table->rowCount();
        table->insertRow(row);
        auto* name = new QTableWidgetItem(base.value("tname").toString());
        // The id travels with the name item, where selectedTermBaseIds() reads it back.
        name->setData(TermBaseIdRole, CloudTermJson::idOf(base.value("baseId")));
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Unchecked);
        table->setItem(row, 0, name);
        table->setItem(row, 1, new QTableWidgetItem(languageNameOf(base.value("sourceLang").toString())));
        table->setItem(row, 2, new QTableWidgetItem(languageNameOf(base.value("targetLang").toString())));
        // JSON numbers are doubles, which hold present-day millisecond times (about 1.7e12)
        // exactly. A missing field gives 0 and shows as the epoch in local time.
        const qint64 time = qint64(base.value("lastModifyTimeNum").toDouble());
        table->setItem(row, 3,
                       new QTableWidgetItem(QDateTime::fromMSecsSinceEpoch(time).toString(
                           QStringLiteral("yyyy-MM-dd hh:mm"))));
    }
    on_searchButton_clicked();
}

QList<qint64> TermBasesDialog::selectedTermBaseIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < ui->termBasesTable->rowCount(); ++row) {
        const QTableWidgetItem* name = ui->termBasesTable->item(row, 0);
        if (name && name->checkState() == Qt::Checked && !ui->termBasesTable->isRowHidden(row))
            ids << name->data(TermBaseIdRole).toLongLong();
    }
    return ids;
}

void TermBasesDialog::on_keywordEdit_returnPressed()
{
    on_searchButton_clicked();
}

bool TermBasesDialog::rowPassesFilter(int row) const
{
    const QString keyword = ui->keywordEdit->text();
    const QString source = ui->fromLangCombo->currentData().toString();
    const QString target = ui->toLangCombo->currentData().toString();
    const auto text = [this, row](int column) {
        const QTableWidgetItem* item = ui->termBasesTable->item(row, column);
        return item ? item->text() : QString();
    };
    // All three conditions must hold. The keyword may appear anywhere in the name in any case, but
    // a language has to match its cell exactly.
    return (keyword.isEmpty() || text(0).contains(keyword, Qt::CaseInsensitive))
        && (source.isEmpty() || source == text(1)) && (target.isEmpty() || target == text(2));
}

void TermBasesDialog::on_searchButton_clicked()
{
    for (int row = 0; row < ui->termBasesTable->rowCount(); ++row)
        ui->termBasesTable->setRowHidden(row, !rowPassesFilter(row));
}

void TermBasesDialog::on_resetButton_clicked()
{
    ui->keywordEdit->clear();
    ui->fromLangCombo->setCurrentIndex(0);
    ui->toLangCombo->setCurrentIndex(0);
    // With every filter cleared each row would pass, so the rows are shown directly without
    // testing them.
    for (int row = 0; row < ui->termBasesTable->rowCount(); ++row)
        ui->termBasesTable->setRowHidden(row, false);
}

void TermBasesDialog::on_termBasesTable_cellChanged(int /*row*/, int column)
{
    // Only the first column carries tick boxes, so changes elsewhere cannot affect the "select
    // all" state.
    if (column == 0)
        updateSelectAllState();
}

void TermBasesDialog::updateSelectAllState()
{
    int checked = 0;
    int unchecked = 0;
    for (int row = 0; row < ui->termBasesTable->rowCount(); ++row) {
        const QTableWidgetItem* name = ui->termBasesTable->item(row, 0);
        if (!name)
            continue;
        (name->checkState() == Qt::Checked ? checked : unchecked) += 1;
    }
    // Hidden rows count too. With 2 of 5 rows ticked neither branch applies and the box stays
    // partial.
    Qt::CheckState state = Qt::PartiallyChecked;
    if (checked == 0 && unchecked > 0)
        state = Qt::Unchecked;
    else if (checked > 0 && unchecked == 0)
        state = Qt::Checked;
    // Setting the state from code does not emit clicked(), so on_selectAllCheck_clicked() is not
    // run and the rows keep their ticks.
    ui->selectAllCheck->setCheckState(state);
    ui->selectAllCheck->repaint();
}

void TermBasesDialog::on_okButton_clicked()
{
    accept();
}

void TermBasesDialog::on_cancelButton_clicked()
{
    reject();
}

void TermBasesDialog::on_selectAllCheck_clicked(bool checked)
{
    // Hidden rows are changed as well. Each change calls updateSelectAllState() through
    // cellChanged, but the loop goes by its own copy of the flag, so the box passing through
    // partial does not disturb it.
    for (int row = 0; row < ui->termBasesTable->rowCount(); ++row) {
        if (QTableWidgetItem* name = ui->termBasesTable->item(row, 0))
            name->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}
