/*
 * Asks which web data to clear and reports the choice as bit flags. The constructor builds both
 * boxes already checked and wires the buttons by object name; these only close the dialog with
 * accept or reject. The caller reads clearFlags() afterwards, while the dialog still exists.
 */
#include "Frames/start/webdataclearoptiondialog.h"

#include "core/common_format.h"
#include "core/globalsettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The button starts without a parent; the dialog takes ownership once the row joins its layout.
QPushButton* addButton(QHBoxLayout* row, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

} // namespace

WebDataClearOptionDialog::WebDataClearOptionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName("WebDataClearOptionDialog");
    setWindowTitle(tr("Web data clear option"));

    m_storageCheck = new QCheckBox(tr("Clear web storage(you can log out)"));
    m_storageCheck->setObjectName("clearWebStorageCheck");
    m_storageCheck->setChecked(true);
    // Measured once at construction, so the size shown does not follow later changes of the cache.
    const QString cacheSize = Common::formatFileSize(
        GlobalSettings::instance()->webDataSize(GlobalSettings::WebCache));
    m_cacheCheck = new QCheckBox(
        tr("Clear image and file cache(you can release %1. It will be slow when start next time)")
            .arg(cacheSize));
    m_cacheCheck->setObjectName("clearWebCacheCheck");
    m_cacheCheck->setChecked(true);
    auto* note = new QLabel(tr("Note: web cache will be cleared after quit."));
    note->setObjectName("label");

    auto* group = new QVBoxLayout;
    group->setSpacing(10);
    group->addWidget(m_storageCheck);
    group->addWidget(m_cacheCheck);
    group->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    addButton(buttons, "okButton", tr("Ok"));
    addButton(buttons, "cancelButton", tr("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(group);
    layout->addStretch();
    layout->addLayout(buttons);

    // Matches slots such as on_okButton_clicked to the child named okButton. It must run after the
    // layouts have made the buttons children of the dialog, and renaming either side breaks the
    // connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// Both boxes checked give WebStorage | WebCache, none gives 0. The boxes keep their state after a
// cancel, so check the dialog's result before using the flags.
int WebDataClearOptionDialog::clearFlags() const
{
    int flags = 0;
    if (m_storageCheck->isChecked())
        flags |= GlobalSettings::WebStorage;
    if (m_cacheCheck->isChecked())
        flags |= GlobalSettings::WebCache;
    return flags;
}

void WebDataClearOptionDialog::on_okButton_clicked()
{
    accept();
}

void WebDataClearOptionDialog::on_cancelButton_clicked()
{
    reject();
}
