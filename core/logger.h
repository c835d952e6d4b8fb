#pragma once
// The daily log file that every Qt message of the process goes to.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QTextStream>
#include <QTimer>

class Logger : public QObject {
    Q_OBJECT
public:
    static Logger* instance();
    ~Logger() override;

    // An empty or missing folder means the current one. When the file cannot be opened, messages
    // keep going to Qt's default output.
    void init(const QString& folder);
    // Callable from any thread; lines are written whole and reach the disk with the next flush.
    void writeMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

private:
    Logger();

    static void messageHandler(QtMsgType type, const QMessageLogContext& context,
                               const QString& message);
    void flush();

    QDir dir;
    QFile file;
    QMutex mutex;
    QTimer flushTimer;
    QTextStream stream;
    QMap<QtMsgType, QString> levelNames;
};
