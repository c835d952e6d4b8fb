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

    void init(const QString& folder);
    void writeMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

private:
    Logger();
};
