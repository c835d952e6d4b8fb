#pragma once
// The video tools page: tiles that open the media tools.

#include "Frames/placeholderpage.h"
#include "core/mainwindowtab.h"

#include <QPointer>
#include <QString>

class QBoxLayout;

class VideoToolPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit VideoToolPage(QWidget* parent = nullptr);

signals:
    void listenRecordLoadRequested(const QString& content);
    void setShortcutsRequested();
    void shortcutsApply();
    void switchTab(ZORVU::MainWindowTab tab);
    void navigate(const QString& url);

private:
    // A tool window made once, without a parent, when first opened, so closing only hides it and
    // a run goes on; it goes with the page.
    template <typename Window>
    void showToolWindow(QPointer<QWidget>& window);

    // The watermark removal window and the one-shot video tools, on the tools row.
    void addWatermarkTools(QBoxLayout* row);
    QPointer<QWidget> watermarkPage;
    // Moving a project's lines onto an edited cut of its video.
    void addTrackingTool(QBoxLayout* row);
    QPointer<QWidget> trackingDialog;
};

template <typename Window>
void VideoToolPage::showToolWindow(QPointer<QWidget>& window)
{
    if (!window) {
        auto* made = new Window;
        window = made;
        connect(this, &QObject::destroyed, made, [made] { delete made; });
    }
    window->show();
    window->raise();
    window->activateWindow();
}
