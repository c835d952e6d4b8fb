/*
 * Shows one centred label; the full MainWindow type is needed to pass parent on as a QWidget.
 */
#include "Frames/logindialog.h"

#include "app/mainwindow.h"

#include <QLabel>
#include <QVBoxLayout>

LoginDialog::LoginDialog(MainWindow* parent) : QDialog(parent)
{
    setWindowTitle(tr("Log in"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Log in"), this), 0, Qt::AlignCenter);
}
