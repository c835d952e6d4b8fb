#pragma once
// The editing operations of a subtitle table, carried out for the page that owns it: clipboard,
// times from the player, clearing, selection moves, inserting, merging, splitting, removing,
// tagging, time offsets, row spacing, frame-rate conversion and line breaks. Each operation asks
// the page's guards first and pushes at most one undo command. GUI thread only.

#include "document/subctx.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class CommonCommandCallBack;
class QTableView;
class QUndoCommand;
class QUndoStack;
class QWidget;
class SubtitleModelBase;

class SubtitleTableEditor : public QObject
{
    Q_OBJECT

public:
    using Tags = QList<QPair<QString, QString>>;
    using Guard = std::function<bool()>;

    // What the editor reads of the player, in ms.
    struct PlayerTimes {
        std::function<int()> currentTime;
        std::function<int()> totalTime;
    };

    static constexpr const char* kMimeType = "SubtitleDialog";

    SubtitleTableEditor(QTableView* view, const PlayerTimes& player, const Tags* tagModeTags,
                        std::function<int()> currentPartStartTime, Guard checkSubtitleLoaded,
                        Guard checkProject, Guard checkContentLock, Guard checkTimeLock,
                        QUndoStack* undoStack, CommonCommandCallBack* callBack, QWidget* parent);

    // The align setting as a signed offset: negative when times are to be advanced.
    static int alignOffset();
    // The lines of the clipboard's own format; false, with no line, when its payload is damaged.
    static bool readClipboardLines(QList<SubCtx::SubtitleDialog>& lines);

public slots:
    void copyDialogs();
    void copyOriginalLines();
    void copyOriginalText();
    void copyTranslationLines();
    void copyTranslationText();
    void pasteDialogs();
    void fillStartTime(bool withOffset);
    void fillEndTime(bool withOffset);
    void fillEndAndNextStart();
    void clearTexts();
    void clearTimes();
    void selectNextRow(bool emitDontMoveAxis);
    void selectPreviousRow();
    void selectNextTagged();
    void selectPreviousTagged();
    bool selectionHasTags() const;

    void insertDialogAtPlayer();
    void insertDialogAfter();
    void insertDialogBefore();
    void insertMultiLines();
    void mergeIdenticalDialogs();
    void mergeSelectedDialogs();
    void mergeSelectedMultiLine();
    void mergeWithNext();
    void mergeWithPrevious();
    void splitCurrentDialog();
    void splitDialog(int row, const QList<SubCtx::SubtitleDialog>& pieces);
    void removeSelectedDialogs();
    void tagSelectedDialogs(const Tags& tags);
    void offsetTimes();
    void modifyDialogs(const QList<int>& rows, QList<SubCtx::SubtitleDialog> lines);
    void adjustRowSpacing();
    void onFps23d976To25Action();
    void onFps25To23d976Action();
    void removeLineBreaks();

signals:
    void showNotifyMessage(const QString& msg);
    void dontMoveAxis();

private:
    enum Side { Translation = 1, Original = 2 };

    SubtitleModelBase* model() const;
    QList<int> selectedRows() const;
    int currentRow() const;
    bool hasRow(int row) const;
    void selectSingleRow(int row);
    // Every guard in order; false at the first that answers no.
    static bool passes(std::initializer_list<const Guard*> guards);
    void push(QUndoCommand* command);
    void copyTexts(int side, bool asLines);
    void putOnClipboard(const QByteArray& lines, const QString& text);
    // The player position, optionally moved by the align offset, never past the media's end.
    int playerTime(bool withOffset) const;
    bool confirmAxisUpdate();
    void fillTime(bool start, bool withOffset);
    void insertLines(int row, const QList<SubCtx::SubtitleDialog>& lines,
                     CommonCommandCallBack* callBack);
    SubCtx::SubtitleDialog baseLine(int row) const;
    void mergeRows(const QList<int>& rows, int mode);
    QList<int> offsetTargetRows(int target, int current) const;
    void convertFrameRate(double factor);
    // Moves the rows' lines to the times `newTime` gives for their own, as modifyDialogs would
    // the lines so moved.
    void retimeDialogs(const QList<int>& rows, const std::function<int(int)>& newTime);
    // Asks whether to go on when that many lines would start or end before zero.
    bool acceptsNegativeTimes(int negative) const;
    void tellRowsChanged(int count);

    QTableView* m_view;
    PlayerTimes m_player;
    const Tags* m_tagModeTags;
    std::function<int()> m_currentPartStartTime;
    Guard m_checkSubtitleLoaded;
    Guard m_checkProject;
    Guard m_checkContentLock;
    Guard m_checkTimeLock;
    QUndoStack* m_undoStack;
    CommonCommandCallBack* m_callBack;
    QWidget* m_parent;
};
