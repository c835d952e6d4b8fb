#pragma once
// Shows a text or subtitle file in the character set it seems to be in, which the user may
// change, with the language pair its lines seem to hold, before a caller reads the file.
// After an accepted exec() the caller takes the pair and the set the shown text was read in.

#include "core/translationproperty.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPlainTextEdit;

class TextFilePreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit TextFilePreviewDialog(const QString& filePath, QWidget* parent = nullptr);

    // Always translation line first and no split by position.
    TranslationProperty translationProperty() const;
    // The set the shown text was decoded in; empty when the file could not be read at all.
    QString codecName() const;

    // What the preview boxes of the file tools show of a text: never more than this many
    // characters, then `omittedNotice`.
    static constexpr int kPreviewLength = 5120;
    static QString previewOf(const QString& text, const QString& omittedNotice);
    // The translation box starts with "Ignored" (-1): a translation of -1 or one equal to the
    // original selects it, an id the boxes lack selects the first item.
    static void selectLanguages(QComboBox* original, QComboBox* translation, int originalId,
                                int translationId);
    // Exchanges the two languages; nothing happens while the translation is "Ignored".
    static void swapLanguages(QComboBox* original, QComboBox* translation);

public slots:
    // Decodes the whole file in that set, shows it and selects the languages its lines hold.
    // A file or set that cannot be read changes nothing.
    void loadPreview(const QString& codecName);

private slots:
    void on_codecCombo_currentIndexChanged(const QString& text);
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_swapButton_clicked();

private:
    void buildForm();
    void selectDetectedCodec();

    QString m_filePath;
    QString m_content;
    QString m_codecName;
    QComboBox* m_codecCombo = nullptr;
    QLabel* m_autoDetectInfo = nullptr;
    QPlainTextEdit* m_contentEdit = nullptr;
    QComboBox* m_fromLangCombo = nullptr;
    QComboBox* m_toLangCombo = nullptr;
    QComboBox* m_lineAlignCombo = nullptr;
};
