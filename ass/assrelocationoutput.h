#pragma once
// Writes ruby and vertical lines as positioned ASS events. Finished layouts are kept for the
// whole process by line index, so an unchanged line is not laid out again and project files
// can carry them.

#include "document/subctx.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

struct AssLayoutCacheEntry {
    bool hasRuby = false;
    bool vertical = false;
    bool singleLanguage = false; // the settings had no translation language
    double parFactor = 0.0;
    QVariantMap assFields;
    SubCtx::SubExtData ext;
    QString text; // the positioned "Dialogue: " lines
};

class AssRelocationOutput : public QObject
{
    Q_OBJECT

public:
    explicit AssRelocationOutput(QObject* parent = nullptr);

    // GUI thread only; created on first use.
    static QMap<int, AssLayoutCacheEntry>& layoutCache();
};
