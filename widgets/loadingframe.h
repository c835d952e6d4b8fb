#pragma once
// A banner with a spinner and a text, laid over a view while it loads.

#include <QFrame>

class QLabel;
class QMovie;

class LoadingFrame : public QFrame {
    Q_OBJECT
public:
    explicit LoadingFrame(QWidget* parent = nullptr);
    ~LoadingFrame() override;

    void setText(const QString& text);
    QString text() const;

private:
    void setupUi();
    void retranslateUi();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QMovie* m_movie = nullptr;
};
