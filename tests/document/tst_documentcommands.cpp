/*
 * Pushes document undo commands on a QUndoStack and checks what they leave behind in an in-memory
 * model, in ProjectData and in a list of recorded callback calls. Pushing runs a command's redo at
 * once, so a push already counts as the first redo in the expected lists. The tests share one
 * model, view, project and stack; init() empties the stack and the call list before each test,
 * while model and project keep their old content until a test loads its own.
 */
#include "document/commoncommandcallback.h"
#include "project/loadsubtitledatacommand.h"
#include "project/modifysrtmetacommand.h"
#include "project/modifystylecommand.h"
#include "document/projectdata.h"
#include "project/punctdisplaychangecommand.h"
#include "project/subtitletranslationcommand.h"
#include "tests/support/memorysubtitlemodel.h"

#include <QTableView>
#include <QUndoStack>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;

namespace {

// Records the calls the commands make.
class RecordingCallBack : public CommonCommandCallBack
{
public:
    int getCurrentPartIndex() override { return 0; }
    void updatePartRowRange(int, int, bool) override {}
    bool switchToPart(int partIndex) override
    {
        // Calls are kept as plain strings, so one list comparison checks which calls came, with
        // which values and in what order.
        calls << QString("switch %1").arg(partIndex);
        return false;
    }
    bool queryOnlineRowState(int, void*, void*) override { return false; }
    bool fillLastModifyTime(SubtitleDialog&) override { return false; }
    void updateTranslateLanguages(int original, int translation) override
    {
        calls << QString("languages %1 %2").arg(original).arg(translation);
    }
    void applyFileStyle(const QString& name, const SubCtx::SubtitleStyle& style) override
    {
        calls << QString("style %1 %2").arg(name, style.value("Fontsize").toString());
    }
    void modifyDialog(int, const SubtitleDialog&) override {}
    // The bool is formatted as a number, so true reads "modified 1".
    void updateModified(bool modified) override { calls << QString("modified %1").arg(modified); }
    void updateSrtStyle(const QVariantMap& meta) override
    {
        calls << QString("srt %1").arg(meta.value("size").toString());
    }
    void setPlayerDefaultStyle() override { calls << "player default"; }
    QString currentFile() override { return {}; }
    QStringList extraInputArgs() override { return {}; }
    QMap<int, QVariant> videoInfo() override { return {}; }
    bool checkOfflineOnly() override { return true; }

    QStringList calls;
};

SubtitleData document(int subType, const QString& text)
{
    // subType and the translation text are what tell two of these documents apart after a swap.
    SubtitleData data;
    data.subType = subType;
    SubtitleDialog dialog;
    dialog.end = 1000;
    dialog.ext.translation = text;
    data.primaryPart.dialogs << dialog;
    return data;
}

ProjectPart part(const SubtitleData& data)
{
    ProjectPart p;
    p.id = 1;
    p.data = data;
    return p;
}

} // namespace

class TestDocumentCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadSwapsDocuments();
    void srtMetaRestoresHeaderAndVersion();
    void styleChangesNeverMerge();
    void punctToggleAndLanguages();

private:
    MemoryModel m_model;
    QTableView m_view;
    ProjectData m_data;
    RecordingCallBack m_callBack;
    // Declared last so that it is destroyed first: its commands were given pointers to the members
    // above.
    QUndoStack m_stack;
};

void TestDocumentCommands::init()
{
    // Commands that edit the document receive the view and not the model, so this link is how they
    // reach m_model.
    m_view.setModel(&m_model);
    // clear() deletes the commands without undoing them, so an earlier test adds no calls here.
    m_stack.clear();
    m_callBack.calls.clear();
}

void TestDocumentCommands::loadSwapsDocuments()
{
    const SubtitleData assDoc = document(1, "ass text");
    const SubtitleData srtDoc = document(0, "srt text");
    m_data.loadParts(assDoc, "p.zvuml");
    m_model.load(assDoc);

    // In both pairs of arguments the new state comes before the old one: srtDoc replaces assDoc,
    // and the same holds for the part lists.
    m_stack.push(new LoadSubtitleDataCommand(&m_view, &m_data, srtDoc, assDoc, {part(srtDoc)},
                                             {part(assDoc)}, &m_callBack));
    QCOMPARE(m_model.dialogAt(0).ext.translation, QString("srt text"));
    QCOMPARE(m_model.documentInfo().subType, 0);
    ProjectPart stored;
    QVERIFY(m_data.partAt(0, stored));
    QCOMPARE(stored.data.primaryPart.dialogs.value(0).ext.translation, QString("srt text"));
    QCOMPARE(m_callBack.calls, QStringList{"switch 0"});

    m_stack.undo();
    QCOMPARE(m_model.dialogAt(0).ext.translation, QString("ass text"));
    QCOMPARE(m_model.documentInfo().subType, 1);
    QVERIFY(m_data.partAt(0, stored));
    QCOMPARE(stored.data.primaryPart.dialogs.value(0).ext.translation, QString("ass text"));
    // Undo back to the subType 1 document adds "player default" after the switch. The redo to
    // subType 0 below adds a single call, which makes four.
    QCOMPARE(m_callBack.calls, (QStringList{"switch 0", "switch 0", "player default"}));

    m_stack.redo();
    QCOMPARE(m_model.dialogAt(0).ext.translation, QString("srt text"));
    QCOMPARE(m_callBack.calls.size(), 4);

    // Without a callback nothing but the model and parts is touched.
    LoadSubtitleDataCommand bare(&m_view, &m_data, assDoc, srtDoc, {}, {}, nullptr);
    // Called directly and never pushed, so the stack does not own this local command. assDoc is
    // the new document here, hence subType 1.
    bare.redo();
    QCOMPARE(m_model.documentInfo().subType, 1);
}

void TestDocumentCommands::srtMetaRestoresHeaderAndVersion()
{
    SubtitleData header = document(0, "x");
    // Starting from an empty version shows that "2" comes from the command and that undo empties
    // it again.
    header.version.clear();
    header.title = "at construction";
    m_data.loadParts(header, "p.zvuml");
    m_model.load(header);
    const QVariantMap oldMeta{{"size", "20"}};
    const QVariantMap newMeta{{"size", "30"}};

    m_stack.push(new ModifySrtMetaCommand(&m_view, &m_data, header, newMeta, oldMeta, &m_callBack));
    QCOMPARE(m_model.documentInfo().srtMeta, newMeta);
    QCOMPARE(m_model.documentInfo().version, QString("2"));
    ProjectPart stored;
    QVERIFY(m_data.partAt(0, stored));
    QCOMPARE(stored.data.srtMeta, newMeta);

    // This edit bypasses the stack. Undo still brings back the title given at construction,
    // because it restores the header the command was built with.
    SubtitleData changed = m_model.documentInfo();
    changed.title = "changed in between";
    m_model.setDocumentInfo(changed);
    m_stack.undo();
    // The header itself never held oldMeta, so undo has to take it from the separate argument.
    QCOMPARE(m_model.documentInfo().srtMeta, oldMeta);
    QCOMPARE(m_model.documentInfo().version, QString());
    QCOMPARE(m_model.documentInfo().title, QString("at construction"));
    QCOMPARE(m_callBack.calls, (QStringList{"switch 0", "modified 1", "srt 30", "switch 0",
                                            "modified 1", "srt 20"}));
}

void TestDocumentCommands::styleChangesNeverMerge()
{
    const SubCtx::SubtitleStyle s1{{"Fontsize", "10"}};
    const SubCtx::SubtitleStyle s2{{"Fontsize", "20"}};
    const SubCtx::SubtitleStyle s3{{"Fontsize", "30"}};
    m_stack.push(new ModifyStyleCommand("Default", s1, s2, &m_callBack));
    m_stack.push(new ModifyStyleCommand("Default", s2, s3, &m_callBack));
    // Had the second command merged into the first, the count would be 1 and one undo would jump
    // from size 30 to 10.
    QCOMPARE(m_stack.count(), 2);
    m_stack.undo();
    m_stack.undo();
    QCOMPARE(m_callBack.calls, (QStringList{"style Default 20", "style Default 30",
                                            "style Default 20", "style Default 10"}));
}

void TestDocumentCommands::punctToggleAndLanguages()
{
    bool filterOn = false;
    // The same callable serves redo and undo, so it must flip the state: push turns the flag on,
    // undo off, redo on.
    m_stack.push(new PunctDisplayChangeCommand([&filterOn] { filterOn = !filterOn; }));
    QVERIFY(filterOn);
    m_stack.undo();
    QVERIFY(!filterOn);
    m_stack.redo();
    QVERIFY(filterOn);

    // The old pair comes first, so the push reports 3 and 5 and undo reports 0 and 16. The two
    // flags do not reach the callback.
    m_stack.push(new SubtitleTranslationCommand({0, 16, true, false}, {3, 5, false, true},
                                                &m_callBack));
    m_stack.undo();
    QCOMPARE(m_callBack.calls, (QStringList{"languages 3 5", "languages 0 16"}));
}

// m_view is a widget and needs the QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestDocumentCommands)
#include "tst_documentcommands.moc"
