#pragma once
// The texts of the toasts a widget shows now, oldest first.

#include "widgets/messagewidget.h"

#include <QDialog>
#include <QLabel>
#include <QStringList>

inline QStringList toastTexts(QWidget* widget)
{
    QStringList texts;
    for (auto* toast : widget->findChildren<Common::MessageWidget<QDialog>*>())
        texts << toast->findChild<QLabel*>()->text();
    return texts;
}
