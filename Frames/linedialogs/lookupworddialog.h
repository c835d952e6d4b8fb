#pragma once
// Shows the service's dictionary entry for a word or phrase. Not modal: the page keeps one
// instance, hidden on close, and reuses it for every lookup. Only the newest lookup's reply is
// shown; older ones that arrive late are dropped.

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

class LookupWordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LookupWordDialog(QWidget* parent = nullptr);

    void lookup(const QString& word, const QString& from, const QString& to);
    void setVisible(bool visible) override;

signals:
    void detailRequested(QString word, QString from, QString to);

private slots:
    void on_detailButton_clicked();
    void on_closeButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showEntry(const QString& dictionaryText);
    void showFailure(const QString& message);

    QPlainTextEdit* m_translationText = nullptr;
    QLabel* m_msgLabel = nullptr;
    QString m_word;
    QString m_from;
    QString m_to;
    quint64 m_lookupCount = 0;
};
