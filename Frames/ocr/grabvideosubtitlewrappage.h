#pragma once
// The main window's OCR tab: the account panel of burnt-in subtitle recognition beside the
// recognition set-up with its own player.

#include <QWidget>

class AccountInfoWidget;
class GrabVideoSubtitleWidget;

class GrabVideoSubtitleWrapPage : public QWidget {
    Q_OBJECT
public:
    explicit GrabVideoSubtitleWrapPage(QWidget* parent = nullptr);

    GrabVideoSubtitleWidget* grabVideoSubtitleWidget() const { return m_grabWidget; }
    AccountInfoWidget* accountInfoWidget() const { return m_accountInfoWidget; }

private:
    AccountInfoWidget* m_accountInfoWidget = nullptr;
    GrabVideoSubtitleWidget* m_grabWidget = nullptr;
};
