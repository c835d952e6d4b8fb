#pragma once
// The spelling check of a project's lines. Until the check is built it keeps what the page hands
// it and offers the signals the page applies.

#include "document/subctx.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class ProjectData;
class SubtitleModelBase;

class TypoCheckDialog : public QDialog {
    Q_OBJECT
public:
    // The model comes by setModel: the page makes its dialogs from their parent alone.
    explicit TypoCheckDialog(QWidget* parent = nullptr);

    void setModel(SubtitleModelBase* model);
    void setProjectData(ProjectData* projectData);
    void setTermWordSets(QSet<QString>* confirmedTermWords, QSet<QString>* termTranslations);
    void setBeforeCheckHandler(const std::function<void()>& handler);
    void setProjectPermission(bool permitted);
    bool projectPermission() const;
    void loadDialects();
    int resetCount() const;

public slots:
    void reset();

signals:
    void chkProjectPermission();
    void signalResetSpellRejectAndIgnore(bool resetTerm);
    void modifyProjectData(QList<SubCtx::SubtitleDialog> newDlgDatas);
    void locateRow(SubCtx::SubtitleDialog dlg);
    void saveSubtitleToProject(int row, QString translateText, QString originText,
                               SubCtx::SubtitleDialog& dlg);
    void saveSubtitleToProject();

private:
    SubtitleModelBase* m_model = nullptr;
    ProjectData* m_projectData = nullptr;
    QSet<QString>* m_confirmedTermWords = nullptr;
    QSet<QString>* m_termTranslations = nullptr;
    std::function<void()> m_beforeCheck;
    bool m_permitted = false;
    int m_resets = 0;
};
