#pragma once
// The two files of one part of a concat task: a video and an optional subtitle burnt into it.

#include <QDialog>
#include <QPair>
#include <QString>

class QLineEdit;

class VideoConcatInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit VideoConcatInputDialog(QWidget* parent = nullptr);

    QPair<QString, QString> files() const;
    void setFiles(const QPair<QString, QString>& files);

private slots:
    void on_videoFileBrowseButton_clicked();
    void on_subFileBrowseButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void onDropped(const QString& path);

    QLineEdit* m_videoFileEdit;
    QLineEdit* m_subFileEdit;
};
