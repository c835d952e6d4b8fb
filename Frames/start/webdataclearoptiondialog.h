#pragma once
// Which web data (storage, cache) to delete at exit; the dialog itself deletes nothing.

#include <QDialog>

class QCheckBox;

class WebDataClearOptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit WebDataClearOptionDialog(QWidget* parent = nullptr);

    // GlobalSettings::WebDataFlag bits of the checked boxes.
    int clearFlags() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    QCheckBox* m_storageCheck = nullptr;
    QCheckBox* m_cacheCheck = nullptr;
};
