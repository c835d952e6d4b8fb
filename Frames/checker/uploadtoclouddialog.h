#pragma once
// The name of a cloud check template: asked before an upload (empty) and for a rename (the
// template's current name).

#include <QDialog>
#include <QString>

class QLineEdit;

class UploadToCloudDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 10;

    explicit UploadToCloudDialog(const QString& name, QWidget* parent = nullptr);

    // The accepted text, unchanged.
    QString name() const;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    QString m_name;
    QLineEdit* m_nameEdit = nullptr;
};
