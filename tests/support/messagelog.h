/*
 * Installs a static function as Qt's message handler for as long as the object lives and puts the
 * handler before it back at the end. A handler is a plain function, so it finds the object through
 * a shared static pointer.
 */
#pragma once
// Records the program's log messages for the lifetime of the object, passing them on as well.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

class MessageLog {
public:
    // Takes messages only once current() is set; one arriving before that is dropped.
    MessageLog() : m_previous(qInstallMessageHandler(&MessageLog::record)) { current() = this; }
    ~MessageLog()
    {
        // Restoring first means no message reaches record() after the pointer is cleared.
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    bool hasLineStartingWith(const QString& start) const
    {
        return std::any_of(m_lines.cbegin(), m_lines.cend(),
                           [&](const QString& line) { return line.startsWith(start); });
    }
    const QStringList& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    static MessageLog*& current()
    {
        static MessageLog* log = nullptr;
        return log;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        MessageLog* log = current();
        if (!log)
            return;
        log->m_lines.append(message);
        if (log->m_previous)
            log->m_previous(type, context, message);
    }

    QtMessageHandler m_previous;
    QStringList m_lines;
};
