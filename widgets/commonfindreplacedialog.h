#pragma once
// Non-modal find and replace fields. It searches nothing itself: each button hands the owner
// the request built from its tab, and the owner searches its own text.

#include <QDialog>
#include <QString>

namespace Ui {
class CommonFindReplaceDialog;
}

class CommonFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    struct FindReplaceContext {
        QString findText;
        QString textToReplace; // empty from the "Find" tab
        QString replacement;   // empty from the "Find" tab
        bool caseSensitive = false;
        bool wholeWord = false;
    };

    explicit CommonFindReplaceDialog(QWidget* parent = nullptr);
    ~CommonFindReplaceDialog() override;

    // 0 "Find", 1 "Replace": shows the tab and focuses its first field; other values do nothing.
    void switchTab(int index);
    FindReplaceContext findContext() const;
    FindReplaceContext replaceContext() const;
    void setFindText(const QString& text);
    void setFromText(const QString& text);
    void setToText(const QString& text);

signals:
    void findPrevious(const CommonFindReplaceDialog::FindReplaceContext& context);
    void findNext(const CommonFindReplaceDialog::FindReplaceContext& context);
    void replaceSelectedText(const CommonFindReplaceDialog::FindReplaceContext& context);
    void replaceInAll(const CommonFindReplaceDialog::FindReplaceContext& context);

private slots:
    void on_findPrevButton_clicked();
    void on_findNextButton_clicked();
    void on_findForReplaceButton_clicked();
    void on_replaceSelectedTextButton_clicked();
    void on_replaceAllButton_clicked();

private:
    Ui::CommonFindReplaceDialog* ui;
};

Q_DECLARE_METATYPE(CommonFindReplaceDialog::FindReplaceContext)
