/*
 * Declares a placeholder page that carries two values for its owner: a project path and a layout
 * state.
 */
#pragma once
// The manual dictation page.

#include "Frames/placeholderpage.h"

#include <QByteArray>
#include <QString>

class ListenRecordPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ListenRecordPage(QWidget* parent = nullptr);

    void onMainWindowPrePageChanged(int tab);
    void onMainWindowPostPageChanged(int tab);
    void openProjectFile(const QString& file, bool flag);
    QString projectFile() const;
    QByteArray saveLayoutState() const;
    void restoreLayoutState(const QByteArray& state);

signals:
    void setShortcutsRequested();
    void pengdingOpenOtherStageZVUML(int stage, const QString& file);

private:
    QString m_projectFile;
    // Opaque bytes: kept as restoreLayoutState received them, empty until then.
    QByteArray m_layoutState;
};
