#pragma once
// A developer's window on the web engine's remote-debugging page, which lists the embedded web
// pages that can be inspected. The page has content only when the engine was started with
// remote debugging on the loopback port 18999; the program never switches that on itself.

#include <QDialog>
#include <QUrl>

class QWebEngineView;

namespace Ui {
class Inspector;
}

class Inspector : public QDialog {
    Q_OBJECT
public:
    // Shows itself.
    explicit Inspector(QWidget* parent = nullptr);
    ~Inspector() override;

    void reloadAndShow();
    // Always the loopback address, never a host name that could resolve elsewhere.
    static QUrl debuggingPageUrl();

private:
    void closePage();

    Ui::Inspector* ui;
    QWebEngineView* m_view;
};
