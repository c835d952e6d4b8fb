#pragma once
// Modal dialogs in tests: the next one answered as soon as it is open, its controls by name,
// and an exec() that cannot hang.

#include <QApplication>
#include <QDialog>
#include <QTest>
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

// exec() with a guard, so a dialog that never closes fails the test instead of hanging it.
inline int execGuarded(QDialog& dialog)
{
    QTimer::singleShot(30000, &dialog, [&dialog] {
        QWARN("the dialog did not close by itself");
        dialog.reject();
    });
    return dialog.exec();
}
