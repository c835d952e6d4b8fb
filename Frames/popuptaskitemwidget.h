#pragma once
// One transfer in a transfer pop-up: its name, progress, and buttons that show or open its file.

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

class PopupTaskItemWidget : public QWidget {
    Q_OBJECT
public:
    PopupTaskItemWidget(QObject* key, QWidget* parent = nullptr);

    // The transfer page's row of the same transfer; compared by address only.
    QObject* key() const;
    void setKey(QObject* key);
    void setProgress(qint64 speed, qint64 finished, qint64 total);

protected:
    void showTransfer(const QString& name, const QString& filePath);

private:
    QObject* m_key;
    QString m_filePath;
    QLabel* m_nameLabel;
    QProgressBar* m_progressBar;
};
