#pragma once
// Asks which text of the document is dubbed: the original or the translation.

#include "document/subctx.h"

#include <QDialog>

namespace Ui {
class DubbingSelectDialog;
}

class DubbingSelectDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the side the dub target flag names.
    DubbingSelectDialog(const SubCtx::SubtitleData& document, QWidget* parent = nullptr);
    ~DubbingSelectDialog() override;

    bool isTranslation() const;
    void setTranslation(bool translation);

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    Ui::DubbingSelectDialog* ui;
};
