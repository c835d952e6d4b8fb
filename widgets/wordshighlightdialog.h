#pragma once
// The words to highlight in the subtitle table, where to look for them and whether only whole
// words count. It only keeps the list and asks: the page highlights or filters on each request
// and reads the state from here. Closing hides it; the list lives as long as the page.

#include <QDialog>
#include <QStringList>

class QListWidgetItem;

namespace Ui {
class WordsHighlightDialog;
}

class WordsHighlightDialog : public QDialog {
    Q_OBJECT
public:
    explicit WordsHighlightDialog(QWidget* parent = nullptr);
    ~WordsHighlightDialog() override;

    QStringList words() const;
    // Bit 1 the translation, bit 2 the original.
    int textScope() const;
    bool isWholeWord() const;
    int isHighlightActive() const;

signals:
    void highlightRequested();
    void cancelHighlightRequested();
    void filterRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_removeButton_clicked();
    void on_clearButton_clicked();
    void on_importButton_clicked();
    void on_exportButton_clicked();
    void on_translationCheck_toggled(bool checked);
    void on_originalCheck_toggled(bool checked);
    void on_wholeWordCheck_toggled(bool checked);
    void on_highlightButton_clicked();
    void on_cancelHighlightButton_clicked();
    void on_filterButton_clicked();
    void on_wordsList_itemDoubleClicked(QListWidgetItem* item);

private:
    // The trimmed text, or an empty one when the dialog was cancelled.
    QString askWord(const QString& title, const QString& label, const QString& text);
    QString wordFileFilter() const;
    void editCurrentWord();

    Ui::WordsHighlightDialog* ui;
    int m_highlightActive = 0;
};
