#pragma once
// Asks for text to put around the translation and the original of the selected lines, or for
// one of the two copies of leading override code. The edit page applies the choice.

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QRadioButton;

class PrependAppendDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrependAppendDialog(QWidget* parent = nullptr);

    // 0 add text, 1 copy the original's leading code, 2 copy the translation's.
    int mode() const;
    QString translationPrependText() const;
    QString translationAppendText() const;
    QString originalPrependText() const;
    QString originalAppendText() const;

private slots:
    void on_addTextRadio_toggled(bool checked);
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    // Object names of one text's group box, labels and editors.
    struct AffixNames {
        const char* group;
        const char* prependLabel;
        const char* prependEdit;
        const char* appendLabel;
        const char* appendEdit;
    };
    QWidget* textGroup(const AffixNames& names, const QString& title, QPlainTextEdit*& prepend,
                       QPlainTextEdit*& append, QWidget* parent);

    QRadioButton* m_addTextRadio;
    QRadioButton* m_copyOriginalLeadingRadio;
    QRadioButton* m_copyTransLeadingRadio;
    QFrame* m_prependAppendFrame;
    QPlainTextEdit* m_transPrependEdit;
    QPlainTextEdit* m_transAppendEdit;
    QPlainTextEdit* m_originalPrependEdit;
    QPlainTextEdit* m_originalAppendEdit;
};
