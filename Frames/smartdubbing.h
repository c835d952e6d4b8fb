#pragma once
// Smart dubbing: synthetic and cloned voices for the lines of a project.

#include "Frames/placeholderpage.h"

#include <QString>

class SmartDubbing : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SmartDubbing(QWidget* parent = nullptr);

    // Only a logged-in user dubs.
    bool isDubbing() const;
    // Stands in for the page's dubbing job until the page is built.
    void setDubbing(bool dubbing);
    void stopDubbing();
    void onMainWindowPrePageChanged(int tab);
    void onMainWindowPostPageChanged(int tab);

signals:
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);
    void pengdingOpenOtherStageZVUML(int stage, const QString& file);
    void tryLogin();

private:
    bool m_dubbing = false;
};
