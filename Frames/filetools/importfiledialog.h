#pragma once
// Makes a project of a subtitle or text file: the languages of its lines, SRT or ASS with a style
// template, where the project goes, and for a text how its lines are laid out and which
// character set it is read in.

#include "core/translationproperty.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class StyleTemplateComboBox;

class ImportFileDialog : public QDialog {
    Q_OBJECT
public:
    enum Source { SubtitleFile = 0, TextFile = 1 };

    // `input` is the file read; the project goes into `savePath` unless the user picks another
    // folder. `detectedCharset` is preselected when not empty.
    ImportFileDialog(const QString& input, int source, int originalLanguage,
                     int translationLanguage, const QString& savePath, QWidget* parent,
                     int subType = 0, int inputLayout = 0,
                     const QString& detectedCharset = QString());

    bool isAssSelected() const;
    QString styleTemplatePath() const;
    // The folder + "/" + the project name ("untitled" when empty) + ".zvuml".
    QString projectFilePath() const;
    TranslationProperty translationProperty() const;
    // The input as the chosen character set decodes it; empty when that set cannot read it.
    QString text() const;
    QString charset() const;
    int inputLayout() const;

    void accept() override;

private:
    void browseFolder();

    QString m_input;
    QComboBox* m_originalCombo = nullptr;
    QComboBox* m_translationCombo = nullptr;
    QComboBox* m_charsetCombo = nullptr;
    QComboBox* m_layoutCombo = nullptr;
    QRadioButton* m_srtRadio = nullptr;
    QRadioButton* m_assRadio = nullptr;
    StyleTemplateComboBox* m_templateCombo = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLabel* m_errorLabel = nullptr;
    QString m_text;
};
