/*
 * Declares a dialog that works on two ASS documents at once, a template and the open file, each
 * held by value, so edits stay inside the dialog until a caller reads them back. The style
 * operations are written once and take a Side, which names the document, list and check box to act
 * on. The outcome leaves through fileData(), currentTemplateData(), renamedStyles() and the two
 * signals.
 */
#pragma once
// The workbench for ASS styles: the template library on the left, the open file's styles on the
// right, copies and rescaling between them.

#include "document/subctx.h"

#include <QDialog>
#include <QList>
#include <QPair>

// Forward declarations are enough here because the header holds these classes only through
// pointers; a source file that calls into them needs the full headers.
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class AssStyleManager;
class CsriWrapper;
class SubtitleModelBase;

class AssStyleManagerDialog : public QDialog
{
    Q_OBJECT

public:
    using Rename = QPair<QString, QString>; // original name, current name

    explicit AssStyleManagerDialog(const SubCtx::SubtitleData& file, QWidget* parent = nullptr);
    ~AssStyleManagerDialog() override;

    // Stores the bare pointer without taking ownership. It is null until this has been called.
    void setModel(SubtitleModelBase* model) { m_model = model; }
    // Returns a copy, so changes the caller makes to it do not reach the dialog's template.
    SubCtx::SubtitleData currentTemplateData() const { return m_template; }
    SubCtx::SubtitleData fileData() const { return m_file; }
    QList<Rename> renamedStyles() const;

    static SubCtx::SubtitleStyle defaultStyle();
    // Changes the style in place; swapping the two documents reverses the direction of the
    // scaling.
    static void scaleStyleBetween(SubCtx::SubtitleStyle& style, const SubCtx::SubtitleData& from,
                                  const SubCtx::SubtitleData& to);

signals:
    // Carries no data: a receiver can take the styles from fileData() and the name changes from
    // renamedStyles().
    void applyAssStyleToFile();
    void modifyOriginTextAssCode(int curRow, QString transText, QString originText,
                                 SubCtx::SubtitleDialog dialog);

public slots:
    // Height before width for the new resolution.
    void scaleAssCode(int playResX, int playResY, int newPlayResY, int newPlayResX);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_templateCombo_currentIndexChanged(const QString& name);
    void on_newTplButton_clicked();
    void on_copyTplButton_clicked();
    void on_removeTplButton_clicked();
    void on_importTplButton_clicked();
    void on_exportTplButton_clicked();
    void on_applyToFileButton_clicked();
    void on_copyToFileButton_clicked();
    void on_copyToTplButton_clicked();
    void on_newTplStyleButton_clicked();
    void on_editTplStyleButton_clicked();
    void on_copyTplStyleButton_clicked();
    void on_removeTplStyleButton_clicked();
    void on_newFileStyleButton_clicked();
    void on_editFileStyleButton_clicked();
    void on_copyFileStyleButton_clicked();
    void on_removeFileStyleButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    // The targets of one style operation. The pointers only refer to a document and widgets that
    // live elsewhere, so a Side is cheap to build for each call and must not outlive the dialog.
    struct Side {
        SubCtx::SubtitleData* document;
        QListWidget* list;
        QCheckBox* scaled;
    };

    void buildForm();
    QWidget* buildTemplateHalf();
    QWidget* buildMiddleColumn();
    QWidget* buildFileHalf();
    void connectSignals();
    Side templateSide();
    Side fileSide();

    void commitTemplateResolution();
    void loadCurrentTemplate();
    void saveCurrentTemplate();
    void fillTextStyleCombos();
    void updateTemplatePreview();
    void updateRemoveButton();
    void fillFileStyleList();
    void showRecalculationNotice();
    void showUnwrittenTemplateNotice(const QString& name);
    void addTemplateItem(const QString& name);
    // True, after telling the user, when the file is SRT: it takes styles once it is ASS.
    bool refusedForSrt();

    // The style operations of either side; false when nothing changed.
    bool newStyle(const Side& side);
    bool copyStyle(const Side& side);
    // The names before and after the edit come back through the references, in the order
    // recordRename() takes them.
    bool editStyle(const Side& side, QString& oldName, QString& newName);
    bool removeStyle(const Side& side, QString& removedName);
    // The style passed in stays untouched, and the result arrives separately in edited, so a
    // caller can drop it when false comes back.
    bool runEditor(const Side& side, const SubCtx::SubtitleStyle& style, const QStringList& taken,
                   SubCtx::SubtitleStyle& edited);
    void afterTemplateStyleChange();
    void recordRename(const QString& oldName, const QString& newName);

    SubCtx::SubtitleData m_file;
    SubCtx::SubtitleData m_template;
    QString m_templateName;
    int m_templateHeight = 288;
    int m_fileHeight = 288;
    // Each pair keeps the original name first and the current name second.
    QList<Rename> m_renames;
    SubtitleModelBase* m_model = nullptr;
    AssStyleManager* m_library = nullptr;
    CsriWrapper* m_renderer = nullptr;

    QComboBox* m_templateCombo = nullptr;
    QComboBox* m_transStyleCombo = nullptr;
    QComboBox* m_originStyleCombo = nullptr;
    QLabel* m_previewLabel = nullptr;
    QSpinBox* m_tplPlayResXSpin = nullptr;
    QSpinBox* m_tplPlayResYSpin = nullptr;
    QCheckBox* m_tmplScaleChk = nullptr;
    QListWidget* m_tplStyleList = nullptr;
    QSpinBox* m_filePlayResXSpin = nullptr;
    QSpinBox* m_filePlayResYSpin = nullptr;
    QCheckBox* m_borderShadowScaledCheck = nullptr;
    QListWidget* m_fileStyleList = nullptr;
};
