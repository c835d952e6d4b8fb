#pragma once
// The home page: a guide of feature cards, the recent projects, tutorials and the service's
// notices, chosen in a navigation list. The page only fills its lists; whatever the user picks
// leaves as a signal for the main window.

#include "core/guidesublinktype.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class GuideSubWidget;
class QFrame;
class QJsonDocument;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QStackedWidget;

class StartPageWidget : public QWidget {
    Q_OBJECT
public:
    enum Section { GuideSection, ProjectSection, TutorialSection, NoticeSection };

    explicit StartPageWidget(QWidget* parent = nullptr);

    // The member whose cloud-task projects join the recent list while logged in.
    void setMemberId(qint64 mid);
    qint64 memberId() const;

    // Each selects its navigation entry, which shows and loads the section as a click would.
    void showGuideSection();
    void showProjectSection();
    void showTutorialSection();
    void showNoticeSection();
    // The section of the navigation list's current entry; the guide while none is current.
    Section currentSection() const;

signals:
    void tryOpenFile(const QString& file);
    void tryLogin();
    void tryLogout();
    void tryOpenProject(const QString& taskId);
    void tryOpenTask(const QString& taskId);
    void tryOpenDocTask(const QString& taskId);
    void tryOpenUrl(const QString& url);
    void tryOpenGuideLink(GuideSubLinkType linkType);

private slots:
    void on_openFileButton_clicked();
    void on_loginButton_clicked();
    void on_logoutButton_clicked();
    void on_prevTutorialButton_clicked();
    void on_nextTutorialButton_clicked();
    void on_prevNoticeButton_clicked();
    void on_nextNoticeButton_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpForm();
    QFrame* buildNavigationColumn(QWidget* parent);
    QWidget* buildGuidePage();
    QWidget* buildProjectPage();
    QWidget* buildTutorialPage();
    QWidget* buildNoticePage();
    void setUpGuideCards();
    void buildNavigationList();
    void layOutGuideCards();

    void onCurrentSectionChanged(QListWidgetItem* current);
    void loadRecentProjects();
    void loadTutorials();
    void showTutorialReply(const QJsonDocument& reply);
    void requestNoticePage(int page);
    void showNoticeReply(int page, const QJsonDocument& reply);
    void openNotice(QListWidgetItem* item);

    QListWidget* m_navigationList = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_guideContent = nullptr;
    QFrame* m_guideHeader = nullptr;
    QFrame* m_cardFrame = nullptr;
    QList<GuideSubWidget*> m_cards;
    QListWidget* m_projectList = nullptr;
    QListWidget* m_tutorialList = nullptr;
    QListWidget* m_noticeList = nullptr;
    QLabel* m_noticePageLabel = nullptr;
    QPushButton* m_openFileButton = nullptr;
    // The account frame and the tutorial pager: built for their names, never shown.
    QList<QWidget*> m_unusedWidgets;

    QListWidgetItem* m_guideItem = nullptr;
    QListWidgetItem* m_projectItem = nullptr;
    QListWidgetItem* m_tutorialItem = nullptr;
    QListWidgetItem* m_noticeItem = nullptr;
    qint64 m_memberId = -1;
    int m_noticePage = 1;
    const QIcon m_projectIcon;
};
