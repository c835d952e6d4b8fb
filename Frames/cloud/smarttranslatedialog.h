#pragma once
// The service's smart-translation page in a window of its own, talking to the program through the
// one page bridge. Built once; closing only hides it, so the page keeps its state; F5 reloads.

#include <QDialog>

class QWebEngineView;

class SmartTranslateDialog : public QDialog {
    Q_OBJECT
public:
    explicit SmartTranslateDialog(QWidget* parent = nullptr);

    // Loads the address of the setting SmartTransUrl as it is now.
    void reload();
    QWebEngineView* view() const { return m_view; }

private:
    QWebEngineView* m_view = nullptr;
};
