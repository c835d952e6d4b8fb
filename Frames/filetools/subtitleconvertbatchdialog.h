#pragma once
// Converts a list of subtitle or project files of one source format into one destination format
// in a single run. Long-lived and modeless: the list and the options stay between openings.
// Every input that could not be read or parsed and every output that could not be written is
// named at the end of a run; they do not count as converted.

#include "document/subctx.h"

#include <QDialog>
#include <QStringList>

class LoadingFrame;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class StyleTemplateComboBox;
class SubtitleParserBase;
class SubtitleTimeEdit;

class SubtitleConvertBatchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SubtitleConvertBatchDialog(QWidget* parent = nullptr);
    ~SubtitleConvertBatchDialog() override;

    // Item value of a format box entry: its format number and its output suffix.
    static int formatNumberOfItem(int value);
    static QString suffixOfItem(int value);

    void addFiles(const QStringList& paths);
    void addDirectory(const QString& folder);
    QStringList files() const;
    // The outputs the last run wrote, in writing order.
    QStringList writtenFiles() const { return m_written; }

public slots:
    void on_srcFormatCombo_currentIndexChanged(int index);
    void on_destFormatCombo_currentIndexChanged(int index);
    void on_offsetTimeCheck_toggled(bool checked);
    void on_outputDirBrowseButton_clicked();
    void on_addDirButton_clicked();
    void on_addFileButton_clicked();
    void on_removeButton_clicked();
    void on_clearButton_clicked();
    void on_startButton_clicked();
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Run;

    void buildForm();
    void setUp();
    void followFirstFile();
    void setRunning(bool running);
    int sourceValue() const;
    int destinationValue() const;
    void addDestinationItem(const QString& text, int value, int index = -1);
    void removeDestinationValue(int value);
    bool readDocument(Run& run, SubtitleParserBase* reader, const QString& path,
                      SubCtx::SubtitleData& document);
    bool convertFile(Run& run, const QString& path);
    bool convertProject(Run& run, const QString& path);
    QString outputPath(Run& run, const QString& input, const QString& suffix);
    bool writeDocument(Run& run, const QString& path, const SubCtx::SubtitleData& document);
    QString premiereTextSequence(const SubCtx::SubtitleData& document, const QString& path) const;
    void shiftTimes(SubCtx::SubtitleData& document, int offset) const;
    bool applyTemplate(SubCtx::SubtitleData& document, const TranslationProperty& languages) const;

    QComboBox* m_srcFormatCombo = nullptr;
    QComboBox* m_destFormatCombo = nullptr;
    QComboBox* m_textCodecCombo = nullptr;
    QCheckBox* m_keepAssCodeCheck = nullptr;
    QCheckBox* m_retainEmptyLineCheck = nullptr;
    QCheckBox* m_exportAsSingleCheck = nullptr;
    StyleTemplateComboBox* m_assTemplateCombo = nullptr;
    QCheckBox* m_offsetTimeCheck = nullptr;
    SubtitleTimeEdit* m_offsetTimeEdit = nullptr;
    QFrame* m_frameFrame = nullptr;
    QComboBox* m_frameRateComboBox = nullptr;
    QSpinBox* m_widthSpinbox = nullptr;
    QSpinBox* m_heightSpinbox = nullptr;
    QFrame* m_frameLang = nullptr;
    QComboBox* m_originalLangComboBox = nullptr;
    QComboBox* m_transLangComboBox = nullptr;
    QLineEdit* m_outputDirEdit = nullptr;
    QPushButton* m_outputDirBrowseButton = nullptr;
    QListWidget* m_subFileList = nullptr;
    QPushButton* m_addDirButton = nullptr;
    QPushButton* m_addFileButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_startButton = nullptr;
    LoadingFrame* m_loadingFrame = nullptr;
    QStringList m_written;
};
