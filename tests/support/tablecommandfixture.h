/*
 * Builds a table from made-up lines, runs an undo command on it and compares the table's states as
 * text. The describe functions turn a line and its nested data into one string, snapshot() joins
 * the header and all rows into a list, and the round trip check compares such lists before and
 * after each undo and redo. A failed comparison therefore shows readable text. The program's
 * settings object is shared with everything else in the process, and setting up a table changes
 * it.
 */
#pragma once
// A subtitle table with its view, undo stack and a page callback that keeps parts, for tests of
// the table's undo commands and editor; and whole-document snapshots to compare states by value.

#include "core/globalsettings.h"
#include "document/commoncommandcallback.h"
#include "table/subtitletablemodel.h"

#include <QDebug>
#include <QStringList>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace TableTesting {

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;

// Keeps a current part and logs the part calls in order, so a test can compare `calls` with the
// sequence it expects.
class PartsCallBack : public CommonCommandCallBack
{
public:
    int getCurrentPartIndex() override { return currentPart; }
    void updatePartRowRange(int partIndex, int rowDelta, bool updateDuration) override
    {
        // The flag is logged as 1 or 0: part 1, delta -2 and true give "range 1 -2 1".
        calls << QString("range %1 %2 %3").arg(partIndex).arg(rowDelta).arg(updateDuration);
    }
    bool switchToPart(int partIndex) override
    {
        calls << QString("switch %1").arg(partIndex);
        // Compared before the assignment, or the answer would always be false. From part 0,
        // switching to 1 twice returns true, then false, and both calls are logged.
        const bool changed = currentPart != partIndex;
        currentPart = partIndex;
        return changed;
    }
    // From here on the answers are fixed and nothing is logged.
    bool queryOnlineRowState(int, void*, void*) override { return false; }
    bool fillLastModifyTime(SubtitleDialog&) override { return false; }
    void updateTranslateLanguages(int, int) override {}
    void applyFileStyle(const QString&, const SubCtx::SubtitleStyle&) override {}
    void modifyDialog(int, const SubtitleDialog&) override {}
    void updateModified(bool) override {}
    void updateSrtStyle(const QVariantMap&) override {}
    void setPlayerDefaultStyle() override {}
    QString currentFile() override { return {}; }
    QStringList extraInputArgs() override { return {}; }
    QMap<int, QVariant> videoInfo() override { return {}; }
    bool checkOfflineOnly() override { return true; }

    int currentPart = 0;
    QStringList calls;
};

inline SubtitleDialog line(int start, int end, const QString& original,
                           const QString& translation = {})
{
    SubtitleDialog result;
    result.start = start;
    result.end = end;
    result.ext.original = original;
    result.ext.translation = translation;
    result.key = QString("key %1-%2 %3").arg(start).arg(end).arg(original);
    return result;
}

// Numbered lines "line 0", "line 1", ... one second each.
inline QList<SubtitleDialog> numberedLines(int count)
{
    QList<SubtitleDialog> lines;
    for (int i = 0; i < count; ++i)
        lines << line(i * 1000, i * 1000 + 900, QString("line %1").arg(i));
    return lines;
}

// Works for a type that QDebug can print, so values are compared without naming their fields here;
// two that print alike count as equal.
template <typename T>
QString debugText(const T& value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

inline QString describeDub(const SubCtx::DubData& d)
{
    // The text is filled in last because a later arg() would take a "%1" inside it for a place
    // marker.
    return QString("%1|%2|%3|%4|%5|%6 %7 %8 %9 %10 %11|%12 %13 %14 %15 %16 %17|%18")
        .arg(d.lang).arg(d.langCode, d.voiceCode, d.voiceId, d.styleCode)
        .arg(d.speed).arg(d.volume).arg(d.pitch).arg(d.similarity).arg(d.stability)
        .arg(d.videoScale).arg(d.scaleLinespace).arg(d.scaleOffset).arg(d.status)
        .arg(d.duration).arg(d.oldFrom).arg(d.oldTo).arg(d.text);
}

inline QString describeExt(const SubCtx::SubExtData& e)
{
    // The fixed fields come first, then the lists with a word before each entry, so a spelling, a
    // ruby item and a piece cannot be mistaken for one another.
    QStringList parts{e.translation, e.original, debugText(e.vertAttr)};
    for (const auto* spelling : {&e.originalSpelling, &e.translationSpelling})
        for (const SubCtx::SpellWord& w : *spelling)
            parts << QString("spell %1 %2 %3 %4").arg(w.from).arg(w.to).arg(w.type).arg(w.word);
    for (const SubExtRubyItem& item : e.ruby.items())
        parts << QString("ruby %1 %2 %3").arg(item.id).arg(item.text, debugText(item.attributes));
    for (const auto* pieces : {&e.translationPieces, &e.originalPieces})
        for (const SubCtx::AssPiece& piece : *pieces)
            parts << QString("piece %1 %2 %3").arg(piece.compileTag, piece.drawText).arg(piece.items.size());
    return parts.join(" / ");
}

// Every field of the line; the run-time key only when asked for.
inline QString describe(const SubtitleDialog& l, bool withKey)
{
    // Sorted so that the text depends on which ids there are, not on the order values() gives
    // them.
    QList<qint64> dictIds = l.dictIds.values();
    std::sort(dictIds.begin(), dictIds.end());
    QStringList postils;
    for (const SubCtx::SubtitlePostil& p : l.postils)
        postils << QString("%1,%2,%3,%4").arg(p.content, p.user, p.uid, p.editTime.toString(Qt::ISODate));
    return QStringList{
        QString("%1-%2 t%3 i%4 r%5 v%6").arg(l.start).arg(l.end).arg(l.torder).arg(l.index)
            .arg(l.hasRuby).arg(l.vertical),
        withKey ? l.key : QString(), l.id, l.time, debugText(l.tags), debugText(l.assFields),
        QStringList{l.corpus.speaker, l.corpus.scene, l.corpus.dialect, l.corpus.joinNext,
                    l.corpus.literalTranslation, l.corpus.tcQuality, l.corpus.ocrPos}.join(","),
        postils.join(";"), debugText(l.tagProperties), debugText(l.tagPropertyEdits),
        debugText(dictIds), describeDub(l.dubTrans), describeDub(l.dubOrigin),
        describeDub(l.cloneTrans), describeDub(l.cloneOrigin),
        QString("%1 %2 %3").arg(l.forceAlign.lang).arg(l.forceAlign.langCode, l.forceAlign.voiceCode),
        l.character, describeExt(l.ext)}.join(" | ");
}

// The held document's header fields and every row with its part id.
inline QStringList snapshot(const SubtitleModelBase& model, bool withKeys = true)
{
    // The header takes the first three entries, so row r is entry r + 3.
    const SubtitleData info = model.documentInfo();
    QStringList rows{debugText(info.styles), info.charset, info.title};
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.partIdOfRow(row) + " :: " + describe(model.dialogAt(row), withKeys);
    return rows;
}

// For tests that care only about which rows there are and in what order.
inline QStringList originals(const SubtitleModelBase& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.dialogAt(row).ext.original;
    return texts;
}

// Members are destroyed from the last to the first, so the stack with its commands and the view go
// while the model still exists.
struct Table {
    Table()
    {
        // This also gives the view the selection model that selectedRows() reads.
        view.setModel(&model);
        // Qt's selectedRows() reports only rows selected across all columns, which selecting by
        // rows ensures.
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        GlobalSettings* settings = GlobalSettings::instance();
        // These outlive the table, so each new one sets them again.
        settings->translationProperty = TranslationProperty{0, 1, true, false};
        settings->dubTargetIsTranslation = true;
    }

    void load(const QList<SubtitleDialog>& lines)
    {
        SubtitleData document;
        document.primaryPart.dialogs = lines;
        model.load(document);
    }

    // Parts "11", "12", ... of `sizes` lines each, in a model that keeps parts.
    void loadParts(const QList<int>& sizes)
    {
        model.setPartsMode(true);
        SubtitleData document;
        int next = 0;
        for (int p = 0; p < sizes.size(); ++p) {
            SubCtx::SubtitlePart part;
            part.id = QString::number(11 + p);
            for (int i = 0; i < sizes.at(p); ++i, ++next)
                part.dialogs << line(next * 1000, next * 1000 + 900, QString("line %1").arg(next));
            // The document holds its first part apart from the others.
            if (p == 0)
                document.primaryPart = part;
            else
                document.parts << part;
        }
        model.load(document);
    }

    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows << index.row();
        // The selection model gives rows in no promised order.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Pushes the command (its redo runs), then checks that undo gives the state before back and
    // that redo and a second undo repeat the states exactly. Keys are compared only when the
    // command keeps them.
    void checkRoundTrip(QUndoCommand* command, bool keysKept = true)
    {
        checkRoundTripOf([this, command] { stack.push(command); }, keysKept);
    }

    // The same for an action that pushes one command.
    void checkRoundTripOf(const std::function<void()>& action, bool keysKept = true)
    {
        const QStringList before = snapshot(model, true);
        // The count includes undone commands, which a push discards, so start with nothing left to
        // redo.
        const int steps = stack.count();
        action();
        // Fails when the action pushed nothing or more than one command. A failed QCOMPARE leaves
        // only this function; the calling test goes on.
        QCOMPARE(stack.count(), steps + 1);
        // keysKept loosens only the states after the command, whose redo may make new keys. The
        // states after undo are compared with keys in either case.
        const QStringList after = snapshot(model, keysKept);
        stack.undo();
        QCOMPARE(snapshot(model, true), before);
        stack.redo();
        QCOMPARE(snapshot(model, keysKept), after);
        stack.undo();
        QCOMPARE(snapshot(model, true), before);
        // Leaves the command applied, so the caller can go on to check its result.
        stack.redo();
    }

    SubtitleTableModel model;
    QTableView view;
    QUndoStack stack;
    PartsCallBack callBack;
};

} // namespace TableTesting
