#pragma once
// A page that shows only its title, centred, until its own interface is built.

#include <QString>
#include <QWidget>

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);
};
