#pragma once

#include <QTextEdit>

// A text edit as tall as its rich text wraps at its current width, so table rows fit it.
class CustomTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit CustomTextEdit(QWidget* parent = nullptr);

    QSize sizeHint() const override;
};
