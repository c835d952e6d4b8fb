#pragma once
// The video tools page: tiles that open the media tools.

#include "Frames/placeholderpage.h"
#include "core/mainwindowtab.h"

#include <QString>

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
};
