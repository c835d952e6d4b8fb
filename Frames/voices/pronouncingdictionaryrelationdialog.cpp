#include "Frames/voices/pronouncingdictionaryrelationdialog.h"

PronouncingDictionaryRelationDialog::PronouncingDictionaryRelationDialog(Setter setter,
                                                                         Getter getter,
                                                                         QWidget* parent)
    : QDialog(parent)
    , m_setter(std::move(setter))
    , m_getter(std::move(getter))
{
    setWindowTitle(tr("Relation Dict"));
}

void PronouncingDictionaryRelationDialog::setStringList(const QStringList& names)
{
    m_names = names;
}

void PronouncingDictionaryRelationDialog::setSelectedIds(const QSet<qint64>& ids)
{
    m_selectedIds = ids;
}
