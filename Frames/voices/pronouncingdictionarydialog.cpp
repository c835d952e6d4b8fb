#include "Frames/voices/pronouncingdictionarydialog.h"

PronouncingDictionaryDialog::PronouncingDictionaryDialog(const Dictionaries& dictionaries, int,
                                                         const QStringList&, QWidget* parent)
    : QDialog(parent)
    , m_dictionaries(dictionaries)
{
    setWindowTitle(tr("Pronouncing Dict"));
}

void PronouncingDictionaryDialog::setDictionaries(const Dictionaries& dictionaries)
{
    m_dictionaries = dictionaries;
}
