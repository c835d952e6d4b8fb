#pragma once
// Writes the open document of a page to a subtitle file of a chosen format: the program's main
// export road.
//
// Calling order: construct; with a project of more than one part, first store the table's
// document into its part (ProjectData::storePartData) so the export sees the latest edits; then
// initXmlSequenceFormats() for the XML sequences or initFormatCombo() for subtitle files; exec().
// After an accepted exec(), isExported() tells success and exportedFilePath() the file written
// (the first part of a split export). A rejected dialog wrote nothing.

#include "document/subctx.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QString>

class ProjectData;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class StyleTemplateComboBox;
class SubtitleModelBase;
class SubtitleTimeEdit;
struct Ebu3264Options;

class SubtitleExportDialog : public QDialog
{
    Q_OBJECT

public:
    SubtitleExportDialog(ProjectData* project, SubtitleModelBase* model, const QString& videoPath,
                         const QString& subtitlePath, QWidget* parent = nullptr);
    ~SubtitleExportDialog() override;

    void initFormatCombo();
    void initXmlSequenceFormats();

    QString exportedFilePath() const { return m_exportedFilePath; }
    bool isExported() const { return m_exported; }
    // Why the export failed, when the dialog knows; empty otherwise.
    QString failureText() const { return m_failureText; }

    // Milliseconds per frame of an EBU frame-rate code, as the writer counts offset frames.
    static int ebuFrameMilliseconds(int tvStandard);
    // The EBU frame-rate code a video of the rate is broadcast at: 25 fps as STL25.01, 29.97
    // and 30 as STL30.01, every other rate as STL24.01.
    static int tvStandardOfFrameRate(double rate);

public slots:
    void on_exportButton_clicked();
    void on_closeButton_clicked();
    void on_outputPathModeCombo_activated(int index);
    void videoResolutionVisible(bool visible);
    void subFormatChange(int index);

private:
    void buildForm();
    QWidget* buildGeneralPage();
    QWidget* buildEbuPage();
    QWidget* buildOutputPathBox();
    void fillCodecs(const QString& documentCharset);
    void fillFixedLists();
    void restorePathMode();
    void addFormats(const QList<QPair<QString, int>>& formats);
    int currentFormat() const;
    void showTextOptions(int format);
    void showSequenceOptions(int format);
    void startFrameRateProbe();
    void applyVideoFrameRate();
    void applyVideoResolution();

    // The export run.
    struct Target {
        QString caption;
        QString filter;
        QString extension;
    };
    Target targetOf(int format) const;
    SubCtx::SubtitleData assembleDocument() const;
    void prepareTexts(int format, SubCtx::SubtitleData& document) const;
    QString suggestedPath(const QString& extension) const;
    QList<SubCtx::SubtitleData> splitDocument(const SubCtx::SubtitleData& document) const;
    QStringList partPaths(const QString& chosen, int count) const;
    bool confirmReplacingParts(const QStringList& paths);
    bool write(int format, const SubCtx::SubtitleData& document, const QString& chosen);
    bool writeEbu(const SubCtx::SubtitleData& document, const QString& path);
    bool writeDocuments(int format, const QList<SubCtx::SubtitleData>& documents,
                        const QStringList& paths);
    bool writeText(int format, const SubCtx::SubtitleData& document, const QString& path,
                   const QString& codec);
    bool writeInCharset(const SubCtx::SubtitleData& document, const QString& path,
                        const QString& text, const QString& codec, bool byteOrderMark);
    QString unwritableText(const SubCtx::SubtitleData& document, const QString& codec) const;
    bool writeTitles(int format, const SubCtx::SubtitleData& document, const QString& path);
    Ebu3264Options ebuOptions() const;
    void storeSettings(const QString& chosen);
    void setBusy(bool busy);

    ProjectData* m_project;
    SubtitleModelBase* m_model;
    QString m_videoPath;
    QString m_subtitlePath;
    QString m_exportedFilePath;
    bool m_exported = false;
    QString m_failureText;
    QString m_customFolder;
    SubCtx::SubtitleData m_header;
    // The video's constant frame rate, probed once per dialog; empty until known or when none.
    QFutureWatcher<QString> m_frameRateProbe;
    QString m_videoFrameRate;

    QComboBox* m_formatCombo = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_codecLabel = nullptr;
    QComboBox* m_codecCombo = nullptr;
    QLabel* m_splitLabel = nullptr;
    QSpinBox* m_splitSpin = nullptr;
    QCheckBox* m_prefixCheck = nullptr;
    QLabel* m_frameRateLabel = nullptr;
    QComboBox* m_frameRateCombo = nullptr;
    QCheckBox* m_assCheck = nullptr;
    QCheckBox* m_separateCheck = nullptr;
    QLabel* m_styleTemplateLabel = nullptr;
    StyleTemplateComboBox* m_styleTemplateCombo = nullptr;
    QCheckBox* m_combineCheck = nullptr;
    QLabel* m_videoLabel = nullptr;
    QLabel* m_widthLabel = nullptr;
    QSpinBox* m_widthSpin = nullptr;
    QLabel* m_heightLabel = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QCheckBox* m_retainEmptyCheck = nullptr;
    QComboBox* m_ebuCodePageCombo = nullptr;
    SubtitleTimeEdit* m_timecodeOffsetEdit = nullptr;
    QComboBox* m_tvStandardCombo = nullptr;
    QCheckBox* m_offsetEndCheck = nullptr;
    QComboBox* m_displayStandardCombo = nullptr;
    QComboBox* m_lineWrapCombo = nullptr;
    QLineEdit* m_maxCharEdit = nullptr;
    QCheckBox* m_translateAlignmentsCheck = nullptr;
    QRadioButton* m_bySubtitleRadio = nullptr;
    QRadioButton* m_byVideoRadio = nullptr;
    QComboBox* m_pathModeCombo = nullptr;
    QLineEdit* m_outputPathEdit = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
