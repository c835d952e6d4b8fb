#pragma once
// Edits the translation and the original of one line of the mixing page.

#include "document/subctx.h"

#include <QDialog>

class QPlainTextEdit;

class MixSubtitleTextEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit MixSubtitleTextEditDialog(QWidget* parent = nullptr);

    void setExtData(const SubCtx::SubExtData& ext);
    // Only the two texts; everything else of the line's block is left at its default.
    SubCtx::SubExtData extData() const;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    QPlainTextEdit* m_translationEdit;
    QPlainTextEdit* m_originalEdit;
};
