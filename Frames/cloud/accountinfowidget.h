#pragma once
// The account panel beside the pages that spend the user's service quota: who is logged in, the
// quota left for the page's business, and guide buttons to tutorials, records and service pages.
// It holds no account state: the main window logs in and out and opens the links.

#include "core/guidesublinktype.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

class AccountInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit AccountInfoWidget(QWidget* parent = nullptr);

    // The main window sits on a higher floor, so it registers itself before it builds its pages;
    // panels reach its login signals and slots through the meta-object.
    static void setMainWindow(QObject* window);
    static QObject* mainWindow();

    // -1 (nothing shown or asked) or a business of the quota: 1 AI subtitles, 2 machine
    // translation, 3 burnt-in subtitle recognition, 4 smart dubbing.
    void setBusinessType(int type);
    int businessType() const { return m_businessType; }

signals:
    void tryLogin();
    void tryLogout();
    void loginSuccessNotify();
    void logoutSuccessNotify();
    void tryOpenGuideLink(GuideSubLinkType linkType);

public slots:
    void onLoginSuccessNotify(const QString& userInfo, const QString& facePath, bool showGptButton);
    void onLogoutNotify();
    void onGuideButtonclicked();
    void onRefreshAccountInfo();
    void on_loginButton_clicked();
    void on_logoutButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onRefreshAccountInfoOf(int accountInfoType);

private:
    void buildForm();
    void connectMainWindow();
    void showQuota(int free, int pay);
    void showLoggedIn(bool loggedIn);
    void setAvatar(const QPixmap& picture);
    void applyShadows();

    QFrame* m_frame = nullptr;
    QLabel* m_imageLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QPushButton* m_loginButton = nullptr;
    QPushButton* m_logoutButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_accountCenterButton = nullptr;
    QLabel* m_remainLabel0 = nullptr;
    QLabel* m_remainLabel1 = nullptr;
    QFrame* m_line = nullptr;
    QLabel* m_comFuncLabel = nullptr;
    QPushButton* m_tutorialButton = nullptr;
    QPushButton* m_recordButton = nullptr;
    QPushButton* m_learnAboutButton = nullptr;

    int m_businessType = -1;
    // (title, unit) of each business, indexed by its type - 1.
    QList<QPair<QString, QString>> m_businesses;
    bool m_shadowApplied = false;
};
