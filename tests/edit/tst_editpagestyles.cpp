// The edit page's style tools: SRT display options, line and file styles, the SRT/ASS
// conversions of local and online documents, and the text conversions. Every dialog and box goes
// through a recording host; a real modal box fails the test.

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "ass/assstylemanager.h"
#include "core/globalsettings.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_boxes.h"

#include "../support/fakeservice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

using GS = GlobalSettings;

// Each request the page would put to the user is recorded here and answered from fields the test
// sets before it clicks. Left at their defaults, the answers refuse: -1 for a box, false for a
// font, Rejected for a dialog.
class StyleHost : public EditPageHost
{
public:
    int messageBox(const Common::MessageBoxRequest& request) override
    {
        boxes << request.text;
        // The check box state is an optional out-parameter, so it is written only for boxes that
        // carry one.
        if (request.checkBoxState)
            *request.checkBoxState = tickCheckBox;
        // Answers are used up in order, one per box. A test that clicks twice must refill the
        // list, or the second box gets -1.
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
    void toast(QWidget*, const QString& text, const QSize&, int) override { toasts << text; }
    bool newProject(const QString&, NewProjectInfo&, QWidget*) override
    {
        // An unexpected new-project request lands among the boxes, so a test that compares the
        // exact list of box texts notices it.
        boxes << QStringLiteral("new project dialog");
        return false;
    }
    bool chooseFont(QWidget*, QFont& font) override
    {
        // The font is both input and result, so the offer has to be copied before the choice
        // overwrites it.
        offeredFont = font;
        if (!chosenFont)
            return false;
        font = *chosenFont;
        return true;
    }
    int execDialog(QDialog* dialog) override
    {
        // The class name comes from the meta-object, so a dialog class needs Q_OBJECT to be told
        // apart from its base class in the recorded list.
        dialogs << QString::fromLatin1(dialog->metaObject()->className());
        // The callback takes the place of the modal loop: it sets the dialog's widgets and its
        // return value acts as the user's button. The dialog's own accept() is not run by this, so
        // code placed there takes no part unless the callback calls it.
        return onDialog ? onDialog(dialog) : QDialog::Rejected;
    }

    QStringList boxes;
    QStringList toasts;
    QStringList dialogs;
    // In these tests 1 lets the ASS to SRT conversion go ahead and 0 stops it.
    QList<int> answers;
    bool tickCheckBox = false;
    QFont offeredFont;
    // Null means that the user cancels the font choice. The font stays set after use, so repeated
    // clicks get the same one.
    std::unique_ptr<QFont> chosenFont;
    // The callbacks often capture a test's locals by reference, so they may run only while that
    // test function is still active.
    std::function<int(QDialog*)> onDialog;
};

// Records what the page asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // This has to stay a slot taking a QUrl, because QDesktopServices finds it by the name "open".
    void open(const QUrl& url) { urls << url; }
};

// Values are stored as strings, as the tests read them back. The font size of 20 is what the undo
// checks expect to find again.
SubCtx::SubtitleStyle style(const QString& name)
{
    return {{QStringLiteral("Name"), name}, {QStringLiteral("Fontname"), QStringLiteral("Sans")},
            {QStringLiteral("Fontsize"), QStringLiteral("20")}};
}

// Builds one line with fixed times. An SRT line gets no "Style" key at all, so a non-empty style
// found later must have come from a conversion, whereas "Layer" is present on every line.
SubCtx::SubtitleDialog line(const QString& original, const QString& style = {}, int layer = 0,
                            const QString& translation = {})
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = 1000;
    dialog.end = 2000;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    if (!style.isEmpty())
        dialog.assFields.insert(QStringLiteral("Style"), style);
    dialog.assFields.insert(QStringLiteral("Layer"), layer);
    return dialog;
}

// Subtype 1 marks the document as ASS. The two styles A and B give the tests one style to start
// from and another to switch to, while a name such as Z is unknown to the document.
SubCtx::SubtitleData assDocument(const QList<SubCtx::SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = 1;
    document.scriptInfo = {{QStringLiteral("PlayResX"), 1920}, {QStringLiteral("PlayResY"), 1080}};
    document.styles = {style(QStringLiteral("A")), style(QStringLiteral("B"))};
    document.primaryPart.dialogs = lines;
    return document;
}

// The subtype is left at its default, which the tests read as 0 for SRT. Version "1" is the
// baseline against which a raised version shows up as "2".
SubCtx::SubtitleData srtDocument(const QList<SubCtx::SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.version = QStringLiteral("1");
    document.primaryPart.dialogs = lines;
    return document;
}

// Returns false when the combo box or the template is absent. Callers turn that into Rejected, so
// a renamed template makes the later checks fail instead of converting with whichever entry was
// selected.
bool pickTemplate(QDialog* dialog, const QString& name)
{
    auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("styleTemplateCombo"));
    if (!combo || combo->findText(name) < 0)
        return false;
    combo->setCurrentIndex(combo->findText(name));
    return true;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and again for each data row, so
// every row gets a new page and host. The settings and the style manager are singletons that live
// on between tests, so init() puts back the login state and the translation languages.
class TestEditPageStyles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void srtOptionsEditor_data();
    void srtOptionsEditor();
    void onlineSrtOptionsSendTheirXml();
    void lineStylesAndLayers_data();
    void lineStylesAndLayers();
    void fileStyleIsOneUndoStep();
    void styleManagerOnSrtChangesNothing();
    void styleManagerAppliesTemplateToFile();
    void srtToAssWithTemplate();
    void assToSrt_data();
    void assToSrt();
    void onlineConversionReportsFormatWithoutUndo();
    void ccCleanUp_data();
    void ccCleanUp();
    void punctuationDisplay();
    void chineseConversionRules_data();
    void chineseConversionRules();
    void chineseConversionIsOneUndoStep();
    void clearAssCode();
    void helpLinkOpensInBrowser();
    void fontButtonWritesRenderingTemplate();
    void playResLabel_data();
    void playResLabel();

private:
    void load(SubCtx::SubtitleData document, const QString& suffix = QStringLiteral(".zvuml"));
    void selectRows(const QList<int>& rows);
    void makeOnline();
    SubtitleModelBase* model() const;
    SubtitleTableView* table() const;

    // Created in init() and deleted in cleanup(). The page gets the host as a plain pointer, and
    // this class deletes both.
    SubtitleEditPage* m_page = nullptr;
    StyleHost* m_host = nullptr;
    // Texts of message boxes that bypassed the host and reached the global handler. Anything left
    // in here fails the test in cleanup().
    QStringList m_realBoxes;
    QTemporaryDir m_dir;
    // Stays null in tests of local documents; only makeOnline() creates it.
    std::unique_ptr<FakeService> m_service;
};

void TestEditPageStyles::initTestCase()
{
    GS::instance()->init();
    // Installed once for the whole run. It answers at once, so a stray box cannot block the run
    // waiting for a click, and its text is kept for the check in cleanup().
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_realBoxes << request.text;
        return -1;
    });
    // Two tests convert with this template. A failure here stops the run before any test function
    // starts, which points straight at the missing template.
    QVERIFY(AssStyleManager::instance()->templateNames().contains(QStringLiteral("Blue")));
}

void TestEditPageStyles::init()
{
    GS* settings = GS::instance();
    settings->setLoggedOut();
    // Some tests change the languages, and the settings object outlives them. Without this reset
    // the outcome of a test would depend on the order of execution.
    settings->translationProperty = TranslationProperty();
    m_realBoxes.clear();
    m_host = new StyleHost;
    m_page = new SubtitleEditPage;
    m_page->setHost(m_host);
}

void TestEditPageStyles::cleanup()
{
    // The page goes first, because it was handed the host's pointer; the host and the service are
    // released once nothing on the page can use them.
    delete m_page;
    m_page = nullptr;
    delete m_host;
    m_host = nullptr;
    m_service.reset();
    // This check comes last because a failed check returns at once, and the objects above must be
    // released either way.
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

// Looked up by object name on each call, so the tests rely on the table keeping the name
// "subtitleTable". The same holds for the buttons and labels that the tests fetch by name.
SubtitleTableView* TestEditPageStyles::table() const
{
    return m_page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
}

SubtitleModelBase* TestEditPageStyles::model() const
{
    return table()->subtitleModel();
}

// The document has an original language: the page offers to create a project for one without.
void TestEditPageStyles::load(SubCtx::SubtitleData document, const QString& suffix)
{
    // The document was passed by value, so the caller's copy keeps its own language.
    document.languages.originalLanguage = 1;
    const QString path = m_dir.filePath(QStringLiteral("doc") + suffix);
    m_page->setCurrentFile(path);
    // The same document goes into the table model and into the project's parts. These are separate
    // copies, which is why tests check a change through documentInfo() and again through
    // firstPartData().
    model()->load(document);
    m_page->projectData().loadParts(document, path);
    // The index is set after the parts are loaded, so that part 0 exists by then.
    m_page->projectData().setCurrentPartIndex(0);
}

// Selects exactly the given rows. For an empty list value(0) yields 0, so row 0 becomes current
// while nothing is selected.
void TestEditPageStyles::selectRows(const QList<int>& rows)
{
    QItemSelectionModel* selection = table()->selectionModel();
    selection->clear();
    // NoUpdate moves the current index without selecting its cell, leaving the selection to the
    // loop below.
    selection->setCurrentIndex(model()->index(rows.value(0), 0), QItemSelectionModel::NoUpdate);
    // Select adds to what is already chosen, so the rows accumulate; a flag that clears first
    // would keep just the last one. Rows widens each index to its full row.
    for (int row : rows)
        selection->select(model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A project the local store does not hold is an online task.
void TestEditPageStyles::makeOnline()
{
    m_service.reset(new FakeService);
    // The service has to be running before its address is stored in the settings below.
    QVERIFY(m_service->start());
    GS* settings = GS::instance();
    settings->setValue(GS::RequestHost, m_service->apiUrl());
    settings->setValue(GS::SignKey, FakeService::signKey());
    settings->setValue(GS::SkKey, FakeService::skKey());
    m_page->projectData().localProjectId = 987654;
    // The conversion test expects this number back as the text "7" in the form sent to the server.
    m_page->projectData().taskId = 7;
    // Called after both ids are set, so that the check on the next line concerns the new project
    // and not a state worked out earlier.
    m_page->invalidateProjectState();
    QVERIFY(m_page->isOnlineProject());
}

void TestEditPageStyles::srtOptionsEditor_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("pushed");

    // The document starts with size 45. The first row proves that Cancel discards a real edit, the
    // second that Ok with 45 still in place pushes nothing, and the third that 60 pushes one
    // command.
    QTest::newRow("changed, cancelled") << 60 << false << false;
    QTest::newRow("unchanged, accepted") << 45 << true << false;
    QTest::newRow("changed, accepted") << 60 << true << true;
}

// Cancel and an unchanged Ok leave the document alone; a change is one undo step that also
// raises the document's version.
void TestEditPageStyles::srtOptionsEditor()
{
    QFETCH(int, fontSize);
    QFETCH(bool, accept);
    QFETCH(bool, pushed);
    SubCtx::SubtitleData document = srtDocument({line(QStringLiteral("a"))});
    document.srtMeta = {{QStringLiteral("sub-font-size"), QStringLiteral("45")}};
    load(document);
    // The click below runs this callback before it returns, so capturing the fetched values by
    // reference is fine. The spin box is set in the cancelled row too, otherwise that row would
    // have no edit to discard.
    m_host->onDialog = [&](QDialog* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("fontSizeSpin"))->setValue(fontSize);
        return accept ? QDialog::Accepted : QDialog::Rejected;
    };
    m_page->findChild<QAbstractButton*>(QStringLiteral("srtStyleButton"))->click();
    QCOMPARE(m_host->dialogs, QStringList{QStringLiteral("SrtStyleEditDialog")});
    QCOMPARE(m_page->undoStack()->count(), pushed ? 1 : 0);
    const SubCtx::SubtitleData after = model()->documentInfo();
    QCOMPARE(after.srtMeta.value(QStringLiteral("sub-font-size")).toString(),
             pushed ? QString::number(fontSize) : QStringLiteral("45"));
    // The version is a string that counts up: one accepted change takes "1" to "2".
    QCOMPARE(after.version, pushed ? QStringLiteral("2") : QStringLiteral("1"));
    // Rows that pushed no command have nothing to undo.
    if (!pushed)
        return;
    m_page->undoStack()->undo();
    QCOMPARE(model()->documentInfo().srtMeta.value(QStringLiteral("sub-font-size")).toString(),
             QStringLiteral("45"));
    // Undo restores the earlier version and does not count on to "3".
    QCOMPARE(model()->documentInfo().version, QStringLiteral("1"));
}

// An online task's options go to the server as the "srt-meta" element, every key in its order;
// the document changes at once, without undo.
void TestEditPageStyles::onlineSrtOptionsSendTheirXml()
{
    // The document has no SRT options of its own, so apart from the size of 61 the values checked
    // in the XML below were filled in by the page or its dialog.
    load(srtDocument({line(QStringLiteral("a"))}));
    makeOnline();
    m_host->onDialog = [](QDialog* dialog) {
        dialog->findChild<QSpinBox*>(QStringLiteral("fontSizeSpin"))->setValue(61);
        return QDialog::Accepted;
    };
    m_page->findChild<QAbstractButton*>(QStringLiteral("srtStyleButton"))->click();
    QCOMPARE(m_page->undoStack()->count(), 0);
    QCOMPARE(model()->documentInfo().srtMeta.value(QStringLiteral("sub-font-size")).toString(),
             QStringLiteral("61"));
    // The request travels through the event loop, so the test has to poll for it; a plain
    // comparison right after the click could run before it arrives.
    QTRY_COMPARE(m_service->requestsTo(QStringLiteral("/pc/modifyFormat")).size(), 1);
    const QJsonValue sent = m_service->requestsTo(QStringLiteral("/pc/modifyFormat")).first();
    QCOMPARE(FakeService::field(sent, QStringLiteral("form"), QStringLiteral("format")),
             QStringLiteral("srt"));
    // Indent 0 still puts each element on a line of its own.
    const QString xml = FakeService::field(sent, QStringLiteral("form"), QStringLiteral("srtMeta"))
                            .remove(QLatin1Char('\n'));
    // The start and the end of the element are pinned, and the count below covers what lies
    // between them.
    QVERIFY2(xml.startsWith(QStringLiteral("<srt-meta><sub-font>Microsoft YaHei</sub-font>"
                                           "<sub-font-size>61</sub-font-size><sub-color>")),
             qPrintable(xml));
    QVERIFY2(xml.endsWith(QStringLiteral("<sub-margin-x>25</sub-margin-x>"
                                         "<sub-margin-y>22</sub-margin-y></srt-meta>")),
             qPrintable(xml));
    // Counts closing tags only, one per option. The root closes with "</srt-meta>", which does not
    // match, so 14 is the number of options.
    QCOMPARE(xml.count(QStringLiteral("</sub-")), 14);
}

// In these rows -1 is the value the layer box shows for mixed layers, so "leave the box alone"
// needs a marker of its own, -2. An empty style name likewise means that the style combo is not
// touched.
void TestEditPageStyles::lineStylesAndLayers_data()
{
    QTest::addColumn<QList<int>>("layers");
    QTest::addColumn<QString>("newStyle");
    QTest::addColumn<int>("newLayer"); // -2: the layer box left as it opened
    QTest::addColumn<QList<int>>("expectedLayers");
    QTest::addColumn<int>("initialLayer");

    // Layers 0 and 2 differ, so the box opens at -1. Leaving it there applies style B to both
    // lines, and they keep 0 and 2.
    QTest::newRow("mixed layers, style only") << QList<int>{0, 2} << "B" << -2 << QList<int>{0, 2} << -1;
    // Setting 5 overrides both layers, giving 5 and 5, and the style stays A because none was
    // picked.
    QTest::newRow("mixed layers, layer set") << QList<int>{0, 2} << "" << 5 << QList<int>{5, 5} << -1;
    QTest::newRow("shared layer, style only") << QList<int>{3, 3} << "B" << -2 << QList<int>{3, 3} << 3;
}

// Mixed layers open as "no change" and stay mixed unless the user sets one.
void TestEditPageStyles::lineStylesAndLayers()
{
    QFETCH(QList<int>, layers);
    QFETCH(QString, newStyle);
    QFETCH(int, newLayer);
    QFETCH(QList<int>, expectedLayers);
    QFETCH(int, initialLayer);
    // The first line carries a reset tag that names style A. The check after the loop makes sure
    // that changing the line's style does not rewrite the tag inside its text.
    load(assDocument({line(QStringLiteral("{\\rA}x"), QStringLiteral("A"), layers.at(0)),
                      line(QStringLiteral("y"), QStringLiteral("A"), layers.at(1))}));
    selectRows({0, 1});
    // No row expects -100, so the comparison below fails if the dialog callback never ran.
    int openedLayer = -100;
    m_host->onDialog = [&](QDialog* dialog) {
        auto* layerBox = dialog->findChild<QSpinBox*>(QStringLiteral("spinBoxLayer"));
        // Read before anything is set, since the opening value is what tells mixed layers from a
        // shared one.
        openedLayer = layerBox->value();
        if (newLayer != -2)
            layerBox->setValue(newLayer);
        if (!newStyle.isEmpty()) {
            auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("styleAttrCombo"));
            combo->setCurrentIndex(combo->findText(newStyle));
        }
        return QDialog::Accepted;
    };
    m_page->findChild<QAbstractButton*>(QStringLiteral("styleSettingButton"))->click();
    QCOMPARE(m_host->dialogs, QStringList{QStringLiteral("StyleSettingDialog")});
    QCOMPARE(openedLayer, initialLayer);
    // Two lines, and possibly two fields on each, still make a single command.
    QCOMPARE(m_page->undoStack()->count(), 1);
    for (int row = 0; row < 2; ++row) {
        const SubCtx::SubtitleDialog after = model()->dialogAt(row);
        QCOMPARE(after.assFields.value(QStringLiteral("Layer")).toInt(), expectedLayers.at(row));
        QCOMPARE(after.assFields.value(QStringLiteral("Style")).toString(),
                 newStyle.isEmpty() ? QStringLiteral("A") : newStyle);
    }
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("{\\rA}x"));
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(1).assFields.value(QStringLiteral("Layer")).toInt(), layers.at(1));
    QCOMPARE(model()->dialogAt(1).assFields.value(QStringLiteral("Style")).toString(),
             QStringLiteral("A"));
}

// Calls the page's handler directly with the style's name, its old values and its new ones, so no
// dialog is involved. The size has to change from 20 to 77 in both the model and the project part.
void TestEditPageStyles::fileStyleIsOneUndoStep()
{
    load(assDocument({line(QStringLiteral("x"), QStringLiteral("A"))}));
    SubCtx::SubtitleStyle changed = style(QStringLiteral("A"));
    changed.insert(QStringLiteral("Fontsize"), QStringLiteral("77"));
    m_page->onModifyFileStyle(QStringLiteral("A"), style(QStringLiteral("A")), changed);
    QCOMPARE(m_page->undoStack()->count(), 1);
    // Fetches the document anew on each call, so the same lambda can be used before and after the
    // undo.
    const auto sizeOfA = [this] {
        return model()->documentInfo().styles.first().value(QStringLiteral("Fontsize")).toString();
    };
    QCOMPARE(sizeOfA(), QStringLiteral("77"));
    SubCtx::SubtitleData part;
    QVERIFY(m_page->projectData().firstPartData(part));
    QCOMPARE(part.styles.first().value(QStringLiteral("Fontsize")).toString(), QStringLiteral("77"));
    m_page->undoStack()->undo();
    QCOMPARE(sizeOfA(), QStringLiteral("20"));
}

// Nothing is loaded here: the new page holds an empty document of subtype 0. Even an accepted
// manager dialog must then leave the page unmodified.
void TestEditPageStyles::styleManagerOnSrtChangesNothing()
{
    m_host->onDialog = [](QDialog*) { return QDialog::Accepted; };
    m_page->findChild<QAbstractButton*>(QStringLiteral("styleManagerButton"))->click();
    QCOMPARE(m_host->dialogs, QStringList{QStringLiteral("AssStyleManagerDialog")});
    QCOMPARE(model()->documentInfo().subType, 0);
    QVERIFY(!m_page->isModified());
}

// The manager's "apply to file" restyles the whole project as one undo step, even when the
// manager itself is then closed without Ok.
void TestEditPageStyles::styleManagerAppliesTemplateToFile()
{
    load(assDocument({line(QStringLiteral("one"), QStringLiteral("A")),
                      line(QStringLiteral("two"), QStringLiteral("B"))}));
    m_host->onDialog = [](QDialog* dialog) {
        // Invoked by name, so the method must remain a slot or be invokable. Dialog and test share
        // a thread, so the call has finished before the callback returns Rejected.
        QMetaObject::invokeMethod(dialog, "applyAssStyleToFile");
        return QDialog::Rejected;
    };
    m_page->findChild<QAbstractButton*>(QStringLiteral("styleManagerButton"))->click();
    QCOMPARE(m_host->dialogs, QStringList{QStringLiteral("AssStyleManagerDialog")});
    QCOMPARE(m_page->undoStack()->count(), 1);
    const QList<SubCtx::SubtitleStyle> styles = model()->documentInfo().styles;
    QVERIFY(!styles.isEmpty());
    // The template is whichever one the manager has selected, so the test checks only that style A
    // no longer comes first, not which name replaced it.
    QVERIFY(styles.first().value(QStringLiteral("Name")).toString() != QStringLiteral("A"));
    QCOMPARE(model()->rowCount(), 2);
    SubCtx::SubtitleData part;
    QVERIFY(m_page->projectData().firstPartData(part));
    // The project part must have received the template's styles too, not just the table model.
    QCOMPARE(part.styles.size(), styles.size());
    m_page->undoStack()->undo();
    // Undo has to bring back the style list and the style of each line: two styles again, and B on
    // the second line.
    QCOMPARE(model()->documentInfo().styles.size(), 2);
    QCOMPARE(model()->dialogAt(1).assFields.value(QStringLiteral("Style")).toString(),
             QStringLiteral("B"));
    QVERIFY(m_page->projectData().firstPartData(part));
    QCOMPARE(part.styles.first().value(QStringLiteral("Name")).toString(), QStringLiteral("A"));
}

// The template styles every line and the parts; the whole change is one undo step.
void TestEditPageStyles::srtToAssWithTemplate()
{
    load(srtDocument({line(QStringLiteral("one")), line(QStringLiteral("two"))}));
    m_host->onDialog = [](QDialog* dialog) {
        return pickTemplate(dialog, QStringLiteral("Blue")) ? QDialog::Accepted : QDialog::Rejected;
    };
    m_page->findChild<QAbstractButton*>(QStringLiteral("convertInnerSubTypeButton"))->click();
    QCOMPARE(m_host->dialogs, QStringList{QStringLiteral("StylePreviewDialog")});
    QCOMPARE(m_page->undoStack()->count(), 1);
    SubCtx::SubtitleData blue;
    // The expected number of styles is read from the template itself, so editing the template does
    // not break the test.
    QVERIFY(AssStyleManager::instance()->templateData(QStringLiteral("Blue"), blue));
    const SubCtx::SubtitleData after = model()->documentInfo();
    QCOMPARE(after.subType, 1);
    QCOMPARE(after.styles.size(), blue.styles.size());
    QCOMPARE(model()->rowCount(), 2);
    // The SRT lines were built without a style, so any name found here was assigned by the
    // conversion.
    QVERIFY(!model()->dialogAt(0).assFields.value(QStringLiteral("Style")).toString().isEmpty());
    SubCtx::SubtitleData part;
    QVERIFY(m_page->projectData().firstPartData(part));
    QCOMPARE(part.subType, 1);
    auto* playRes = m_page->findChild<QLabel*>(QStringLiteral("labelPlayRes"));
    QVERIFY2(playRes->text().startsWith(QStringLiteral("PlayResX:")), qPrintable(playRes->text()));
    m_page->undoStack()->undo();
    // The label follows the undo as well: it showed the PlayRes text for ASS and is empty once the
    // document is SRT again.
    QCOMPARE(playRes->text(), QString());
    QCOMPARE(model()->documentInfo().subType, 0);
    QVERIFY(model()->documentInfo().styles.isEmpty());
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("two"));
    QVERIFY(m_page->projectData().firstPartData(part));
    QCOMPARE(part.subType, 0);
}

void TestEditPageStyles::assToSrt_data()
{
    QTest::addColumn<bool>("keepAssCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedStyle");

    // B is a style of the document, so the reset tag is taken out of the text and becomes the
    // line's style, while the bold tag stays.
    QTest::newRow("keep, known reset style") << true << "{\\rB}{\\b1}hi" << "{\\b1}hi" << "B";
    // Z is not a style of the document, so the tag is kept in the text and the line stays with A.
    QTest::newRow("keep, unknown reset style") << true << "{\\rZ}hi" << "{\\rZ}hi" << "A";
    // Without the tick both tag blocks are dropped, and the reset to B is not followed: the line
    // keeps style A.
    QTest::newRow("drop code") << false << "{\\rB}{\\b1}hi" << "hi" << "A";
}

void TestEditPageStyles::assToSrt()
{
    QFETCH(bool, keepAssCode);
    QFETCH(QString, text);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedStyle);
    load(assDocument({line(text, QStringLiteral("A"))}));
    m_host->answers = {1};
    // The box's tick decides whether the override codes survive the conversion.
    m_host->tickCheckBox = keepAssCode;
    m_page->findChild<QAbstractButton*>(QStringLiteral("convertInnerSubTypeButton"))->click();
    QCOMPARE(m_host->boxes,
             QStringList{QStringLiteral("After conversion, the style data will lost, are you sure to convert?")});
    QCOMPARE(m_page->undoStack()->count(), 1);
    const SubCtx::SubtitleDialog after = model()->dialogAt(0);
    QCOMPARE(after.ext.original, expectedText);
    // The line keeps its style name even though the document's style list is empty after the
    // conversion.
    QCOMPARE(after.assFields.value(QStringLiteral("Style")).toString(), expectedStyle);
    QCOMPARE(model()->documentInfo().subType, 0);
    QVERIFY(model()->documentInfo().styles.isEmpty());
    QVERIFY(model()->documentInfo().scriptInfo.isEmpty());
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(0).ext.original, text);
    QCOMPARE(model()->documentInfo().styles.size(), 2);

    // "No" converts nothing.
    m_host->answers = {0};
    m_page->findChild<QAbstractButton*>(QStringLiteral("convertInnerSubTypeButton"))->click();
    // The undone conversion is still on the stack, so count() would read 1 here in any case. An
    // index of 0 shows that nothing new was pushed or redone.
    QCOMPARE(m_page->undoStack()->index(), 0);
    QCOMPARE(model()->documentInfo().subType, 1);
}

// An online task changes its document directly, marks every part and tells the server the new
// format.
void TestEditPageStyles::onlineConversionReportsFormatWithoutUndo()
{
    // The tick box is left at its default of false, so the bold tag is dropped and "hi" remains.
    load(assDocument({line(QStringLiteral("{\\b1}hi"), QStringLiteral("A"))}));
    makeOnline();
    m_host->answers = {1};
    m_page->findChild<QAbstractButton*>(QStringLiteral("convertInnerSubTypeButton"))->click();
    QCOMPARE(m_page->undoStack()->count(), 0);
    QCOMPARE(model()->documentInfo().subType, 0);
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("hi"));
    SubCtx::SubtitleData part;
    QVERIFY(m_page->projectData().firstPartData(part));
    QCOMPARE(part.subType, 0);
    // With no undo command to look at, the modification log shows that the change was noted for
    // the project.
    QVERIFY(m_page->projectData().modifiedLogSize() > 0);
    QTRY_COMPARE(m_service->requestsTo(QStringLiteral("/pc/modifyFormat")).size(), 1);
    const QJsonValue sent = m_service->requestsTo(QStringLiteral("/pc/modifyFormat")).first();
    QCOMPARE(FakeService::field(sent, QStringLiteral("form"), QStringLiteral("format")),
             QStringLiteral("srt"));
    QCOMPARE(FakeService::field(sent, QStringLiteral("form"), QStringLiteral("taskId")),
             QStringLiteral("7"));
    // SRT has no ASS header, so that field must be empty in this request.
    QCOMPARE(FakeService::field(sent, QStringLiteral("form"), QStringLiteral("assMeta")), QString());

    // And back to ASS with a template: the header goes up with the template's prefix.
    m_host->onDialog = [](QDialog* dialog) {
        return pickTemplate(dialog, QStringLiteral("Blue")) ? QDialog::Accepted : QDialog::Rejected;
    };
    m_page->findChild<QAbstractButton*>(QStringLiteral("convertInnerSubTypeButton"))->click();
    QCOMPARE(m_page->undoStack()->count(), 0);
    QCOMPARE(model()->documentInfo().subType, 1);
    // The service keeps earlier requests, so the second conversion brings the total to 2 and is
    // the last entry.
    QTRY_COMPARE(m_service->requestsTo(QStringLiteral("/pc/modifyFormat")).size(), 2);
    const QJsonValue ass = m_service->requestsTo(QStringLiteral("/pc/modifyFormat")).last();
    QCOMPARE(FakeService::field(ass, QStringLiteral("form"), QStringLiteral("format")),
             QStringLiteral("ass"));
    QVERIFY(FakeService::field(ass, QStringLiteral("form"), QStringLiteral("assMeta"))
                .contains(QStringLiteral("[V4+ Styles]")));
    QVERIFY(FakeService::field(ass, QStringLiteral("form"), QStringLiteral("assStyle"))
                .contains(QStringLiteral("ass-style")));
}

void TestEditPageStyles::ccCleanUp_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("commands");

    // A translation language is set, so the information box appears instead of the options dialog.
    // The accept value of true has no effect, because no dialog is there to receive it.
    QTest::newRow("translation set: only informs") << 16 << true << 0;
    QTest::newRow("cancelled") << -1 << false << 0;
    // Both lines are cleaned within one command.
    QTest::newRow("accepted") << -1 << true << 1;
}

void TestEditPageStyles::ccCleanUp()
{
    QFETCH(int, translationLanguage);
    QFETCH(bool, accept);
    QFETCH(int, commands);
    // Set before the click, as the page decides from this setting whether to open the dialog at
    // all.
    GS::instance()->translationProperty.translationLanguage = translationLanguage;
    load(srtDocument({line(QStringLiteral("HELLO THERE")), line(QStringLiteral("- [MUSIC]"))}));
    m_host->onDialog = [&](QDialog*) { return accept ? QDialog::Accepted : QDialog::Rejected; };
    m_page->findChild<QAbstractButton*>(QStringLiteral("ccProcessButton"))->click();
    QCOMPARE(m_page->undoStack()->count(), commands);
    if (translationLanguage != -1) {
        QCOMPARE(m_host->boxes, QStringList{QStringLiteral("Translation language should be none!")});
        QVERIFY(m_host->dialogs.isEmpty());
        QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("HELLO THERE"));
    } else {
        QCOMPARE(m_host->dialogs, QStringList{QStringLiteral("CCOptionDialog")});
    }
}

// The toggle runs in redo and undo alike; each picks the state the document does not have.
void TestEditPageStyles::punctuationDisplay()
{
    load(srtDocument({line(QStringLiteral("a, b."))}));
    auto* button = m_page->findChild<QAbstractButton*>(QStringLiteral("noShowPunctButton"));
    QVERIFY(button->isCheckable());
    m_host->onDialog = [](QDialog*) { return QDialog::Rejected; };
    button->click();
    // A checkable button flips itself on click, so after a cancelled dialog the page has to set it
    // back to match the document.
    QVERIFY(!button->isChecked());
    QCOMPARE(m_page->undoStack()->count(), 0);

    m_host->onDialog = [](QDialog*) { return QDialog::Accepted; };
    button->click();
    QCOMPARE(m_host->dialogs.last(), QStringLiteral("PunctFilterSettingDialog"));
    QCOMPARE(m_page->undoStack()->count(), 1);
    QVERIFY(model()->documentInfo().replaceSpace.enable);
    QVERIFY(button->isChecked());
    m_page->undoStack()->undo();
    QVERIFY(!model()->documentInfo().replaceSpace.enable);
    // The button must follow the undo stack too, not just its own clicks.
    QVERIFY(!button->isChecked());
    m_page->undoStack()->redo();
    QVERIFY(model()->documentInfo().replaceSpace.enable);

    // Unchecking needs no dialog.
    const int dialogs = m_host->dialogs.size();
    // The redo left the button checked, so this click unchecks it.
    button->click();
    QCOMPARE(m_host->dialogs.size(), dialogs);
    QVERIFY(!model()->documentInfo().replaceSpace.enable);
    // Switching off is a command of its own: the first click's command was undone and redone, and
    // this one comes on top of it.
    QCOMPARE(m_page->undoStack()->count(), 2);
}

void TestEditPageStyles::chineseConversionRules_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<bool>("opens");

    // Taken together the rows say that the dialog opens when exactly one side is Chinese. 16 with
    // no translation (-1) and 1 with 618 open it; 16 with 619 has two Chinese sides, and the
    // remaining rows have none.
    QTest::newRow("original Chinese") << 16 << -1 << true;
    QTest::newRow("translation Taiwan") << 1 << 618 << true;
    QTest::newRow("both Chinese") << 16 << 619 << false;
    QTest::newRow("neither") << 1 << 2 << false;
    QTest::newRow("no translation, original not Chinese") << 1 << -1 << false;
}

void TestEditPageStyles::chineseConversionRules()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(bool, opens);
    // Without a login the button answers with the login toast, which the end of this test checks.
    GS::instance()->setLoggedIn();
    GS::instance()->translationProperty.originalLanguage = original;
    GS::instance()->translationProperty.translationLanguage = translation;
    auto* dialog = new ChineseConversionDialog(m_page);
    load(srtDocument({line(QStringLiteral("a")), line(QStringLiteral("b"))}));
    table()->selectionModel()->clear();
    auto* button = m_page->findChild<QAbstractButton*>(QStringLiteral("chineseConversionButton"));
    // Every data row expects this toast, including those whose languages are refused, so the
    // selection is checked before the languages.
    button->click();
    QCOMPARE(m_host->toasts, QStringList{QStringLiteral("Please select rows needed converted!")});
    selectRows({1});
    // Cleared so that the counts below belong to the second click alone.
    m_host->toasts.clear();
    button->click();
    QCOMPARE(m_host->dialogs.size(), opens ? 1 : 0);
    QCOMPARE(m_host->toasts.size(), opens ? 0 : 1);
    if (!opens)
        QVERIFY(m_host->toasts.first().startsWith(QStringLiteral("Bilingual subtitles can only")));
    delete dialog;

    // Again every row expects just the login toast, so the login check comes before the language
    // check.
    GS::instance()->setLoggedOut();
    m_host->toasts.clear();
    button->click();
    QCOMPARE(m_host->toasts, QStringList{QStringLiteral("Please login!")});
}

// The converted lines come back one by one, in as many replies as the service takes.
void TestEditPageStyles::chineseConversionIsOneUndoStep()
{
    GS::instance()->setLoggedIn();
    GS::instance()->translationProperty.originalLanguage = 16;
    GS::instance()->translationProperty.translationLanguage = -1;
    // The page already owns this dialog before any click. The test emits the dialog's signal
    // itself, in place of the service's replies.
    auto* dialog = m_page->findChild<ChineseConversionDialog*>();
    QVERIFY(dialog);
    load(srtDocument({line(QStringLiteral("汉一")), line(QStringLiteral("汉二")),
                      line(QStringLiteral("汉三"))}));
    auto* button = m_page->findChild<QAbstractButton*>(QStringLiteral("chineseConversionButton"));
    // One call imitates one conversion: a click, then one signal per row. No dialog callback is
    // set, so the host returns Rejected, and the changes arrive through the signals alone.
    const auto convert = [&](const QList<int>& rows) {
        selectRows(rows);
        button->click();
        for (int row : rows) {
            // dialogAt() gives a separate copy here, so the edit reaches the model only through
            // the signal.
            SubCtx::SubtitleDialog converted = model()->dialogAt(row);
            converted.ext.original.replace(QStringLiteral("汉"), QStringLiteral("漢"));
            emit dialog->dialogModifyRequested(row, converted);
        }
    };
    // Three separate replies must merge into one command, because they belong to the same click.
    convert({0, 1, 2});
    QCOMPARE(m_page->undoStack()->count(), 1);
    convert({1});
    QCOMPARE(m_page->undoStack()->count(), 2);
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("漢二"));
    m_page->undoStack()->undo();
    // Undoing the second command leaves the first in force, so the line still reads as converted.
    // The next undo reverts all three lines together.
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("漢二"));
    m_page->undoStack()->undo();
    for (int row = 0; row < 3; ++row)
        QVERIFY(model()->dialogAt(row).ext.original.startsWith(QStringLiteral("汉")));
    m_page->undoStack()->redo();
    QCOMPARE(model()->dialogAt(2).ext.original, QStringLiteral("漢三"));
    GS::instance()->setLoggedOut();
}

void TestEditPageStyles::clearAssCode()
{
    // The first line has codes in both its original text and its translation, and both must be
    // cleared. The second line is not selected and must keep its code.
    load(assDocument({line(QStringLiteral("{\\b1}a{\\i1}b"), QStringLiteral("A"), 0,
                           QStringLiteral("{\\rB}t")),
                      line(QStringLiteral("{\\b1}keep"))}));
    selectRows({0});
    m_page->findChild<QAbstractButton*>(QStringLiteral("clearAssCodeButton"))->click();
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("ab"));
    QCOMPARE(model()->dialogAt(0).ext.translation, QStringLiteral("t"));
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("{\\b1}keep"));
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("{\\b1}a{\\i1}b"));

    SubCtx::SubtitleLock lock;
    lock.lockContent = true;
    model()->setSubtitleLock(lock);
    // The undo put the codes back, so there is text to strip again, and the content lock has to
    // refuse with a toast.
    m_page->findChild<QAbstractButton*>(QStringLiteral("clearAssCodeButton"))->click();
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(m_host->toasts, QStringList{QStringLiteral("Operation failed. The caption is locked.")});
}

void TestEditPageStyles::helpLinkOpensInBrowser()
{
    UrlRecorder recorder;
    // Registered before the click, for both schemes, so that the page's link goes to the recorder
    // and no browser is started.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    // The link is built from this setting, so a fixed host gives an address that can be compared
    // exactly.
    GS::instance()->setValue(GS::RequestHost, QStringLiteral("https://api.example.test"));
    m_page->findChild<QAbstractButton*>(QStringLiteral("styleSettingHelpButton"))->click();
    // The handlers apply to the whole process. They are removed before the comparison, because a
    // failed comparison leaves the function at once.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(recorder.urls,
             QList<QUrl>{QUrl(QStringLiteral("https://api.example.test/url/downloadReference?recordId=22"))});
}

void TestEditPageStyles::fontButtonWritesRenderingTemplate()
{
    // Used for a round trip from style to font and back. The result is compared as a whole map, so
    // styleOfFont() must return exactly these six keys, as strings, with "1" and "0" for the
    // flags.
    const SubCtx::SubtitleStyle given{{QStringLiteral("Fontname"), QStringLiteral("DejaVu Sans")},
                                      {QStringLiteral("Fontsize"), QStringLiteral("20")},
                                      {QStringLiteral("Bold"), QStringLiteral("1")},
                                      {QStringLiteral("Italic"), QStringLiteral("0")},
                                      {QStringLiteral("Underline"), QStringLiteral("1")},
                                      {QStringLiteral("StrikeOut"), QStringLiteral("0")}};
    const QFont font = SubtitleEditPage::fontOfStyle(given);
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(font.pointSize(), 20);
    QVERIFY(font.bold() && font.underline() && !font.italic() && !font.strikeOut());
    QCOMPARE(SubtitleEditPage::styleOfFont(font), given);

    // The button offers the template's first style ("微软雅黑", 20) and keeps the choice.
    QFont chosen(QStringLiteral("DejaVu Serif"), 33);
    // Family, size and slant all differ from the template's first style, so the second offer
    // cannot be mistaken for the first.
    chosen.setItalic(true);
    m_host->chosenFont.reset(new QFont(chosen));
    QMetaObject::invokeMethod(m_page, "on_fontButton_clicked");
    QCOMPARE(m_host->offeredFont.family(), QStringLiteral("微软雅黑"));
    QCOMPARE(m_host->offeredFont.pointSize(), 20);
    // The first click was offered the template's font and returned the chosen one. Being offered
    // the chosen font now, at 33 and italic, shows that the choice was stored.
    QMetaObject::invokeMethod(m_page, "on_fontButton_clicked");
    QCOMPARE(m_host->offeredFont.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(m_host->offeredFont.pointSize(), 33);
    QVERIFY(m_host->offeredFont.italic());
}

void TestEditPageStyles::playResLabel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ass") << 1 << 1920 << 1080 << "PlayResX:1920 PlayResY:1080";
    // A height of 0 makes the pair unusable, so the label falls back to the fixed 384 by 288 text,
    // and the given width of 1920 is not shown either.
    QTest::newRow("ass without height") << 1 << 1920 << 0 << "PlayResX: 384   PlayResY: 288";
    // For SRT the sizes are ignored and the label is emptied.
    QTest::newRow("srt") << 0 << 1920 << 1080 << "";
}

void TestEditPageStyles::playResLabel()
{
    QFETCH(int, kind);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, expected);
    SubCtx::SubtitleData document;
    document.subType = kind;
    document.scriptInfo = {{QStringLiteral("PlayResX"), x}, {QStringLiteral("PlayResY"), y}};
    auto* label = m_page->findChild<QLabel*>(QStringLiteral("labelPlayRes"));
    // The old text makes the SRT row meaningful: an empty label proves that the call cleared it,
    // not that it was never filled.
    label->setText(QStringLiteral("stale"));
    // The document is passed in directly without being loaded, so the label depends on this
    // argument and not on the table model.
    m_page->updatePlayResLabel(document);
    QCOMPARE(label->text(), expected);
}

// Generates main() with the application object that the page's widgets need. The moc output is
// included afterwards because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestEditPageStyles)
#include "tst_editpagestyles.moc"
