#pragma once
// Every box and dialog the edit page opens, behind one object that tests replace: the message
// boxes, file choosers, text and font inputs, toasts, the project manager's questions and the
// dialogs of features that live elsewhere.

#include "Frames/defaultprojectmanagehost.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/translationproperty.h"
#include "document/subctx.h"

#include <QColor>
#include <QList>
#include <QPair>

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class CommonCommandCallBack;
class GenerateBlankVideo;
class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;
class SubtitleModelBase;
class SubtitleTableView;
class TranslateBatchDialog;

class EditPageHost : public DefaultProjectManageHost
{
public:
    // The dialogs of later features the page holds; each is made once, hidden.
    enum class Dialog {
        SmartTranslate, MatchedTerm, UnitConversion,
        AssShow, FindReplace, LookupWord, ChineseConversion, JumpTime, PlayerControl, CheckError,
        WordsHighlight, ConsistencyCheck, TypoCheck, TermsCheck, TermConflictProcess,
        ConflictTerms, AssMaskEdit, AssPictureEdit, GrabVideoSubtitle, LocateLine,
        FileTransferNotify,
        // Keyboard shortcuts.
        ShortcutKeyNotify,
        // Term panel and machine translation.
        TermBaseLanguages, TermBases, TermAdd, TermEdit, TranslationProperty,
        // AI tools.
        TimeProofread,
        // Timeline buttons.
        HideDialogSetting,
        // Dubbing and AI listening: made with createDialogWith.
        DubbingWorkspace, DubbingSelect, VoiceActorList, VoiceTrackList, SyllableConsistency,
        PrepareAITrans,
        // The dubbing workspace's: made with createDialogWith, over args.model.
        DubbingOptions, DubbingLineEdit, VoiceActorChooser, PronouncingDictionary,
        PronouncingDictionaryRelation,
        // The error checker's reverse check: made with createDialogWith, over args.model.
        ReverseCheck
    };

    int messageBox(const Common::MessageBoxRequest& request) override;
    virtual QStringList chooseFiles(const Common::FileChooserRequest& request);
    // False when cancelled.
    virtual bool inputText(QWidget* parent, const QString& title, const QString& label,
                           QString& text);
    virtual bool chooseFont(QWidget* parent, QFont& font);
    // A message that fades by itself, not a modal box.
    virtual void toast(QWidget* parent, const QString& text, const QSize& size, int displayTimeMs);
    virtual QWidget* createDialog(Dialog dialog, QWidget* parent);
    // Dubbing and AI listening: what their dialogs are built with.
    struct DialogArgs {
        int mode = 0; // the workspace's: 0 synthetic voices, 1 cloned voices
        QString* currentFile = nullptr;
        std::function<void(bool)> modified;
        std::function<QStringList()> inputArgs;
        SubCtx::SubtitleData document;
        QString videoPath;
        int minutes = 0;
        SubtitleModelBase* model = nullptr;
    };
    virtual QWidget* createDialogWith(Dialog dialog, QWidget* parent, const DialogArgs& args);
    // Runs a dialog the page waits for; answers its result code. The project manager's frame-rate
    // and image-subtitle dialogs come through here too.
    int execDialog(QDialog* dialog) override;
    // Runs a pop-up menu at a global position; answers the chosen action, null when none.
    virtual QAction* execMenu(QMenu* menu, const QPoint& globalPos);
    virtual TranslateBatchDialog* createTranslateBatchDialog(SubtitleTableView* view, qint64 taskId,
                                                             CommonCommandCallBack* callback,
                                                             QWidget* parent);

    // The questions of the project manager go through messageBox as well.
    bool question(const QString& text, QWidget* parent) override;
    void information(const QString& text, QWidget* parent) override;
    QString saveFileName(const QString& defaultPath, const QString& filter,
                         QWidget* parent) override;

    // Yes/No with the translated "No(&N)" and "Yes(&Y)"; true on Yes.
    bool askYesNo(const QString& text, QWidget* parent, const QString& title = {});
    // An information box with one OK button.
    void inform(const QString& text, QWidget* parent, const QString& title = {});

    // The line dialogs of the table operations; each answers false when cancelled.
    using Tags = QList<QPair<QString, QString>>;
    struct AddContent {
        int mode = 0; // 0 add the texts, 1 copy the original's leading code, 2 the translation's
        QString translationPrepend;
        QString translationAppend;
        QString originalPrepend;
        QString originalAppend;
    };
    virtual bool splitLine(QWidget* parent, const SubCtx::SubExtData& text,
                           QList<SubCtx::SubExtData>& pieces);
    virtual bool extendTime(QWidget* parent, int currentStartMs, int& extendMs);
    virtual bool addContent(QWidget* parent, AddContent& result);
    virtual bool toggleCase(QWidget* parent, int& mode, int& scope);
    virtual bool chooseTags(QWidget* parent, const QList<SubCtx::SubtitleTag>& tags,
                            const Tags& preselected, Tags& chosen);

    // The dialogs of the open operations.
    struct TextImport {
        int outputKind = 0; // 0 SRT, 1 ASS
        QString styleTemplatePath;
        QString projectFilePath;
        TranslationProperty languages;
        int inputLayout = 0; // 4: lines with time stamps
        QString text;        // the file as the dialog decoded it
        QString codecName;
    };
    struct BlankVideoOptions {
        QColor color = Qt::black;
        int width = 1920;
        int height = 1080;
        QString frameRate = QStringLiteral("25");
        int durationSeconds = 60;
    };
    // Into an open document (createProject false) only the layout, the text and its character
    // set count.
    virtual bool importText(const QString& path, bool createProject, TextImport& result,
                            QWidget* parent);
    virtual bool chooseBlankVideo(bool hideDuration, BlankVideoOptions& options, QWidget* parent);
    // Runs the job to its end under a progress box that can cancel it: 1 finished, 0 cancelled,
    // -1 failed.
    virtual int runBlankVideo(GenerateBlankVideo* job, QWidget* parent);
    // `removed` hears of each project the list removes.
    virtual int chooseLocalProject(const std::function<void(int)>& removed, QWidget* parent);
    virtual bool chooseLanguagePair(TranslationProperty& pair, QWidget* parent);
    // The character set chosen in the file's preview; empty when cancelled.
    virtual QString previewCharset(const QString& file, QWidget* parent);
    virtual bool inputDouble(QWidget* parent, const QString& title, const QString& label,
                             double& value, double minimum, double maximum, int decimals);
    // The new-project dialog with its line count, preset with the video when there is one.
    virtual bool newProjectWithLines(const QString& videoPath, NewProjectInfo& info,
                                     QWidget* parent);
};
