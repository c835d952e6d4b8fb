#pragma once
// Stands between an input that is not yet a project and the project made of it: the input's
// text in a chosen character set, its language pair, SRT or ASS with a style template, how a
// plain text is cut into lines, and the project's name and folder. It writes nothing; the
// caller reads the results after an accepted exec().
//
// The callers: the project manager, for a subtitle or text file (deferPreview, then
// setSubtitleData with the document it read) and for recognised image subtitles
// (fromImageSubtitles); the edit page for a text file (format 4, appendMode while a project is
// open) and for dictated text (inputIsText, format 14).

#include "core/translationproperty.h"
#include "document/subctx.h"

#include <QDialog>
#include <QString>

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class StyleTemplateComboBox;

class ImportFileDialog : public QDialog {
    Q_OBJECT
public:
    // `input` is a file path, or the text itself when `inputIsText`. Format 14 stands for one not
    // known yet, 12 for EBU STL. Unless `deferPreview`, the input is read and shown at once.
    ImportFileDialog(const QString& input, bool inputIsText, bool appendMode,
                     bool fromImageSubtitles, const QString& recognizedSubtitlePath,
                     QWidget* parent = nullptr, int format = 14, bool deferPreview = false);

    // The document the caller read from the input, the text it read it from and the set it
    // decoded that text in; only for a dialog built with deferPreview, before exec().
    void setSubtitleData(const SubCtx::SubtitleData& document, const QString& text,
                         const QString& codecName);

    // Results of an accepted exec().
    QString codecName() const;
    // folder + "/" + name + ".zvuml", native separators; the user data folder and "untitled"
    // stand in for an empty folder or name.
    QString projectFilePath() const;
    // Empty keeps the input's own styles.
    QString styleTemplateName() const;
    bool isAssSelected() const;
    int inputLayout() const;
    // Read from the boxes when called: translation line first, no split by position.
    TranslationProperty translationProperty() const;
    // The whole input as last decoded; the preview shows only its start.
    QString content() const;
    // The input file; the recognised subtitle file for image subtitles.
    QString filePath() const;

public slots:
    void loadPreview(const QString& codecName);
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void on_swapButton_clicked();
    void on_browseSavePathButton_clicked();
    void on_radioBtnAss_clicked();
    void on_radioButtonSRTSubtitle_clicked();

private:
    void buildForm();
    QWidget* buildProjectColumn();
    QFrame* buildOptionFrame();
    QWidget* buildPreviewColumn();
    void setUpNameAndFolder(const QString& path);
    void setUpLanguagesAndIcons();
    void setUpFileInput();
    void setUpImageSubtitles();
    void fillCodecs();
    void hideLayouts();
    void hideProjectControls();
    void hideCodecControls();
    void showEbuPreview();
    void showText(const QString& text);
    void selectLanguagesOf(const SubCtx::SubtitleData& document);
    // A subtitle file read for its lines, not a text to be cut into lines.
    bool isSubtitleFileInput() const;
    void updateTemplateBox();
    static bool isRefusedName(const QString& name);

    QString m_inputPath;
    QString m_content;
    bool m_inputIsText = false;
    bool m_appendMode = false;
    int m_format = 14;
    bool m_assInput = false;

    QString m_codecName;
    QString m_projectFilePath;
    QString m_styleTemplateName;
    bool m_assSelected = false;
    int m_inputLayout = 0;

    QLabel* m_projectInfoLabel = nullptr;
    QLineEdit* m_projectEdit = nullptr;
    QLineEdit* m_savePathEdit = nullptr;
    QComboBox* m_fromLangCombo = nullptr;
    QComboBox* m_toLangCombo = nullptr;
    QPushButton* m_swapButton = nullptr;
    QRadioButton* m_assRadio = nullptr;
    QRadioButton* m_srtRadio = nullptr;
    StyleTemplateComboBox* m_templateCombo = nullptr;
    QFrame* m_optionFrame = nullptr;
    QList<QRadioButton*> m_layoutRadios; // in layout order, 0 to 4
    QComboBox* m_codecCombo = nullptr;
    QLabel* m_codecHint = nullptr;
    QPlainTextEdit* m_contentEdit = nullptr;
};
