#pragma once
// Edits one line of the dubbing table: its times, the text that is dubbed and the voice of its
// current dub record, with an audition of the line through the host's dubbing engine.

#include "document/subctx.h"

#include <QDialog>
#include <QSet>

class DubbingItemWidget;
class SubtitleModelBase;

namespace Ui {
class DubbingDialogEdit;
}

class DubbingDialogEdit : public QDialog {
    Q_OBJECT
public:
    DubbingDialogEdit(SubtitleModelBase* model, int dubMode, const QString& projectFilePath,
                      QWidget* parent = nullptr);
    ~DubbingDialogEdit() override;

    void setDialog(const SubCtx::SubtitleDialog& line);
    // The edited line, after Ok.
    SubCtx::SubtitleDialog dialog() const { return m_loaded; }
    DubbingItemWidget* itemWidget() const;

    // False only when times, the dubbed text, the dictionaries and the voice settings of the
    // current dub records are all equal.
    static bool dubSettingsChanged(const SubCtx::SubtitleDialog& a, const SubCtx::SubtitleDialog& b,
                                   int mode);
    // The new line's current record names a clip, other than the old one's, that exists.
    static bool hasNewDubFile(const SubCtx::SubtitleDialog& newLine,
                              const SubCtx::SubtitleDialog& oldLine, const QString& projectPath,
                              int mode);

public slots:
    void on_auditionButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void onDubDialogComplete(int retCode, QString errStr, QString filepath, int duration);
    void onDubDictionariesChanged(QSet<qint64> ids);

signals:
    void dubDialog(int row, SubCtx::SubtitleDialog dlg);
    void playSound(SubCtx::SubtitleDialog dlg);

private:
    SubCtx::SubtitleDialog dialogFromUi() const;
    bool clipExists(const SubCtx::SubtitleDialog& line) const;

    Ui::DubbingDialogEdit* ui;
    SubtitleModelBase* m_model;
    int m_mode;
    QString m_projectPath;
    SubCtx::SubtitleDialog m_loaded;
    SubCtx::SubtitleDialog m_working;
};
