#pragma once
// A child widget with its object name, for forms built in code that style sheets and tests
// address by name.

#include <QLabel>
#include <QString>
#include <QWidget>

template <typename T>
T* namedWidget(const QString& objectName, QWidget* parent)
{
    auto* widget = new T(parent);
    widget->setObjectName(objectName);
    return widget;
}

inline QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = namedWidget<QLabel>(objectName, parent);
    label->setText(text);
    return label;
}
