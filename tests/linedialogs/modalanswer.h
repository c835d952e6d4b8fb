#pragma once
// Answers the next modal dialog of type T as soon as it is open, so exec() returns in tests.

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename T>
void answerModal(const std::function<void(T*)>& answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(10);
}

template <typename T>
T* child(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}
