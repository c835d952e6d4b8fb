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
    // The watermark removal window and the one-shot video tools, on the tools row.
    void addWatermarkTools(QBoxLayout* row);
    void showWatermarkRemovePage();
    QPointer<QWidget> watermarkPage;
};
