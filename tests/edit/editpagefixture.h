/*
 * Runs a SubtitleEditPage with no user: the questions the page puts to its host are logged and
 * answered from values the test set beforehand, and its player talks to a recording object that
 * the test can read and feed with events. The fixture owns the host and the page and keeps a bare
 * pointer to the recording of the page's first player. Box guards go in once, then setUp and
 * tearDown bracket a test. In between, lines are loaded and selected, commands are run on the
 * page, and the table is read back as plain lists for comparison.
 */
#pragma once
// An edit page whose boxes and dialogs answer from a script, whose player talks to a recording
// libmpv, and whose table holds lines loaded straight into its model. A real modal box fails the
// test that met it.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "core/globalsettings.h"
#include "document/subctx_linekey.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include "../player/recordingmpvapi.h"
#include "../support/lineformatfixture.h"

#include <QDialog>
#include <QFont>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>

// An unset optional answer stands for a cancelled dialog: the method returns false and leaves the
// caller's output untouched. A set answer is not used up, so the same dialog opened twice gets it
// twice; only the box answers are consumed.
class ScriptedHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        besideWindows << request.besideWindow;
        // The pointer is null for a box without a check box, so the tick is written only when
        // there is somewhere to put it.
        if (request.checkBoxState)
            *request.checkBoxState = tickCheckBox;
        // Answers are taken from the front, one per box. With {1, 0} the first box returns 1, the
        // second 0 and a third -1.
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
    QStringList chooseFiles(const Common::FileChooserRequest&) override { return {}; }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
    bool newProject(const QString&, NewProjectInfo& info, QWidget*) override
    {
        asked << QStringLiteral("new project");
        if (!newProjectAnswer)
            return false;
        info = *newProjectAnswer;
        return true;
    }
    bool splitLine(QWidget*, const SubCtx::SubExtData&, QList<SubCtx::SubExtData>& pieces) override
    {
        asked << QStringLiteral("split");
        // The callback runs before the answer is read, so it can change the page under the open
        // dialog or even set the answer itself.
        whileOpen();
        if (!splitAnswer)
            return false;
        pieces = *splitAnswer;
        return true;
    }
    bool extendTime(QWidget*, int currentStartMs, int& extendMs) override
    {
        // The offered start goes into the log with the name, so a start of 1500 leaves "extend
        // from 1500".
        asked << QStringLiteral("extend from %1").arg(currentStartMs);
        if (!extendAnswer)
            return false;
        extendMs = *extendAnswer;
        return true;
    }
    bool addContent(QWidget*, AddContent& result) override
    {
        asked << QStringLiteral("add content");
        whileOpen();
        if (!addContentAnswer)
            return false;
        result = *addContentAnswer;
        return true;
    }
    bool toggleCase(QWidget*, int& mode, int& scope) override
    {
        asked << QStringLiteral("toggle case");
        if (!caseAnswer)
            return false;
        mode = caseAnswer->first;
        scope = caseAnswer->second;
        return true;
    }
    bool chooseFont(QWidget*, QFont& font) override
    {
        asked << QStringLiteral("font");
        if (!fontAnswer)
            return false;
        font = *fontAnswer;
        return true;
    }
    bool chooseTags(QWidget*, const QList<SubCtx::SubtitleTag>& tags, const Tags& preselected,
                    Tags& chosen) override
    {
        // Copied before the callback runs, so a change the callback makes to the list behind this
        // reference does not show in offeredTags.
        offeredTags = tags;
        whileOpen();
        preselectedTags = preselected;
        if (!tagsAnswer)
            return false;
        chosen = *tagsAnswer;
        return true;
    }

    // A window the page runs modally is named in `asked` and closed at once, never shown.
    int execDialog(QDialog* dialog) override
    {
        // A dialog without a class of its own is logged as "QDialog". It is not deleted here and
        // stays with the caller.
        asked << QString::fromLatin1(dialog->metaObject()->className());
        return QDialog::Rejected;
    }

    // What happens to the page while a dialog is open.
    void whileOpen()
    {
        // Calling an empty std::function throws, so a test that sets no callback must be let
        // through here.
        if (duringDialog)
            duringDialog();
    }

    std::function<void()> duringDialog;
    QStringList boxes;
    QList<QWidget*> besideWindows; // of each box, the window it is to stand beside
    QStringList toasts;
    QStringList asked;
    QList<int> answers;
    bool tickCheckBox = false;
    std::optional<NewProjectInfo> newProjectAnswer;
    std::optional<QList<SubCtx::SubExtData>> splitAnswer;
    std::optional<int> extendAnswer;
    std::optional<AddContent> addContentAnswer;
    std::optional<QPair<int, int>> caseAnswer;
    std::optional<QFont> fontAnswer;
    std::optional<Tags> tagsAnswer;
    QList<SubCtx::SubtitleTag> offeredTags;
    Tags preselectedTags;
};

class EditPageFixture
{
public:
    using GS = GlobalSettings;

    // The handlers keep the pointer and not a copy, so the list must outlive whatever might still
    // open a box.
    static void installBoxGuards(QStringList* realBoxes)
    {
        GS::instance()->init();
        Common::setMessageBoxHandler([realBoxes](const Common::MessageBoxRequest& request) {
            *realBoxes << request.text;
            return -1;
        });
        Common::setFileChooserHandler([realBoxes](const Common::FileChooserRequest& request) {
            *realBoxes << request.caption;
            return QStringList();
        });
    }

    // The settings are one shared object that outlives a test, so the values changed here are put
    // back before the page that reads them is built.
    void setUp()
    {
        GS* settings = GS::instance();
        settings->setLoggedOut();
        settings->translationProperty = TranslationProperty();
        settings->translationProperty.originalLanguage = 0;
        settings->translationProperty.translationLanguage = 16;
        settings->setValue(GS::TranslationEditUp, QStringLiteral("1"));
        settings->setValue(GS::MountSubtitleAccurately, QStringLiteral("0"));
        host = std::make_unique<ScriptedHost>();
        // The page's own player is made first; players of its hidden dialogs come after it.
        mpv = nullptr;
        // The lambda captures this and is needed only while the page is being built, so it is
        // removed right after the constructor returns.
        MpvApi::setFactory([this] {
            auto recording = std::make_unique<RecordingMpvApi>();
            recording->wakesUp = true;
            // The pointer is taken before ownership is handed on, so it is valid only as long as
            // the player keeps its recording.
            if (!mpv)
                mpv = recording.get();
            return recording;
        });
        page = std::make_unique<SubtitleEditPage>();
        MpvApi::setFactory({});
        // The host is set after construction, so nothing the constructor does can reach the
        // script.
        page->setHost(host.get());
    }

    void tearDown()
    {
        // The page holds a bare pointer to the host, so it has to go first. Its player goes with
        // it, which is why mpv is cleared as well.
        page.reset();
        host.reset();
        mpv = nullptr;
    }

    // Searches the whole tree below the page and gives null when the name or the type does not
    // match.
    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return page->findChild<T*>(QLatin1String(name));
    }
    SubtitleTableView* table() const { return child<SubtitleTableView>("subtitleTable"); }
    SubtitleModelBase* model() const { return table()->subtitleModel(); }
    QUndoStack* undo() const { return page->undoStack(); }
    BakaPlayer* player() const { return child<BakaPlayer>("videoPlayer"); }

    // The translation comes before the original here, while the function called takes them the
    // other way round.
    static SubCtx::SubtitleDialog line(int start, int end, const QString& translation,
                                       const QString& original)
    {
        return LineFormatFixture::line(start, end, original, translation);
    }

    // Replaces the whole lock, so lock(false, false) releases both times and texts.
    void lock(bool time, bool content)
    {
        SubCtx::SubtitleLock held;
        held.lockTime = time;
        held.lockContent = content;
        model()->setSubtitleLock(held);
    }

    // Loads the lines as the open document and makes the first one current.
    void load(const QList<SubCtx::SubtitleDialog>& lines)
    {
        SubCtx::SubtitleData document;
        document.languages = GS::instance()->translationProperty;
        document.primaryPart.dialogs = lines;
        // Readers give every line its run-time key.
        for (SubCtx::SubtitleDialog& held : document.primaryPart.dialogs) {
            // A key the test gave is kept, so a line can be followed by a known key.
            if (held.key.isEmpty())
                held.key = SubCtx::newLineKey();
        }
        SubCtx::SubtitleTag tag;
        tag.top = QStringLiteral("默认标记");
        tag.name = QStringLiteral("默认标记");
        tag.inUse = 1;
        document.tags = {tag};
        document.currentTag = tag;
        table()->loadSubtitleData(document);
        // The path makes the page treat the lines as an open document. Nothing is written to it
        // here.
        page->setCurrentFile(QStringLiteral("/tmp/edittable-test.zvuml"));
        if (!lines.isEmpty())
            select({0});
    }

    // Selects the rows in the order given; the first becomes the current row.
    void select(const QList<int>& rows)
    {
        QItemSelectionModel* selection = table()->selectionModel();
        selection->clearSelection();
        if (rows.isEmpty())
            return;
        // NoUpdate moves the current index without selecting anything. With {3, 0} row 3 becomes
        // current, and the loop then adds both rows to the selection.
        selection->setCurrentIndex(model()->index(rows.first(), 3), QItemSelectionModel::NoUpdate);
        for (int row : rows)
            selection->select(model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QList<SubCtx::SubtitleDialog> lines() const
    {
        QList<SubCtx::SubtitleDialog> all;
        for (int row = 0; row < model()->rowCount(); ++row)
            all << model()->dialogAt(row);
        return all;
    }

    QStringList texts(bool original) const
    {
        QStringList all;
        for (const SubCtx::SubtitleDialog& held : lines())
            all << (original ? held.ext.original : held.ext.translation);
        return all;
    }

    // What a whole document comparison needs: times, both texts and tags of every line.
    QStringList document() const
    {
        // A line from 1000 to 2000 with translation "a", original "b", tags x and y and torder 0
        // becomes "1000-2000|a|b|x,y|0". Only the second half of a tag pair is compared.
        QStringList all;
        for (const SubCtx::SubtitleDialog& held : lines()) {
            QStringList tags;
            for (const auto& tag : held.tags)
                tags << tag.second;
            all << QStringLiteral("%1-%2|%3|%4|%5|%6")
                       .arg(held.start)
                       .arg(held.end)
                       .arg(held.ext.translation, held.ext.original, tags.join(','))
                       .arg(held.torder);
        }
        return all;
    }

    // Undo then redo must give back the document before and after the command.
    bool roundTrips(const QStringList& before, const QStringList& after) const
    {
        // The command under test must be the last one on the stack. After a full pass the document
        // stands as it did after the command.
        undo()->undo();
        if (document() != before)
            return false;
        undo()->redo();
        return document() == after;
    }

    // A started 10-second file at the given position, playing or paused; the player takes a
    // subtitle file only beside a file that exists.
    void startMedia(qint64 positionMs, bool playing = false,
                    const QString& path = QStringLiteral("/tmp/clip.mp4"))
    {
        player()->load(path);
        mpv->pushFileLoaded(10);
        MpvWidget* widget = player()->player()->mpvWidget();
        // The queued event is handled by a direct call, so the file counts as loaded before the
        // next line and no event loop is needed.
        widget->on_mpv_events();
        widget->setPlayState(playing ? Mpv::Playing : Mpv::Paused);
        player()->setTotalTime(10000);
        // The position is kept in two units that must agree: 2500 ms is stored as 2.5 seconds and
        // as 2500.
        widget->timeSeconds = positionMs / 1000.0;
        widget->setMsecsTime(positionMs);
        // Drops the calls that loading made, so seeks() reports only what the test causes
        // afterwards.
        mpv->calls.clear();
    }

    QList<QStringList> seeks() const
    {
        QList<QStringList> found;
        for (const QStringList& words : mpv->callsOf("async")) {
            // The first word is the command and is cut off: "seek", "1.5", "absolute" is returned
            // as {"1.5", "absolute"}.
            if (words.first() == QLatin1String("seek"))
                found << words.mid(1);
        }
        return found;
    }

    // Declared before the page, so that the page is destroyed first even when tearDown was not
    // reached.
    std::unique_ptr<ScriptedHost> host;
    std::unique_ptr<SubtitleEditPage> page;
    RecordingMpvApi* mpv = nullptr;
};
