#pragma once
// The smart translation window of the account menu. Its web view comes with the cloud pages; until
// then it is an empty window.

#include <QWidget>

class SmartTranslateDialog : public QWidget {
    Q_OBJECT
public:
    explicit SmartTranslateDialog(QWidget* parent = nullptr);
};
