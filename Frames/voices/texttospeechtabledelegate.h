#pragma once
// Draws a line cell of the text-to-speech table one band per text line, with the words of the
// line's pronunciation dictionaries on a yellow ground. The cut runs are cached on the item.

#include "document/subctx.h"
#include "formats/highlighthelper.h"

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>

#include <functional>

class QTableView;

class TextToSpeechTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using KeyMarkups = QList<QPair<QString, QString>>;
    using ConditionsProvider = std::function<QList<HighlightHelper::HighlightCondition>(
        const SubCtx::SubtitleDialog&, KeyMarkups&, int, bool)>;
    using LineProvider = std::function<SubCtx::SubtitleDialog(int)>;
    using Runs = QList<QPair<QString, int>>;
    using CachedLines = QList<QPair<QString, Runs>>;

    static constexpr int kCacheStateRole = 7000;
    static constexpr int kCacheRunsRole = 7001;

    TextToSpeechTableDelegate(ConditionsProvider conditionsProvider, LineProvider lineProvider,
                              QTableView* view, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    CachedLines runsOf(const QModelIndex& index, const QStringList& textLines) const;

    ConditionsProvider m_conditionsProvider;
    LineProvider m_lineProvider;
    QTableView* m_view;
};

Q_DECLARE_METATYPE(TextToSpeechTableDelegate::CachedLines)
