#pragma once
// Sets up the AI transcription of a video: the new task's name, the accent spoken and the
// language to translate into, with the cost in minutes. Until the full set-up is built it offers
// these as plain fields; the task creation is the real one.

#include <QWidget>

class QLabel;
class QLineEdit;

class PrepareAITransDialog : public QWidget {
    Q_OBJECT
public:
    PrepareAITransDialog(const QString& videoPath, int minutes, QWidget* parent = nullptr);

    void setVideoMd5(const QString& md5);
    void refreshCost();
    QString taskName() const;
    QString accentKey() const;
    // "-1" when it is the language spoken.
    QString destLanguage() const;
    // Creates the cloud task and waits for the server, at most the wait limit; a failure is
    // told in a box.
    bool createTask(const QString& serialNo);
    qint64 createdTaskId() const;
    void setServerWaitLimit(int ms);

signals:
    void accept();
    void reject();

private:
    QString sourceLanguage() const;

    int m_minutes;
    QString m_videoMd5;
    qint64 m_createdTaskId = -1;
    int m_waitLimitMs = 30000;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_accentEdit = nullptr;
    QLineEdit* m_destEdit = nullptr;
    QLabel* m_costLabel = nullptr;
};
