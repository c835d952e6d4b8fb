#pragma once
// Describes a new project file: name and folder, ASS with a style template or SRT, the language
// pair and, outside mode 2, the number of blank lines. It only picks the path; the opener
// creates the project, and an existing file is never touched here.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class StyleTemplateComboBox;

class NewProjectDialog : public QDialog {
    Q_OBJECT
public:
    // Mode 2 makes a project of what the page already holds: no line count.
    explicit NewProjectDialog(int mode, QWidget* parent = nullptr);

    // Folder and base name of `path`; the file need not exist.
    void setProjectFile(const QString& path);
    // Filled only by a successful Ok.
    void getProjectInfo(QString& projectFile, QString& styleTemplate, bool& isAss,
                        int& originalLanguage, int& translationLanguage, int& lineCount) const;

private slots:
    void on_browseSavePathButton_clicked();
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_radioButtonAss_clicked();
    void on_radioButtonSRTSubtitle_clicked();

private:
    void buildForm();
    void fillLanguages();
    QString chosenProjectPath();

    int m_mode;
    QString m_projectFile;
    QString m_styleTemplate;
    bool m_isAss = true;
    int m_originalLanguage = 0;
    int m_translationLanguage = -1;
    int m_lineCount = 0;

    QLineEdit* m_projectNameEdit = nullptr;
    QRadioButton* m_assRadio = nullptr;
    QRadioButton* m_srtRadio = nullptr;
    StyleTemplateComboBox* m_styleTemplateCombo = nullptr;
    QComboBox* m_fromLangCombo = nullptr;
    QComboBox* m_toLangCombo = nullptr;
    QLabel* m_lineCountLabel = nullptr;
    QSpinBox* m_lineCountSpin = nullptr;
    QLineEdit* m_savePathEdit = nullptr;
};
