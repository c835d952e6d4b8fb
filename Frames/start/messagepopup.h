#pragma once
// The drop-down of the system message button: the newest system messages, asked for at each
// showing; a click turns a message's route into a web address for the browser page.

#include <QMenu>
#include <QString>

class QListWidget;
class QListWidgetItem;

class MessagePopup : public QMenu {
    Q_OBJECT
public:
    explicit MessagePopup(QWidget* parent = nullptr);

    // The web address of a message's "forward" route; empty when no route matches.
    static QString forwardAddress(const QString& forward);

signals:
    void tryOpenUrl(const QString& url);
    void readAllActionDone();

public slots:
    void on_listWidget_itemClicked(QListWidgetItem* item);
    void on_clickViewButton_clicked(bool checked);
    void on_readAllButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setUpForm();
    void addMessages(const QJsonDocument& reply);

    QListWidget* m_listWidget = nullptr;
};
