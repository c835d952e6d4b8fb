#include "net/blockingrequest.h"

#include "core/mediatask.h"

#include <QEventLoop>
#include <QPointer>
#include <QtDebug>

#include <memory>

BlockingRequest BlockingRequest::run(const QString& name, const Send& send, int limitMs)
{
    auto answer = std::make_shared<BlockingRequest>();
    const bool inTime = MediaTask::instance()->exec(
        [&send, answer, name](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            // The loop is gone once the wait gave up; an answer inside send() comes before it runs.
            QPointer<QEventLoop> waiting(&loop);
            const auto finish = [waiting, terminater] {
                if (waiting && waiting->isRunning())
                    waiting->quit();
                else if (waiting)
                    terminater->exit();
            };
            send(
                [finish, answer, name](const QJsonDocument& reply) {
                    qDebug().noquote() << "ServerRequest::" + name + " ok";
                    answer->succeeded = true;
                    answer->reply = reply;
                    finish();
                },
                [finish, answer, name](int code, const QString& text) {
                    qDebug().noquote() << "ServerRequest::" + name + " error" << code << text;
                    answer->code = code;
                    answer->text = text;
                    finish();
                });
        },
        limitMs);
    if (inTime)
        return *answer;
    qDebug().noquote() << "ServerRequest::" + name + " error: no answer in time";
    BlockingRequest late;
    late.timedOut = true;
    return late;
}
