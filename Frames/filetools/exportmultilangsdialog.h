#pragma once
// Writes the open document as one file per ticked row (format and language content) into one
// folder, optionally packed into one archive afterwards.
//
// Calling order: construct; with a project of more than one part, first store the table's
// document into its part; setPaths(); exec(). After an accepted exec(), outputDir() is the folder
// the files (or the archive) went to. Every file that could not be written was reported.

#include "document/subctx.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QStringList>

class OpenCCWrapper;
class ProjectData;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class StyleTemplateComboBox;
class SubtitleModelBase;

class ExportMultiLangsDialog : public QDialog
{
    Q_OBJECT

public:
    enum ItemRole { FormatRole = 5001, ContentRole = 5002, SuffixRole = 5003 };

    ExportMultiLangsDialog(ProjectData* project, SubtitleModelBase* model, QWidget* parent = nullptr);
    ~ExportMultiLangsDialog() override;

    void setPaths(const QString& videoFolder, const QString& videoName, const QString& projectFolder,
                  const QString& projectName);
    QString outputDir() const;
    QString baseName() const { return m_baseName; }
    QStringList exportedFiles() const { return m_exportedFiles; }
    bool isArchiving() const;

    // A name from a video, a file or a cloud task made one plain file name: separators and
    // control characters become "_", and an empty name, "." or ".." becomes "untitled".
    static QString plainBaseName(const QString& name);
    // The stretches between override blocks and the blocks themselves, in order.
    static QStringList splitOverrideBlocks(const QString& text);

public slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_saveDirButton_clicked();
    void on_compressCheckBox_clicked(bool checked);
    void on_formatCheckBox_clicked(bool checked);
    void on_addTradVersionCheck_toggled(bool checked);
    void on_namingRuleCombo_currentIndexChanged(int index);
    void on_codeSuffixCombo_currentIndexChanged(int index);

private:
    struct ArchiveRun {
        QStringList files;
        QString temporaryPath;
        QString finalPath;
        QString folder; // the archiver's working folder, which holds the files
        QString program;
        bool rar = false;
    };

    void buildForm();
    void init();
    void fillCodecs(const QString& documentCharset);
    void fillFormatTable();
    void addRow(const QString& label, int format, int content, const QString& suffix);
    QString casedCode(const QString& code) const;
    static QString rowLabel(const QString& format, const QString& languages);
    SubCtx::SubtitleData sourceDocument() const;
    QString fileSuffix(int row) const;
    QString targetPath(int row) const;
    QList<int> checkedRows() const;
    bool confirmReplacing(const QList<int>& rows);
    bool exportRow(int row, const SubCtx::SubtitleData& source, QString& text);
    bool applyContentType(SubCtx::SubtitleData& document, int content);
    bool toTraditional(QString& text);
    QString convertOutsideTags(const QString& text);
    void moveStyleOverrides(SubCtx::SubtitleData& document, int format, int content,
                            bool bilingual) const;
    void reportFailures(const QStringList& failures);

    // The archive step.
    void compressFiles(const QString& format);
    // The packing, then the listing of what the archive holds, run by the archiver program.
    void startArchiver(const QStringList& arguments,
                       void (ExportMultiLangsDialog::*finished)(int, QProcess::ExitStatus),
                       bool logOutput);
    void onCompressFinished(int exitCode, QProcess::ExitStatus status);
    void onListingFinished(int exitCode, QProcess::ExitStatus status);
    void onCompressErrorOccurred(QProcess::ProcessError error);
    void endArchiving(const QString& failure);

    ProjectData* m_project;
    SubtitleModelBase* m_model;
    SubCtx::SubtitleData m_header;
    QString m_videoName;
    QString m_projectName;
    QString m_videoFolder;
    QString m_projectFolder;
    QString m_baseName;
    QStringList m_exportedFiles;
    OpenCCWrapper* m_converter = nullptr;
    bool m_converterOpen = false;
    // One export converts each distinct text once.
    QHash<QString, QString> m_traditional;
    QPointer<QProcess> m_archiver;
    ArchiveRun m_run;

    QCheckBox* m_formatCheck = nullptr;
    QTableWidget* m_formatTable = nullptr;
    QCheckBox* m_addTradCheck = nullptr;
    StyleTemplateComboBox* m_styleTemplateCombo = nullptr;
    QCheckBox* m_compressCheck = nullptr;
    QComboBox* m_compressCombo = nullptr;
    QComboBox* m_codecCombo = nullptr;
    QCheckBox* m_keepAssCodeCheck = nullptr;
    QComboBox* m_namingRuleCombo = nullptr;
    QComboBox* m_codeSuffixCombo = nullptr;
    QComboBox* m_dubPrefixCombo = nullptr;
    QLineEdit* m_outputDirEdit = nullptr;
    QPushButton* m_saveDirButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
