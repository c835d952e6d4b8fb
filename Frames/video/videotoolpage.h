#pragma once
// The video tool tab: a grid of tiles, each showing one tool window that the page builds when it
// is first asked for and keeps until it goes; it relays the listen-record tool's and the
// shortcut notices.

#include "Frames/video/videotoolitem.h"
#include "core/mainwindowtab.h"

#include <QList>
#include <QVector>
#include <QWidget>

class VideoToolPage : public QWidget {
    Q_OBJECT
public:
    explicit VideoToolPage(QWidget* parent = nullptr);
    ~VideoToolPage() override;

    const QList<VideoToolItem>& tools() const { return items; }

signals:
    void listenRecordLoadRequested(const QString& content);
    void setShortcutsRequested();
    void shortcutsApply();
    void switchTab(ZORVU::MainWindowTab tabIndex);
    void navigate(const QString& url);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* toolWindow(int window, const QString& title);
    QWidget* buildToolWindow(int window);
    void fillItems();
    void buildTiles();
    static void showToolWindow(QWidget* window);
    void openImtConversionPage();

    QWidget* videoToolFrame;
    QList<VideoToolItem> items;
    QVector<QWidget*> windows; // null until built
};
