#pragma once
// A window's child by object name and type, null when there is none.

#include <QLatin1String>
#include <QObject>

template <typename T>
T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}
