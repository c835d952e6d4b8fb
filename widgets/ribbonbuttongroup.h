#pragma once
// A titled group of tool buttons in the edit page's ribbon.

#include <QFrame>
#include <QPixmap>

class QHBoxLayout;
class QLabel;
class QToolButton;

class RibbonButtonGroup : public QFrame {
    Q_OBJECT
public:
    explicit RibbonButtonGroup(QWidget* parent = nullptr, const QString& title = {});
    ~RibbonButtonGroup() override;

    // Appended to the button row; the icon keeps the picture's own size.
    QToolButton* addButton(const QString& text, const QPixmap& picture);
    // A 1-pixel line the page's style sheet draws ("_ribbon_splitter").
    void addSeparator();
    // Kept on the (hidden) title label.
    void setTitle(const QString& title);

private:
    QHBoxLayout* m_buttonRow = nullptr;
    QLabel* m_titleLabel = nullptr;
};
