#pragma once
// Edits one line with its dub settings and auditions it. Until the editor is built it answers
// the line it was last given.

#include "document/subctx.h"

#include <QDialog>
#include <QSet>

class DubbingItemWidget;
class SubtitleModelBase;

class DubbingDialogEdit : public QDialog {
    Q_OBJECT
public:
    DubbingDialogEdit(SubtitleModelBase* model, int dubMode, const QString& projectFilePath,
                      QWidget* parent = nullptr);

    void setDialog(const SubCtx::SubtitleDialog& line);
    SubCtx::SubtitleDialog dialog() const { return m_line; }
    DubbingItemWidget* itemWidget() const { return m_itemWidget; }
    // The two tests of the edited line against the one it was opened with.
    bool dubSettingsChanged(const SubCtx::SubtitleDialog& old) const;
    bool contentChanged(const SubCtx::SubtitleDialog& old) const;
    int lastAuditionResult() const { return m_lastAuditionResult; }

public slots:
    void onDubDialogComplete(int retCode, QString errStr, QString filepath, int duration);
    void onDubDictionariesChanged(QSet<qint64> ids);

signals:
    void dubDialog(int row, SubCtx::SubtitleDialog dlg);
    void playSound(SubCtx::SubtitleDialog dlg);

private:
    int m_dubMode;
    SubCtx::SubtitleDialog m_line;
    DubbingItemWidget* m_itemWidget;
    int m_lastAuditionResult = -1;
};
