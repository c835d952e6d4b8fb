#pragma once
// Chooses the pronunciation dictionaries of lines. Until the chooser is built it answers the
// ids it was last given.

#include "document/subctx.h"

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <functional>

class PronouncingDictionaryRelationDialog : public QDialog {
    Q_OBJECT
public:
    using Dictionaries = QMap<QString, SubCtx::PronouncingDictionary>;
    using Setter = std::function<void(const Dictionaries&)>;
    using Getter = std::function<Dictionaries()>;

    PronouncingDictionaryRelationDialog(Setter setter, Getter getter, QWidget* parent = nullptr);

    // The names to pre-select.
    void setStringList(const QStringList& names);
    QStringList stringList() const { return m_names; }
    QSet<qint64> selectedIds() const { return m_selectedIds; }
    void setSelectedIds(const QSet<qint64>& ids);

private:
    Setter m_setter;
    Getter m_getter;
    QStringList m_names;
    QSet<qint64> m_selectedIds;
};
