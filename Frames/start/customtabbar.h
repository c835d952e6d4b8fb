#pragma once
// The browser page's tab strip: checkable tabs of equal width that fill the bar, exactly one
// checked while there are tabs, and one close button that sits in the tab under the mouse.
// Out-of-range indexes are ignored.

#include <QList>
#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class TabButton;

class CustomTabBar : public QWidget {
    Q_OBJECT
public:
    explicit CustomTabBar(QWidget* parent = nullptr);

    int addTab(const QString& text, const QPixmap& picture = QPixmap());
    int count() const;
    void setTabData(int index, const QVariant& data);
    QVariant tabData(int index) const;
    void setTabText(int index, const QString& text);
    QString tabText(int index) const;
    void setCurrentIndex(int index);
    int currentIndex() const;
    void removeTab(int index);

signals:
    void currentTabChanged(int index);
    // The bar leaves the removal to its owner.
    void tabCloseRequested(int index);

public slots:
    void onTabButtonToggled(QAbstractButton* button, bool checked);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TabButton* tabAt(int index) const;
    void layOutTabs();
    void putCloseButtonIn(TabButton* tab);
    void takeBackCloseButton();

    QList<TabButton*> m_tabs;
    QButtonGroup* m_group;
    TabButton* m_current = nullptr;
    QPushButton* m_closeButton;
};
