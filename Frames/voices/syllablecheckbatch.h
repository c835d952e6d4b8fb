#pragma once
// What one batch of the syllable check carries from its requests to their reply handlers.

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>

class QStandardItem;
class SyllableConsistencyDialog;

struct SyllableCheckBatch {
    using Pairs = QList<QPair<QStandardItem*, QString>>;

    int startIndex = 0;
    QMap<QStandardItem*, QString> originBatch;
    // The handlers do nothing once the dialog is gone.
    QPointer<SyllableConsistencyDialog> guard;
    SyllableConsistencyDialog* dialog = nullptr;
    Pairs translatedPairs;
    int count = 0;
    bool hasTranslation = false;
    bool more = false;
    int batchSize = 0;
    Pairs originalPairs;
    QMap<QStandardItem*, QString> translationBatch;
    QString translationLanguageCode;
};
