#pragma once
// The consistency check of translations: lines whose same original got different translations.
// Until the check is built it offers the row selection the page follows and its reset.

#include <QDialog>

class SubtitleModelBase;

class ConsistencyCheckDialog : public QDialog {
    Q_OBJECT
public:
    // The model comes by setModel: the page makes its dialogs from their parent alone.
    explicit ConsistencyCheckDialog(QWidget* parent = nullptr);

    void setModel(SubtitleModelBase* model);
    int resetCount() const;

public slots:
    void reset();

signals:
    void dialogRowSelected(int row);

private:
    SubtitleModelBase* m_model = nullptr;
    int m_resets = 0;
};
