/*
 * Declares a placeholder page that keeps a project path and a layout state between calls, with the
 * page changes and the project path arriving through slots.
 */
#pragma once
// The manual time proofreading page on waveform and spectrum images.

#include "Frames/placeholderpage.h"

#include <QByteArray>
#include <QString>

class ManualTimeProofreadWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ManualTimeProofreadWidget(QWidget* parent = nullptr);

    QString projectFile() const;
    QByteArray saveLayoutState() const;
    void restoreLayoutState(const QByteArray& state);

public slots:
    void onPrePageChanged(int tab);
    void onPostPageChanged(int tab);
    void openProject(const QString& file);

signals:
    void toEditSubtitle();
    void toEditShortcut();
    void openAndEditSubtitle(const QString& file);
    void pengdingOpenOtherStageZVUML(int stage, const QString& file);

private:
    QString m_projectFile;
    // Not interpreted here; empty until restoreLayoutState is called, then returned byte for byte.
    QByteArray m_layoutState;
};
