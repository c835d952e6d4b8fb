#pragma once
// The pop-up of the system message button: the latest system messages.

#include <QMenu>
#include <QString>

class MessagePopup : public QMenu {
    Q_OBJECT
public:
    explicit MessagePopup(QWidget* parent = nullptr);

signals:
    void tryOpenUrl(const QString& url);
    void readAllActionDone();
};
