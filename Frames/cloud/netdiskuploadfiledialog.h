#pragma once
// Picks files and folders together for an upload to a team's cloud disk.

#include <QFileDialog>

class NetDiskUploadFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit NetDiskUploadFileDialog(QWidget* parent = nullptr);

private slots:
    void onChiose();
};
