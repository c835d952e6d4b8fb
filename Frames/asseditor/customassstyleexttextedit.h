#pragma once
// The ruby page's text box: a paste brings only the clipboard's plain text, never formatting.

#include <QTextEdit>

class CustomAssStyleExtTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit CustomAssStyleExtTextEdit(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
