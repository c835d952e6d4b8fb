/*
 * Declares a placeholder page that tracks whether its tab is showing, with signals for upload
 * tasks, recharge prompts, login and web links.
 */
#pragma once
// AI subtitle generation: uploads a video for speech recognition.

#include "Frames/placeholderpage.h"
#include "core/guidesublinktype.h"
#include "core/localstorage.h"

class AITranslateSubtitle : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AITranslateSubtitle(QWidget* parent = nullptr);

    void onMainWindowPostPageChanged(int tab);
    bool isPageShown() const;

signals:
    void addNewUploadTask(const LocalStorage::UploadTaskItem& task);
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void tryLogin();
    void viewWeb(GuideSubLinkType link);

private:
    // False until a page change reports this page's tab.
    bool m_shown = false;
};
