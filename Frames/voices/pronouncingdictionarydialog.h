#pragma once
// Manages the document's pronunciation dictionaries. Until the manager is built it answers the
// dictionaries it was last given.

#include "document/subctx.h"

#include <QDialog>
#include <QMap>
#include <QStringList>

class PronouncingDictionaryDialog : public QDialog {
    Q_OBJECT
public:
    using Dictionaries = QMap<QString, SubCtx::PronouncingDictionary>;

    PronouncingDictionaryDialog(const Dictionaries& dictionaries, int mode,
                                const QStringList& names, QWidget* parent = nullptr);

    Dictionaries dictionaries() const { return m_dictionaries; }
    void setDictionaries(const Dictionaries& dictionaries);

private:
    Dictionaries m_dictionaries;
};
